#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# bounded time (default 20 s, or the first argument), starting from the seed
# corpus in fuzz/corpus/<target>/. Fails on the first finding; the input that
# caused it is left in build-fuzz/findings/.
set -euo pipefail
usage() {
  cat <<'EOF'
usage: tools/fuzz.sh [SECONDS]
Builds the libFuzzer targets with clang, warnings as errors, in build-fuzz/
and runs each for SECONDS (20 by default) from its seed corpus in
fuzz/corpus/; fails on the first finding and leaves the input that caused it
in build-fuzz/findings/.
EOF
}
refuse() { echo "tools/fuzz.sh: $1" >&2; usage >&2; exit 2; }
case "${1:-}" in
  --help | -h) usage; exit 0 ;;
  "") ;;
  -*) refuse "unknown option $1" ;;
  *[!0-9]* | 0*) refuse "not a number of seconds: $1" ;;
esac
[ $# -le 1 ] || refuse "unexpected argument $2"
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=$(nproc 2>/dev/null || echo 2)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

CXX=${FUZZ_CXX:-clang++} cmake -S . -B build-fuzz "${generator[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWRENLOW_FUZZ=ON -DWRENLOW_TESTS=OFF -DWRENLOW_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzzers

mkdir -p build-fuzz/findings
status=0
for binary in build-fuzz/fuzz/*_fuzz; do
  [ -x "$binary" ] || continue
  name=$(basename "$binary")
  work=build-fuzz/corpus/$name
  mkdir -p "$work" "fuzz/corpus/$name"
  # A whole visit's input holds a board's files and a caller's keys: room
  # for several gifts with long notes from the first run on, not grown to
  # slowly from the seeds' size.
  length=()
  case $name in
    *visit_fuzz) length=(-max_len=8192 -len_control=0) ;;
  esac
  echo "== $name for ${seconds}s"
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${length[@]}" \
      -artifact_prefix="build-fuzz/findings/$name-" -print_final_stats=1 \
      "$work" "fuzz/corpus/$name" >"build-fuzz/findings/$name.log" 2>&1; then
    echo "!! $name found a fault; see build-fuzz/findings/$name.log" >&2
    tail -n 40 "build-fuzz/findings/$name.log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "build-fuzz/findings/$name.log" | tail -n 1 || true
  fi
done
exit $status

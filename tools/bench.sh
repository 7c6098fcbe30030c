#!/usr/bin/env bash
# Measures the door as whole processes, each beside the floor it is held to,
# and prints one table. Run by hand; it is no test and CI does not run it.
#
#   tools/bench.sh [REPEATS]     (default 5; start-up runs 40 times as many)
#
# Wall and CPU time are the mean over REPEATS runs of the same command in one
# loop under /usr/bin/time -v; peak RSS is from one run of the command alone.
# Targets: preview, send and node check within 1.5x their floor; start-up
# within 3x of /bin/true; peak RSS under 8 MiB and the same for 64 KiB and
# 64 MiB art.
set -euo pipefail
usage() {
  cat <<'EOF'
usage: tools/bench.sh [REPEATS]
Builds the door as it ships (Release, static) in build-bench/, lays out boards
with 64 MiB art and a 65,535-node node list in a directory of its own under
BENCH_DIR (build-bench/ by default), measures the door beside its floors under
/usr/bin/time -v over REPEATS runs (5 by default) and prints one table; the
boards are removed however it ends.
EOF
}
refuse() { echo "tools/bench.sh: $1" >&2; usage >&2; exit 2; }
case "${1:-}" in
  --help | -h) usage; exit 0 ;;
  "") ;;
  -*) refuse "unknown option $1" ;;
  *[!0-9]* | 0*) refuse "not a number of runs: $1" ;;
esac
[ $# -le 1 ] || refuse "unexpected argument $2"
cd "$(dirname "$0")/.."
repeats=${1:-5}
if [ ! -x /usr/bin/time ]; then
  echo "bench.sh needs GNU time as /usr/bin/time (Debian package 'time')" >&2
  exit 1
fi
jobs=$(nproc 2>/dev/null || echo 2)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# The build the door ships in (Release, linked static), without the tests.
cmake -S . -B build-bench "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DWRENLOW_TESTS=OFF -DWRENLOW_BENCH=ON >/dev/null
cmake --build build-bench -j "$jobs" --target wrenlow wlboard bench_board >build-bench/build.log 2>&1 ||
  { cat build-bench/build.log >&2; exit 1; }

door=$PWD/build-bench/wrenlow
wlboard=$PWD/build-bench/wlboard
# The boards go in a directory of their own, removed however the run ends.
boards_base=${BENCH_DIR:-$PWD/build-bench}
mkdir -p "$boards_base"
work=$(mktemp -d "$boards_base/boards.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
big=$((64 * 1024 * 1024))
small=$((64 * 1024))
build-bench/bench/bench_board "$work/big" "$big" 16 >/dev/null
build-bench/bench/bench_board "$work/small" "$small" 16 >/dev/null
build-bench/bench/bench_board "$work/nodes" 1024 65535 >/dev/null
art=WRENLOW/WLFLOWER.WLX
list=$work/nodes/NET/BBSDATA.NET

# Keys, as a caller types them: welcome key first, then the menu.
printf 'xP1xQQ' >"$work/preview.keys"
printf 'x1SYSOP\r1\rnyxq' >"$work/send.keys"
{
  printf 'x1SYSOP\r'
  for node in 65001 65002 65003 65004 65005 65006 65007 65008 65009 65010; do printf '%s\r' "$node"; done
  # The caller hangs up once the node is accepted: what is measured is the
  # node check, not the sending that the second case measures.
  printf '1\r'
} >"$work/nodes.keys"
printf 'xQ' >"$work/start.keys"

# field NAME FILE: one figure from a /usr/bin/time -v report.
field() { grep -F "$1" "$2" | head -n 1 | sed 's/.*: //'; }
seconds() { awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }' <<<"$1"; }

# measure LABEL RUNS DIR PREPARE INPUT OUTPUT COMMAND...: mean wall and CPU
# seconds of PREPARE then COMMAND <INPUT >OUTPUT (>>FILE when OUTPUT is +FILE),
# and the peak RSS in KiB of COMMAND alone.
declare -A wall cpu rss
measure() {
  local label=$1 runs=$2 dir=$3 prepare=$4 input=$5 output=$6
  shift 6
  local report=$work/$label.time redirect=">$output"
  [[ $output == +* ]] && redirect=">>${output#+}"
  local once="$prepare; $* <$input $redirect"
  (cd "$dir" && bash -c "$once") # warm the page cache and the loader
  (cd "$dir" && /usr/bin/time -v -o "$report" bash -c "for ((i = 0; i < $runs; i++)); do $once; done")
  local w u s
  w=$(seconds "$(field 'Elapsed (wall clock)' "$report")")
  u=$(field 'User time' "$report")
  s=$(field 'System time' "$report")
  wall[$label]=$(awk -v w="$w" -v n="$runs" 'BEGIN { printf "%.4f", w / n }')
  cpu[$label]=$(awk -v u="$u" -v s="$s" -v n="$runs" 'BEGIN { printf "%.4f", (u + s) / n }')
  # Run straight under time, no shell around it, so the figure is the program's own.
  (
    cd "$dir" && bash -c "$prepare"
    if [[ $output == +* ]]; then
      /usr/bin/time -v -o "$report.one" "$@" <"$input" >>"${output#+}"
    else
      /usr/bin/time -v -o "$report.one" "$@" <"$input" >"$output"
    fi
  )
  rss[$label]=$(field 'Maximum resident set size' "$report.one")
}

lists=$(printf "$list %.0s" {1..10})
measure preview "$repeats" "$work/big" : "$work/preview.keys" /dev/null "$door"
measure preview_floor "$repeats" "$work/big" : /dev/null /dev/null cat "$art"
measure send "$repeats" "$work/big" "rm -f NET/PWRENLOW.NET NET/PWRN????.NET" "$work/send.keys" /dev/null "$door"
measure send_floor "$repeats" "$work/big" "rm -f OUT" /dev/null +OUT cat "$art"
"$wlboard" packets "$work/big/NET" >"$work/packets.txt" ||
  { echo "the packet does not check:" >&2; cat "$work/packets.txt" >&2; exit 1; }
measure nodes "$repeats" "$work/nodes" "rm -f NET/PWRENLOW.NET NET/PWRN????.NET" "$work/nodes.keys" /dev/null "$door"
# shellcheck disable=SC2086 # ten paths, split on purpose
measure nodes_floor "$repeats" "$work/nodes" : /dev/null /dev/null cat $lists
measure start $((repeats * 40)) "$work/big" : "$work/start.keys" /dev/null "$door"
measure start_floor $((repeats * 40)) "$work/big" : /dev/null /dev/null /bin/true
measure send_small "$repeats" "$work/small" "rm -f NET/PWRENLOW.NET NET/PWRN????.NET" "$work/send.keys" /dev/null "$door"
measure preview_small "$repeats" "$work/small" : "$work/preview.keys" /dev/null "$door"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
row() { # label floor_label description target
  printf '| %-38s | %8s | %8s | %8s | %8s | %6s | %6s | %9s | %5s |\n' "$3" \
    "${wall[$1]}" "${wall[$2]}" "${cpu[$1]}" "${cpu[$2]}" \
    "$(ratio "${wall[$1]}" "${wall[$2]}")" "$(ratio "${cpu[$1]}" "${cpu[$2]}")" "${rss[$1]}" "$4"
}
echo
echo "Wrenlow benchmark, $(date -u +%Y-%m-%d), $(nproc) CPUs, board in $work, $repeats repeats"
echo
printf '| %-38s | %8s | %8s | %8s | %8s | %6s | %6s | %9s | %5s |\n' \
  "case (door vs floor)" "wall s" "floor s" "CPU s" "floor s" "wall x" "CPU x" "RSS KiB" "goal"
echo "|$(printf -- '-%.0s' {1..40})|----------|----------|----------|----------|--------|--------|-----------|-------|"
row preview preview_floor "1 preview 64 MiB art vs cat" "1.5x"
row send send_floor "2 send 64 MiB art vs cat >> OUT" "1.5x"
row nodes nodes_floor "3 10 absent + 1 node, 65,535 vs cat x10" "1.5x"
row start start_floor "4 start-up to menu and Q vs /bin/true" "3x"
echo
echo "Peak RSS, KiB (goal: under 8192, the same for both sizes):"
printf '| %-20s | %9s | %9s |\n' "case" "64 KiB art" "64 MiB art"
printf '|%s|-----------|-----------|\n' "$(printf -- '-%.0s' {1..22})"
printf '| %-20s | %9s | %9s |\n' "preview" "${rss[preview_small]}" "${rss[preview]}"
printf '| %-20s | %9s | %9s |\n' "send" "${rss[send_small]}" "${rss[send]}"
echo
echo "Packet check (wlboard packets):"
tail -n 2 "$work/packets.txt"

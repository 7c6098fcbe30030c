#!/usr/bin/env bash
# Builds the door and its tests twice, plainly and under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test in both builds.
set -euo pipefail
usage() {
  cat <<'EOF'
usage: tools/test.sh
Builds the door, wlboard and the tests with warnings as errors, in build/
(RelWithDebInfo) and in build-sanitize/ (Debug, with AddressSanitizer and
UndefinedBehaviorSanitizer), and runs every test in both builds with ctest;
exits non-zero on the first build error or failing test. Where the mingw-w64
cross compiler and Wine are installed (tools/deps.sh --windows), build/ also
cross-builds wrenlow.exe with warnings as errors and runs the Windows door's
tests under Wine; without them those tests are reported as not run, and with
WRENLOW_REQUIRE_WINE=1 their absence is an error.
EOF
}
refuse() { echo "tools/test.sh: $1" >&2; usage >&2; exit 2; }
case "${1:-}" in
  --help | -h) usage; exit 0 ;;
  "") ;;
  -*) refuse "unknown option $1" ;;
  *) refuse "unexpected argument $1" ;;
esac
[ $# -le 1 ] || refuse "unexpected argument $2"
cd "$(dirname "$0")/.."
./tools/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Ninja where there is one, for a build directory not configured yet; one that
# is (by the README's install build, say) keeps its generator.
generator() { if [ ! -f "$1/CMakeCache.txt" ] && command -v ninja >/dev/null; then echo "-G Ninja"; fi; }

require_wine=OFF
[ -n "${WRENLOW_REQUIRE_WINE:-}" ] && [ "${WRENLOW_REQUIRE_WINE}" != 0 ] && require_wine=ON

# The tests are asked for: an install build in build/ left them out, and a
# build without tests must not pass for a green run.
cmake -S . -B build $(generator build) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWRENLOW_TESTS=ON -DWRENLOW_WERROR=ON \
  -DWRENLOW_WINE_TESTS=ON -DWRENLOW_REQUIRE_WINE=$require_wine >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"

# The Windows door is no different here: it is tested under Wine once, above.
cmake -S . -B build-sanitize $(generator build-sanitize) -DCMAKE_BUILD_TYPE=Debug -DWRENLOW_SANITIZE=ON \
  -DWRENLOW_TESTS=ON -DWRENLOW_WERROR=ON -DWRENLOW_WINE_TESTS=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j "$jobs"

#!/usr/bin/env bash
# Builds the door and its tests twice, plainly and under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test in both builds.
set -euo pipefail
usage() {
  cat <<'EOF'
usage: tools/test.sh [--arm-e2e | --all]
Builds the door, wlboard and the tests with warnings as errors, in
build-test/ (RelWithDebInfo) and in build-sanitize/ (Debug, with
AddressSanitizer and UndefinedBehaviorSanitizer), and runs every test in both
builds with ctest; build/ is left to the install build. Where the mingw-w64
cross compiler and Wine are installed (tools/deps.sh --windows),
build-test/ also cross-builds wrenlow.exe with warnings as errors and runs
the Windows door's tests under Wine; without them those tests are
reported as not run, and with WRENLOW_REQUIRE_WINE=1 their absence is an
error. --all also cross-builds the tests for 64-bit and 32-bit ARM Linux in
build-test-aarch64/ and build-test-armhf/ and runs all of them under
qemu-user, and --arm-e2e runs only their end-to-end tests there (the
compilers and qemu come with tools/deps.sh --cross, which either option
calls). Its last line counts the tests of all these suites, "N passed, N
failed" (a skipped test is in neither, a build that fails is one failure);
it exits non-zero at the first build error, or after every build's tests
when any of them failed.
EOF
}
refuse() { echo "tools/test.sh: $1" >&2; usage >&2; exit 2; }
arm=""
case "${1:-}" in
  --help | -h) usage; exit 0 ;;
  "") ;;
  --all) arm=all ;;
  --arm-e2e) arm=e2e ;;
  -*) refuse "unknown option $1" ;;
  *) refuse "unexpected argument $1" ;;
esac
[ $# -le 1 ] || refuse "unexpected argument $2"
cd "$(dirname "$0")/.."
if [ -n "$arm" ]; then ./tools/deps.sh --cross; else ./tools/deps.sh; fi
jobs=$(nproc 2>/dev/null || echo 2)
# Ninja where there is one, for a build directory not configured yet; one that
# is (by the README's install build, say) keeps its generator.
generator() { if [ ! -f "$1/CMakeCache.txt" ] && command -v ninja >/dev/null; then echo "-G Ninja"; fi; }

require_wine=OFF
[ -n "${WRENLOW_REQUIRE_WINE:-}" ] && [ "${WRENLOW_REQUIRE_WINE}" != 0 ] && require_wine=ON

# Each suite's counts, from ctest's summary: "N% tests passed, F tests failed
# out of T", where T counts the skipped tests (listed as "(Skipped)") too.
passed=0
failed=0
status=0
run_tests() {
  local dir=$1 log=$1/Testing/test-sh-ctest.log code=0
  shift
  mkdir -p "$dir/Testing"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" "$@" | tee "$log" || code=$?
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$' "$log" | tail -n 1 || true)
  if [ -z "$summary" ]; then
    # It ended before it could count: a failure, if of no one test.
    echo "tools/test.sh: ctest in $dir/ ended with no summary of its tests; counted as one failure" >&2
    failed=$((failed + 1))
    status=1
    return
  fi
  local numbers total failures skipped
  read -r -a numbers <<<"$(tr -c '0-9\n' ' ' <<<"$summary")"
  failures=${numbers[1]}
  total=${numbers[2]}
  skipped=$(grep -cE '^[[:space:]]+[0-9]+ - .* \((Skipped|Disabled)\)$' "$log" || true)
  passed=$((passed + total - failures - skipped))
  failed=$((failed + failures))
  [ "$code" -eq 0 ] || status=1
}

# A build that fails is counted as one failure, and nothing after it runs.
build_failed() {
  echo "tools/test.sh: the build in $1/ failed; counted as one failure" >&2
  echo "$passed passed, $((failed + 1)) failed"
  exit 1
}

# The tests build apart from build/, where the README's install build goes:
# that one must give the release programs whatever ran before it. They are
# asked for, as a build without tests must not pass for a green run.
cmake -S . -B build-test $(generator build-test) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWRENLOW_TESTS=ON \
  -DWRENLOW_WERROR=ON -DWRENLOW_WINE_TESTS=ON -DWRENLOW_REQUIRE_WINE=$require_wine >/dev/null ||
  build_failed build-test
cmake --build build-test -j "$jobs" || build_failed build-test
run_tests build-test

# The Windows door is no different here: it is tested under Wine once, above.
cmake -S . -B build-sanitize $(generator build-sanitize) -DCMAKE_BUILD_TYPE=Debug -DWRENLOW_SANITIZE=ON \
  -DWRENLOW_TESTS=ON -DWRENLOW_WERROR=ON -DWRENLOW_WINE_TESTS=OFF >/dev/null || build_failed build-sanitize
cmake --build build-sanitize -j "$jobs" || build_failed build-sanitize
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize

# The ARM builds' tests, under qemu-user: the end-to-end ones are those of
# the tests/*_e2e_test.cpp files, by their test suites' names.
if [ -n "$arm" ]; then
  only=()
  if [ "$arm" = e2e ]; then
    suites=$(sed -n 's/^TEST\(_F\|_P\)\?(\([A-Za-z0-9_]*\),.*/\2/p' tests/*_e2e_test.cpp | sort -u | paste -sd '|' -)
    only=(-R "^([A-Za-z0-9_]+/)?($suites)\.")
  fi
  for target in aarch64:aarch64-linux-gnu armhf:arm-linux-gnueabihf; do
    dir=build-test-${target%%:*}
    cmake -S . -B "$dir" $(generator "$dir") --toolchain "cmake/${target#*:}.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DWRENLOW_TESTS=ON -DWRENLOW_WERROR=ON -DWRENLOW_WINE_TESTS=OFF -DWRENLOW_BENCH=OFF >/dev/null ||
      build_failed "$dir"
    cmake --build "$dir" -j "$jobs" || build_failed "$dir"
    run_tests "$dir" "${only[@]}"
  done
fi

# One line for every suite of every build, the Wine tests among them.
echo "$passed passed, $failed failed"
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]

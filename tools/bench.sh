#!/usr/bin/env bash
# Measures the door as whole processes, each beside the floor it is held to,
# and prints one table. Run by hand; it is no test and CI does not run it.
#
#   tools/bench.sh [--before DOOR] [REPEATS]   (default 5; the 1,000,000-byte gift
#   and the node checks run 20 times as many, start-up 40 times)
#
# Wall and CPU time are the mean over REPEATS runs of the same command in one
# loop under /usr/bin/time -v; peak RSS is from one run of the door alone.
# With --before, a second door (an earlier release's build) is measured in the
# same run, on the same boards, beside the same floors.
# Targets: the preview of 64 MiB within 1.2x of cat to a pipe; a gift of
# 1,000,000 bytes of art (the largest WWIV stores) within 1.2x of its durable
# floor and no slower than the release before; 11 node checks within 0.5x of
# 11 cats of the list; start-up to the menu and Q within 1.5x of /bin/true;
# peak RSS under 8 MiB and the same for 64 KiB and 64 MiB art.
set -euo pipefail
usage() {
  cat <<'EOF'
usage: tools/bench.sh [--before DOOR] [REPEATS]
Builds the door as it ships (Release, static) in build-bench/, lays out boards
with 64 MiB, 1,000,000-byte and 64 KiB art and a 65,535-node node list in a
directory of its own under BENCH_DIR (build-bench/ by default), measures the
door beside its floors under /usr/bin/time -v over REPEATS runs (5 by default)
and prints one table; with --before DOOR, DOOR too (an earlier release's
build, to compare in the same run). The boards are removed however it ends.
EOF
}
refuse() { echo "tools/bench.sh: $1" >&2; usage >&2; exit 2; }
before=""
while [ $# -gt 0 ]; do
  case "$1" in
    --help | -h) usage; exit 0 ;;
    --before)
      [ $# -ge 2 ] || refuse "--before needs a door"
      [ -f "$2" ] && [ -x "$2" ] || refuse "not a program: $2"
      before=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
      shift 2 ;;
    -*) refuse "unknown option $1" ;;
    *) break ;;
  esac
done
case "${1:-}" in
  "") ;;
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
build-bench/bench/bench_board "$work/big" $((64 * 1024 * 1024)) 16 >/dev/null
build-bench/bench/bench_board "$work/large" 1000000 16 >/dev/null
build-bench/bench/bench_board "$work/small" $((64 * 1024)) 16 >/dev/null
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
  # node check, not the sending that the gift cases measure.
  printf '1\r'
} >"$work/nodes.keys"
printf 'xQ' >"$work/start.keys"
clear_gifts="rm -f NET/PWRENLOW.NET NET/PWRN????.NET NET/OUT"

# field NAME FILE: one figure from a /usr/bin/time -v report.
field() { grep -F "$1" "$2" | head -n 1 | sed 's/.*: //'; }
seconds() { awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }' <<<"$1"; }

# measure LABEL RUNS DIR PREPARE ONCE: mean wall and CPU seconds of PREPARE
# then ONCE (a shell command) in DIR.
declare -A wall cpu rss
measure() {
  local label=$1 runs=$2 dir=$3 prepare=$4 once=$5
  local report=$work/$label.time
  (cd "$dir" && bash -c "$prepare; $once") # warm the page cache and the loader
  sync # no write-back of an earlier case is waited for in this one
  (cd "$dir" && /usr/bin/time -v -o "$report" bash -c "for ((i = 0; i < $runs; i++)); do $prepare; $once; done")
  local w u s
  w=$(seconds "$(field 'Elapsed (wall clock)' "$report")")
  u=$(field 'User time' "$report")
  s=$(field 'System time' "$report")
  wall[$label]=$(awk -v w="$w" -v n="$runs" 'BEGIN { printf "%.4f", w / n }')
  cpu[$label]=$(awk -v u="$u" -v s="$s" -v n="$runs" 'BEGIN { printf "%.4f", (u + s) / n }')
}
# peak LABEL DIR PREPARE DOOR KEYS: the peak RSS in KiB of one run of DOOR
# alone, straight under time, no shell around it.
peak() {
  local label=$1 dir=$2 prepare=$3 program=$4 keys=$5
  (cd "$dir" && bash -c "$prepare" && /usr/bin/time -v -o "$work/$label.one" "$program" <"$keys" >/dev/null)
  rss[$label]=$(field 'Maximum resident set size' "$work/$label.one")
}

# The floors. The durable one does what a gift's file must before the caller
# is told it is sent: written, its data on the disk, renamed into place
# without replacing anything, and the name on the disk.
measure preview_floor "$repeats" "$work/big" : "cat $art | cat >/dev/null"
durable="cat $art >NET/wl.tmp && sync -d NET/wl.tmp && mv -n NET/wl.tmp NET/OUT && sync NET"
measure send_floor "$repeats" "$work/big" "$clear_gifts" "$durable"
measure large_floor $((repeats * 20)) "$work/large" "$clear_gifts" "$durable"
# Eleven cats, each its own process, as each check of a node is a read of
# the whole list: the door is held to what the shell's tool pays for each.
measure nodes_floor $((repeats * 20)) "$work/nodes" : "for j in {1..11}; do cat $list >/dev/null; done"
measure start_floor $((repeats * 40)) "$work/big" : "/bin/true </dev/null >/dev/null"

# measure_case NAME PROGRAM CASE: one case for one door, its label NAME_CASE.
measure_case() {
  local name=$1 program=$2
  case $3 in
    preview) measure "${name}_preview" "$repeats" "$work/big" : "'$program' <$work/preview.keys | cat >/dev/null" ;;
    send)
      measure "${name}_send" "$repeats" "$work/big" "$clear_gifts" "'$program' <$work/send.keys >/dev/null"
      "$wlboard" packets "$work/big/NET" >"$work/${name}_packets.txt" ||
        { echo "the packet of $program does not check:" >&2; cat "$work/${name}_packets.txt" >&2; exit 1; } ;;
    large) measure "${name}_large" $((repeats * 20)) "$work/large" "$clear_gifts" "'$program' <$work/send.keys >/dev/null" ;;
    nodes)
      # No gift is sent, so nothing is cleared between runs: an rm there would
      # cost the door one more process start than its floor. That it sent
      # nothing is checked.
      measure "${name}_nodes" $((repeats * 20)) "$work/nodes" : "'$program' <$work/nodes.keys >/dev/null"
      if compgen -G "$work/nodes/NET/[Pp]*.[Nn][Ee][Tt]" >/dev/null; then
        echo "the node checks of $program sent a gift" >&2
        exit 1
      fi ;;
    start) measure "${name}_start" $((repeats * 40)) "$work/big" : "'$program' <$work/start.keys >/dev/null" ;;
  esac
}
# peaks NAME PROGRAM: the peak RSS of each case for one door.
peaks() {
  local name=$1 program=$2
  peak "${name}_preview" "$work/big" : "$program" "$work/preview.keys"
  peak "${name}_preview_small" "$work/small" : "$program" "$work/preview.keys"
  peak "${name}_send" "$work/big" "$clear_gifts" "$program" "$work/send.keys"
  peak "${name}_send_small" "$work/small" "$clear_gifts" "$program" "$work/send.keys"
  peak "${name}_large" "$work/large" "$clear_gifts" "$program" "$work/send.keys"
  peak "${name}_nodes" "$work/nodes" "$clear_gifts" "$program" "$work/nodes.keys"
  peak "${name}_start" "$work/big" : "$program" "$work/start.keys"
}
# Case by case, the two doors one after the other, so both meet the same load.
for c in large nodes start preview send; do
  measure_case door "$door" "$c"
  [ -z "$before" ] || measure_case before "$before" "$c"
done
peaks door "$door"
[ -z "$before" ] || peaks before "$before"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
row() { # label floor_label description target
  printf '| %-42s | %8s | %8s | %8s | %8s | %6s | %6s | %9s | %5s |\n' "$3" \
    "${wall[$1]}" "${wall[$2]}" "${cpu[$1]}" "${cpu[$2]}" \
    "$(ratio "${wall[$1]}" "${wall[$2]}")" "$(ratio "${cpu[$1]}" "${cpu[$2]}")" "${rss[$1]}" "$4"
}
table() { # name title
  local name=$1
  echo
  echo "$2"
  echo
  printf '| %-42s | %8s | %8s | %8s | %8s | %6s | %6s | %9s | %5s |\n' \
    "case (door vs floor)" "wall s" "floor s" "CPU s" "floor s" "wall x" "CPU x" "RSS KiB" "goal"
  echo "|$(printf -- '-%.0s' {1..44})|----------|----------|----------|----------|--------|--------|-----------|-------|"
  row "${name}_preview" preview_floor "1 preview 64 MiB art vs cat | cat" "1.2x"
  row "${name}_send" send_floor "2 64 MiB gift (too large for WWIV)" "-"
  row "${name}_large" large_floor "3 1,000,000-byte gift vs its durable floor" "1.2x"
  row "${name}_nodes" nodes_floor "4 10 absent + 1 node, 65,535, vs 11 cats" "0.5x"
  row "${name}_start" start_floor "5 start-up to menu and Q vs /bin/true" "1.5x"
  echo
  echo "Peak RSS, KiB (goal: under 8192, the same for both sizes):"
  printf '| %-20s | %9s | %9s |\n' "case" "64 KiB art" "64 MiB art"
  printf '|%s|-----------|-----------|\n' "$(printf -- '-%.0s' {1..22})"
  printf '| %-20s | %9s | %9s |\n' "preview" "${rss[${name}_preview_small]}" "${rss[${name}_preview]}"
  printf '| %-20s | %9s | %9s |\n' "send" "${rss[${name}_send_small]}" "${rss[${name}_send]}"
  echo
  echo "Packet check of the 64 MiB gift (wlboard packets; none where the door refuses it):"
  tail -n 2 "$work/${name}_packets.txt"
}
echo
echo "Wrenlow benchmark, $(date -u +%Y-%m-%d), $(nproc) CPUs, board in $work, $repeats repeats"
table door "This door ($door):"
if [ -n "$before" ]; then
  table before "The door before ($before):"
  echo
  echo "This door against the one before, wall (CPU):"
  for c in preview send large nodes start; do
    printf '  %-8s %s (%s)\n' "$c" "$(ratio "${wall[door_$c]}" "${wall[before_$c]}")" \
      "$(ratio "${cpu[door_$c]}" "${cpu[before_$c]}")"
  done
fi

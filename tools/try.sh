#!/usr/bin/env bash
# Try the door on this terminal: builds everything, lays out a sample board in
# scratch/board (a WWIV 5 one in scratch/board-wwiv5 with --wwiv5) and plays
# the board for it with wlboard. The first time, the door's own set-up runs
# (press Y for a network) and then a caller's visit, where a gift can be sent.
# Later runs keep the board and what was sent and go straight to a visit;
# --fresh starts over with a new board.
set -euo pipefail
usage() {
  cat <<'EOF_HELP'
usage: tools/try.sh [--fresh] [--wwiv5]
Builds the door and wlboard in build-try/, lays out a sample WWIV 4.2x board in
scratch/board (with --wwiv5 a WWIV 5 board, on TESTNET, ARPANET and the FTN
network fsxnet, in scratch/board-wwiv5) and plays the board for it on this terminal:
the first time the door's set-up (press Y for a network) and then a caller's
visit; later runs keep the board and the gifts sent and go straight to a
visit, and --fresh deletes that board (saying what it held) and starts over
with the set-up. When no network is chosen at the set-up ("No Networks
Configured.") it exits non-zero. Its closing hints name full paths.
EOF_HELP
}
refuse() { echo "tools/try.sh: $1" >&2; usage >&2; exit 2; }
fresh=false
wwiv5=false
for arg in "$@"; do
  case "$arg" in
    --help | -h) usage; exit 0 ;;
    --fresh) fresh=true ;;
    --wwiv5) wwiv5=true ;;
    -*) refuse "unknown option $arg" ;;
    *) refuse "unexpected argument $arg" ;;
  esac
done
cd "$(dirname "$0")/.."
# Every hint below names its paths in full, so it works from any directory.
root=$(pwd)
./tools/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
generator=()
# A build of its own, so the README's install build in build/ stays the
# release's. Ninja where there is one, for a build directory not configured
# yet; one that is keeps its generator.
[ ! -f build-try/CMakeCache.txt ] && command -v ninja >/dev/null && generator=(-G Ninja)

cmake -S . -B build-try "${generator[@]}" -DWRENLOW_WERROR=ON >/dev/null
cmake --build build-try -j "$jobs" --target wrenlow wlboard

wlboard="$root/build-try/wlboard"
# The same, quoted for a shell, for the hints.
shown_wlboard=$(printf '%q' "$wlboard")
if $wwiv5; then
  board=scratch/board-wwiv5 board_file=config.json sample=(--wwiv5) networks=net
  again="$(printf '%q' "$root/tools/try.sh") --wwiv5"
else
  board=scratch/board board_file=CONFIG.DAT sample=() networks=NETS
  again=$(printf '%q' "$root/tools/try.sh")
fi
shown_board=$(printf '%q' "$root/$board")
if $fresh || [ ! -f "$board/$board_file" ]; then
  if [ -e "$board" ]; then
    # Name what goes: the sysop's set-up, the log and the gifts not yet listed.
    held=()
    [ -e "$board/WRENLOW.CFG" ] && held+=(WRENLOW.CFG)
    [ -e "$board/WRENLOW.INI" ] && held+=(WRENLOW.INI)
    [ -e "$board/WRENLOW.LOG" ] && held+=(WRENLOW.LOG)
    gifts=$(find "$board" -iname 'p*.net' -type f 2>/dev/null | wc -l | tr -d ' ')
    [ "$gifts" -gt 0 ] && held+=("$gifts gift file$([ "$gifts" -eq 1 ] || echo s) waiting to go out")
    what="the sample board"
    for item in "${held[@]}"; do what="$what, $item"; done
    echo "Deleting $shown_board and everything in it: $what."
  fi
  rm -rf "$board"
  "$wlboard" sample "${sample[@]}" "$root/$board"
else
  echo "Keeping the sample board in $shown_board and the gifts sent there;"
  echo "$again --fresh starts over."
fi

if [ ! -t 0 ] || [ ! -t 1 ]; then
  echo "The sample board is ready; start it from a terminal with:"
  echo "  $shown_wlboard run $shown_board"
  exit 0
fi

if [ ! -f "$board/WRENLOW.CFG" ]; then
  echo
  echo "First run: the door's set-up. Press Y for the network you want."
  $wwiv5 && echo "(After the first Y it asks about each network left: Y to each serves all three.)"
  read -r -p "Press Enter to start... " _
  setup_status=0
  "$wlboard" run "$board" || setup_status=$?
  if [ ! -f "$board/WRENLOW.CFG" ]; then
    echo
    echo "No network was chosen, so there is no visit."
    echo "Run $again again for the set-up."
    exit $((setup_status == 0 ? 1 : setup_status))
  fi
fi

echo
echo "A caller's visit. Press a digit on the main menu to send a gift,"
echo "Enter at the node (or address) question for this board, and Q to leave."
read -r -p "Press Enter to start... " _
visit_status=0
"$wlboard" run "$board" || visit_status=$?

echo
# Each gift waits in a file of its own (PWRENLOW.NET, PWRN0001.NET ...) in its network's directory.
waiting=$(find "$root/$board" -iname 'p*.net' -type f -exec dirname {} \; 2>/dev/null | sort -u || true)
if [ -n "$waiting" ]; then
  echo "Gifts waiting to go out; list them with:"
  while IFS= read -r dir; do printf '  %s packets %q\n' "$shown_wlboard" "$dir"; done <<<"$waiting"
else
  echo "No gift was sent yet. After sending one, list what waits with:"
  echo "  $shown_wlboard packets $shown_board/$networks/<network>"
fi
echo "Visit again with $again or $shown_wlboard run $shown_board;"
echo "$again --fresh starts over."
exit "$visit_status"

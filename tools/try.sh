#!/usr/bin/env bash
# Try the door on this terminal: builds everything, lays out a sample board in
# scratch/board and plays the board for it with wlboard. The first time, the
# door's own set-up runs (press Y for a network) and then a caller's visit,
# where a gift can be sent. Later runs keep the board and what was sent and go
# straight to a visit; --fresh starts over with a new board.
set -euo pipefail
usage() {
  cat <<'EOF_HELP'
usage: tools/try.sh [--fresh]
Builds the door and wlboard, lays out a sample board in scratch/board and
plays the board for it on this terminal: the first time the door's set-up
(press Y for a network) and then a caller's visit; later runs keep the board
and the gifts sent and go straight to a visit, and --fresh lays out a new
board and starts over with the set-up.
EOF_HELP
}
refuse() { echo "tools/try.sh: $1" >&2; usage >&2; exit 2; }
fresh=false
case "${1:-}" in
  --help | -h) usage; exit 0 ;;
  --fresh) fresh=true ;;
  "") ;;
  -*) refuse "unknown option $1" ;;
  *) refuse "unexpected argument $1" ;;
esac
[ $# -le 1 ] || refuse "unexpected argument $2"
cd "$(dirname "$0")/.."
./tools/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

cmake -S . -B build "${generator[@]}" -DWRENLOW_WERROR=ON >/dev/null
cmake --build build -j "$jobs" --target wrenlow wlboard

board=scratch/board
if $fresh || [ ! -f "$board/CONFIG.DAT" ]; then
  rm -rf "$board"
  build/wlboard sample "$board"
else
  echo "Keeping the sample board in $board (tools/try.sh --fresh starts over)."
fi

if [ ! -t 0 ] || [ ! -t 1 ]; then
  echo "The sample board is ready; start it from a terminal with:"
  echo "  build/wlboard run $board"
  exit 0
fi

if [ ! -f "$board/WRENLOW.CFG" ]; then
  echo
  echo "First run: the door's set-up. Press Y for the network you want."
  read -r -p "Press Enter to start... " _
  build/wlboard run "$board" || true
fi

if [ -f "$board/WRENLOW.CFG" ]; then
  echo
  echo "A caller's visit. Press a digit on the main menu to send a gift,"
  echo "Enter at the node question for this board, and Q to leave."
  read -r -p "Press Enter to start... " _
  build/wlboard run "$board" || true
else
  echo
  echo "No network was chosen, so there is no visit. Run tools/try.sh again for the set-up."
  exit 0
fi

echo
# Each gift waits in a file of its own (PWRENLOW.NET, PWRN0001.NET ...) in its network's directory.
waiting=$(find "$board" -iname 'p*.net' -type f -exec dirname {} \; 2>/dev/null | sort -u || true)
if [ -n "$waiting" ]; then
  echo "Gifts waiting to go out; list them with:"
  for dir in $waiting; do echo "  build/wlboard packets $dir"; done
else
  echo "No gift was sent yet. After sending one, list what waits with:"
  echo "  build/wlboard packets $board/NETS/<network>"
fi
echo "Visit again with tools/try.sh (or build/wlboard run $board); tools/try.sh --fresh starts over."

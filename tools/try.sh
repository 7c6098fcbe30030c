#!/usr/bin/env bash
# Try the door on this terminal: builds everything, lays out a fresh sample
# board in scratch/board and plays the board for it with wlboard. The first run
# is the door's own set-up (press Y for a network); the second is a caller's
# visit, where a gift can be sent. Afterwards it says how to list what was sent.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

cmake -S . -B build "${generator[@]}" >/dev/null
cmake --build build -j "$jobs" --target wrenlow wlboard

board=scratch/board
rm -rf "$board"
build/wlboard sample "$board"

if [ ! -t 0 ] || [ ! -t 1 ]; then
  echo "The sample board is ready; start it from a terminal with:"
  echo "  build/wlboard run $board"
  exit 0
fi

echo
echo "First run: the door's set-up. Press Y for the network you want."
read -r -p "Press Enter to start... " _
build/wlboard run "$board" || true

if [ -f "$board/WRENLOW.CFG" ]; then
  echo
  echo "Next: a caller's visit. Press a digit on the main menu to send a gift,"
  echo "Enter at the node question for this board, and Q to leave."
  read -r -p "Press Enter to start... " _
  build/wlboard run "$board" || true
else
  echo
  echo "No network was chosen, so there is no visit. Run tools/try.sh again to start over."
  exit 0
fi

echo
sent=$(find "$board" -iname PWRENLOW.NET 2>/dev/null || true)
if [ -n "$sent" ]; then
  echo "Gifts waiting to go out; list them with:"
  for file in $sent; do echo "  build/wlboard packets $file"; done
else
  echo "No gift was sent this time. After sending one, list it with:"
  echo "  build/wlboard packets $board/NETS/<network>/PWRENLOW.NET"
fi
echo "Run the board again with: build/wlboard run $board"

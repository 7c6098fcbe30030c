#!/usr/bin/env bash
# Installs from Debian's packages whatever building the door, wlboard and the
# tests needs and this machine lacks; try.sh and test.sh call it first, so each
# works on a fresh machine. Does nothing when everything is there.
set -euo pipefail
usage() {
  cat <<'EOF_HELP'
usage: tools/deps.sh [--windows | --cross]
Installs with apt-get (as root, or through sudo) the Debian packages that
building the door, wlboard and the tests needs and this machine lacks: cmake,
g++, nlohmann-json3-dev and libgtest-dev; with --windows also the mingw-w64
cross compiler for wrenlow.exe (g++-mingw-w64-x86-64-posix) and Wine to test
it (wine64, wine). --cross adds to these what every release archive needs:
the ARM Linux cross compilers (g++-aarch64-linux-gnu,
g++-arm-linux-gnueabihf) and qemu-user-static to run their programs, the
32-bit Windows one (g++-mingw-w64-i686-posix) and 32-bit Wine (wine32:i386,
after adding the i386 architecture to dpkg). Does nothing when all are
there, and names the missing packages and exits non-zero when it cannot
install them.
EOF_HELP
}
refuse() { echo "tools/deps.sh: $1" >&2; usage >&2; exit 2; }
case "${1:-}" in
  --help | -h) usage; exit 0 ;;
  "" | --windows | --cross) ;;
  -*) refuse "unknown option $1" ;;
  *) refuse "unexpected argument $1" ;;
esac
[ $# -le 1 ] || refuse "unexpected argument $2"

missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
[ -f /usr/include/nlohmann/json.hpp ] || missing+=(nlohmann-json3-dev)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
if [ -n "${1:-}" ]; then
  command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64-posix)
  [ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null || missing+=(wine64)
  command -v wine >/dev/null || missing+=(wine)
fi
# Without wine32, wine64 starts a 32-bit program, does nothing and exits 0.
i386=false
if [ "${1:-}" = "--cross" ]; then
  command -v aarch64-linux-gnu-g++ >/dev/null || missing+=(g++-aarch64-linux-gnu)
  command -v arm-linux-gnueabihf-g++ >/dev/null || missing+=(g++-arm-linux-gnueabihf)
  { command -v qemu-aarch64-static && command -v qemu-arm-static; } >/dev/null || missing+=(qemu-user-static)
  command -v i686-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-i686-posix)
  [ -x /usr/lib/wine/wineserver32 ] || { missing+=(wine32:i386) && i386=true; }
fi
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    as_root=(sudo)
  else
    echo "tools/deps.sh: please install these Debian packages: ${missing[*]}" >&2
    exit 1
  fi
fi
if ! command -v apt-get >/dev/null; then
  echo "tools/deps.sh: no apt-get here; please install: ${missing[*]}" >&2
  exit 1
fi
echo "Installing ${missing[*]}..."
if $i386; then
  "${as_root[@]}" dpkg --add-architecture i386
fi
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"

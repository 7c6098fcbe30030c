#!/bin/sh
# The Wine prefixes of the Windows door's tests: `start` makes them (once; a
# second run only checks them) and leaves their wineservers waiting, `end`
# ends those servers. The second prefix, OTHER_PREFIX, is made where the
# tests run as root, for the user the door then also runs as.
# Usage: wine_prefix.sh start|end WINE WINESERVER PREFIX OTHER_PREFIX
set -eu
action=$1 wine=$2 server=$3 prefix=$4 other_prefix=$5
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
other_uid=65534

as_other() {
  setpriv --reuid=$other_uid --regid=$other_uid --clear-groups env HOME="$other_prefix" "$@"
}

case $action in
start)
  mkdir -p "$prefix"
  WINEPREFIX=$prefix "$wine" wineboot --init </dev/null >/dev/null
  # Wait for wineboot's last process, then keep a server up for the tests:
  # starting one within a test's file-size limit would fail. It ends by
  # itself two minutes after its last client, should `end` never come.
  WINEPREFIX=$prefix "$server" -w
  WINEPREFIX=$prefix "$server" -p120 </dev/null >/dev/null 2>&1
  if [ "$(id -u)" -eq 0 ]; then
    mkdir -p "$other_prefix"
    chown $other_uid:$other_uid "$other_prefix"
    WINEPREFIX=$other_prefix as_other "$wine" wineboot --init </dev/null >/dev/null
    WINEPREFIX=$other_prefix as_other "$server" -w
    WINEPREFIX=$other_prefix as_other "$server" -p120 </dev/null >/dev/null 2>&1
  fi
  ;;
end)
  WINEPREFIX=$prefix "$server" -k 2>/dev/null || true
  if [ "$(id -u)" -eq 0 ] && [ -d "$other_prefix" ]; then
    WINEPREFIX=$other_prefix as_other "$server" -k 2>/dev/null || true
  fi
  ;;
*)
  echo "usage: wine_prefix.sh start|end WINE WINESERVER PREFIX OTHER_PREFIX" >&2
  exit 2
  ;;
esac

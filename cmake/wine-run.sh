#!/usr/bin/env bash
# Runs a Windows program under wine with a prefix inside the build tree, and
# waits for the prefix's wineserver so that no wine process outlives the run.
set -u
here=$(cd "$(dirname "$1")" && pwd)
build=$here
while [ "$build" != "/" ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
[ -f "$build/CMakeCache.txt" ] || build=$here
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32
mkdir -p "$WINEPREFIX"
# The first program in a new prefix makes it (registry, environment, TEMP
# folder). Tests started in parallel would each start making it and can leave
# it without its environment, where the C runtime's tmpfile() then fails: the
# prefix is made once, under a lock, before any test program runs in it.
if [ ! -f "$WINEPREFIX/user.reg" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/user.reg" ]; then
      wineboot --init >/dev/null 2>&1
      wineserver -w
    fi
  ) 9>"$WINEPREFIX/.made.lock"
fi
wine "$@"
rc=$?
wineserver -w
exit $rc

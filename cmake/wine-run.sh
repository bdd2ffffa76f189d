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
wine "$@"
rc=$?
wineserver -w
exit $rc

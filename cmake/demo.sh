#!/usr/bin/env bash
# The demo: the real stillmark.dll in the stand-in host under wine, once with a
# command table the plug-in accepts and once with one it refuses. Run by
# `make demo` after the win32 build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/win32/bin"
host="$bin/stillmark-host.exe"
if [ ! -f "$host" ] || [ ! -f "$bin/stillmark.dll" ]; then
  echo "demo: $host or stillmark.dll is missing; run 'make build-win32' first" >&2
  exit 1
fi

run() {
  echo
  echo "== stillmark-host $* =="
  # The module is loaded from beside the program, wherever this runs.
  (cd "$bin" && "$root/cmake/wine-run.sh" "$host" "$@")
}

echo "demo: the plug-in in a host of build 0 (the first run of a new wine prefix takes a while)"
status=0
run --build 0 || status=1
run --build 0 --table-version 173 || status=1
echo
if [ $status -eq 0 ]; then
  echo "demo: both runs clean: accepted the 816-byte version-174 table, refused version 173"
else
  echo "demo: a run reported a fault (see above)"
fi
exit $status

#!/usr/bin/env bash
# The demo: the real stillmark.dll in the stand-in host under wine, playing
# the match of scenarios/demo.toml and checking it against the scenario's
# expectations; then the server log the plug-in wrote, as an operator would
# read it. Run by `make demo` after the win32 build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/win32/bin"
host="$bin/stillmark-host.exe"
if [ ! -f "$host" ] || [ ! -f "$bin/stillmark.dll" ]; then
  echo "demo: $host or stillmark.dll is missing; run 'make build-win32' first" >&2
  exit 1
fi

# The match runs in a folder of its own, kept until the server log is shown.
run_dir=$(mktemp -d "${TMPDIR:-/tmp}/stillmark-demo.XXXXXX")
trap 'rm -rf "$run_dir"' EXIT

echo "demo: scenarios/demo.toml against the real stillmark.dll under wine"
echo "      (the first run of a new wine prefix takes a while)"
echo
status=0
(cd "$root/scenarios" &&
  "$root/cmake/wine-run.sh" "$host" --check --run-dir "$run_dir" demo.toml) || status=$?

shopt -s nullglob
logs=("$run_dir"/demo/tarlog_*.txt)
for log in "${logs[@]}"; do
  echo "== the server log the plug-in wrote: $(basename "$log") =="
  tr -d '\r' <"$log"
done
echo
if [ $status -eq 0 ]; then
  echo "demo: the match went as scenarios/demo.toml expects"
else
  echo "demo: stillmark-host reported a problem (exit status $status, see above)"
fi
exit $status

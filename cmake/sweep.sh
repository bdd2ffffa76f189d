#!/usr/bin/env bash
# The allocation sweep: every scenario of scenarios/ played by stillmark-host
# --sweep, which counts the plug-in's host allocations K in one clean run and
# then plays the scenario K times with one allocation refused, K times with one
# and every later one refused, and once with the host's INI loader answering
# no handle. Every run must end clean: no crash, no block left, no heap fault,
# no unexpected host call. Prints K and the runs per scenario and preset.
#
#   cmake/sweep.sh                               builds both presets (linux32,
#                                                win32 under wine) and sweeps
#                                                every scenario in each
#   cmake/sweep.sh --host PROGRAM [SCENARIO...]  sweeps with that stillmark-host
#                                                (a .exe runs under wine) the
#                                                scenarios given (default: all)
#
# Run by `make sweep`; the presets' ctest entry `sweep` runs the second form on
# one small scenario.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scenarios="$root/scenarios"

# Sweeps with one program; prints its lines and adds to the totals.
total_runs=0
failed=0
sweep_with() {
  local label=$1 host=$2
  shift 2
  local files=("$@") output status
  if [ ${#files[@]} -eq 0 ]; then
    files=()
    for file in "$scenarios"/*.toml; do files+=("$(basename "$file")"); done
  fi
  if [[ "$host" == *.exe ]]; then
    output=$(cd "$scenarios" && "$root/cmake/wine-run.sh" "$host" --sweep "${files[@]}")
  else
    output=$(cd "$scenarios" && "$host" --sweep "${files[@]}")
  fi
  status=$?
  # The plug-in's own console echo goes to the same output; only the sweep's lines count.
  local lines
  lines=$(printf '%s\n' "$output" | grep -E '^(sweep |  )' | tr -d '\r')
  if [ -n "$label" ]; then
    printf '%s\n' "$lines" | sed "s/^/$label /"
  else
    printf '%s\n' "$lines"
  fi
  local runs
  runs=$(printf '%s\n' "$lines" | sed -n 's/^sweep .*: [0-9]* allocation(s), \([0-9]*\) run(s), .*/\1/p' |
    awk '{ total += $1 } END { print total + 0 }')
  total_runs=$((total_runs + runs))
  local swept
  swept=$(printf '%s\n' "$lines" | grep -c ' allocation(s), .* run(s), all clean$')
  if [ $status -ne 0 ] || [ "$swept" -ne ${#files[@]} ]; then
    echo "${label:+$label }sweep: stillmark-host ended with status $status; $swept of ${#files[@]} scenario(s) swept clean"
    failed=1
  fi
}

if [ "${1:-}" = "--host" ]; then
  [ $# -ge 2 ] || { echo "usage: $0 [--host PROGRAM [SCENARIO...]]" >&2; exit 2; }
  host=$(realpath "$2") || exit 2
  shift 2
  sweep_with "" "$host" "$@"
else
  for preset in linux32 win32; do
    (cd "$root" && cmake --preset "$preset" >/dev/null &&
      cmake --build --preset "$preset" --target stillmark-host stillmark -- --no-print-directory \
        >/dev/null) || { echo "sweep: the $preset build failed" >&2; exit 1; }
  done
  sweep_with "[linux32]" "$root/build/linux32/bin/stillmark-host"
  sweep_with "[win32]" "$root/build/win32/bin/stillmark-host.exe"
fi

if [ $failed -eq 0 ]; then
  echo "sweep: $total_runs run(s), every one clean"
else
  echo "sweep: not every run ended clean (see above)"
fi
exit $failed

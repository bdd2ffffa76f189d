#!/usr/bin/env bash
# Where the plug-in's own instructions of a check go: runs one check benchmark
# of the bench32 build under callgrind (collecting only inside the measured
# operation, as bench/run.sh does), keeps the instructions executed inside
# stillmark.so, and prints them per call by the innermost function they were
# inlined from and by source line (addr2line of each instruction's address).
#   bash bench/own_instructions.sh reporting|quiet [lines]
# (`make bench` first, for the build.) The total is the figure `make bench`
# prints as the plug-in's own instructions per reporting or quiet check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench32"
program="$build/bin/stillmark_bench"
module="$build/bin/stillmark.so"
case "${1:-}" in
  reporting) function=Reporting_Check benchmark=BM_Check_Idle_Player_Reported seconds=0.5 field=2 ;;
  quiet) function=Active_Check benchmark=BM_Check_Active_Player seconds=0.2 field=1 ;;
  *) echo "usage: bash bench/own_instructions.sh reporting|quiet [lines]" >&2; exit 2 ;;
esac
shown=${2:-30}
if [ ! -x "$program" ]; then
  echo "own_instructions: $program is missing; run 'make bench'" >&2
  exit 1
fi
out="$build/callgrind"
mkdir -p "$out"
export TZ="${TZ:-:/etc/localtime}"
valgrind --tool=callgrind --dump-instr=yes --dump-line=no --compress-pos=no \
  --compress-strings=no --callgrind-out-file="$out/instructions.$function" \
  --toggle-collect="bench::Measured_${function}*" \
  "$program" --benchmark_filter="^${benchmark}\$" --benchmark_min_time="$seconds" \
  >"$out/instructions.$function.log" 2>&1
calls=$(sed -n 's/.*measured calls: \([0-9]*\) active checks, \([0-9]*\) reporting checks.*/\1 \2/p' \
  "$out/instructions.$function.log" | cut -d' ' -f"$field")
if [ -z "$calls" ] || [ "$calls" -eq 0 ]; then
  echo "own_instructions: no count (see $out/instructions.$function.log)" >&2
  exit 1
fi

# Self cost per instruction address of the module. A cost line after "calls="
# is the callee's inclusive cost and is not counted; addresses are the
# module's own (callgrind gives them relative to a shared object).
awk -v module="$module" '
  /^ob=/ { object = substr($0, 4); next }
  /^calls=/ { skip = 1; next }
  /^0x[0-9a-f]+ / {
    if (skip) { skip = 0; next }
    if (object == module) cost[$1] += $2
    next
  }
  END { for (address in cost) print address, cost[address] }' \
  "$out/instructions.$function" | sort >"$out/instructions.$function.costs"

# addr2line -a -f -i: for each address its line, then for each inlined frame
# from the innermost out a function name and a file:line; the innermost pair
# names where the instruction came from.
cut -d' ' -f1 "$out/instructions.$function.costs" |
  addr2line -a -f -i -C -e "$module" |
  awk -v calls="$calls" -v shown="$shown" -v costs="$out/instructions.$function.costs" '
    # The answers come in the order of the addresses: each takes the cost of
    # the next line of the costs file.
    /^0x[0-9a-f]+$/ { getline line < costs; split(line, f, " "); cost = f[2]; depth = 0; next }
    {
      depth += 1
      if (depth == 1) {
        name = $0; sub(/^\(anonymous namespace\)::/, "", name); sub(/\(.*/, "", name)
        by_function[name] += cost; total += cost
      } else if (depth == 2) {
        place = $0; sub(/.*\//, "", place); sub(/ .*/, "", place)
        by_line[place] += cost
      }
    }
    END {
      printf "plug-in'"'"'s own instructions per call: %.1f (%d calls)\n", total / calls, calls
      print "-- by the innermost function they come from"
      for (k in by_function) printf "%9.1f %s\n", by_function[k] / calls, k | "sort -rn | head -n " shown
      close("sort -rn | head -n " shown)
      print "-- by source line"
      for (k in by_line) printf "%9.1f %s\n", by_line[k] / calls, k | "sort -rn | head -n " shown
      close("sort -rn | head -n " shown)
    }'

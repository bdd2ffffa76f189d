#!/usr/bin/env bash
# `make bench`: runs the benchmarks of the bench32 build (g++ -m32 -O2, no
# sanitizers), then counts with callgrind the instructions of one reporting
# check, one check that reports nothing and the two bare appends of the report
# line. Fails when a benchmark ended in an error or the reporting check cost
# more than 1.25 times the bare append.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench32"
program="$build/bin/stillmark_bench"
if [ ! -x "$program" ]; then
  echo "bench: $program is missing; run 'make bench'" >&2
  exit 1
fi

# glibc's localtime() looks at /etc/localtime again on every call while TZ is
# unset (two extra file-system calls per log line, which the Windows C runtime
# does not make); naming the same zone file in TZ makes it read the zone once.
export TZ="${TZ:-:/etc/localtime}"
echo "bench: TZ=$TZ"

status=0
verdict="every count as expected and the reporting check within 1.25 times the bare append"
# Many short repetitions in random order: this machine's file system and
# neighbours drift over seconds, and the median of interleaved runs sets the
# check and the appends against each other under the same conditions.
# The address file's benchmarks read the host's whole 4 MB code range each
# time: they run on their own afterwards, so that they do not stir the caches
# between the check and the appends measured against each other.
address_file_benchmarks='BM_Start_Up_With|BM_Start_Up_Without|BM_Resolve_Eleven'
"$program" --benchmark_repetitions=25 --benchmark_min_time=0.1 \
  --benchmark_enable_random_interleaving=true --benchmark_display_aggregates_only=true \
  --benchmark_filter="-($address_file_benchmarks)" "$@" || status=$?
case $status in
  0) ;;
  3) verdict="the reporting check costs more than 1.25 times the bare append" ;;
  *) verdict="a benchmark ended in an error (a count other than expected, or a leak)" ;;
esac
echo
echo "bench: the address file at start-up (stillmark_addresses.ini, eleven scan rows)"
address_status=0
"$program" --benchmark_repetitions=5 --benchmark_min_time=0.2 \
  --benchmark_display_aggregates_only=true \
  --benchmark_filter="$address_file_benchmarks" || address_status=$?
if [ $address_status -ne 0 ] && [ $address_status -ne 3 ]; then
  status=$address_status
  verdict="an address file benchmark ended in an error (a count other than expected, or a leak)"
fi

# Instruction counts: each measured operation is a function of its own, and
# callgrind collects only inside it.
out="$build/callgrind"
mkdir -p "$out"
echo
echo "callgrind: instructions per operation (user space only; the kernel's work for"
echo "open, write and close is not counted)"
declare -A per_call
for entry in Reporting_Check:BM_Check_Idle_Player_Reported:reporting \
             Active_Check:BM_Check_Active_Player:active \
             Bare_Append:BM_Bare_Append_Of_The_Report_Line:bare \
             Buffered_Append:BM_Bare_Append_With_A_Stream_Buffer:buffered; do
  IFS=: read -r function benchmark key <<<"$entry"
  valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out.$function" \
    --toggle-collect="bench::Measured_${function}*" \
    "$program" --benchmark_filter="^${benchmark}\$" --benchmark_min_time=0.05 \
    >"$out/$function.log" 2>&1 || true
  collected=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$out/$function.log")
  calls=$(sed -n 's/.*measured calls: \([0-9]*\) active checks, \([0-9]*\) reporting checks, \([0-9]*\) bare appends, \([0-9]*\) buffered appends.*/\1 \2 \3 \4/p' "$out/$function.log")
  read -r active reporting bare buffered <<<"$calls"
  count=${!key}
  if [ -z "$collected" ] || [ -z "$count" ] || [ "$count" -eq 0 ]; then
    echo "  $function: no count (see $out/$function.log)"
    verdict="callgrind gave no count for $function"
    status=1
    continue
  fi
  per_call[$key]=$((collected / count))
  printf '  %-16s %8d instructions per call (%d calls, %d collected)\n' \
    "$function" "${per_call[$key]}" "$count" "$collected"
done
if [ -n "${per_call[reporting]:-}" ] && [ -n "${per_call[bare]:-}" ]; then
  awk -v r="${per_call[reporting]}" -v b="${per_call[bare]}" \
    'BEGIN { printf "  reporting check / bare append: %.1f in instructions\n", r / b }'
fi
if [ -n "${per_call[reporting]:-}" ] && [ -n "${per_call[buffered]:-}" ]; then
  awk -v r="${per_call[reporting]}" -v b="${per_call[buffered]}" \
    'BEGIN { printf "  reporting check / buffered append: %.1f in instructions\n", r / b }'
fi
echo "  callgrind files: $out"

echo
if [ $status -eq 0 ]; then
  echo "bench: done: $verdict"
else
  echo "bench: FAILED: $verdict (see above)"
fi
exit $status

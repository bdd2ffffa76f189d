#!/usr/bin/env bash
# `make bench`: runs the benchmarks of the bench32 build (g++ -m32 -O2, no
# sanitizers); counts with strace the system calls per report line, and with
# callgrind the instructions of one reporting check, one check that reports
# nothing and the two bare appends of the report line, the plug-in's own
# (stillmark.so) apart from the stand-in host's and the C library's. Fails
# when a benchmark ended in an error, the reporting check cost more than 1.2
# times the buffered append, a report line took more than 3 system calls, or
# the plug-in's own instructions exceeded 1 500 per reporting check or 400 per
# quiet check.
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
verdict="every count and limit as expected"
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
  3) verdict="the reporting check costs more than 1.2 times the buffered append" ;;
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

out="$build/callgrind"
mkdir -p "$out"
failures=()
[ $status -eq 3 ] && failures+=("the reporting check costs more than 1.2 times the buffered append")
[ $status -ne 0 ] && [ $status -ne 3 ] && failures+=("$verdict")

# System calls: strace -f of the benchmark that makes 1000 reporting checks
# between two marks (bench/system_call_benchmark.cpp); every call between
# them, divided by the report lines.
echo
if command -v strace >/dev/null 2>&1; then
  strace -f -o "$out/strace.txt" "$program" \
    --benchmark_filter='^BM_System_Calls_Of_Report_Lines/' >"$out/strace.log" 2>&1 || true
  read -r calls lines <<<"$(awk '
    /stillmark-bench-system-calls-from/ { inside = 1; next }
    /stillmark-bench-system-calls-to/ { inside = 0; windows += 1; next }
    inside && $2 ~ /^[a-z_0-9]+\(/ { calls += 1 }
    END { printf "%d %d\n", calls, windows * 1000 }' "$out/strace.txt")"
  if [ "${lines:-0}" -gt 0 ]; then
    per_line=$(awk -v c="$calls" -v l="$lines" 'BEGIN { printf "%.2f", c / l }')
    echo "system calls per report line: $per_line ($calls calls for $lines lines, strace -f; limit 3)"
    awk -v p="$per_line" 'BEGIN { exit !(p > 3) }' &&
      failures+=("a report line took more than 3 system calls")
  else
    echo "system calls per report line: no count (see $out/strace.log)"
    failures+=("strace gave no count of system calls")
  fi
else
  echo "system calls per report line: not counted (strace is missing)"
  failures+=("strace is missing")
fi

# Instruction counts: each measured operation is a function of its own, and
# callgrind collects only inside it; its cost is summed by object file
# (bench/callgrind_by_object.awk). The checks run long enough for at least
# 1000 calls, so that the first, cold call weighs little.
echo
echo "callgrind: instructions per operation (user space only; the kernel's work for"
echo "open, write and close is not counted)"
declare -A per_call own_limit=([reporting]=1500 [active]=400)
for entry in Reporting_Check:BM_Check_Idle_Player_Reported:reporting:0.5 \
             Active_Check:BM_Check_Active_Player:active:0.2 \
             Bare_Append:BM_Bare_Append_Of_The_Report_Line:bare:0.05 \
             Buffered_Append:BM_Bare_Append_With_A_Stream_Buffer:buffered:0.05; do
  IFS=: read -r function benchmark key seconds <<<"$entry"
  valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out.$function" \
    --toggle-collect="bench::Measured_${function}*" \
    "$program" --benchmark_filter="^${benchmark}\$" --benchmark_min_time="$seconds" \
    >"$out/$function.log" 2>&1 || true
  collected=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$out/$function.log")
  calls=$(sed -n 's/.*measured calls: \([0-9]*\) active checks, \([0-9]*\) reporting checks, \([0-9]*\) bare appends, \([0-9]*\) buffered appends.*/\1 \2 \3 \4/p' "$out/$function.log")
  read -r active reporting bare buffered <<<"$calls"
  count=${!key}
  if [ -z "$collected" ] || [ -z "$count" ] || [ "$count" -eq 0 ]; then
    echo "  $function: no count (see $out/$function.log)"
    failures+=("callgrind gave no count for $function")
    continue
  fi
  per_call[$key]=$((collected / count))
  printf '  %-16s %8d instructions per call (%d calls, %d collected)\n' \
    "$function" "${per_call[$key]}" "$count" "$collected"
  if [ -n "${own_limit[$key]:-}" ]; then
    awk -f "$root/bench/callgrind_by_object.awk" "$out/callgrind.out.$function" \
      >"$out/$function.objects"
    own() { awk -v n="$1" -v c="$count" '$2 ~ n { s += $1 } END { printf "%d", s / c }' \
      "$out/$function.objects"; }
    plugin=$(own '/stillmark\.so$')
    stand_in=$(own '/stillmark_bench$')
    libc=$(own '/libc\.so')
    what=$([ "$key" = reporting ] && echo "reporting check" || echo "quiet check")
    echo "plug-in's own instructions per $what: $plugin (limit ${own_limit[$key]};" \
      "the stand-in host's $stand_in, the C library's $libc)"
    [ "$count" -lt 1000 ] && failures+=("callgrind counted fewer than 1000 calls of $function")
    [ "$plugin" -gt "${own_limit[$key]}" ] &&
      failures+=("the plug-in's own instructions per $what are above ${own_limit[$key]}")
  fi
done
# The same split for a check in a crowd (bench/growth_benchmarks.cpp): the
# plug-in's own share should stay flat as the players grow.
for entry in Quiet:16 Quiet:512 Reporting:16 Reporting:512; do
  IFS=: read -r kind players <<<"$entry"
  log="$out/Crowd_${kind}_$players.log"
  valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out.Crowd_${kind}_$players" \
    --toggle-collect='bench::Measured_Crowd_Step*' \
    "$program" --benchmark_filter="^BM_${kind}_Check_In_A_Crowd/${players}\$" \
    --benchmark_min_time=0.2 >"$log" 2>&1 || true
  checks=$(sed -n 's/^measured crowd checks: \([0-9]*\).*/\1/p' "$log")
  if [ -z "$checks" ] || [ "$checks" -eq 0 ]; then
    echo "  crowd of $players, ${kind,,} checks: no count (see $log)"
    failures+=("callgrind gave no count for the ${kind,,} check in a crowd of $players")
    continue
  fi
  awk -f "$root/bench/callgrind_by_object.awk" "$out/callgrind.out.Crowd_${kind}_$players" \
    >"$out/Crowd_${kind}_$players.objects"
  share() { awk -v n="$1" -v c="$checks" '$2 ~ n { s += $1 } END { printf "%d", s / c }' \
    "$out/Crowd_${kind}_$players.objects"; }
  printf '  %s check among %3d players: the plug-in %5d, the stand-in host %6d, the C library %5d instructions per check (%d checks)\n' \
    "$kind" "$players" "$(share '/stillmark\.so$')" "$(share '/stillmark_bench$')" \
    "$(share '/libc\.so')" "$checks"
done
if [ -n "${per_call[reporting]:-}" ] && [ -n "${per_call[buffered]:-}" ]; then
  awk -v r="${per_call[reporting]}" -v b="${per_call[buffered]}" \
    'BEGIN { printf "  reporting check / buffered append: %.1f in instructions\n", r / b }'
fi
echo "  callgrind files: $out"

echo
if [ ${#failures[@]} -eq 0 ]; then
  echo "bench: done: $verdict"
  exit 0
fi
echo "bench: FAILED:"
printf '  %s\n' "${failures[@]}"
exit 1

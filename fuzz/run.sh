#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz32 (or those named in FUZZ_TARGETS) for
# FUZZ_SECONDS each (default 60) in FUZZ_JOBS libFuzzer worker processes
# (default: half the processors, at most 8), starting from its corpus in
# fuzz/corpus/<target>/. Afterwards the corpus and the inputs the run found
# are minimised together into the corpus (at most FUZZ_CORPUS_LIMIT files,
# default 50).
# Findings (crash-, leak-, timeout-, oom- files) are kept in
# build/fuzz32/findings/<target>/. Prints the executions of each target and
# fails when any target found something.
set -euo pipefail

cd "$(dirname "$0")/.."
bin=build/fuzz32/bin
seconds=${FUZZ_SECONDS:-60}
processors=$(nproc 2>/dev/null || echo 2)
default_jobs=$((processors / 2))
[ "$default_jobs" -lt 1 ] && default_jobs=1
[ "$default_jobs" -gt 8 ] && default_jobs=8
jobs=${FUZZ_JOBS:-$default_jobs}
corpus_limit=${FUZZ_CORPUS_LIMIT:-50}
all_targets="fuzz_script_parameters fuzz_settings_host_ini fuzz_settings_system_ini fuzz_player_name fuzz_saved_state fuzz_page_text fuzz_address_file"
targets=${FUZZ_TARGETS:-$all_targets}

work=$(mktemp -d "${TMPDIR:-/tmp}/stillmark_fuzz_run.XXXXXX")
trap 'rm -rf "$work"' EXIT

count_files() { find "$1" -maxdepth 1 -type f | wc -l; }

summary=()
status=0
for target in $targets; do
  program=$bin/$target
  corpus=fuzz/corpus/$target
  if [ ! -x "$program" ]; then
    echo "fuzz: $program is not built (cmake --preset fuzz32 && cmake --build --preset fuzz32)" >&2
    exit 2
  fi
  mkdir -p "$corpus"
  findings=build/fuzz32/findings/$target
  rm -rf "$findings"
  mkdir -p "$findings" "$work/$target/found" "$work/$target/merged"
  log=$work/$target/log
  before=$(count_files "$corpus")
  echo "== $target: $seconds s in $jobs job(s), from $before seed(s)"

  # New inputs go to the first corpus folder, the seeds stay as they are.
  set +e
  "$program" -fork="$jobs" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work/$target/found" "$corpus" >"$log" 2>&1
  fuzz_status=$?
  set -e
  # Fork mode's progress lines start "#<executions>:"; a single process's "#<executions>".
  executions=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
  executions=${executions:-0}
  found=$(count_files "$findings")
  if [ "$fuzz_status" -ne 0 ] || [ "$found" -ne 0 ]; then
    status=1
    echo "fuzz: $target found something (exit status $fuzz_status); the end of its log:"
    tail -n 40 "$log" | sed 's/^/   /'
  fi

  # The corpus and the new finds, minimised together by the code they reach
  # (each edge once, not its hit counts), replace the corpus; its files are
  # then named by their content.
  # A slow input met while merging is noted in the work folder, not in the
  # folder make was started from.
  "$program" -merge=1 -use_counters=0 -artifact_prefix="$work/$target/" \
    "$work/$target/merged" "$corpus" "$work/$target/found" >>"$log" 2>&1
  if [ "$(count_files "$work/$target/merged")" -gt 0 ]; then
    find "$corpus" -maxdepth 1 -type f -delete
    cp "$work/$target/merged"/* "$corpus"/
  fi
  if [ "$(count_files "$corpus")" -gt "$corpus_limit" ]; then
    echo "fuzz: $target: the minimised corpus has $(count_files "$corpus") files;" \
      "the largest beyond $corpus_limit are dropped"
    ls -S "$corpus" | head -n "-$corpus_limit" | sed "s|^|$corpus/|" | xargs -r rm -f
  fi
  after=$(count_files "$corpus")
  summary+=("$(printf '%-26s %12s executions  %8s/s  corpus %3s -> %3s  findings %s' \
    "$target" "$executions" "$((executions / (seconds > 0 ? seconds : 1)))" "$before" "$after" \
    "$found")")
done

echo
echo "== fuzz: $seconds s per target, $jobs job(s)"
printf '%s\n' "${summary[@]}"
if [ $status -ne 0 ]; then
  echo "fuzz: findings are in build/fuzz32/findings/<target>/; replay one with" \
    "build/fuzz32/bin/<target> <file>"
fi
exit $status

#!/usr/bin/env bash
# A recorded day: plays match scenarios one after another with
# `stillmark-host --check --run-dir`, joins the server logs and game logs the
# plug-in wrote in their run folders into one day's logs (each match placed
# after the one before it, every line stamped with its match time, as a
# server that played these matches in a row would have written them), runs
# `stillmark-host --summary` on the day, and checks its totals against what
# the matches played: the report lines and action lines each match wrote to
# its server log and the pages it sent to the console.
#
#   cmake/summary_day.sh --host STILLMARK_HOST --out DIR SCENARIO.toml...
#
# Run it in the scenarios' folder. DIR gets run/ (the matches' folders),
# matches.txt (what they played), day/tarlog_8-25-2011.txt and
# day/gamelog_8-25-2011.txt, summary.txt and day.html.
set -euo pipefail

fail() {
  echo "summary_day: $*" >&2
  exit 1
}

host=""
out=""
scenarios=()
while [ $# -gt 0 ]; do
  case "$1" in
    --host) host=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) scenarios+=("$1"); shift ;;
  esac
done
[ -n "$host" ] && [ -n "$out" ] && [ ${#scenarios[@]} -gt 0 ] ||
  fail "usage: $0 --host STILLMARK_HOST --out DIR SCENARIO.toml..."

rm -rf "$out"
mkdir -p "$out/day"
out=$(cd "$out" && pwd)
date_text=8-25-2011
server_day="$out/day/tarlog_$date_text.txt"
game_day="$out/day/gamelog_$date_text.txt"
: >"$server_day"
: >"$game_day"

# What the matches played, each checked against its [expect].
status=0
"$host" --check --run-dir "$out/run" "${scenarios[@]}" >"$out/matches.txt" 2>&1 || status=$?
[ $status -eq 0 ] || { cat "$out/matches.txt" >&2; fail "the matches did not play as expected"; }

# A match whose server writes no game log goes first in the day: after
# another match its reports would count under that match's settings, which are
# not its own; first, the summary finds no settings in force for them and
# counts their pages as unknown.
game_log_of() {
  find "$out/run/$(basename "$1" .toml)" -name '*_*-*-*.txt' ! -name 'tarlog_*' | head -n 1
}
silent=()
logged=()
for scenario in "${scenarios[@]}"; do
  file=$(game_log_of "$scenario")
  if [ -z "$file" ] || [ ! -s "$file" ]; then silent+=("$scenario"); else logged+=("$scenario"); fi
done
[ ${#silent[@]} -eq 0 ] || scenarios=("${silent[@]}" "${logged[@]}")
played() { grep -c "^ *[0-9][0-9.]*s  $1" "$2" || true; }
silent_reports=0
silent_pages=0
for scenario in "${silent[@]}"; do
  awk -v name="$(basename "$scenario")" '
    index($0, "== " name ":") == 1 { inside = 1; print; next }
    /^== / { inside = 0 }
    inside' "$out/matches.txt" >"$out/match.txt"
  silent_reports=$((silent_reports + $(played '\[server log\] \[AFK\] ' "$out/match.txt")))
  silent_pages=$((silent_pages + $(played '\[console\] ppage ' "$out/match.txt")))
done

# The first match starts at 08:00:00; each next one two minutes after the
# minute the one before it ended.
start=$((8 * 3600))
for scenario in "${scenarios[@]}"; do
  stem=$(basename "$scenario" .toml)
  folder="$out/run/$stem"
  # This match's part of what was played: from its heading to the next one.
  awk -v name="$(basename "$scenario")" '
    index($0, "== " name ":") == 1 { inside = 1; print; next }
    /^== / { inside = 0 }
    inside' "$out/matches.txt" >"$out/match.txt"
  length_s=$(sed -n '1s/.*, \([0-9][0-9.]*\) s of play ==$/\1/p' "$out/match.txt")
  [ -n "$length_s" ] || fail "$stem: no heading with the match's length in matches.txt"
  # The logs the plug-in wrote in the run folder (the game log's prefix may name a folder).
  server_log=$(find "$folder" -maxdepth 1 -name 'tarlog_*.txt' | head -n 1)
  game_log=$(game_log_of "$scenario")
  # Each log's lines get the times of the lines the match printed for it, in order.
  for kind in "server log" "game log"; do
    if [ "$kind" = "server log" ]; then file=$server_log day=$server_day; else file=$game_log day=$game_day; fi
    printed=$(grep -c "^ *[0-9][0-9.]*s  \[$kind\] " "$out/match.txt" || true)
    written=0
    [ -n "$file" ] && written=$(wc -l <"$file")
    [ "$printed" = "$written" ] || fail "$stem: $written $kind line(s) in the file, $printed printed"
    [ "$written" = 0 ] && continue
    awk -v kind="[$kind]" -v start="$start" '
      FNR == NR {
        if (match($0, /^ *[0-9][0-9.]*s  \[/) && index($0, kind) == RLENGTH) {
          split($0, parts, "s  ")
          times[++printed] = int(parts[1] + 0)
        }
        next
      }
      {
        sub(/\r$/, "")
        at = start + times[FNR]
        printf "[%02d:%02d:%02d] %s\n", int(at / 3600), int(at / 60) % 60, at % 60, substr($0, 12)
      }' "$out/match.txt" "$file" >>"$day"
  done
  start=$(( (start + ${length_s%.*}) / 60 * 60 + 180 ))
done
rm -f "$out/match.txt"

status=0
"$host" --summary "$server_day" --game-log "$game_day" --html "$out/day.html" \
  >"$out/summary.txt" 2>&1 || status=$?
[ $status -le 1 ] || { cat "$out/summary.txt" >&2; fail "--summary failed (exit status $status)"; }

# The totals against what the matches played.
number() { sed -n "$1" "$out/summary.txt" | head -n 1; }
reports_played=$(played '\[server log\] \[AFK\] ' "$out/matches.txt")
actions_played=$(played '\[server log\] Stillmark ran the action for ' "$out/matches.txt")
pages_played=$(played '\[console\] ppage ' "$out/matches.txt")
reports=$(number 's/^totals: [0-9]* players*, \([0-9]*\) reports*.*/\1/p')
actions=$(number 's/^totals: .*, \([0-9]*\) actions*, .*/\1/p')
pages=$(number 's/^totals: .*, \([0-9]*\) pages* due.*/\1/p')
unknown=$(number 's/^totals: .* pages* due (\([0-9]*\) unknown).*/\1/p')
unread=$(grep -c '^  .*: a report line that does not end in' "$out/summary.txt" || true)
[ $((reports + unread)) = "$reports_played" ] ||
  fail "the summary counts $reports report(s) and $unread cut one(s); the matches wrote $reports_played"
[ "$actions" = "$actions_played" ] || fail "the summary counts $actions action(s); the matches ran $actions_played"
[ "$pages" = $((pages_played - silent_pages)) ] ||
  fail "the summary counts $pages page(s) due; the matches with a game log sent $((pages_played - silent_pages))"
[ "${unknown:-0}" = "$silent_reports" ] ||
  fail "the summary counts ${unknown:-0} report(s) with pages unknown; the matches without a game log wrote $silent_reports"
# Every player's reports, as the matches wrote them under his name.
players=0
while IFS= read -r name; do
  players=$((players + 1))
  counted=$(awk -v name="player $name" '$0 == name { getline; print $3; exit }' "$out/summary.txt")
  wrote=$(grep -cF "[server log] [AFK] $name's " "$out/matches.txt" || true)
  [ "$counted" = "$wrote" ] || fail "player $name: the summary counts $counted report(s), the matches wrote $wrote"
done < <(sed -n 's/^player //p' "$out/summary.txt")
echo "summary_day: ${#scenarios[@]} match(es) joined into one day; the summary's $players player(s)," \
  "$reports report(s) (and $unread cut), $actions action(s) and $pages page(s) due agree with what" \
  "the matches played; $out/summary.txt, $out/day.html"

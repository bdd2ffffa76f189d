#!/usr/bin/env bash
# Renders the page of `stillmark-host --summary --html` in headless Chromium
# and checks the rendered page against the text summary beside it: a row for
# every player of the summary, in its order, with his name and his count of
# reports and runs; each bar drawn where its first report falls and as long as
# the time to its last (at least the least width), on the page's own scale.
# The page's inline script writes what it drew into the page (data-drawn-*),
# which --dump-dom hands over. A screenshot of the page goes beside it.
#
#   cmake/summary_page.sh PAGE.html SUMMARY.txt
#
# Chromium runs with its sandbox unless this runs as root (which the sandbox
# refuses), with a profile of its own that is removed afterwards, and without
# any network use of its own; the page itself may load nothing (its content
# security policy). Each run of it is stopped after 60 seconds.
set -euo pipefail

fail() {
  echo "summary_page: $*" >&2
  exit 1
}

[ $# -eq 2 ] || fail "usage: $0 PAGE.html SUMMARY.txt"
page=$(realpath "$1")
summary=$2
[ -f "$page" ] || fail "no page $page"
[ -f "$summary" ] || fail "no summary $summary"
browser=$(command -v chromium || true)
[ -n "$browser" ] || fail "no chromium (cmake/setup.sh installs it)"

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
flags=(--headless --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --disable-dev-shm-usage
       --user-data-dir="$profile" --window-size=1200,1000 --hide-scrollbars)
if [ "$(id -u)" -eq 0 ]; then flags+=(--no-sandbox); fi

dom="${page%.html}.dom.html"
screenshot="${page%.html}.png"
timeout 60 "$browser" "${flags[@]}" --dump-dom "file://$page" >"$dom" 2>"$profile/dump.log" ||
  { cat "$profile/dump.log" >&2; fail "chromium could not render $page"; }
rm -f "$screenshot"
timeout 60 "$browser" "${flags[@]}" --screenshot="$screenshot" "file://$page" \
  >/dev/null 2>"$profile/shot.log" || { cat "$profile/shot.log" >&2; fail "no screenshot of $page"; }
[ -s "$screenshot" ] || fail "chromium wrote no screenshot"

grep -q 'id="timeline"[^>]* data-measured="yes"' "$dom" || fail "the page's script did not run"

# The rendered rows and bars, one line each, read into tab-separated fields.
# Texts of the page come back escaped; the names are compared unescaped.
awk '
  function attribute(text, name,    found) {
    if (match(text, " " name "=\"[^\"]*\"")) return substr(text, RSTART + length(name) + 3, RLENGTH - length(name) - 4)
    return ""
  }
  function unescaped(text) {
    gsub(/&lt;/, "<", text); gsub(/&gt;/, ">", text); gsub(/&quot;/, "\"", text)
    gsub(/&#39;/, "'"'"'", text); gsub(/&nbsp;/, "\302\240", text); gsub(/&amp;/, "\\&", text)
    return text
  }
  /id="timeline"/ {
    print "timeline\t" attribute($0, "data-from") "\t" attribute($0, "data-to") "\t" \
      attribute($0, "data-drawn-track") "\t" attribute($0, "data-least") "\t" attribute($0, "data-players")
  }
  /<div class="row"/ {
    name = $0
    sub(/.*<span class="who">/, "", name); sub(/<\/span>.*/, "", name)
    print "row\t" attribute($0, "data-row") "\t" attribute($0, "data-reports") "\t" \
      attribute($0, "data-runs") "\t" attribute($0, "data-drawn-height") "\t" unescaped(name)
  }
  /<div class="bar"/ {
    print "bar\t" attribute($0, "data-first") "\t" attribute($0, "data-last") "\t" \
      attribute($0, "data-drawn-left") "\t" attribute($0, "data-drawn-width")
  }' "$dom" >"$profile/drawn.tsv"

# Every player of the text summary has his row, in order, with his counts.
sed -n 's/^player //p' "$summary" >"$profile/names.txt"
awk '/^player / { getline; print $3 "\t" $6 }' "$summary" >"$profile/counts.txt"
players=$(wc -l <"$profile/names.txt")
[ "$players" -gt 0 ] || fail "the summary names no player"
awk -F'\t' -v players="$players" -v names="$profile/names.txt" -v counts="$profile/counts.txt" '
  function bad(text) { print "summary_page: " text > "/dev/stderr"; failed = 1 }
  BEGIN {
    while ((getline line < names) > 0) name[++n] = line
    while ((getline line < counts) > 0) { split(line, c, "\t"); reports[++m] = c[1]; runs[m] = c[2] }
  }
  $1 == "timeline" { from = $2; to = $3; track = $4; least = $5; if ($6 != players) bad("the page has " $6 " players, the summary " players) }
  $1 == "row" {
    ++rows; row = $2
    if (row != rows) bad("row " rows " is numbered " row)
    if ($6 != name[row]) bad("row " row " names \"" $6 "\", the summary \"" name[row] "\"")
    if ($3 != reports[row] || $4 != runs[row]) bad("row " row " (" name[row] "): " $3 " reports in " $4 " runs, the summary " reports[row] " in " runs[row])
    if ($5 + 0 < 10) bad("row " row " is drawn " $5 " px high")
    bars_of[row] = 0
  }
  $1 == "bar" {
    ++bars; ++bars_of[row]
    left = ($2 - from) / (to - from) * track
    width = ($3 - $2) / (to - from) * track
    if (width < least) width = least
    if ($4 - left > 0.6 || left - $4 > 0.6 || $5 - width > 0.6 || width - $5 > 0.6)
      bad(sprintf("row %d: a bar from %d to %d is drawn at %s px, %s px wide; it should be at %.2f px, %.2f px wide", row, $2, $3, $4, $5, left, width))
  }
  END {
    if (track + 0 <= 0) bad("the page gives no drawn track width")
    if (rows != players) bad("the page has " rows " rows, the summary " players " players")
    for (r = 1; r <= rows; ++r) if (bars_of[r] != runs[r]) bad("row " r ": " bars_of[r] " bars for " runs[r] " runs")
    if (failed) exit 1
    printf "summary_page: %d rows and %d bars drawn as the summary says\n", rows, bars
  }' "$profile/drawn.tsv"
echo "summary_page: the rendered page: $dom; its screenshot: $screenshot"

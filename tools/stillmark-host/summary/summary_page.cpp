/*
 * Builds one self-contained HTML page, returned as a string, from a day's log lines and the
 * summary made of them. Summary_Page writes the heading and the totals, then a timeline, a table
 * per player and map and the list of lines not read. The timeline's parts share one Scale, which
 * turns moments into percents of the track's width, so bars, marks, ticks and map bands line up.
 * The summary holds indexes into the DayLog, so both arguments must come from the same day. Names,
 * commands and reasons from the logs pass through Html_Escaped once, where they enter the markup.
 */
#include "tools/stillmark-host/summary/summary_page.h"

#include <algorithm>
#include <cstdio>

#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/stand_in_names.h"
#include "tools/stillmark-host/summary/summary_text.h"

namespace stillmark_host::summary {

namespace {

// Each Latin-1 byte is the code point of the same number, so bytes below 0x80 stay and the others
// become two UTF-8 bytes. 0xE9, for one, gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
std::string Latin1_As_Utf8(const std::string& text) {
  std::string out;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

// Four decimals of a percent are far finer than a pixel of the track. The values go into CSS,
// which takes only a point as the decimal mark, while snprintf follows the C locale: the numeric
// locale must keep the point.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.4f", value);
  return text;
}

// The page's stretch of time and where a moment falls on it, in percent.
struct Scale {
  Moment from = 0;
  Moment to = 1;

  // Needs to > from, or it divides by zero; Scale_Of sees to that. Moments outside the stretch
  // give values below 0 or above 100.
  double Percent(Moment at) const {
    return 100.0 * static_cast<double>(at - from) / static_cast<double>(to - from);
  }
};

// Adds a margin of a fiftieth of the span, at least 30 seconds, at both ends, so that marks at the
// first and last moment do not sit on the edge. From 28800 to 32400 the span is 3600 and the
// margin 72, giving 28728 to 32472. With a single moment the span is 0, yet the scale is still 60
// seconds wide and the moment falls at 50%.
Scale Scale_Of(const DaySummary& summary) {
  const Moment span = summary.last - summary.first;
  const Moment pad = std::max<Moment>(30, span / 50);
  return Scale{summary.first - pad, summary.last + pad};
}

// The leading blank lets calls be chained straight after a tag's name or another attribute. The
// value is escaped here, so callers pass raw text; the name goes in as it is.
std::string Attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + Html_Escaped(value) + "\"";
}

std::string Attribute(const char* name, int64_t value) {
  return Attribute(name, std::to_string(value));
}

std::string Axis(const Scale& scale) {
  static const Moment steps[] = {60, 300, 600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400};
  Moment step = steps[0];
  // Takes the finest step that fits at most 12 times into the stretch, or the whole day when none
  // does. A stretch of 3744 seconds holds 62 steps of 60 but 12 of 300, so the ticks come every
  // five minutes.
  for (Moment candidate : steps) {
    step = candidate;
    if ((scale.to - scale.from) / candidate <= 12) break;
  }
  std::string html = "<div class=\"axis\"><div class=\"name\"></div><div class=\"track\">";
  // Starts at the first multiple of the step past the left edge: from 28728 with step 300, 95 + 1
  // gives 28800, a tick at 08:00.
  for (Moment at = (scale.from / step + 1) * step; at < scale.to; at += step) {
    // The steps are whole minutes, so the three characters cut off are the seconds, ":00"; a day
    // prefix such as "+1 " stays in front.
    html += "<span class=\"tick\" style=\"left:" + Number(scale.Percent(at)) + "%\">" +
            Moment_Text(at).substr(0, Moment_Text(at).size() - 3) + "</span>";
  }
  return html + "</div></div>\n";
}

// The maps: their names in a strip above the axis, their bands behind the rows.
std::string Map_Strip(const DaySummary& summary, const Scale& scale) {
  std::string html = "<div class=\"axis maps\"><div class=\"name\">maps</div><div class=\"track\">";
  for (const MapBand& band : summary.bands) {
    html += "<span class=\"map\" style=\"left:" + Number(scale.Percent(band.from)) +
            "%;width:" + Number(scale.Percent(band.to) - scale.Percent(band.from)) + "%\">" +
            Html_Escaped(Map_Label(band.map)) + "</span>";
  }
  return html + "</div></div>\n";
}

// The bands are placed by the same percents as the bars, but against their own box, which the
// style sheet lays over the tracks' columns.
std::string Bands(const DaySummary& summary, const Scale& scale) {
  std::string html = "<div class=\"bands\">\n";
  for (size_t i = 0; i < summary.bands.size(); ++i) {
    const MapBand& band = summary.bands[i];
    const std::string title =
        Map_Label(band.map) + ", " + Moment_Text(band.from) + " to " + Moment_Text(band.to) +
        (band.wait_time == NO_COUNT ? "" : ", wait_time=" + std::to_string(band.wait_time));
    // Neighbouring bands alternate between two colours. data-map keeps the bare name, empty when
    // the settings name no map, while the title shows the label for it.
    html += "<div class=\"band band" + std::to_string(i % 2) + "\"" +
            Attribute("data-map", band.map) + Attribute("data-from", band.from) +
            Attribute("data-to", band.to) + " style=\"left:" + Number(scale.Percent(band.from)) +
            "%;width:" + Number(scale.Percent(band.to) - scale.Percent(band.from)) + "%\"" +
            Attribute("title", title) + "></div>\n";
  }
  return html + "</div>\n";
}

// One player's line of the timeline: the run bars first, then the page marks and actions, so that
// an action's mark is painted over the bar it falls on. data-row counts from 1.
std::string Row(const DayLog& day, const PlayerDay& player, size_t index, const Scale& scale) {
  std::string html = "<div class=\"row\"" + Attribute("data-row", static_cast<int64_t>(index + 1)) +
                     Attribute("data-reports", player.day.reports) +
                     Attribute("data-runs", player.day.runs) +
                     Attribute("data-actions", player.day.actions) + "><div class=\"name\"" +
                     Attribute("title", player.name) + "><span class=\"who\">" +
                     Html_Escaped(player.name) + "</span></div><div class=\"track\">\n";
  for (const RunOfReports& run : player.runs) {
    // Two steps of indexes: a run's first and last point into the player's own reports, and those
    // entries point into the day's.
    const Moment first = day.reports[player.reports[run.first]].at;
    const Moment last = day.reports[player.reports[run.last]].at;
    // The bar reaches from the first report to the last, which is shorter than data-seconds: three
    // reports 60 seconds apart draw 120 seconds but last 180. A run of one report has width 0% and
    // shows only through the style's min-width. data-seconds is -1 when the length is unknown.
    html += "<div class=\"bar\"" + Attribute("data-first", first) + Attribute("data-last", last) +
            Attribute("data-reports", run.reports) + Attribute("data-seconds", run.seconds) +
            " style=\"left:" + Number(scale.Percent(first)) +
            "%;width:" + Number(scale.Percent(last) - scale.Percent(first)) + "%\"" +
            Attribute("title", Run_Text(day, player, run)) + "></div>\n";
  }
  for (size_t i = 0; i < player.reports.size(); ++i) {
    // paged runs parallel to player.reports, so i serves both and the two must have the same
    // length.
    if (!player.paged[i]) continue;
    const Moment at = day.reports[player.reports[i]].at;
    html += "<div class=\"page\"" + Attribute("data-at", at) +
            " style=\"left:" + Number(scale.Percent(at)) + "%\"" +
            Attribute("title", "page due at " + Moment_Text(at)) + "></div>\n";
  }
  // This index points into day.actions and hides the row's index of the same name within the loop.
  for (size_t index : player.actions) {
    const DayAction& action = day.actions[index];
    html += "<div class=\"action\"" + Attribute("data-at", action.at) +
            " style=\"left:" + Number(scale.Percent(action.at)) + "%\"" +
            Attribute("title", "action at " + Moment_Text(action.at) + " after " +
                                   std::to_string(action.line.reports) +
                                   " reports in a row: " + action.line.command) +
            "></div>\n";
  }
  return html + "</div></div>\n";
}

// Writes the last five cells of a table row, in the order of the headings in Table. Reports whose
// page is undecided are added in brackets, as in "3 (2 unknown)", and are not counted as due.
std::string Part_Cells(const DayLog& day, const PlayerDay& player, const PlayerPart& part) {
  std::string pages = std::to_string(part.pages_due);
  if (part.pages_unknown > 0) pages += " (" + std::to_string(part.pages_unknown) + " unknown)";
  // An absent longest run still has indexes of 0, which a player with actions but no reports
  // cannot resolve; the count is therefore checked before Run_Text is called.
  return "<td>" + std::to_string(part.reports) + "</td><td>" + std::to_string(part.runs) +
         "</td><td>" +
         (part.longest.reports > 0 ? Html_Escaped(Run_Text(day, player, part.longest)) : "") +
         "</td><td>" + std::to_string(part.actions) + "</td><td>" + pages + "</td>";
}

std::string Table(const DayLog& day, const DaySummary& summary) {
  std::string html =
      "<table><tr><th>player</th><th>map</th><th>reports</th><th>runs</th><th>longest run</th>"
      "<th>actions</th><th>pages due</th></tr>\n";
  // Each player gets a row for the whole day, then one per map with the name cell left blank. When
  // the game log names no map, the day's row stands alone.
  for (const PlayerDay& player : summary.players) {
    html += "<tr class=\"day\"><td>" + Html_Escaped(player.name) + "</td><td>the day</td>" +
            Part_Cells(day, player, player.day) + "</tr>\n";
    for (const PlayerPart& part : player.maps) {
      html += "<tr><td></td><td>" + Html_Escaped(Map_Label(part.map)) + "</td>" +
              Part_Cells(day, player, part) + "</tr>\n";
    }
  }
  return html + "</table>\n";
}

std::string Unread(const DayLog& day) {
  if (day.unread.empty()) return "<p>Every line was read.</p>\n";
  std::string html = "<h2>Lines not read (" + std::to_string(day.unread.size()) +
                     ")</h2>\n<ul class=\"unread\">\n";
  // The heading gives the full count, but at most UNREAD_NAMED lines are listed and the rest only
  // counted, which keeps the page small when a wrong file was read.
  const size_t named = std::min(day.unread.size(), UNREAD_NAMED);
  for (size_t i = 0; i < named; ++i) {
    html +=
        "<li>" + Html_Escaped(day.unread[i].place.Text() + ": " + day.unread[i].why) + "</li>\n";
  }
  if (named < day.unread.size()) {
    html += "<li>... and " + std::to_string(day.unread.size() - named) + " more</li>\n";
  }
  return html + "</ul>\n";
}

// The 200px name column and 900px track are repeated in .bands as its left and width: change them
// together, or the map bands shift against the bars. The rows' z-index keeps them above the bands.
const char STYLE[] = R"(<style>
body{font:13px/1.4 sans-serif;margin:16px;color:#222;background:#fff}
h1{font-size:18px;margin:0 0 4px} h2{font-size:15px;margin:18px 0 6px}
p.about{margin:2px 0;color:#555}
#timeline{position:relative;margin:12px 0;width:)" /* name + track */ R"(1110px}
.axis,.row{display:flex;align-items:center}
.name{width:200px;min-width:200px;padding-right:10px;overflow:hidden;text-overflow:ellipsis;white-space:nowrap;box-sizing:border-box}
.track{position:relative;width:900px;min-width:900px;height:20px}
.axis .track{height:18px;border-bottom:1px solid #999}
.tick{position:absolute;bottom:0;transform:translateX(-50%);font-size:11px;color:#555}
.rows{position:relative}
.row{position:relative;z-index:1;border-bottom:1px solid #eee}
.bands{position:absolute;left:200px;top:0;bottom:0;width:900px}
.band{position:absolute;top:0;bottom:0;box-sizing:border-box;border-left:1px solid #9ab}
.band0{background:#e6eef7} .band1{background:#eef5e6}
.maps .track{border-bottom:none}
.map{position:absolute;bottom:0;box-sizing:border-box;padding-left:3px;border-left:1px solid #9ab;font-size:11px;color:#345;white-space:nowrap;overflow:hidden;text-overflow:ellipsis}
.bar{position:absolute;top:5px;height:10px;min-width:3px;background:#c8641e;border-radius:2px}
.page{position:absolute;top:1px;width:2px;height:4px;margin-left:-1px;background:#2860b8}
.action{position:absolute;top:4px;width:8px;height:8px;margin-left:-4px;background:#b01010;transform:rotate(45deg)}
.legend span{display:inline-block;margin-right:16px}
.legend i{display:inline-block;vertical-align:middle;margin-right:4px}
table{border-collapse:collapse;margin-top:8px} td,th{border:1px solid #ccc;padding:2px 6px;text-align:left}
tr.day td{border-top:2px solid #888}
</style>
)";

// Writes each bar's drawn place and width, and the track's width, into the
// page: what a reader of the rendered page checks the bars against.
const char MEASURE[] = R"(<script>
(function () {
  var bars = document.querySelectorAll('.bar');
  for (var i = 0; i < bars.length; i++) {
    var bar = bars[i].getBoundingClientRect(), track = bars[i].parentNode.getBoundingClientRect();
    bars[i].setAttribute('data-drawn-left', (bar.left - track.left).toFixed(2));
    bars[i].setAttribute('data-drawn-width', bar.width.toFixed(2));
  }
  var rows = document.querySelectorAll('.row');
  for (var k = 0; k < rows.length; k++) {
    rows[k].setAttribute('data-drawn-height', rows[k].getBoundingClientRect().height.toFixed(2));
  }
  var first = document.querySelector('.row .track');
  var timeline = document.getElementById('timeline');
  if (first) timeline.setAttribute('data-drawn-track', first.getBoundingClientRect().width.toFixed(2));
  timeline.setAttribute('data-measured', 'yes');
})();
</script>
)";

// The separator goes in once there is text before it: two names give "a, b", one stands alone and
// an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

// The result fits both element text and quoted attributes, since both kinds of quotes are
// replaced. Call it once per text: a second pass would turn "&lt;" into "&amp;lt;".
std::string Html_Escaped(const std::string& text) {
  // The whole text is taken as one encoding: a single byte sequence that is not UTF-8 makes all of
  // it read as Latin-1, so that the page stays valid UTF-8.
  const std::string utf8 = match::Is_Utf8(text) ? text : Latin1_As_Utf8(text);
  std::string out;
  for (char c : utf8) {
    const unsigned char byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        // Control characters, tabs and line breaks included, show as the replacement character.
        // The test uses the unsigned byte because a signed char would put the bytes of multi-byte
        // characters below 0x20 as well.
        if (byte < 0x20 || byte == 0x7F) {
          out += "&#xFFFD;";
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string Summary_Page(const DayLog& day, const DaySummary& summary,
                         const std::vector<std::string>& server_logs,
                         const std::vector<std::string>& game_logs) {
  // Kept unescaped, because it is escaped at both places it is used, the title and the heading.
  const std::string date = day.dates.empty() ? "a day" : "the day of " + Joined(day.dates);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n<title>Stillmark: " +
      Html_Escaped(date) + "</title>\n" + STYLE +
      "</head>\n<body>\n<h1>Stillmark: " + Html_Escaped(date) + "</h1>\n";
  html += "<p class=\"about\">Server log: " + Html_Escaped(Joined(server_logs)) + "</p>\n";
  html += "<p class=\"about\">Game log: " +
          (game_logs.empty() ? std::string("none given: the maps, wait_time and pages are unknown")
                             : Html_Escaped(Joined(game_logs))) +
          "</p>\n";
  html += "<p class=\"about\">" + std::to_string(summary.players.size()) + " players, " +
          std::to_string(summary.totals.reports) + " reports in " +
          std::to_string(summary.totals.runs) + " runs, " + std::to_string(summary.totals.actions) +
          " actions, " + std::to_string(summary.totals.pages_due) +
          " pages due; lines not read: " + std::to_string(day.unread.size()) + "</p>\n";
  html +=
      "<p class=\"legend\"><span><i style=\"width:24px;height:10px;background:#c8641e\"></i>a run "
      "of reports in a row, from its first to its last report</span><span><i "
      "style=\"width:8px;height:8px;background:#b01010;transform:rotate(45deg)\"></i>an action "
      "(from the server log)</span><span><i "
      "style=\"width:2px;height:8px;background:#2860b8\"></i>a "
      "page due by the settings in force (pages are not logged)</span><span><i "
      "style=\"width:24px;height:10px;background:#e6eef7;border-left:1px solid #9ab\"></i>a map, "
      "as the game log names it</span></p>\n";
  // Without any line there is no first or last moment to scale by, so a sentence takes the
  // timeline's place.
  if (summary.empty) {
    html += "<p>The logs hold no report, action or settings line.</p>\n";
  } else {
    const Scale scale = Scale_Of(summary);
    // data-from and data-to are the scale's ends, margin included: with them and the track's width
    // a bar's expected pixels can be worked out from its data-first and data-last.
    html += "<div id=\"timeline\"" + Attribute("data-from", scale.from) +
            Attribute("data-to", scale.to) + Attribute("data-track", TRACK_PIXELS) +
            Attribute("data-least", BAR_LEAST_PIXELS) +
            Attribute("data-players", static_cast<int64_t>(summary.players.size())) + ">\n";
    // The bands go inside the rows' box, ahead of the rows, so that they stretch over the height
    // of all players together.
    html +=
        Map_Strip(summary, scale) + Axis(scale) + "<div class=\"rows\">\n" + Bands(summary, scale);
    for (size_t i = 0; i < summary.players.size(); ++i) {
      html += Row(day, summary.players[i], i, scale);
    }
    html += "</div></div>\n";
  }
  // The script comes last because it runs as soon as it is parsed and must find the bars and rows
  // already in the document.
  html += "<h2>Per player and map</h2>\n" + Table(day, summary) + Unread(day) + MEASURE +
          "</body></html>\n";
  return html;
}

}  // namespace stillmark_host::summary

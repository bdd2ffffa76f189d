// stillmark-host --summary --html: the page escapes every text of the logs
// (player names are anyone's text), loads nothing from anywhere, and carries
// a row per player and a bar per run where the timeline places them; and the
// options of --summary.
#include "tools/stillmark-host/summary/summary_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cli_fixture.h"
#include "tools/stillmark-host/cli/cli_options.h"
#include "tools/stillmark-host/summary/day_log.h"
#include "tools/stillmark-host/summary/day_summary.h"

namespace {

using namespace stillmark_host::summary;

size_t Occurrences(const std::string& text, const std::string& word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    ++count;
  }
  return count;
}

TEST(SummaryPage, TextsAreEscaped) {
  struct Case {
    std::string text;
    std::string html;
  };
  const Case cases[] = {
      {"Kestrel", "Kestrel"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a\"b'c&d", "a&quot;b&#39;c&amp;d"},
      {"tab\there", "tab&#xFFFD;here"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},                // UTF-8 stays
      {"caf\xE9", "caf\xC3\xA9"},                    // Latin-1, as a Windows server writes it
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},  // a surrogate is no UTF-8
      {"\xC3", "\xC3\x83"},                          // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(Html_Escaped(c.text), c.html) << c.text;
}

TEST(SummaryPage, AHostileNameStaysText) {
  const std::string name = "<img src=x onerror=alert(1)>\"'&";
  const std::string server = "[08:00:10] [AFK] " + name +
                             "'s position(count: 1) hasn't changed.\n" + "[08:00:20] [AFK] " +
                             name + "'s position(count: 2) hasn't changed.\n" +
                             "[08:00:30] [AFK] Orrin's facing(count: 1) hasn't changed.\n";
  const std::string game =
      "[08:00:00] _GENERAL Stillmark 1.0: host build 0; bindings left out: none; settings from "
      "the host's INI, map section <b>Glass</b>; wait_time=10 score_threshold=1 "
      "pm_afk_marked_player=true no_pointscheck_dead_pp=true no_pointscheck_dead_ref=true "
      "pm_marked_player_string=\"x\" report_when=any min_players=2 page_after=1 action_after=0 "
      "action_command=\"\" exempt_players=\"\" reload_on_map_change=false\n";
  DayLog day;
  std::string error;
  ASSERT_TRUE(Read_Day_Texts({{"tarlog_8-25-2011.txt", server}}, {{"gamelog_8-25-2011.txt", game}},
                             day, error));
  const DaySummary summary = Summarise_Day(day);
  const std::string page = Summary_Page(day, summary, {"<a>.txt"}, {"gamelog_8-25-2011.txt"});
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_EQ(page.find("<a>"), std::string::npos);
  EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;&quot;&#39;&amp;"), std::string::npos);
  // Nothing from elsewhere: no reference to another file or address, and a
  // policy that lets the page load nothing.
  for (const char* word : {"http:", "https:", "//", "<link", "@import", "url(", "src=\""}) {
    EXPECT_EQ(page.find(word), std::string::npos) << word;
  }
  EXPECT_NE(page.find("content=\"default-src 'none';"), std::string::npos);
  EXPECT_EQ(Occurrences(page, "<script>"), 1u);
  // A row per player, a bar per run, each in order and placed on the scale.
  EXPECT_EQ(Occurrences(page, "<div class=\"row\""), 2u);
  EXPECT_EQ(Occurrences(page, "<div class=\"bar\""), 2u);
  EXPECT_NE(page.find("<div class=\"bar\" data-first=\"28810\" data-last=\"28820\" "
                      "data-reports=\"2\" data-seconds=\"20\" style=\"left:"),
            std::string::npos);
  EXPECT_NE(page.find("id=\"timeline\" data-from=\"28770\" data-to=\"28860\""), std::string::npos);
  // Two pages due for the first player, one for Orrin.
  EXPECT_EQ(Occurrences(page, "<div class=\"page\""), 3u);
}

TEST(SummaryPage, SummaryOptions) {
  using cli_fixture::Parse;
  stillmark_host::cli::CliOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"--summary", "a.txt", "b.txt", "--game-log", "g1.txt", "--game-log=g2.txt",
                     "--html", "day.html"},
                    options, error))
      << error;
  EXPECT_TRUE(options.summary);
  EXPECT_EQ(options.scenarios, (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(options.game_logs, (std::vector<std::string>{"g1.txt", "g2.txt"}));
  EXPECT_EQ(options.html, "day.html");
  struct Case {
    std::vector<const char*> args;
    const char* words;
  };
  const Case cases[] = {
      {{"--summary"}, "needs the server log files"},
      {{"--summary", "a.txt", "--check"}, "no other option"},
      {{"--summary", "a.txt", "--run-dir", "d"}, "no other option"},
      {{"a.toml", "--game-log", "g.txt"}, "go with --summary"},
      {{"a.toml", "--html", "p.html"}, "go with --summary"},
      {{"--summary", "a.txt", "--html="}, "bad value for --html"},
  };
  for (const Case& c : cases) {
    stillmark_host::cli::CliOptions refused;
    std::string why;
    EXPECT_FALSE(Parse(c.args, refused, why)) << c.words;
    EXPECT_NE(why.find(c.words), std::string::npos) << why;
  }
}

}  // namespace

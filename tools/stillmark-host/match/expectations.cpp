/*
 * Compares the output of a match with the scenario's lists and renders the differences as text.
 * Check_Expectations sorts the produced lines by kind, compares each list whole and calls
 * Line_Diff just for a kind that differs, joining the diffs into one text. Line_Diff fills a table
 * of common lengths from the ends, then walks both lists from the start and lets the table choose
 * each mark.
 */
#include "tools/stillmark-host/match/expectations.h"

#include <algorithm>

#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

// times needs an entry for each actual line, as it is indexed without a check. The table takes
// memory in proportion to n times m.
std::string Line_Diff(const std::vector<std::string>& expected,
                      const std::vector<std::string>& actual, const std::vector<double>& times) {
  const size_t n = expected.size();
  const size_t m = actual.size();
  // common[i][j]: length of the longest common subsequence of the tails.
  std::vector<std::vector<size_t>> common(n + 1, std::vector<size_t>(m + 1, 0));
  // Runs backwards because a cell needs its neighbours below and to the right; the extra row and
  // column of zeros stand for empty tails.
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      common[i][j] = expected[i] == actual[j] ? common[i + 1][j + 1] + 1
                                              : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::string diff;
  auto add = [&diff](char mark, const std::string& when, const std::string& text) {
    diff += std::string(1, mark) + " " + when + Printable(text) + "\n";
  };
  auto when = [&times](size_t j) {
    std::string time = Seconds_Text(times[j]) + "s";
    // Fills up to 8 characters and adds two blanks, which makes the 10 of no_time; a longer time
    // is not cut.
    return std::string(time.size() < 8 ? 8 - time.size() : 0, ' ') + time + "  ";
  };
  const std::string no_time(10, ' ');
  size_t i = 0;
  size_t j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && expected[i] == actual[j]) {
      add(' ', when(j), actual[j]);
      ++i;
      ++j;
    } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
      // A tie also lands here, so a changed line shows its old form first: expected A, B against
      // actual A, C gives " A", "-B", "+C".
      add('-', no_time, expected[i]);
      ++i;
    } else {
      add('+', when(j), actual[j]);
      ++j;
    }
  }
  return diff;
}

CheckOutcome Check_Expectations(const Expectations& expected,
                                const std::vector<ProducedLine>& produced) {
  struct Kind {
    OutputKind kind;
    const char* key;
    const std::vector<std::string>& lines;
  };
  const Kind kinds[] = {
      {OutputKind::SERVER_LOG, "server_log", expected.server_log},
      {OutputKind::CONSOLE, "console", expected.console},
      {OutputKind::GAME_LOG, "game_log", expected.game_log},
  };
  CheckOutcome outcome;
  for (const Kind& kind : kinds) {
    std::vector<std::string> actual;
    std::vector<double> times;
    for (const ProducedLine& line : produced) {
      if (line.kind != kind.kind) continue;
      actual.push_back(line.text);
      times.push_back(line.at);
    }
    // Counts produced lines only; an expected line that never came adds nothing.
    outcome.compared += actual.size();
    if (actual == kind.lines) continue;
    outcome.as_expected = false;
    outcome.diff += std::string("--- expected ") + kind.key + "\n+++ " +
                    Output_Kind_Name(kind.kind) + " of the match\n" +
                    Line_Diff(kind.lines, actual, times);
  }
  return outcome;
}

}  // namespace stillmark_host::match

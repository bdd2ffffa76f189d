/*
 * Hands over new log lines by reading each file on from a remembered byte position. Read_New_Lines
 * calls Read_Files for the server log and then the game log; each call lists the folder again, so
 * a file that appears later is read from its start. The positions in read_up_to_ are the only
 * state that changes between calls, and they move past complete lines only.
 */
#include "tools/stillmark-host/match/log_watch.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

namespace {

// An empty range is no number, so a name with a part missing, such as "tarlog_-5-2024.txt", is
// turned down.
bool Digits(const std::string& text, size_t from, size_t to) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

}  // namespace

// The length test comes first and covers each index used. Only digits are tested, not their range,
// so "[99:99:99] x" gives "x" as well.
std::string Without_Time_Stamp(const std::string& line) {
  // [hh:mm:ss] followed by one blank.
  const bool stamped = line.size() >= 11 && line[0] == '[' && Digits(line, 1, 3) &&
                       line[3] == ':' && Digits(line, 4, 6) && line[6] == ':' &&
                       Digits(line, 7, 9) && line[9] == ']' && line[10] == ' ';
  return stamped ? line.substr(11) : line;
}

bool Is_Daily_Log_Name(const std::string& file_name, const std::string& prefix) {
  const std::string head = prefix + "_";
  const std::string tail = ".txt";
  // The size test keeps the subtractions below from wrapping around; rfind from position 0 is a
  // plain test of the prefix.
  if (file_name.size() < head.size() + tail.size() || file_name.rfind(head, 0) != 0 ||
      file_name.compare(file_name.size() - tail.size(), tail.size(), tail) != 0) {
    return false;
  }
  const std::string date = file_name.substr(head.size(), file_name.size() - head.size() - 4);
  const size_t first = date.find('-');
  const size_t second = first == std::string::npos ? first : date.find('-', first + 1);
  // For "3-14-2024" first is 1 and second is 4, which leaves 9 - 4 - 1 = 4 digits for the year. A
  // third dash fails the last digit test.
  return second != std::string::npos && Digits(date, 0, first) && Digits(date, first + 1, second) &&
         date.size() - second - 1 == 4 && Digits(date, second + 1, date.size());
}

LogWatch::LogWatch(std::filesystem::path run_directory, const std::string& game_log_prefix)
    : run_directory_(std::move(run_directory)) {
  // A prefix "logs/game" watches the folder logs under the run directory for names starting with
  // "game_".
  const size_t slash = game_log_prefix.rfind('/');
  game_log_folder_ = slash == std::string::npos ? run_directory_
                                                : run_directory_ / game_log_prefix.substr(0, slash);
  game_log_name_ = slash == std::string::npos ? game_log_prefix : game_log_prefix.substr(slash + 1);
}

std::vector<WatchedLine> LogWatch::Read_New_Lines() {
  std::vector<WatchedLine> lines;
  Read_Files(run_directory_, "tarlog", OutputKind::SERVER_LOG, lines);
  Read_Files(game_log_folder_, game_log_name_, OutputKind::GAME_LOG, lines);
  return lines;
}

void LogWatch::Read_Files(const std::filesystem::path& folder, const std::string& name_prefix,
                          OutputKind kind, std::vector<WatchedLine>& lines) {
  // With an error code, a folder that cannot be opened, perhaps because it does not exist yet,
  // gives no files instead of an exception.
  std::error_code failure;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
    if (entry.is_regular_file(failure) &&
        Is_Daily_Log_Name(entry.path().filename().string(), name_prefix)) {
      files.push_back(entry.path());
    }
  }
  // A directory lists its files in no set order.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& path : files) {
    // A file not seen before starts at 0. This is a reference, so the addition at the end updates
    // the map.
    uintmax_t& done = read_up_to_[path.string()];
    // Binary mode keeps the position a true count of bytes, with each CR included.
    std::ifstream file(path, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(done));
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Only complete lines: a line still being written waits for the next call.
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();  // text mode on Windows
      lines.push_back(WatchedLine{kind, Without_Time_Stamp(line)});
    }
    // With 20 new bytes and the last LF at offset 14, start is 15: the 5 bytes of the unfinished
    // line are read again next time.
    done += start;
  }
}

}  // namespace stillmark_host::match

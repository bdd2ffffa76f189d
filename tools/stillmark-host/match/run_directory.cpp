/*
 * Prepares the folder a match runs in and switches the process into it for a scope. Create picks
 * or makes the folder and sets path_, which Lay_Out and Place then build on, so it has to succeed
 * first. Lay_Out makes the subfolders and uses Place for the settings file. Failures come back as
 * false with a reason, except in WorkingDirectory, whose caller asks Entered.
 */
#include "tools/stillmark-host/match/run_directory.h"

#include <fstream>
#include <random>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

namespace fs = std::filesystem;

RunDirectory::~RunDirectory() {
  // Only a folder made under the temporary directory sets temporary_, so a folder the operator
  // named is never deleted here.
  if (!temporary_) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

bool RunDirectory::Create(const std::string& requested, std::string& error) {
  std::error_code failure;
  if (!requested.empty()) {
    // An absolute path keeps pointing to the same folder after WorkingDirectory changes the
    // current one.
    path_ = fs::absolute(requested, failure);
    if (failure) {
      error = "run directory \"" + requested + "\": " + failure.message();
      return false;
    }
    if (fs::exists(path_, failure)) {
      if (!fs::is_directory(path_, failure) || !fs::is_empty(path_, failure)) {
        error = "run directory \"" + requested + "\" exists and is not an empty folder";
        return false;
      }
      return true;
    }
    if (!fs::create_directories(path_, failure)) {
      error = "cannot make the run directory \"" + requested + "\": " + failure.message();
      return false;
    }
    return true;
  }
  const fs::path base = fs::temp_directory_path(failure);
  if (failure) {
    error = "no temporary folder for the run: " + failure.message();
    return false;
  }
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / ("stillmark-match-" + std::to_string(random() % 1000000));
    // An existing folder makes this return false, so a name already taken leads to another random
    // number instead of sharing a folder. Any other failure is retried as well, up to 100
    // attempts.
    if (fs::create_directory(candidate, failure)) {
      path_ = candidate;
      temporary_ = true;
      return true;
    }
  }
  error = "cannot make a temporary run directory in \"" + base.string() + "\"";
  return false;
}

bool RunDirectory::Lay_Out(const SettingsSource& settings, const std::string& game_log_prefix,
                           std::string& error) {
  std::error_code failure;
  fs::create_directories(path_ / "data", failure);
  // Only the part before the last slash is a folder: "logs/day/game" makes "logs/day", while
  // "gamelog" needs none.
  const size_t slash = game_log_prefix.rfind('/');
  // Testing failure first keeps the second call from overwriting an error left by the first.
  if (!failure && slash != std::string::npos) {
    fs::create_directories(path_ / game_log_prefix.substr(0, slash), failure);
  }
  if (failure) {
    error = "cannot lay out the run directory: " + failure.message();
    return false;
  }
  return Place(settings, "stillmark.ini", error);
}

bool RunDirectory::Place(const SettingsSource& source, const std::string& name,
                         std::string& error) {
  std::error_code failure;
  const fs::path target = path_ / name;
  switch (source.kind) {
    case SettingsSource::Kind::NONE:
      return true;
    case SettingsSource::Kind::FILE:
      // An existing target is replaced, as it is in the text case, where opening the stream
      // truncates the file.
      if (!fs::copy_file(source.path, target, fs::copy_options::overwrite_existing, failure)) {
        error = "cannot copy \"" + source.path + "\" to " + name + ": " + failure.message();
        return false;
      }
      return true;
    case SettingsSource::Kind::TEXT: {
      std::ofstream file(target, std::ios::binary);
      file << source.text;
      if (!file) {
        error = "cannot write " + target.string();
        return false;
      }
      return true;
    }
  }
  return true;
}

WorkingDirectory::WorkingDirectory(const fs::path& directory) {
  std::error_code failure;
  previous_ = fs::current_path(failure);
  if (failure) return;
  fs::current_path(directory, failure);
  // Set only when both steps worked, so the destructor goes back only if the directory was really
  // changed.
  entered_ = !failure;
}

WorkingDirectory::~WorkingDirectory() {
  if (!entered_) return;
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

}  // namespace stillmark_host::match

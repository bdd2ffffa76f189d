/*
 * Makes a directory, optionally moves the process into it, fills it with a server's starting files
 * and lists the logs found there. ScratchFolder settles path_ first and only then gives it to a
 * WorkingDirectory, whose lifetime is the time spent inside. The working directory belongs to the
 * whole process, so WorkingDirectory objects that overlap must end in the reverse order of their
 * making. Failures in making, entering or filling the folder become text for the caller.
 */
#include "simhost/scratch_folder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>

namespace simhost {

namespace fs = std::filesystem;

WorkingDirectory::WorkingDirectory(const fs::path& directory) {
  std::error_code failure;
  // Read before the move: without a way back the directory is not changed at all and entered_
  // stays false.
  previous_ = fs::current_path(failure);
  if (failure) return;
  fs::current_path(directory, failure);
  entered_ = !failure;
}

WorkingDirectory::~WorkingDirectory() {
  if (!entered_) return;
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

ScratchFolder::ScratchFolder(const ScratchFolderOptions& options) {
  // A kept folder wins: parent and name are then not used.
  const bool made = options.kept.empty() ? Make_Temporary(options) : Make_Kept(options);
  if (!made || !options.enter) return;
  inside_ = std::make_unique<WorkingDirectory>(path_);
  if (!inside_->Entered()) {
    // Entered() must turn false here, but the folder stays made, and a temporary one is still
    // removed by the destructor.
    inside_.reset();
    error_ = "cannot enter the " + options.noun + " directory " + path_.string();
  }
}

ScratchFolder::~ScratchFolder() {
  // Left explicitly, because members are destroyed only after this body, and Windows does not
  // remove a directory that is a process's current one.
  inside_.reset();
  // Set only once Make_Temporary has created the folder itself, so a kept folder is never deleted.
  if (!temporary_) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

bool ScratchFolder::Make_Kept(const ScratchFolderOptions& options) {
  const std::string folder = options.noun + " directory \"" + options.kept.string() + "\"";
  std::error_code failure;
  // Absolute, so that path_ still names the same place after the process has moved into it.
  path_ = fs::absolute(options.kept, failure);
  if (failure) {
    error_ = folder + ": " + failure.message();
    return false;
  }
  if (fs::exists(path_, failure)) {
    if (!fs::is_directory(path_, failure) || !fs::is_empty(path_, failure)) {
      error_ = folder + " exists and is not an empty folder";
      return false;
    }
    return true;
  }
  // This call also returns false for a directory that is already there, so that case has to be
  // settled above.
  if (!fs::create_directories(path_, failure)) {
    error_ = "cannot make the " + folder + ": " + failure.message();
    return false;
  }
  return true;
}

// A name of its own: the clock's stamp, counted on while a folder of that
// name is there already (another process's, made in the same tick).
bool ScratchFolder::Make_Temporary(const ScratchFolderOptions& options) {
  std::error_code failure;
  // With a parent given, the system is not asked and failure stays clear.
  const fs::path parent =
      options.parent.empty() ? fs::temp_directory_path(failure) : options.parent;
  if (failure) {
    error_ = "no temporary folder for the " + options.noun + ": " + failure.message();
    return false;
  }
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        parent / ("stillmark_" + options.name + "_" + std::to_string(stamp + attempt));
    // Creating is both the test and the claim: a name already taken gives false. A stamp of 5000
    // tries 5000, 5001 and so on up to 5099. The parent itself is not made.
    if (fs::create_directory(candidate, failure)) {
      path_ = candidate;
      temporary_ = true;
      return true;
    }
  }
  error_ = "cannot make a temporary " + options.noun + " directory in \"" + parent.string() + "\"";
  return false;
}

namespace {

// One file of the folder: copied from `copied_from` when given, else written
// from `text`; neither: no file.
bool Place_Server_File(const fs::path& target, const std::string& what,
                       const std::optional<std::string>& text, const fs::path& copied_from,
                       std::string& error) {
  if (!copied_from.empty()) {
    std::error_code failure;
    if (!fs::copy_file(copied_from, target, fs::copy_options::overwrite_existing, failure)) {
      error = "cannot copy " + what + " \"" + copied_from.string() + "\": " + failure.message();
      return false;
    }
    return true;
  }
  if (!text) return true;
  std::ofstream file(target, std::ios::binary);
  file << *text;
  // A file that did not open is already in a failed state, so this test covers opening too.
  if (!file) {
    error = "cannot write " + target.string();
    return false;
  }
  return true;
}

}  // namespace

bool Lay_Out_Server_Folder(const fs::path& folder, const ServerFiles& files, std::string& error,
                           const std::string& noun) {
  std::error_code failure;
  fs::create_directories(folder / "data", failure);
  // For "logs/game" the slash is at 4 and "logs" is made; a plain "game" needs no folder.
  const size_t slash = files.game_log_prefix.rfind('/');
  if (!failure && slash != std::string::npos) {
    fs::create_directories(folder / files.game_log_prefix.substr(0, slash), failure);
  }
  if (failure) {
    error = "cannot lay out the " + noun + " directory: " + failure.message();
    return false;
  }
  // The first failure stops the chain, so error keeps its reason.
  return Place_Server_File(folder / "stillmark.ini", "the settings file", files.settings,
                           files.settings_copied_from, error) &&
         Place_Server_File(folder / "stillmark_addresses.ini", "the address file", files.addresses,
                           files.addresses_copied_from, error);
}

std::vector<fs::path> Log_Files(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> files;
  std::error_code failure;
  for (const auto& entry : fs::directory_iterator(folder, failure)) {
    const std::string name = entry.path().filename().string();
    // For the prefix "game" a name needs more than 9 characters: "game_.txt" is refused,
    // "game_1.txt" taken. The length test comes first so that the subtraction below cannot wrap.
    if (name.size() > prefix.size() + 5 && name.compare(0, prefix.size() + 1, prefix + "_") == 0 &&
        name.compare(name.size() - 4, 4, ".txt") == 0) {
      files.push_back(entry.path());
    }
  }
  // Directory iteration has no promised order.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace simhost

// The folder a stand-in server runs in: a fresh one (temporary, or one the
// caller names and keeps), made the process's working directory as the
// server's is the module's, and laid out as a server's working directory:
// stillmark.ini, stillmark_addresses.ini, the empty data folder, the game log's folder. The log
// files the module writes appear in it as on a server.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace simhost {

// Makes a folder the process's working directory for the scope, as the
// server's working directory is the module's; restores the previous one.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& directory);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  bool Entered() const { return entered_; }

 private:
  std::filesystem::path previous_;
  bool entered_ = false;
};

struct ScratchFolderOptions {
  // A temporary folder "<parent>/stillmark_<name>_<stamp>", removed at the end.
  std::string name = "server";
  std::filesystem::path parent;  // empty: the system's temporary folder
  // A folder the caller names instead (made when missing, else it must be
  // empty); it is kept.
  std::filesystem::path kept;
  // The process's working directory from its making to its removal. A folder
  // not entered is entered for each call into the module the fixture makes.
  bool enter = true;
  // What the folder is called in the errors: "<noun> directory".
  std::string noun = "scratch";
};

// A fresh folder, made and (when asked) entered; a temporary one is removed
// at the end, after the previous working directory is restored.
class ScratchFolder {
 public:
  explicit ScratchFolder(const ScratchFolderOptions& options);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when the folder is made (and entered, when asked); else why not.
  const std::string& Error() const { return error_; }
  const std::filesystem::path& Path() const { return path_; }
  bool Entered() const { return inside_ != nullptr; }

 private:
  bool Make_Kept(const ScratchFolderOptions& options);
  bool Make_Temporary(const ScratchFolderOptions& options);

  std::filesystem::path path_;
  bool temporary_ = false;
  std::unique_ptr<WorkingDirectory> inside_;
  std::string error_;
};

// What a server's working directory holds before the server starts.
struct ServerFiles {
  // stillmark.ini's text; none: no file (unless one is copied).
  std::optional<std::string> settings;
  // stillmark.ini copied from this file instead, when given.
  std::filesystem::path settings_copied_from;
  // stillmark_addresses.ini's text, or the file it is copied from; neither:
  // no file.
  std::optional<std::string> addresses;
  std::filesystem::path addresses_copied_from;
  // The game log's file name prefix; a folder it names ("logs/game") is made.
  std::string game_log_prefix;
};

// Writes the files into `folder`, with the empty data folder the host's INI
// loader reads and the module keeps its copy of the settings in. False with
// the reason in `error`; `noun` names the folder there.
bool Lay_Out_Server_Folder(const std::filesystem::path& folder, const ServerFiles& files,
                           std::string& error, const std::string& noun = "scratch");

// The log files "<prefix>_*.txt" the module wrote in `folder`, by name.
std::vector<std::filesystem::path> Log_Files(const std::filesystem::path& folder,
                                             const std::string& prefix);

}  // namespace simhost

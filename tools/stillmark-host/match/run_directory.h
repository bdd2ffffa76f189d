// The working directory of one match, laid out as a server's: stillmark.ini
// and stillmark_addresses.ini (when the match has them), the data folder the host's INI loader
// reads, and the folder of the game log's prefix. The log files appear there as on a server. A
// directory of its own making is temporary and removed afterwards; a directory the operator names
// is kept.
#pragma once

#include <filesystem>
#include <string>

#include "tools/stillmark-host/match/scenario.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

class RunDirectory {
 public:
  RunDirectory() = default;
  ~RunDirectory();
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;

  // A fresh directory: `requested` when given (it must not exist yet, or be
  // empty), else a new temporary one. False with a reason in error.
  bool Create(const std::string& requested, std::string& error);
  // Writes stillmark.ini from the settings source (nothing for none) and
  // makes the data folder and the game log's folder.
  bool Lay_Out(const SettingsSource& settings, const std::string& game_log_prefix,
               std::string& error);
  // Writes a file of the given name from its source (nothing for none):
  // stillmark_addresses.ini beside stillmark.ini.
  bool Place(const SettingsSource& source, const std::string& name, std::string& error);

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool temporary_ = false;
};

// Makes a directory the process's working directory for the scope, as the
// server's working directory is the plug-in's; restores the previous one.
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

}  // namespace stillmark_host::match

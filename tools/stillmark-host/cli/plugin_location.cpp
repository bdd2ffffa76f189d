/*
 * Finds the folder of the running program and picks the path the plug-in is loaded from, returning
 * the built path when no other file is found.
 */
#include "tools/stillmark-host/cli/plugin_location.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>

#include "tools/stillmark-host/stand_in_names.h"
#endif

namespace stillmark_host::cli {

namespace fs = std::filesystem;

std::string Program_Folder() {
#ifdef _WIN32
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
  // A path too long for the buffer is cut and gives the buffer's size as length, so it counts as
  // unknown.
  if (length == 0 || length >= sizeof(path)) return "";
  return fs::path(std::string(path, length)).parent_path().string();
#else
  std::error_code failure;
  const fs::path program = fs::read_symlink("/proc/self/exe", failure);
  return failure ? "" : program.parent_path().string();
#endif
}

std::string Locate_Plugin(const std::string& built, const std::string& program_folder) {
  std::error_code failure;
  const fs::path module(built);
  if (module.is_absolute() && fs::is_regular_file(module, failure)) return built;
  // An empty folder would make the checks below look in the current directory.
  if (program_folder.empty()) return built;
  const fs::path folder(program_folder);
  const fs::path name = module.filename();
  // A bare name beside the program is what the system's loader finds anyway.
  if (fs::is_regular_file(folder / name, failure)) {
    return module.is_absolute() ? (folder / name).string() : built;
  }
  const fs::path above = folder.parent_path() / name;
  // The folder may be relative, so the result is made a full path here.
  if (fs::is_regular_file(above, failure)) return fs::absolute(above, failure).string();
  return built;
}

}  // namespace stillmark_host::cli

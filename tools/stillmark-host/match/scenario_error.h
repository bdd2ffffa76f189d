// A problem with a scenario file, named the way a compiler names one:
// "file:line:column: problem". Line and column are 0 when the problem has no
// place in the file (a file that cannot be read).
#pragma once

#include <string>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

struct ScenarioError {
  std::string file;
  int line = 0;
  int column = 0;
  std::string message;

  std::string Text() const {
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line);
    if (line > 0 && column > 0) text += ":" + std::to_string(column);
    return text + ": " + message;
  }
};

}  // namespace stillmark_host::match

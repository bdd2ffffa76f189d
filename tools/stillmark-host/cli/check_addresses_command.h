// stillmark-host --check-addresses FILE [--host-exe EXE] [--build N]: checks a
// stillmark_addresses.ini before the server reads it.
//
// Without an executable it checks the file's form, line by line: every row of
// every section (of build N's alone with --build), a misspelt binding with the
// one it is nearest to, a header of a build the plug-in does not know.
//
// With the server's executable it reads its code from disk (the PE32 sections
// marked executable) and resolves every row of the build's section with the
// plug-in's own resolver, so each row is bound or refused exactly as the
// plug-in will decide on that server; the build is the one the executable's
// build signature names, unless --build names it:
//
//   stillmark_addresses.ini:4: Host_Console_Input: bound at 0x42C230
//   stillmark_addresses.ini:7: Get_Game_Data: the bytes are found more than once (...)
//   stillmark_addresses.ini: [build 0] against server.exe: 1 bound, 1 left out
#pragma once

#include <cstdio>
#include <string>

#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

struct CheckAddressesRequest {
  std::string file;
  std::string host_exe;  // empty: the form only
  int build = -1;        // 0, 1 or 4; -1: every section, or the executable's own build
};

// The result is the exit status: 0 every row sound (or bound), 1 a row
// refused, 2 a file that cannot be read (or an executable that is no PE32
// program, or whose build is none the plug-in knows and no --build is given).
int Run_Check_Addresses(const CheckAddressesRequest& request, std::FILE* out, std::FILE* err);

}  // namespace stillmark_host::cli

// The host's INI files: what stands behind Load_Host_Ini, Release_Host_Ini and
// the three readers. Files are found by bare name in the data directory
// ("./data/" of the current directory) and parsed with SimpleIni.
//
// How the host reads them:
// - Section and key names compare without regard to the case of A to Z
//   (SimpleIni's case-insensitive lookup).
//   An empty section name never matches, not even keys above the first
//   section header: that is how the reads behave when no map is current.
// - A key given twice in one section: the last one counts. A section given
//   twice: its keys are merged.
// - Blanks around names and values are dropped; a value may be empty. A ';'
//   or '#' starts a comment only at the start of a line, so "60 ; note" is
//   the text "60 ; note" and the integer 60.
// - Integers: the leading decimal number of the value as strtol reads it
//   (leading blanks, an optional sign, digits; "30s" gives 30, values beyond
//   the 32-bit range give its ends; no hexadecimal: "0x10" gives 0). A value
//   with no digits at the start ("", "abc", "x5") gives the default.
// - Booleans: "true", "yes", "on" and "1" are true, "false", "no", "off" and
//   "0" are false, in any case. Any other value gives the default.
// - Texts: the value as written, an empty value included.
// - A missing file (or data directory), or one that cannot be read, gives no
//   handle (null), as a real loader may; a read through null is an unexpected
//   call, and so is releasing it. Each handle given must be released once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/host_types.h"

namespace simhost {

class CallLog;

class HostIniModel {
 public:
  // Reads on a handle that is not live are reported to the call log.
  explicit HostIniModel(CallLog& call_log);
  ~HostIniModel();
  HostIniModel(const HostIniModel&) = delete;
  HostIniModel& operator=(const HostIniModel&) = delete;

  // Forget every handle (the live ones too); loads read their files again.
  void Reset();

  // The loaded file's handle, or null (see above).
  HostIni Load(const char* bare_name);
  // From now on every load fails as for a file the host cannot read (a
  // damaged or locked copy), until Reset.
  void Fail_Loads() { fail_loads_ = true; }
  // A handle that is not live is recorded as an unexpected call.
  void Release(HostIni ini);

  // The value, or null when the handle, section or key is absent; a handle
  // that is not live is recorded as an unexpected call.
  const char* Find(HostIni ini, const char* section, const char* key, const char* operation);

  bool Is_Live(HostIni ini) const;
  size_t Live_Count() const;
  // One line per handle never released ("<bare name>"), or the empty text.
  std::string Leak_Report() const;

 private:
  struct LoadedIni;
  CallLog& call_log_;
  std::vector<std::unique_ptr<LoadedIni>> live_;
  bool fail_loads_ = false;
};

// The host's reading of integer and boolean values (see above); false when
// the text gives no value and the default applies.
bool Parse_Host_Ini_Int(const char* text, int& value);
bool Parse_Host_Ini_Bool(const char* text, bool& value);

}  // namespace simhost

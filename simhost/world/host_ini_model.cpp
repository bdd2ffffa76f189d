/*
 * Loads INI files from the data folder and hands them out as opaque handles, each being the
 * address of an entry this model owns. Lookups and releases first search the live entries for the
 * handle, so a stale one is logged as unexpected and not dereferenced. Entries still live can be
 * listed as leaks. The two parsers turn a found text into a number or a truth value.
 */
#include "simhost/world/host_ini_model.h"

#include <cstdlib>
#include <cstring>

#include "simhost/process/call_log.h"

#define SI_IMPLEMENTATION
#ifndef _WIN32
#define SI_NO_CONVERSION
#endif
#include <SimpleIni.h>

namespace simhost {

struct HostIniModel::LoadedIni {
  std::string bare_name;
  CSimpleIniA file{/*is_utf8=*/false, /*multi_key=*/false, /*multi_line=*/false};
};

namespace {

// Folds ASCII letters only, whatever the locale. A shorter text fails at its terminator, so "on"
// does not match "one".
bool Equal_Ignoring_Case(const char* a, const char* b) {
  for (;; ++a, ++b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(*a) != lower(*b)) return false;
    if (*a == '\0') return true;
  }
}

}  // namespace

HostIniModel::HostIniModel(CallLog& call_log) : call_log_(call_log) {}
// Defined here because destroying the owned entries needs the complete LoadedIni.
HostIniModel::~HostIniModel() = default;

void HostIniModel::Reset() {
  live_.clear();
  fail_loads_ = false;
}

HostIni HostIniModel::Load(const char* bare_name) {
  if (fail_loads_) return nullptr;
  auto loaded = std::make_unique<LoadedIni>();
  loaded->bare_name = bare_name;
  // SimpleIni reports errors as negative codes; the entry is then freed on return and never
  // becomes live.
  if (loaded->file.LoadFile(("./data/" + loaded->bare_name).c_str()) < 0) return nullptr;
  auto* handle = reinterpret_cast<HostIni>(loaded.get());
  live_.push_back(std::move(loaded));
  return handle;
}

void HostIniModel::Release(HostIni ini) {
  for (auto it = live_.begin(); it != live_.end(); ++it) {
    if (reinterpret_cast<HostIni>(it->get()) == ini) {
      live_.erase(it);
      return;
    }
  }
  call_log_.Unexpected("Release_Host_Ini of a handle that is not live");
}

const char* HostIniModel::Find(HostIni ini, const char* section, const char* key,
                               const char* operation) {
  if (!Is_Live(ini)) {
    call_log_.Unexpected(std::string(operation) + " on a handle that is not live");
    return nullptr;
  }
  // SimpleIni files keys that stand before any section header under the empty section name, so
  // this check keeps them from being found.
  if (section == nullptr || key == nullptr || section[0] == '\0') return nullptr;
  const auto* loaded = reinterpret_cast<const LoadedIni*>(ini);
  // The text belongs to the loaded file, so it must not be used after Release.
  return loaded->file.GetValue(section, key, nullptr);
}

bool HostIniModel::Is_Live(HostIni ini) const {
  for (const auto& loaded : live_) {
    if (reinterpret_cast<HostIni>(loaded.get()) == ini) return true;
  }
  return false;
}

size_t HostIniModel::Live_Count() const { return live_.size(); }

std::string HostIniModel::Leak_Report() const {
  std::string report;
  for (const auto& loaded : live_)
    report += "INI handle never released: " + loaded->bare_name + "\n";
  return report;
}

bool Parse_Host_Ini_Int(const char* text, int& value) {
  // long is 32 bits in both host builds, so strtol's clamping is the host's.
  static_assert(sizeof(long) == sizeof(int));
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  // Only a text without leading digits fails, leaving value untouched: "12abc" gives 12, "abc"
  // fails.
  if (end == text) return false;
  value = static_cast<int>(parsed);
  return true;
}

bool Parse_Host_Ini_Bool(const char* text, bool& value) {
  static const char* const truths[] = {"true", "yes", "on", "1"};
  static const char* const falsehoods[] = {"false", "no", "off", "0"};
  for (const char* word : truths) {
    // The comma sets value, then returns true for "recognised"; the falsehoods below return true
    // as well.
    if (Equal_Ignoring_Case(text, word)) return value = true, true;
  }
  for (const char* word : falsehoods) {
    if (Equal_Ignoring_Case(text, word)) return value = false, true;
  }
  return false;
}

}  // namespace simhost

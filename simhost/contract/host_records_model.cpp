#include "simhost/contract/host_records_model.h"

#include <cstring>

#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"

namespace simhost {

namespace {
constexpr uint32_t IN_PLACE_CAPACITY = 15;

uint32_t Read_Word(const uint8_t* at) {
  uint32_t word;
  std::memcpy(&word, at, 4);
  return word;
}
void Write_Word(uint8_t* at, uint32_t word) { std::memcpy(at, &word, 4); }
}  // namespace

HostRecordsModel::HostRecordsModel() {
  std::memset(plugin_info, RECORD_PATTERN, sizeof(plugin_info));
  std::memset(version_info, RECORD_PATTERN, sizeof(version_info));
  std::memset(host_config, RECORD_PATTERN, sizeof(host_config));
  std::memset(host_session, RECORD_PATTERN, sizeof(host_session));
  // The strings are cleared after the fill because the pattern read as a capacity, 0x5A5A5A5A, is
  // above 15, and Release_String would take the pattern bytes for a heap pointer.
  Clear_String(plugin_info, offsets::PLUGIN_INFO_DISPLAY_NAME);
  Clear_String(plugin_info, offsets::PLUGIN_INFO_VERSION);
  Clear_String(version_info, offsets::VERSION_INFO_FRAMEWORK_VERSION);
  Clear_String(host_config, offsets::HOST_CONFIG_LOG_FILE_PREFIX);
  Set_Log_Flags(0, 0);
  Set_Map_Name("");
}

HostRecordsModel::~HostRecordsModel() {
  Release_String(plugin_info, offsets::PLUGIN_INFO_DISPLAY_NAME);
  Release_String(plugin_info, offsets::PLUGIN_INFO_VERSION);
  Release_String(version_info, offsets::VERSION_INFO_FRAMEWORK_VERSION);
  Release_String(host_config, offsets::HOST_CONFIG_LOG_FILE_PREFIX);
}

void HostRecordsModel::Set_Map_Name(const std::string& name) {
  // The name keeps at most 512 - 4 - 1 = 507 characters, which leaves the last byte for the
  // terminator. Bytes after the terminator keep what they held before.
  const size_t room = sizeof(host_session) - offsets::HOST_SESSION_MAP_NAME - 1;
  const size_t length = name.size() < room ? name.size() : room;
  std::memcpy(host_session + offsets::HOST_SESSION_MAP_NAME, name.data(), length);
  host_session[offsets::HOST_SESSION_MAP_NAME + length] = '\0';
}

void HostRecordsModel::Set_Log_Flags(uint8_t write_general_log, uint8_t echo_general_log) {
  host_config[offsets::HOST_CONFIG_WRITE_GENERAL_LOG] = write_general_log;
  host_config[offsets::HOST_CONFIG_ECHO_GENERAL_LOG] = echo_general_log;
}

void HostRecordsModel::Set_Log_Prefix(const std::string& prefix) {
  Write_String(host_config, offsets::HOST_CONFIG_LOG_FILE_PREFIX, prefix);
}

std::string HostRecordsModel::Read_String(const uint8_t* record, size_t offset) {
  const uint8_t* string = record + offset;
  const uint32_t length = Read_Word(string + offsets::HOST_STRING_LENGTH);
  const uint32_t capacity = Read_Word(string + offsets::HOST_STRING_CAPACITY);
  const char* text =
      capacity > IN_PLACE_CAPACITY
          ? reinterpret_cast<const char*>(static_cast<uintptr_t>(Read_Word(string + 4)))
          : reinterpret_cast<const char*>(string + 4);
  return std::string(text, length);
}

void HostRecordsModel::Clear_String(uint8_t* record, size_t offset) {
  uint8_t* string = record + offset;
  // An empty string's characters are only its NUL; the bytes after it are
  // whatever the host left there, so a text written without its terminator shows.
  std::memset(string + 4, RECORD_PATTERN, 16);
  string[4] = '\0';
  Write_Word(string + offsets::HOST_STRING_LENGTH, 0);
  Write_Word(string + offsets::HOST_STRING_CAPACITY, IN_PLACE_CAPACITY);
}

void HostRecordsModel::Release_String(uint8_t* record, size_t offset) {
  uint8_t* string = record + offset;
  if (Read_Word(string + offsets::HOST_STRING_CAPACITY) > IN_PLACE_CAPACITY) {
    StandIn().heap.Release(reinterpret_cast<void*>(static_cast<uintptr_t>(Read_Word(string + 4))));
    // Back to the in-place form, so a second release finds capacity 15 and does not free the
    // buffer again.
    Clear_String(record, offset);
  }
}

void HostRecordsModel::Write_String(uint8_t* record, size_t offset, const std::string& text) {
  // This comes first, while the old capacity and pointer are still there to tell whether a buffer
  // has to go back.
  Release_String(record, offset);
  uint8_t* string = record + offset;
  const auto length = static_cast<uint32_t>(text.size());
  // 15 characters and their NUL just fill the 16 bytes. A text of 16 takes a 17-byte buffer and
  // gets capacity 16, which marks it as held on the heap.
  if (length <= IN_PLACE_CAPACITY) {
    std::memset(string + 4, RECORD_PATTERN, 16);
    std::memcpy(string + 4, text.c_str(), length + 1);
    Write_Word(string + offsets::HOST_STRING_CAPACITY, IN_PLACE_CAPACITY);
  } else {
    auto* buffer = static_cast<char*>(StandIn().heap.Allocate(length + 1, true));
    std::memcpy(buffer, text.c_str(), length + 1);
    Write_Word(string + 4, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(buffer)));
    Write_Word(string + offsets::HOST_STRING_CAPACITY, length);
  }
  Write_Word(string + offsets::HOST_STRING_LENGTH, length);
}

}  // namespace simhost

// The host records handed over by the framework, as byte arrays filled with a
// pattern so that a write outside the plug-in's fields shows. Host strings are
// laid out by the host's 28-byte string layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace simhost {

constexpr uint8_t RECORD_PATTERN = 0x5A;

// Byte offsets fixed by the host.
namespace offsets {
constexpr size_t PLUGIN_INFO_DISPLAY_NAME = 4;
constexpr size_t PLUGIN_INFO_VERSION = 36;
constexpr size_t VERSION_INFO_FRAMEWORK_VERSION = 64;
constexpr size_t VERSION_INFO_FLAG = 92;
constexpr size_t HOST_CONFIG_WRITE_GENERAL_LOG = 150;
constexpr size_t HOST_CONFIG_ECHO_GENERAL_LOG = 151;
constexpr size_t HOST_CONFIG_LOG_FILE_PREFIX = 196;
constexpr size_t HOST_SESSION_MAP_NAME = 4;
constexpr size_t HOST_STRING_LENGTH = 20;
constexpr size_t HOST_STRING_CAPACITY = 24;
}  // namespace offsets

struct HostRecordsModel {
  alignas(4) uint8_t plugin_info[128];
  alignas(4) uint8_t version_info[128];
  alignas(4) uint8_t host_config[256];
  alignas(4) uint8_t host_session[512];

  HostRecordsModel();
  ~HostRecordsModel();
  HostRecordsModel(const HostRecordsModel&) = delete;
  HostRecordsModel& operator=(const HostRecordsModel&) = delete;

  void Set_Map_Name(const std::string& name);
  // A flag byte: any nonzero value is set; the host may store other than 1.
  void Set_Log_Flags(uint8_t write_general_log, uint8_t echo_general_log);
  void Set_Log_Prefix(const std::string& prefix);

  // The text of a host string at an offset of a record.
  static std::string Read_String(const uint8_t* record, size_t offset);
  // Writes an empty host string (capacity 15, held in place).
  static void Clear_String(uint8_t* record, size_t offset);
  // Writes a host string; a long one gets a host-owned buffer.
  static void Write_String(uint8_t* record, size_t offset, const std::string& text);
  // Returns a long string's buffer to the host heap.
  static void Release_String(uint8_t* record, size_t offset);
};

}  // namespace simhost

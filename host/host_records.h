// Host records handed over by the framework's exports, as byte layouts.
// Only the fields the plug-in touches are named; the gaps are the host's.
#pragma once

#include "host/host_string.h"

// Fifth argument of Orvex_Plugin_Load.
struct PluginInfo {
  uint8_t host_owned_0[4];
  HostString display_name;  // 4: "Stillmark"
  uint8_t host_owned_32[4];
  HostString version;  // 36: "1.0"
};
static_assert(offsetof(PluginInfo, display_name) == 4);
static_assert(offsetof(PluginInfo, version) == 36);
static_assert(sizeof(PluginInfo) == 64);

// Second argument of Orvex_Check_Version.
struct VersionInfo {
  uint8_t host_owned_0[64];
  HostString framework_version;  // 64: "2.0.2"
  uint8_t flag;                  // 92: set to 0
};
static_assert(offsetof(VersionInfo, framework_version) == 64);
static_assert(offsetof(VersionInfo, flag) == 92);

// Second argument of Orvex_Plugin_Load; read by the log writers, never written.
struct HostConfig {
  uint8_t host_owned_0[150];
  uint8_t write_general_log;  // 150: nonzero = set
  uint8_t echo_general_log;   // 151: nonzero = set
  uint8_t host_owned_152[44];
  HostString log_file_prefix;  // 196
};
static_assert(offsetof(HostConfig, write_general_log) == 150);
static_assert(offsetof(HostConfig, echo_general_log) == 151);
static_assert(offsetof(HostConfig, log_file_prefix) == 196);
static_assert(sizeof(HostConfig) == 224);

// Third argument of Orvex_Plugin_Load; the map name is held in place.
constexpr size_t HOST_MAP_NAME_CAPACITY = 256;
struct HostSession {
  uint8_t host_owned_0[4];
  char map_name[HOST_MAP_NAME_CAPACITY];  // 4: NUL-terminated
};
static_assert(offsetof(HostSession, map_name) == 4);

// The name and version the module gives the host in PluginInfo, and puts at
// the start of its own lines (the status line, the log-failure notice).
#pragma once

constexpr const char* PLUGIN_DISPLAY_NAME = "Stillmark";
constexpr const char* PLUGIN_VERSION = "1.0";

// The name and version the module gives the host (PluginInfo) and puts at the
// start of its status lines.
#pragma once

constexpr const char* PLUGIN_DISPLAY_NAME = "Stillmark";
constexpr const char* PLUGIN_VERSION = "1.0";

// Byte offsets of the host's game objects and player records, and the sizes of
// the stand-in host's blocks. The stand-in's own model of the host, kept apart
// from the plug-in's structs on purpose. Each block ends just past the last
// field the plug-in reads, so a read beyond it trips the sanitizer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace simhost::world_offsets {

// A game object (soldier, vehicle, building).
constexpr size_t OBJECT_VIRTUAL_TABLE = 0;
constexpr size_t OBJECT_SCRIPT_ARRAY = 1776;
constexpr size_t OBJECT_SCRIPT_COUNT = 1784;
constexpr size_t OBJECT_DESTROYED = 1912;
constexpr size_t OBJECT_BLOCK_SIZE = 1916;

// Slots of a game object's virtual table; every other slot is a trap.
constexpr size_t OBJECT_VIRTUAL_SLOTS = 32;
constexpr size_t SLOT_VEHICLE_VIEW = 10;
constexpr size_t SLOT_BUILDING_VIEW = 16;
constexpr size_t SLOT_SOLDIER_VIEW = 17;

// The views those slots give.
constexpr size_t SOLDIER_VIEW_PLAYER_DATA = 2400;
constexpr size_t SOLDIER_VIEW_SIZE = 2404;
constexpr size_t OTHER_VIEW_SIZE = 64;

// The player's data, reached from the soldier view.
constexpr size_t PLAYER_DATA_NAME = 1880;
constexpr size_t PLAYER_DATA_ID = 1884;
constexpr size_t PLAYER_DATA_SIZE = 1888;

// The player record.
constexpr size_t RECORD_SCORE_PART = 4;
constexpr size_t RECORD_OBJECT_REFERENCE = 20;
constexpr size_t RECORD_SHOTS = 48;
constexpr size_t RECORD_TEAM_PART = 1900;
constexpr size_t RECORD_SIZE = 1904;

// The object reference a player record points to.
constexpr size_t REFERENCE_OBJECT = 4;
constexpr size_t REFERENCE_SIZE = 8;

// The game data.
constexpr size_t GAME_DATA_PLAYER_COUNT = 544;
constexpr size_t GAME_DATA_SIZE = 548;

// A team's base: the plug-in only hands it back to Find_Base_Building.
constexpr size_t BASE_SIZE = 64;

// A script the host keeps on an object: a table of 26 slots, slot 1 its name.
constexpr size_t SCRIPT_VIRTUAL_SLOTS = 26;
constexpr size_t SCRIPT_SLOT_NAME = 1;
constexpr size_t HOST_SCRIPT_SIZE = 16;

}  // namespace simhost::world_offsets

// What the start-up says of the address file (stillmark_addresses.ini): its
// piece of the status line, and the lines about what the settings ask for
// that a binding left out prevents.
#pragma once

#include <cstddef>

// The piece's room: every binding the file can give named once (the twelve
// names and their separators take 200 characters), after the file's name, and
// the refused rows' count and names (at most REFUSED_NAMES_SHOWN characters):
// never cut inside a name or a count.
constexpr size_t ADDRESS_FILE_PIECE_SIZE = 400;

struct AddressFilePiece {
  char text[ADDRESS_FILE_PIECE_SIZE];
};

// "no stillmark_addresses.ini"; or "stillmark_addresses.ini: bound A, B; 3
// lines refused (C, D)", naming the bindings whose rows verified and those
// whose rows were refused (their book rows stand); or that no host build was
// recognised to read it for.
AddressFilePiece Address_File_Piece();

// Once per start-up, after the settings load: for each thing the settings
// ask for whose bindings are left out, one "_GENERAL" line naming them and
// stillmark_addresses.ini. A page (pm_afk_marked_player with a page text) and
// an action (action_after above 0 with a command) need Host_Console_Input;
// the score threshold, always in effect, needs Find_Player_Record and
// Read_Player_Score; the dead-building rules
// (no_pointscheck_dead_ref, no_pointscheck_dead_pp) need Team_Base_Of and
// Find_Base_Building.
void Write_Left_Out_Feature_Lines();

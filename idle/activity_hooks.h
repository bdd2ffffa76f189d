// The handlers the start-up registers with the extension library: the
// object-create hook, which attaches the module's scripts to new objects, and
// the purchase monitor, which tells a buyer's detector about the purchase; and
// the chat handler behind the chat export.
#pragma once

#include "host/host_types.h"

// Called by the host for every object it creates; data is the hook record's
// data word (0) and is not read.
void HOST_CDECL Handle_Object_Created(void* data, HostObject object);

// Called by the host for every vehicle, character and power-up purchase. Only
// the buyer is read; the host passes further arguments, which the cdecl
// convention lets this handler leave alone.
void HOST_CDECL Handle_Purchase(void* first, HostObject purchaser);

// The work of the Orvex_Chat_Hook export: a chat message of this player is
// activity of the player's soldier.
void Handle_Chat(int player_id);

// Sends an activity event from the soldier to itself, parameter 0, no delay.
void Send_Activity(HostObject soldier, int code);

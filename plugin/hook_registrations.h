// The four registrations the start-up makes with the extension library (the
// object-create hook and the three purchase monitors) and their withdrawal.
// Each Add...Hook answers a registration id, which goes back, once, to the
// removal entry point of its kind (NewRemoveObjectCreateHook and
// Remove...PurchaseMonHook take that id as their one argument); an entry
// point the library lacks is never called.
#pragma once

#include "log/format_string.h"

// Makes the hook record (or keeps the one a standing registration still
// holds) and registers it, then the three monitors, vehicle "0", character
// "1", power-up "2"; a registration that still stands (its removal is
// missing) is kept instead of made again, so each stands once. False, with
// nothing new registered, when the host gives no block for the record.
bool Register_Hooks();

// Takes back every standing registration whose removal entry point is bound,
// each id once. The hook record is released once no registration holds it;
// an object-create registration that cannot be withdrawn keeps its record,
// with a handler that does nothing, until the module is unloaded, so that the
// host never reads a released one.
void Withdraw_Hooks();

// For the status line: the registrations the extension library has no entry
// point for, and what that costs, as "not registered (no entry point): <names>,
// so no player is watched; " (or "..., so those purchases are not seen as
// activity; " where only purchase monitors are missing); the empty text when
// every one is there.
FormattedText Missing_Registrations_Piece();

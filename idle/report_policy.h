// The operator's rules for one check of one player, from the settings: who
// is examined (min_players), when a check reports (report_when over
// idle_signs), who is never
// reported (exempt_players), and what follows a report (page_after,
// action_after), counted in the detector's reports in a row; each from the
// rules a check took (idle/detector_settings.h). Without settings the rules
// are the built-in ones: two players, "any", no page, no action.
#pragma once

#include <cstdint>

#include "host/accessors.h"
#include "host/host_types.h"
#include "idle/detector_settings.h"

// What a check's comparisons found.
struct CheckFindings {
  bool position_unchanged;
  bool score_unchanged;
  bool facing_unchanged;
  // The score was compared: read now and at the snapshot, and its check not
  // suspended by a lost building. Only report_when "all" looks at it: under
  // "any" the caller need not find it out.
  bool score_taken;
};

// With fewer players than this in the game nobody is examined.
uint32_t Players_Needed(const DetectorRules& rules);

// Of the signs idle_signs lists (all three unless set): "any": one of them
// is unchanged. "all": each of them is, the score only where it was taken,
// and at least one was. A sign not listed, and unchanged shots, never make a
// report alone.
bool Report_Due(const CheckFindings& findings, const DetectorRules& rules);

// Whether the soldier's player (as the check read him) is never reported: his
// name, in UTF-8, is one of exempt_players (no name, no match). `compared` is
// false where the list has names and his name could not be had to compare
// with them.
bool Is_Exempt_Player(const SoldierPlayer& player, bool& compared, const DetectorRules& rules);

// Whether a reported player may be paged and acted on: he is known not to be
// one of the exempt. Not where the list is not held, nor where exempt players
// are set and his name could not be read (null). Such a player is still
// reported, by his ID where the name is missing.
bool May_Act_On(const char* name, const DetectorRules& rules);

// One more report in a row; the count stops at its largest value.
int32_t One_More_Report(int32_t reports_in_a_row);

// The report that made the count this many is paged: paging on, a page text,
// and from the page_after-th report in a row on (0 and 1: every report).
bool Page_Due(int32_t reports_in_a_row, const DetectorRules& rules);

// The action runs at exactly the action_after-th report in a row (0: never),
// with an action_command and a host console to take it. The detector then
// counts from 0 again.
bool Action_Due(int32_t reports_in_a_row, const DetectorRules& rules);

// The page text's placeholders: {idle_seconds}, how long the player has been
// reported idle in a row, and {seconds_left}, how long until the action (the
// empty text where no action is set). They expand to numbers only; any other
// "{...}" goes out as written. A page with a placeholder goes out whole or
// not at all: a cut could leave a number that says less than it should.
#pragma once

#include <cstdint>

#include "idle/report_text.h"

// What the placeholders of one page stand for.
struct PageNumbers {
  int64_t idle_seconds;
  bool action_set;
  int64_t seconds_left;  // where action_set
};

// The numbers at the reports_in_a_row-th report in a row, with a check every
// wait_time seconds: the reports' seconds; until the action, the seconds of
// the reports still to come (0 at the action's own report), where
// action_after and action_command are set.
PageNumbers Page_Numbers(int32_t reports_in_a_row);

// Takes the page text of a settings load (null: none): a text without
// placeholders is prepared once for every page (Prepare_Idle_Page); one with
// them is expanded at each page.
void Prepare_Page(const char* page_text);

// The page command of the last load's text: a text without placeholders as
// Compose_Idle_Page makes it (false when cut); one with them expanded, and
// false (the command empty, nothing to send) when the expansion does not fit
// the buffer whole.
bool Compose_Page(int32_t player_id, const PageNumbers& numbers, char (&command)[IDLE_PAGE_BYTES]);

// What the text keys of stillmark.ini accept beyond a text. The plug-in takes
// a value only where these say so (else the key's default, with one game-log
// line); stillmark-host --check-ini judges a file by the same rules.
#pragma once

// report_when: "any" (a report when the position, the score or the facing is
// unchanged) or "all" (only when every reading taken is unchanged); exactly
// these letters, case counts.
constexpr const char* REPORT_WHEN_ANY = "any";
constexpr const char* REPORT_WHEN_ALL = "all";
bool Is_Report_When(const char* text);

// action_command: a console command with exactly one "%d" (where the player's
// ID goes) and no other '%' at all ("%%d", "%s", a '%' at the end and a
// second "%d" are refused). The empty text is no action.
bool Is_Player_Action(const char* command);

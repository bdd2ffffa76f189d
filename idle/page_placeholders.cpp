/*
 * Turns the page text into a page command for one player, with the numbers from Page_Numbers put
 * in. Prepare_Page must run after each settings load: it notes whether the text has a placeholder,
 * and Compose_Page picks its path by that flag. The text itself is not kept here but read again
 * from the rules, so flag and rules have to come from the same load.
 */
#include "idle/page_placeholders.h"

#include <cstdio>
#include <cstring>

#include "idle/bounded_text.h"
#include "idle/detector_settings.h"
#include "settings/setting_rules.h"

namespace {

constexpr char IDLE_SECONDS[] = "{idle_seconds}";
constexpr char SECONDS_LEFT[] = "{seconds_left}";

template <size_t N>
bool Starts_With(const char* text, const char (&word)[N]) {
  // strncmp stops at a terminator, so a text that ends inside the word is not read past its end.
  return std::strncmp(text, word, N - 1) == 0;
}

bool Has_Placeholders(const char* text) {
  for (const char* at = std::strchr(text, '{'); at != nullptr; at = std::strchr(at + 1, '{')) {
    if (Starts_With(at, IDLE_SECONDS) || Starts_With(at, SECONDS_LEFT)) return true;
  }
  return false;
}

void Append_Number(BoundedText& text, int64_t number) {
  text.Append("%lld", static_cast<long long>(number));
}

// Whether the page text of the last load has placeholders.
bool page_has_placeholders = false;

}  // namespace

PageNumbers Page_Numbers(int32_t reports_in_a_row) {
  const int32_t wait_time = Detector_Wait_Time();
  PageNumbers numbers{};
  numbers.idle_seconds = Count_Seconds(reports_in_a_row, wait_time);
  const DetectorRules& rules = Detector_Rules();
  const int32_t action_after = rules.action_after;
  const char* command = rules.action_command;
  numbers.action_set = action_after > 0 && command != nullptr && command[0] != '\0';
  if (numbers.action_set) {
    // Past the action's report (it could not run) nothing is left to wait for.
    const int64_t reports_left =
        reports_in_a_row < action_after ? static_cast<int64_t>(action_after) - reports_in_a_row : 0;
    // Multiplied in 64 bits, so a long wait cannot overflow: action_after 5, third report, wait 60
    // gives 2 * 60 = 120.
    numbers.seconds_left = reports_left * wait_time;
  }
  return numbers;
}

void Prepare_Page(const char* page_text) {
  Prepare_Idle_Page(page_text);
  page_has_placeholders = page_text != nullptr && Has_Placeholders(page_text);
}

bool Compose_Page(int32_t player_id, const PageNumbers& numbers, char (&command)[IDLE_PAGE_BYTES]) {
  // Without a settings object the rules' page_text is null even if the flag is still set.
  const char* page_text = page_has_placeholders ? Detector_Rules().page_text : nullptr;
  if (page_text == nullptr) return Compose_Idle_Page(player_id, command);
  // One byte more than the command holds: a page that fills it does not fit.
  char whole[IDLE_PAGE_BYTES + 1];
  BoundedText page(whole);
  page.Append_Word("ppage ");
  page.Append_Int(player_id);
  page.Append_Word(" ");
  const char* at = page_text;
  for (const char* open = std::strchr(at, '{'); open != nullptr; open = std::strchr(at, '{')) {
    page.Append_Part(at, static_cast<size_t>(open - at));
    if (Starts_With(open, IDLE_SECONDS)) {
      Append_Number(page, numbers.idle_seconds);
      at = open + sizeof(IDLE_SECONDS) - 1;
    } else if (Starts_With(open, SECONDS_LEFT)) {
      if (numbers.action_set) Append_Number(page, numbers.seconds_left);
      at = open + sizeof(SECONDS_LEFT) - 1;
    } else {
      page.Append_Word("{");
      // Steps past this brace only, so a placeholder right behind it is still found:
      // "{{seconds_left}" gives "{120".
      at = open + 1;
    }
  }
  page.Append_Text(at);
  command[0] = '\0';
  const size_t length = std::strlen(whole);
  // BoundedText cuts silently; a length of IDLE_PAGE_BYTES means full or cut.
  if (length >= IDLE_PAGE_BYTES) return false;
  std::memcpy(command, whole, length + 1);
  return true;
}

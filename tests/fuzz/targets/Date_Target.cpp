// The date texts of the save (ISO 8601). A text that parses must print and parse to the same time, and
// print the same text again.

#include "engine/core/Date_Time.h"
#include "fuzz/harness/Fuzz_Game.h"
#include "fuzz/harness/Fuzz_Target.h"

namespace {
void Run(const uint8_t* data, size_t size) {
  const std::optional<Date_Time> time = Date_Time::Parse_Iso8601(Fuzz_Game::Text(data, size));
  if (!time) return;
  const std::string text = time->To_Iso8601();
  const std::optional<Date_Time> again = Date_Time::Parse_Iso8601(text);
  Fuzz_Target::Check(again.has_value(), "a printed time does not parse: " + text);
  if (!again) return;
  Fuzz_Target::Check(again->ticks() == time->ticks(), "a printed time parses to another time: " + text);
  Fuzz_Target::Check(again->To_Iso8601() == text, "a printed time prints another text: " + text);
}
}  // namespace

FUZZ_TARGET("date", Run)

// The SNTP reply (NetworkTime::Read_Reply). A time read from a reply must print and parse back to the
// same time, and must ride through a save, where the game keeps it, unchanged.

#include <vector>

#include "fuzz/harness/Fuzz_Target.h"
#include "save/Game_Data.h"
#include "save/JsonHelper.h"
#include "services/NetworkTime.h"

namespace {
void Run(const uint8_t* data, size_t size) {
  std::string error;
  const std::optional<Date_Time> time = NetworkTime::Read_Reply(std::vector<uint8_t>(data, data + size), error);
  if (!time) {
    Fuzz_Target::Check(!error.empty(), "a refused reply gives no reason");
    return;
  }
  const std::string text = time->To_Iso8601();
  const std::optional<Date_Time> parsed = Date_Time::Parse_Iso8601(text);
  Fuzz_Target::Check(parsed && parsed->ticks() == time->ticks(), "a network time does not read back: " + text);

  Game_Data saved;
  saved.Last_Save_Time = *time;
  const std::optional<Game_Data> loaded =
      JsonHelper::DeserializeJsonToObject<Game_Data>(JsonHelper::SerializeObject(saved), &error);
  Fuzz_Target::Check(loaded && loaded->Last_Save_Time.ticks() == time->ticks(),
                     "a network time does not ride through a save: " + text + " " + error);
}
}  // namespace

FUZZ_TARGET("sntp", Run)

// The SNTP reply (NetworkTime::Read_Reply). A time read from a reply must print and parse back to the
// same time, and must ride through a save, where the game keeps it, unchanged.

#include <cstdint>
#include <vector>

#include "fuzz/harness/Fuzz_Target.h"
#include "rules/JsonHelper.h"
#include "save/Game_Data.h"
#include "services/clock/NetworkTime.h"

namespace {
constexpr size_t ORIGINATE_OFFSET = 24;

uint64_t Echoed_Stamp(const uint8_t* data, size_t size) {
  uint64_t stamp = 0;
  for (size_t i = ORIGINATE_OFFSET; i < ORIGINATE_OFFSET + 8 && i < size; ++i) stamp = stamp << 8 | data[i];
  return stamp;
}

void Run(const uint8_t* data, size_t size) {
  std::string error;
  const std::vector<uint8_t> reply(data, data + size);
  // The reply is read as the answer to the request whose stamp it echoes, so the fuzzer reaches the
  // time itself; the same reply to any other request must be refused.
  const uint64_t stamp = Echoed_Stamp(data, size);
  static const Date_Time pivot = *Date_Time::From_Parts(2027, 1, 1, 0, 0, 0, 0, Date_Time::Kind::Utc);
  std::string other_error;
  Fuzz_Target::Check(!NetworkTime::Read_Reply(reply, ~stamp, pivot, other_error),
                     "a reply that echoes another request's stamp is accepted");
  const std::optional<Date_Time> time = NetworkTime::Read_Reply(reply, stamp, pivot, error);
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

// The rule tables (data/csv). The first byte picks the table the rest of the input stands for; the other
// tables are the committed ones. Tables that convert must give a rules text that the game reads back
// and writes out to the same text. The game itself reads only the rules text (the rules target plays it).

#include "fuzz/harness/Fuzz_Game.h"
#include "fuzz/harness/Fuzz_Target.h"
#include "rules/JsonHelper.h"
#include "rules/Sys_Data.h"

namespace {
const char* const TABLES[] = {"Monster", "Skill", "Stage", "Weight"};

void Run(const uint8_t* data, size_t size) {
  static const bool prepared = (Fuzz_Game::Prepare(), true);
  (void)prepared;
  if (size == 0) return;
  const std::string table = TABLES[data[0] % std::size(TABLES)];
  // A fresh folder per table, so the other tables come from the committed data.
  const std::string root = Fuzz_Game::Scratch_Dir() + "/csv_root_" + table;
  Fuzz_Game::Write_File(root + "/csv/" + table + ".csv", Fuzz_Game::Text(data + 1, size - 1));
  Fuzz_Game::Mount(root);
  Sys_Data converted;
  std::string error;
  const bool loaded = converted.load_res_data(&error);
  Fuzz_Game::Mount("");
  if (!loaded) {
    Fuzz_Target::Check(!error.empty() && converted.Monster.empty(), "a refused table gives no reason or keeps rows");
    return;
  }
  const std::string written = converted.To_Json_Text();
  const std::optional<Sys_Data> read = JsonHelper::DeserializeJsonToObject<Sys_Data>(written, &error);
  Fuzz_Target::Check(read.has_value(), "converted tables give a rules text the game refuses: " + error);
  if (read)
    Fuzz_Target::Check(read->To_Json_Text() == written,
                       "converted tables give a rules text that reads back to another text");
}
}  // namespace

FUZZ_TARGET("csv", Run)

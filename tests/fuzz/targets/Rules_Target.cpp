// The rules text (data/rules.json) as the rule registry reads it. A text that loads must write out to a
// text that reads back to the same text, and the game must start on it: a new game, the main menu with
// its windows, and a battle on the first story stage.

#include "fuzz/harness/Fuzz_Game.h"
#include "fuzz/harness/Fuzz_Target.h"
#include "rules/JsonHelper.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"

namespace {
constexpr int BATTLE_FRAMES = 24;

void Run(const uint8_t* data, size_t size) {
  static const bool prepared = (Fuzz_Game::Prepare(), true);
  (void)prepared;
  const Fuzz_Game::Round round;
  const std::string text = Fuzz_Game::Text(data, size);
  const std::optional<Sys_Data> rules = JsonHelper::DeserializeJsonToObject<Sys_Data>(text);
  if (!rules) return;
  const std::string written = rules->To_Json_Text();
  const std::optional<Sys_Data> again = JsonHelper::DeserializeJsonToObject<Sys_Data>(written);
  Fuzz_Target::Check(again.has_value(), "written rules do not read back:\n" + written);
  if (!again) return;
  Fuzz_Target::Check(again->To_Json_Text() == written, "rules read back from their own text write another text");

  // The game reads the rules as "Data/data" from its roots: this text shadows the committed one.
  const std::string root = Fuzz_Game::Scratch_Dir() + "/rules_root";
  Fuzz_Game::Write_File(root + "/rules.json", text);
  Fuzz_Game::Mount(root);
  Fuzz_Game::Reset(true);
  Fuzz_Game::Start_Network_Clock();
  // The registry checks more than the text's shape (the kinds and items a record names, the keys the
  // screens look up): what it refuses must come with a reason, and the game starts no further on it.
  const std::string registry_text = Sys_Data::Ins().To_Json_Text();
  if (!Sys_Data::load_error().empty() || !Sys_Data::Require_Game_Keys()) {
    Fuzz_Target::Check(!Sys_Data::load_error().empty(), "the registry refuses the rules text without a reason");
    Fuzz_Game::Mount("");
    return;
  }
  Fuzz_Target::Check(registry_text == written, "the registry reads the rules text otherwise than the reader");
  Game_Data::New_Data();
  Save_Load_Manager::Ins().Save_Game();
  Fuzz_Game::Visit_Main_Menu();
  Fuzz_Game::Play_Battle("1", BATTLE_FRAMES);
  Fuzz_Game::Mount("");
}
}  // namespace

FUZZ_TARGET("rules", Run)

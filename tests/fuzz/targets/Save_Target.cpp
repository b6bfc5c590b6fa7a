// The save text: a progress as Save_Load_Manager reads it from the store. A text that loads must save
// and load to the same text, and must carry the main menu, each of its windows and a battle.

#include "engine/platform/Key_Value_Store.h"
#include "fuzz/harness/Fuzz_Game.h"
#include "fuzz/harness/Fuzz_Target.h"
#include "rules/Define.h"
#include "rules/JsonHelper.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"

namespace {
constexpr int BATTLE_FRAMES = 16;

// The furthest story stage whose normal mode the progress opened: where a player would go next.
std::string Furthest_Open_Stage() {
  std::string stage = "1";
  for (const auto& [key, lock] : Game_Data::Ins().Stage_Lock)
    if (lock.Unlock_Normal) stage = key;
  return stage;
}

void Run(const uint8_t* data, size_t size) {
  static const bool prepared = (Fuzz_Game::Prepare(), true);
  (void)prepared;
  const Fuzz_Game::Round round;
  Fuzz_Game::Reset();
  Save_Load_Manager& saves = Save_Load_Manager::Ins();
  Key_Value_Store::Ins().Set_String(Define::SAVE_NAME, Fuzz_Game::Text(data, size));
  if (!saves.Load_Game()) return;

  const std::string saved = JsonHelper::SerializeObject(Game_Data::Ins());
  Key_Value_Store::Ins().Set_String(Define::SAVE_NAME, saved);
  Fuzz_Target::Check(saves.Load_Game(), "a saved progress does not load again: " + saves.load_error());
  const std::string again = JsonHelper::SerializeObject(Game_Data::Ins());
  Fuzz_Target::Check(again == saved, "a progress saves to another text after a load:\n" + saved + "\n" + again);

  // A progress last saved under a network clock is played with one, others without: the time-bound
  // windows take different paths in the two cases, and the seeds hold both.
  if (Game_Data::Ins().Last_Save_Time.ticks() != Date_Time::Min_Value().ticks()) Fuzz_Game::Start_Network_Clock();
  const std::string stage = Furthest_Open_Stage();
  Fuzz_Game::Visit_Main_Menu();
  Fuzz_Game::Play_Battle(stage, BATTLE_FRAMES);
}
}  // namespace

FUZZ_TARGET("save", Run)

// Writes a strong progress for play-testing into a save folder (the game's --data-dir layout): every
// item unlocked, 1000 of each in storage, every item at level 5, the four best equipped, the story won
// up to stage 30 and endless mode open.
//   strong_save --data-dir DIR [--force]
// Without --force a folder that already holds a progress is left alone.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/Key_Value_Store.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"

namespace {
constexpr int32_t STOCK = 1000;
constexpr int32_t LEVEL_INDEX = 4;  // level 5
constexpr int32_t STAGES_WON = 30;
// The gas for the crowds, the vacuum for the weak ones the bosses bring along, the plaster and the net
// for the blood: the set that lasted longest in endless mode in the autoplayer's trials.
const std::vector<std::string> EQUIPPED = {"Hand", "Gas_Tank", "Vacuum_Cleaner", "Plaster", "Mosquito_Net"};

bool Make_Strong(std::string& error) {
  const Sys_Data& rules = Sys_Data::Ins();
  if (!Sys_Data::load_error().empty()) {
    error = Sys_Data::load_error();
    return false;
  }
  Game_Data::New_Data();
  Game_Data& d = Game_Data::Ins();
  for (const auto& [key, item] : rules.Skill) {
    if (!item.Is_Item) continue;
    if (static_cast<int32_t>(item.Level_Power.size()) <= LEVEL_INDEX) {
      error = "item \"" + key + "\" has fewer than " + std::to_string(LEVEL_INDEX + 1) + " levels";
      return false;
    }
    d.Skill_Lock[key] = true;
    d.Skill_Storage[key] = STOCK;
    d.Skill_Lv[key] = LEVEL_INDEX;
  }
  for (const std::string& key : EQUIPPED) {
    const Rule::Skill_Data* item = rules.Skill.find(key);
    if (!item || (key != "Hand" && !item->Is_Item)) {
      error = "the rules have no item \"" + key + "\" to equip";
      return false;
    }
  }
  d.Equip_List = EQUIPPED;
  for (int32_t stage = Define::MIN_STAGE_ID; stage <= STAGES_WON + 1; ++stage) {
    Stage_Lock* lock = d.Stage_Lock.find(std::to_string(stage));
    if (!lock) {
      error = "the rules have no story stage " + std::to_string(stage);
      return false;
    }
    lock->Unlock_Normal = true;
    // A win opens the stage's first challenge, as the victory window does.
    if (stage <= STAGES_WON) {
      lock->Unlock_Double_Amount = true;
      d.Achieve_Stage[std::to_string(stage)] = 0;
    }
  }
  d.Endless_Unlock = true;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  std::string data_dir;
  bool force = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
      data_dir = argv[++i];
    } else if (std::strcmp(argv[i], "--force") == 0) {
      force = true;
    } else {
      data_dir.clear();
      break;
    }
  }
  if (data_dir.empty()) {
    std::fprintf(stderr, "usage: strong_save --data-dir DIR [--force]\n");
    return 2;
  }
  const std::string store_path = data_dir + "/save.db";
  Key_Value_Store& store = Key_Value_Store::Ins();
  if (!store.Open(store_path)) {
    std::fprintf(stderr, "strong_save: cannot open %s: %s\n", store_path.c_str(), store.error().c_str());
    return 1;
  }
  int status = 0;
  std::string error;
  if (store.Has_Key(Define::SAVE_NAME) && !force) {
    std::fprintf(stderr, "strong_save: %s already holds a progress; --force replaces it\n", store_path.c_str());
    status = 1;
  } else if (!Make_Strong(error)) {
    std::fprintf(stderr, "strong_save: %s; nothing written\n", error.c_str());
    status = 1;
  } else if (!Save_Load_Manager::Ins().Save_Game()) {
    std::fprintf(stderr, "strong_save: cannot write the progress to %s\n", store_path.c_str());
    status = 1;
  } else {
    std::printf("strong_save: strong progress written to %s\n", store_path.c_str());
  }
  store.Close();
  return status;
}

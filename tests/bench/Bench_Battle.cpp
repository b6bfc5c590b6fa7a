#include "Bench_Battle.h"

#include <memory>
#include <vector>

#include "battle/Effect.h"
#include "battle/Game_Manager.h"
#include "battle_ui/Game_UI_Root.h"
#include "engine/audio/Null_Audio_Device.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Resources.h"
#include "engine/runtime/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "save/Configure_Data.h"
#include "save/Game_Data.h"
#include "services/ads/House_Video_Client.h"
#include "support/Reset_For_Tests.h"

namespace Bench_Battle {
namespace {
struct Placed {
  const Effect* effect;
  int32_t slot;
};
std::vector<Placed> placed;  // by Keep_Busy, in the battle running now
}  // namespace

Game_Manager* Start(const std::string& stage, bool endless, void (*prepare)(), std::string& error) {
  Screen_Manager::Ins().Unload_All();
  placed.clear();
  Reset_For_Tests();
  Log::Set_Sink([](Log::Level, std::string_view) {});  // the empty video slot complains every retry
  Key_Value_Store::Ins().Close();
  Key_Value_Store::Ins().Open_In_Memory();
  Localization::Ins().Clear();
  for (const std::string& root : Resources::Ins().roots()) Localization::Ins().Load_Folder(root + "/lang");
  Localization::Ins().Set_Language("English");
  App::Ins().Set_Audio_Device(std::make_unique<Null_Audio_Device>());
  House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Never);  // no pre-battle offer
  Configure_Data::Ins().new_data();
  Game_Data::New_Data();
  if (prepare) prepare();
  Random::Ins().Seed(1);
  Game_Manager::Stage_Index = stage;
  Game_Manager::Is_Endless = endless;
  Game_Manager::Is_Tutorial = Game_Manager::Is_Blind = Game_Manager::Is_One_Blood = false;
  Game_Manager::Is_Double_Hp = Game_Manager::Is_Double_Amount = false;
  if (!Screen_Manager::Ins().Load_Screen_Now("game", error)) return nullptr;
  Game_Manager* gm = Game_Manager::Ins();
  for (int i = 0; i < 10 && !gm->is_game_start; ++i) App::Ins().Step(FRAME);
  if (!gm->is_game_start) {
    error = "the battle did not start";
    return nullptr;
  }
  return gm;
}

void Keep_Busy(Game_Manager& gm, int effects) {
  // Only the effects placed here are counted, so the bench's own bookkeeping stays as cheap in a long
  // battle as in a short one; a pooled object that went back to the pool no longer counts.
  std::erase_if(placed, [&gm](const Placed& p) {
    return p.slot < 0 || p.slot >= static_cast<int32_t>(gm.effect_list.size()) || gm.effect_list[p.slot] != p.effect;
  });
  for (int n = static_cast<int>(placed.size()); n < effects; ++n) {
    const Vec3 at(Random::Ins().Range(-250.0f, 250.0f), Random::Ins().Range(-300.0f, 400.0f), 0);
    if (const Effect* e = gm.Add_Effect(false, at, Vec3(), Vec3(60, 60, 1), n % 2 ? "hand_attack" : "normal_dead",
                                        nullptr, nullptr, {}))
      placed.push_back({e, e->in_list_id});
    if (Game_UI_Root* ui = Game_UI_Root::Ins()) ui->Show_Normal_Damage_Text(at.xy(), 12, 1.0f);
  }
}
}  // namespace Bench_Battle

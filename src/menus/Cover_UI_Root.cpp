/*
 * Runs the title screen from its first frame to the loading of the main menu. Start wires the tap
 * control, launches the mosquito and shuffles the tips; Update then drives the mosquito and
 * changes the tip. A tap reaches enter_game, which replaces the mosquito with two effects, and the
 * callback of the blood effect leads to Do_Enter. The flags has_start, has_pia and has_mosquito
 * decide whether a tap counts and whether the mosquito is still updated.
 */
#include "menus/Cover_UI_Root.h"

#include <utility>

#include "battle/Game_Manager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/platform/Localization.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Event_Trigger.h"
#include "engine/ui/Text.h"
#include "menus/Cover_Effect.h"
#include "menus/Cover_Mosquito.h"
#include "menus/Start_Error_Mgr.h"
#include "menus/Start_UI_Root.h"
#include "meta/Handbook_Element.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/assets/Audio_Manager.h"

REGISTER_COMPONENT(Cover_UI_Root)

namespace {
constexpr const char* MENU_SCREEN = "start";

Vec3 Random_Spin() { return Vec3(0, 0, static_cast<float>(Random::Ins().Range(0, 360))); }
}  // namespace

void Cover_UI_Root::Load_Fields(Layout_Reader& reader) {
  UI_Root::Load_Fields(reader);
  reader.Ref("mosquito", mosquito);
  reader.Ref("pia_effect", pia_effect);
  reader.Ref("blood_effect", blood_effect);
  reader.Ref("tips_txt", tips_txt);
  reader.Node_Ref("tap_obj", tap_obj);
  reader.Ref("ani", ani);
  reader.Ref("tap_field", tap_field);
  reader.Ref("logo_sp", logo_sp);
  reader.Ref("start_error_mgr", start_error_mgr);
}

void Cover_UI_Root::Start() {
  Reset_Cavans_Size();
  tap_field->on_down = [this](const Pointer_Data&) { enter_game(); };
  // Start-up picks its language while the screen is built; the command line may choose another
  // before the first frame, so the lettering is chosen here.
  logo_sp->Set_Sprite_By_Name(Localization::Ins().language() == "English" ? "ui/Logo_en" : "ui/Logo_zh");
  has_mosquito = true;
  mosquito->Do_Add();
  has_start = true;
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_bgm("BGM_Menu");
  Reset_Tips();
  // A fault of start-up holds the title until the player has read it (or chosen what to do).
  if (start_error_mgr->Show_If_Needed([this] { has_start = true; })) has_start = false;
}

void Cover_UI_Root::Update() {
  if (has_mosquito) mosquito->Do_Update();
  tips_timer -= Time::delta_time();
  // The list holds term keys, so each text is looked up in the language in force when its turn
  // comes. After the last tip the index wraps to the first.
  if (tips_timer <= 0 && !tips_list.empty()) {
    show_id = (show_id + 1) % static_cast<int32_t>(tips_list.size());
    tips_txt->Set_Text(Localization::Ins().Get(tips_list[show_id]));
    tips_timer = TIPS_TIME;
  }
}

namespace {
// The tips that name a kind, by number, with that kind: a tip about a mosquito the player has not met
// yet explains nothing and spoils the surprise.
constexpr std::pair<int32_t, const char*> TIP_KINDS[] = {{2, "Africa_2"},   {3, "Japan_1"}, {4, "Africa_1"},
                                                         {6, "Egypt_3"},    {7, "Egypt_1"}, {12, "Russia_2"},
                                                         {13, "Britain_2"}, {14, "Japan_3"}};

// A tip without a row in the table applies in any case. One with a row needs its kind to be found
// in the rules and known to the handbook, so a kind the rules lack also drops its tip.
bool Tip_Applies(int32_t tip) {
  for (const auto& [number, kind] : TIP_KINDS) {
    if (number != tip) continue;
    const Rule::Monster_Data* md = Sys_Data::Ins().Monster.find(kind);
    return md && Handbook_Element::Is_Known(*md);
  }
  return true;
}
}  // namespace

// Shuffles by drawing from the remaining numbers until none is left, so a tip comes up once per
// round. Tip 1 has no row in TIP_KINDS and therefore stays in, which gives tips_list[0] below an
// entry to read.
void Cover_UI_Root::Reset_Tips() {
  std::vector<int32_t> left;
  for (int32_t i = 1; i <= Define::TIPS_COUNT; ++i)
    if (Tip_Applies(i)) left.push_back(i);
  tips_list.clear();
  while (!left.empty()) {
    const int32_t pick = Random::Ins().Range(0, static_cast<int32_t>(left.size()));
    tips_list.push_back("Tips_" + std::to_string(left[pick]));
    left.erase(left.begin() + pick);
  }
  show_id = 0;
  tips_txt->Set_Text(Localization::Ins().Get(tips_list[0]));
  tips_timer = TIPS_TIME;
}

// Acts on one tap only: has_pia is set at once and not cleared again here, so further taps during
// the effects can't restart them or load the menu twice.
void Cover_UI_Root::enter_game() {
  if (!has_start || has_pia) return;
  has_pia = true;
  ani->Set_Enabled(false);
  tap_obj->Set_Active(false);

  const Node* target = mosquito->node();
  const Vec3 at = target->local_position;
  Node* pia = pia_effect->node();
  pia->Set_Active(true);
  // A smaller z is nearer to the viewer, as in Cover_Mosquito::Do_Move, so the slipper is drawn
  // one unit in front of the spot where the mosquito was.
  pia->local_position = Vec3(at.x, at.y, at.z - 1);
  pia->local_euler = Random_Spin();
  pia->local_scale = target->local_scale;
  pia_effect->Do_Effect("slipper_attack", nullptr, [this] { Pia_End(); }, {});

  Node* blood = blood_effect->node();
  blood->Set_Active(true);
  blood->local_position = at;
  blood->local_euler = Random_Spin();
  blood->local_scale = target->local_scale;
  blood_effect->Do_Effect("normal_dead", nullptr, [this] { Do_Enter(); }, {});

  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Mosquito_Die");
  mosquito->node()->Set_Active(false);
  // Update calls the mosquito directly, so hiding its node would not stop its flight; this flag
  // does.
  has_mosquito = false;
}

void Cover_UI_Root::Pia_End() { pia_effect->node()->Set_Active(false); }

void Cover_UI_Root::Do_Enter() {
  // Both flags are static and outlive this screen, so they are set before the menu is loaded.
  Start_UI_Root::Is_Login = true;
  Game_Manager::Auto_Enter_Stage = false;
  Screen_Manager::Ins().Load_Screen(MENU_SCREEN);
}

void Cover_UI_Root::Clean_Data() {
  Save_Load_Manager::Ins().Clean_All();
  Game_Data::New_Data();
}

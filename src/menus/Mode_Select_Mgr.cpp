/*
 * Lets the player switch challenge modes on and off in a working copy, the enable_ fields. Do_Show
 * fills the copy from Game_Manager's static flags, the Change_ methods flip it, and only
 * Apply_Mode_Select writes it back, so closing the window otherwise discards the edits. After each
 * change Refresh_Mode_Select redraws all four modes, the count and the reward factor. What is open
 * comes from the stage's progress record in Game_Data.
 */
#include "menus/Mode_Select_Mgr.h"

#include <vector>

#include "battle/Game_Manager.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/Prepair_Game_Mgr.h"
#include "save/Game_Data.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Mode_Select_Mgr)

namespace {
// Returns a copy, and a fresh Stage_Lock when the progress has no entry for the stage, so the
// callers need no null check.
Stage_Lock Current_Stage() {
  const Stage_Lock* s = Game_Data::Ins().Stage_Lock.find(Game_Manager::Stage_Index);
  return s ? *s : Stage_Lock{};
}

bool Is_Unlocked(const std::string& stage_id) {
  const Stage_Lock* s = Game_Data::Ins().Stage_Lock.find(stage_id);
  return s && s->Unlock_Normal;
}

using Sprite_List = std::vector<const Sprite*> Texture_Manager::*;

// The picture index is chosen in order of weight: locked (2) beats selected (6), which beats won
// (5), and 3 is open but neither. A mode that is won and selected thus shows 6. The list comes as
// a pointer to member so that it is read only once the Texture_Manager is known to exist; without
// one the picture stays and just the text changes.
void Show_Mode(Image* img, Text* des, Sprite_List sprites, bool open, bool selected, bool won, const char* open_term,
               const char* lock_term) {
  const int32_t state = !open ? 2 : selected ? 6 : won ? 5 : 3;
  if (const Texture_Manager* tm = Texture_Manager::Ins()) img->Set_Sprite(tm->At(tm->*sprites, state));
  des->Set_Text(Localization::Ins().Get(open ? open_term : lock_term));
}
}  // namespace

bool Mode_Select_Mgr::Amount_Open() { return Current_Stage().Unlock_Double_Amount; }
// Both conditions must hold: with the stage's own flag set but stage 5 still locked, the mode
// stays closed. The next two work alike with stages 10 and 15.
bool Mode_Select_Mgr::Hp_Open() { return Current_Stage().Unlock_Double_Hp && Is_Unlocked("5"); }
bool Mode_Select_Mgr::Blind_Open() { return Current_Stage().Unlock_Blind && Is_Unlocked("10"); }
bool Mode_Select_Mgr::Blood_Open() { return Current_Stage().Unlock_One_Blood && Is_Unlocked("15"); }

void Mode_Select_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref("Amount_img", Amount_img);
  reader.Ref("Hp_img", Hp_img);
  reader.Ref("Blind_img", Blind_img);
  reader.Ref("Blood_img", Blood_img);
  reader.Ref("Amount_Des_txt", Amount_Des_txt);
  reader.Ref("Hp_Des_txt", Hp_Des_txt);
  reader.Ref("Blind_Des_txt", Blind_Des_txt);
  reader.Ref("Blood_Des_txt", Blood_Des_txt);
  reader.Ref("Mode_Count_txt", Mode_Count_txt);
  reader.Ref("Victory_Reward_Factor_txt", Victory_Reward_Factor_txt);
  // The buttons are optional and may stay null, which Awake checks before adding listeners.
  reader.Ref("amount_btn", amount_btn, false);
  reader.Ref("hp_btn", hp_btn, false);
  reader.Ref("blind_btn", blind_btn, false);
  reader.Ref("blood_btn", blood_btn, false);
  reader.Ref("confirm_btn", confirm_btn, false);
  reader.Ref("close_btn", close_btn, false);
}

void Mode_Select_Mgr::Awake() {
  if (amount_btn) amount_btn->Add_Listener([this] { Change_Amount_Mode(); });
  if (hp_btn) hp_btn->Add_Listener([this] { Change_Hp_Mode(); });
  if (blind_btn) blind_btn->Add_Listener([this] { Change_Blind_Mode(); });
  if (blood_btn) blood_btn->Add_Listener([this] { Change_Blood_Mode(); });
  if (confirm_btn) confirm_btn->Add_Listener([this] { Apply_Mode_Select(); });
  if (close_btn) close_btn->Add_Listener(&Menu_Manager::Request_Close);
}

// Copies the flags anew at each showing, so edits dropped by an earlier close don't come back.
void Mode_Select_Mgr::Do_Show() {
  Menu_Manager::Do_Show();
  enable_amount = Game_Manager::Is_Double_Amount;
  enable_hp = Game_Manager::Is_Double_Hp;
  enable_blind = Game_Manager::Is_Blind;
  enable_blood = Game_Manager::Is_One_Blood;
  Refresh_Mode_Select();
}

// The button keeps its listener while the mode is closed, so the refusal happens here. The other
// three Change_ methods follow the same pattern.
void Mode_Select_Mgr::Change_Amount_Mode() {
  if (!Amount_Open()) return;
  enable_amount = !enable_amount;
  Refresh_Mode_Select();
}

void Mode_Select_Mgr::Change_Hp_Mode() {
  if (!Hp_Open()) return;
  enable_hp = !enable_hp;
  Refresh_Mode_Select();
}

void Mode_Select_Mgr::Change_Blind_Mode() {
  if (!Blind_Open()) return;
  enable_blind = !enable_blind;
  Refresh_Mode_Select();
}

void Mode_Select_Mgr::Change_Blood_Mode() {
  if (!Blood_Open()) return;
  enable_blood = !enable_blood;
  Refresh_Mode_Select();
}

// Prepair_Game_Mgr::Refresh_Stage_Info reads these same flags when it shows the selection.
void Mode_Select_Mgr::Apply_Mode_Select() {
  Game_Manager::Is_Double_Amount = enable_amount;
  Game_Manager::Is_Double_Hp = enable_hp;
  Game_Manager::Is_Blind = enable_blind;
  Game_Manager::Is_One_Blood = enable_blood;
  Menu_Manager::Request_Close();
}

void Mode_Select_Mgr::Refresh_Mode_Select() {
  const Stage_Lock s = Current_Stage();
  // A mode's "won" mark is the flag of the mode after it.
  Show_Mode(Amount_img, Amount_Des_txt, &Texture_Manager::Amount_Mode, Amount_Open(), enable_amount, s.Unlock_Double_Hp,
            "UI_Double_Amount_Des", "UI_Double_Amount_Lock");
  Show_Mode(Hp_img, Hp_Des_txt, &Texture_Manager::Hp_Mode, Hp_Open(), enable_hp, s.Unlock_Blind, "UI_Double_Hp_Des",
            "UI_Double_Hp_Lock");
  Show_Mode(Blind_img, Blind_Des_txt, &Texture_Manager::Blind_Mode, Blind_Open(), enable_blind, s.Unlock_One_Blood,
            "UI_Blind_Des", "UI_Blind_Lock");
  Show_Mode(Blood_img, Blood_Des_txt, &Texture_Manager::Blood_Mode, Blood_Open(), enable_blood, s.Complete_All_Mode,
            "UI_One_Blood_Des", "UI_One_Blood_Lock");
  // Each bool adds 0 or 1, so amount and blind together give 2.
  const int32_t n = enable_amount + enable_hp + enable_blind + enable_blood;
  Mode_Count_txt->Set_Text(std::to_string(n));
  Victory_Reward_Factor_txt->Set_Text(
      Prepair_Game_Mgr::Factor_Text(enable_amount, enable_hp, enable_blind, enable_blood));
}

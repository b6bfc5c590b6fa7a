/*
 * Stages a chest opening and grants its prizes. Do_Show draws the result first, either prizes into
 * `gift` or a wheel sector into gold_id, and the effects after it only reveal that result. The
 * item chest goes on in Chest_Effect_End; the gold chest goes through the wheel, Roll_End and
 * Coin_Effect_End. The confirm button stays hidden until the last of these steps, and its tap
 * calls Get_Coin, which pays from the same `gift` or gold_id.
 */
#include "meta/Chest_Pop.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Timer_Service.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Chest_UI.h"
#include "meta/Shop_Mgr.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "save/Utils.h"
#include "services/assets/Audio_Manager.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Chest_Pop)

namespace {
void Play_SE(const char* name) {
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se(name);
}
}  // namespace

void Chest_Pop::Load_Fields(Layout_Reader& reader) {
  reader.Ref("Effect_Ani", Effect_Ani);
  reader.Node_Ref("gold_roll_obj", gold_roll_obj);
  reader.Node_Ref("roll_board", roll_board);
  reader.Ref_List("sector_txts", sector_txts);
  reader.Ref("gold_txt", gold_txt);
  reader.Node_Ref_List("go_list", go_list);
  reader.Ref_List("Rank_list", Rank_list);
  reader.Ref_List("Icon_list", Icon_list);
  reader.Ref_List("Amount_list", Amount_list);
  reader.Node_Ref("title_obj", title_obj);
  reader.Node_Ref("gold_obj", gold_obj);
  reader.Ref("ani", ani);
  reader.Node_Ref("btn_obj", btn_obj);
  reader.Ref("confirm_btn", confirm_btn);
}

void Chest_Pop::Awake() {
  // Written from gold_reward_list, the list Get_Coin pays from, so wheel and payout agree; the
  // shorter of the two lists sets the end.
  for (size_t k = 0; k < sector_txts.size() && k < gold_reward_list.size(); ++k)
    sector_txts[k]->Set_Text(std::to_string(gold_reward_list[k]));
  for (size_t i = 0; i < go_list.size(); ++i) {
    if (Button* b = go_list[i]->Get_Component<Button>())
      b->Add_Listener([this, i] { Show_Info(static_cast<int32_t>(i)); });
  }
  // Grant first, then close: the prizes are in before the pop-up is gone.
  confirm_btn->submit = true;
  confirm_btn->Add_Listener([this] {
    Get_Coin();
    if (Shop_Mgr* mgr = Shop_Mgr::Ins()) mgr->chest_ui->Get_Reward();
  });
}

void Chest_Pop::Do_Show(bool is_item) {
  node()->Set_Active(true);
  is_get_item = is_item;
  granted = false;
  for (Node* slot : go_list) slot->Set_Active(false);
  btn_obj->Set_Active(false);
  title_obj->Set_Active(false);
  gold_obj->Set_Active(false);

  if (is_item) {
    gift = Utils::Get_Chest(Sys_Data::Ins().AD_Chest_Weight);
    const Texture_Manager* tm = Texture_Manager::Ins();
    for (size_t i = 0; i < gift.size() && i < go_list.size(); ++i) {
      const Rule::Skill_Data& sd = Sys_Data::Ins().Skill.at(gift[i].Item_Index);
      if (tm) {
        Rank_list[i]->Set_Sprite(tm->At(tm->Skill_Rank, 0));
        Icon_list[i]->Set_Sprite(tm->Get_Skill_Icon(sd.UI_Key));
      }
      Amount_list[i]->Set_Text("×" + std::to_string(Prize_Amount(static_cast<int32_t>(i))));
    }
    gold_roll_obj->Set_Active(false);
    Effect_Ani->node()->Set_Active(true);
    Play_SE("Open_Chest");
    Effect_Ani->Play("Ad_Chest");
  } else {
    // An empty list makes Show_Info turn any slot away, so prizes of an earlier item chest cannot
    // be looked up.
    gift.clear();
    gold_id = Random::Ins().Range(0, SECTORS);
    gold_roll_obj->Set_Active(true);
    Effect_Ani->node()->Set_Active(false);
    gold_txt->Set_Text(std::to_string(gold_reward_list[gold_id]));
    Play_SE("Roll");
    const int32_t turns = Random::Ins().Range(12, 16);
    const int32_t jitter = Random::Ins().Range(-14, 15);
    // Starts the board at zero, so that the angle left by the last spin does not change the length
    // of this one.
    roll_board->local_euler = Vec3();
    // The full turns drop out and the rest picks the sector: 13 turns, gold_id 6 and jitter -5
    // make 4680 + 180 - 5 = 4855 degrees, which is 175 past the last full turn. Sector 6 is
    // centred at 180, so the pointer is within it and the prize is 10000. The jitter must stay
    // below half a sector, 15 degrees, or the pointer could show a neighbour.
    const float to =
        static_cast<float>(turns * 360) + static_cast<float>(gold_id) * SECTOR_DEGREES + static_cast<float>(jitter);
    Tween::Rotate(roll_board, Vec3(0, 0, to), ROLL_SECONDS).Set_Ease(Ease::Out_Cubic).On_Complete([this] {
      roll_timer = Timer_Service::Ins().Call_After(
          ROLL_PAUSE_SECONDS, [this] { Roll_End(); }, node());
    });
  }
  ++Save_Load_Manager::Ins().Need_Save_Count;
}

// A close can come during the six seconds of the turn or the two after it, so both the tween and
// the timer are stopped.
void Chest_Pop::Do_Hide() {
  Tween_Engine::Ins().Kill(roll_board);
  for (Node* slot : go_list) Tween_Engine::Ins().Kill(slot);
  Timer_Service::Ins().Cancel(roll_timer);
  Effect_Ani->Stop();
  ani->Stop();
  node()->Set_Active(false);
}

// Two packs of 5 items make 10. The label, the details and the grant use this same figure, so they
// cannot differ.
int32_t Chest_Pop::Prize_Amount(int32_t id) const {
  const Store_Item& prize = gift.at(id);
  return prize.Package_Count * Sys_Data::Ins().Skill.at(prize.Item_Index).Chest_Package;
}

void Chest_Pop::Chest_Effect_End() {
  Effect_Ani->node()->Set_Active(false);
  for (size_t i = 0; i < go_list.size(); ++i) {
    if (i >= gift.size()) break;
    go_list[i]->Set_Active(true);
    go_list[i]->local_scale = Vec3(PRIZE_POP_SCALE, PRIZE_POP_SCALE, 1);
    Tween::Scale(go_list[i], 1.0f, PRIZE_POP_SECONDS).Set_Ease(Ease::Out_Bounce);
  }
  Play_SE("Item_Drop");
  btn_obj->Set_Active(true);
  title_obj->Set_Active(true);
}

// The confirm button is not shown yet; it waits for Coin_Effect_End.
void Chest_Pop::Roll_End() {
  title_obj->Set_Active(true);
  gold_roll_obj->Set_Active(false);
  gold_obj->Set_Active(true);
  ani->Play("Gold_Coins");
  Play_SE("Gold_Drop");
}

void Chest_Pop::Coin_Effect_End() {
  btn_obj->Set_Active(true);
  title_obj->Set_Active(true);
}

void Chest_Pop::Get_Coin() {
  // Do_Show clears the flag for the next opening; until then a second tap on the confirm button
  // adds nothing.
  if (granted) return;
  granted = true;
  Game_Data& gd = Game_Data::Ins();
  if (is_get_item) {
    for (size_t i = 0; i < gift.size(); ++i)
      Saturating::Add_To(gd.Skill_Storage.at(gift[i].Item_Index), Prize_Amount(static_cast<int32_t>(i)));
  } else {
    Saturating::Add_To(gd.Gold, gold_reward_list[gold_id]);
  }
}

void Chest_Pop::Show_Info(int32_t id) {
  if (id < 0 || id >= static_cast<int32_t>(gift.size())) return;
  if (Shop_Mgr* mgr = Shop_Mgr::Ins()) mgr->Open_Package(gift[id].Item_Index, 2, Prize_Amount(id), {});
}

/*
 * Walks a new player through a real battle, one step at a time. Game_Manager owns the current
 * step; Do_Step clears the overlay and lays out what that step needs, while the continue buttons,
 * the end of the gift animation and the first use of the item each call Tutorial_Go_Next. Some
 * steps stop the battle and a later step or control resumes it, so a change to one has to keep its
 * partner in mind. Delayed work checks the step again before it acts. The tutorial ends either in
 * Tutorial_End, which saves, or in Leave, which puts the old data back.
 */
#include "battle_ui/Tutorial_Mgr.h"

#include <string>

#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Skill_Btn.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Timer_Service.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Input.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Button.h"
#include "rules/Define.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "save/Stage_Lock.h"
#include "services/ads/House_Video_Player.h"
#include "services/assets/Audio_Manager.h"
#include "windows/Save_Alert.h"

REGISTER_COMPONENT(Tutorial_Mgr)

using Step = Define::Tutorial_Step;

void Tutorial_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Node_Ref("blocker_obj", blocker_obj);
  reader.Node_Ref_List("tutorial_list", tutorial_list);
  reader.Node_Ref("item_obj", item_obj);
  reader.Node_Ref("skill_trans", skill_trans);
  reader.Node_Ref("item_cover", item_cover);
  reader.Ref_List("next_btn_list", next_btn_list);
  reader.Ref("cover_btn", cover_btn);
  reader.Ref("cover_item_btn", cover_item_btn);
  reader.Node_Ref("tap_pointer", tap_pointer);
  reader.Ref("leave_btn", leave_btn);
}

void Tutorial_Mgr::Awake() {
  // Steps serve as indexes into the list, and Tutorail_End itself has no panel, so its value is
  // the number of panels needed.
  if (static_cast<int32_t>(tutorial_list.size()) != static_cast<int32_t>(Step::Tutorail_End))
    Log::Error("Tutorial_Mgr: " + std::to_string(tutorial_list.size()) + " panels for " +
               std::to_string(static_cast<int32_t>(Step::Tutorail_End)) + " steps; the missing ones stay blank");
  Close_All();
  // Taken before any flight moves the picture, so Get_Item can start again from the laid-out
  // place.
  item_start = item_obj->local_position;
  item_obj->Set_Active(false);
  for (Button* b : next_btn_list) b->Add_Listener([this] { Go_Next(); });
  cover_btn->Add_Listener([this] { Close_Cover(false); });
  cover_item_btn->Add_Listener([this] { Close_Cover(true); });
  leave_btn->Add_Listener([this] { Leave(); });
  // A full copy, taken before the battle's counts can reach the data; Leave writes it back whole.
  if (Game_Manager::Is_Tutorial) data_at_start = Game_Data::Ins();
}

void Tutorial_Mgr::Update() {
  // A video on screen keeps the keys to itself, as over any battle.
  if (!House_Video_Player::instance && Input::Ins().Get_Key_Down(Key::Escape) && !Save_Alert::Take_Back_Key()) {
    Leave();
    return;
  }
  Game_Manager* gm = Game_Manager::Ins();
  if (!gm) return;
  // Placed again each frame because the target moves and another mosquito may become the target.
  if (gm->tutorial_step == Step::Tap_Kill) Place_Tap_Pointer();
  // The step asks for one use of the item: whatever the blast leaves is for the hand, as the next
  // panel says, so a scattered swarm never makes the player wait for the cool-down again.
  if (gm->tutorial_step == Step::Item_Kill && GIFT_SLOT < static_cast<int32_t>(gm->skill_list.size()))
    if (const Skill* gift = gm->skill_list[GIFT_SLOT]; gift && gift->CD_Timer > 0) gm->Tutorial_Go_Next();
}

void Tutorial_Mgr::Place_Tap_Pointer() {
  // The live mosquito with the greatest dis wins, and a tie keeps the earlier one: with 3, 7 and 7
  // the second is chosen. With none alive the pointer is hidden.
  const Mosquito* target = nullptr;
  for (const Mosquito* m : Game_Manager::Ins()->Live_Mosquitoes())
    if (!target || m->dis > target->dis) target = m;
  tap_pointer->Set_Active(target != nullptr);
  if (!target) return;
  const Game_UI_Root* ui = Game_UI_Root::Ins();
  const Vec2 w = target->node()->World_Position().xy();
  // The mosquito lives in world units and the pointer in canvas units; without a camera the world
  // position is used as it is.
  const Vec2 at = ui && ui->cam ? ui->cam->World_To_Canvas(w) : w;
  tap_pointer->Set_World_Position(Vec3(at.x, at.y, tap_pointer->World_Position().z));
}

void Tutorial_Mgr::Close_All() {
  for (Node* panel : tutorial_list) panel->Set_Active(false);
  blocker_obj->Set_Active(false);
  // A cover left over a step that moved on would freeze the battle behind it.
  item_cover->Set_Active(false);
}

void Tutorial_Mgr::Show_Panel(int32_t index) {
  if (index >= 0 && index < static_cast<int32_t>(tutorial_list.size())) tutorial_list[index]->Set_Active(true);
}

void Tutorial_Mgr::Show_Panel_Later(int32_t index) {
  // The step may move on during the delay, so the callback compares it with index first; otherwise
  // an old panel would open over the next step.
  Timer_Service::Ins().Call_After(
      PANEL_DELAY,
      [this, index] {
        const Game_Manager* gm = Game_Manager::Ins();
        if (!gm || static_cast<int32_t>(gm->tutorial_step) != index) return;
        if (Game_UI_Root* ui = Game_UI_Root::Ins()) ui->Set_Point_Blocker(true);
        Show_Panel(index);
      },
      node());
}

void Tutorial_Mgr::Do_Step() {
  Game_Manager* gm = Game_Manager::Ins();
  if (!gm) return;
  // Each step starts from an empty overlay, so a case switches on just what it needs and the panel
  // before it needs no closing of its own.
  Close_All();
  const Step step = gm->tutorial_step;
  const int32_t index = static_cast<int32_t>(step);
  switch (step) {
    case Step::Mosquito_Create:
      blocker_obj->Set_Active(true);
      Show_Panel(index);
      break;
    case Step::Mosquito_Bite:
      blocker_obj->Set_Active(true);
      // The battle stands still while the bite is explained; the Lose_Blood step resumes it.
      gm->Pause();
      Show_Panel(index);
      break;
    case Step::Lose_Blood:
      gm->Pause_Resume();
      blocker_obj->Set_Active(true);
      Show_Panel(index);
      break;
    case Step::Tap_Kill:
      Show_Panel(index);
      Place_Tap_Pointer();
      break;
    case Step::Show_Item:
      gm->Pause();
      // The swarm is added while the battle is paused, so it waits during the explanation and the
      // gift's flight until Get_Item_End resumes.
      gm->Add_Mosquito_Group();
      Show_Panel_Later(index);
      break;
    case Step::Get_Item:
      Show_Panel(index);
      Get_Item();
      break;
    case Step::Item_Kill:
      Show_Panel(index);
      Item_Kill();
      break;
    case Step::Item_CD:
      // Item_Kill_Cover may have paused the battle, and Close_All has just hidden the cover whose
      // controls would resume it.
      gm->Pause_Resume();
      Show_Panel(index);
      break;
    case Step::Target_Show:
      gm->Pause();
      Show_Panel_Later(index);
      break;
    case Step::Tutorail_End: Tutorial_End(); break;
    default: break;
  }
}

void Tutorial_Mgr::Go_Next() {
  if (Game_Manager* gm = Game_Manager::Ins()) gm->Tutorial_Go_Next();
}

void Tutorial_Mgr::Get_Item() {
  item_obj->local_position = item_start;
  item_obj->local_scale = Vec3(1, 1, 1);
  item_obj->Set_Active(true);
  // Growing and flying start together; the flight ends at 0.5 s, then the picture shrinks back for
  // 0.3 s. The item is handed over after about 0.8 s, when the last tween completes.
  Tween::Scale(item_obj, Vec3(1.3f, 1.3f, 1), 0.3f);
  Tween::Move(item_obj, skill_trans->World_Position(), 0.5f).On_Complete([this] {
    if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Purchase");
    Tween::Scale(item_obj, Vec3(1, 1, 1), 0.3f).Set_Ease(Ease::Out_Bounce).On_Complete([this] {
      item_obj->Set_Active(false);
      Get_Item_End();
    });
  });
}

void Tutorial_Mgr::Get_Item_End() {
  Game_Manager* gm = Game_Manager::Ins();
  Game_UI_Root* ui = Game_UI_Root::Ins();
  if (!gm) return;
  // Lifts the blocker that Show_Panel_Later set for the Show_Item panel, so the player can reach
  // the item button.
  if (ui) ui->Set_Point_Blocker(false);
  if (GIFT_SLOT < static_cast<int32_t>(gm->skill_list.size()))
    gm->skill_list[GIFT_SLOT] = gm->Create_Skill(GIFT_ITEM, GIFT_SLOT);
  gm->Pause_Resume();
  // The buttons take their item from skill_list, so the slot is filled first; the other way round
  // the button would keep showing what the slot held before.
  if (ui) ui->Init_Skill_Btn();
  gm->Tutorial_Go_Next();
}

void Tutorial_Mgr::Item_Kill() {
  Timer_Service::Ins().Call_After(
      COVER_DELAY, [this] { Item_Kill_Cover(); }, node());
}

void Tutorial_Mgr::Item_Kill_Cover() {
  Game_Manager* gm = Game_Manager::Ins();
  // The battle runs during COVER_DELAY, so the player may have used the item already; a cover then
  // would pause a step that has no use for it.
  if (!gm || gm->tutorial_step != Step::Item_Kill) return;
  gm->Pause();
  item_cover->Set_Active(true);
}

void Tutorial_Mgr::Close_Cover(bool use_item) {
  item_cover->Set_Active(false);
  Game_Manager* gm = Game_Manager::Ins();
  if (!gm) return;
  // The battle resumes before the click, so the item goes off in a running battle. The click takes
  // the same path as a finger on the button.
  gm->Pause_Resume();
  if (!use_item) return;
  if (Game_UI_Root* ui = Game_UI_Root::Ins())
    if (GIFT_SLOT < static_cast<int32_t>(ui->btn_list.size())) ui->btn_list[GIFT_SLOT]->Click();
}

void Tutorial_Mgr::Tutorial_End() {
  // Without the lock entry nothing is saved, yet the start screen still loads, so the player is
  // not held in a finished tutorial.
  if (Stage_Lock* first = Game_Data::Ins().Stage_Lock.find(FIRST_STAGE)) {
    first->Unlock_Normal = true;
    Save_Alert::Report(Save_Load_Manager::Ins().Save_Game());
  } else {
    Log::Error(std::string("Tutorial_Mgr: the save keeps no lock of stage \"") + FIRST_STAGE + "\"; nothing is saved");
  }
  Screen_Manager::Ins().Load_Screen("start");
}

void Tutorial_Mgr::Leave() {
  // Esc and the leave button both come here, and a second call before the screen changes must do
  // nothing.
  if (left) return;
  left = true;
  Game_Manager* gm = Game_Manager::Ins();
  if (gm) {
    // Nothing under way may bite, count or save on the way out.
    gm->Pause();
    // Skill_Btn::Click checks this flag, so a late tap spends no item.
    gm->is_game_end = true;
  }
  // What the battle counted (kills by the hand) goes with it: leaving changes nothing of the save.
  Game_Data::Ins() = data_at_start;
  const Stage_Lock* first = Game_Data::Ins().Stage_Lock.find(FIRST_STAGE);
  // Read after the old data is back: an open first stage means the tutorial was replayed, and the
  // stage map is shown again.
  Game_Manager::Auto_Enter_Stage = first && first->Unlock_Normal;
  Screen_Manager::Ins().Load_Screen("start");
}

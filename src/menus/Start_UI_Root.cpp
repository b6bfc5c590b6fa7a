/*
 * Runs the main menu: it opens and closes the windows, shows what is locked or waiting, and
 * prepares Game_Manager for a run. Awake connects the buttons and makes this object the current
 * root; Start sets up the first view. Update then polls the progress record, the clock and the
 * language each frame, so code that changes them need not notify the menu. Open windows lie on
 * active_menus, which Show_Menu and Close_Menu change and the back key, the login report and
 * quitting consult. Pending changes are saved when the menu returns to its main view or the game
 * ends.
 */
#include "menus/Start_UI_Root.h"

#include <algorithm>

#include "battle/Game_Manager.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Input.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Achieve_Tip_Mgr.h"
#include "meta/Ad_Pop_Mgr.h"
#include "meta/Gold_Cost_Pop_Mgr.h"
#include "meta/Hang_Up_Pop_Mgr.h"
#include "meta/Produce_Mgr.h"
#include "meta/Shop_Mgr.h"
#include "meta/Speed_Up_Pop_Mgr.h"
#include "rules/Insert_Value_Utils.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/ads/House_Video_Player.h"
#include "services/assets/Audio_Manager.h"
#include "services/clock/Game_Timer.h"
#include "windows/Check_Pop_Mgr.h"
#include "windows/Menu_Manager.h"
#include "windows/Save_Alert.h"

REGISTER_COMPONENT(Start_UI_Root)

namespace {
std::string Term(const std::string& key) { return Localization::Ins().Get(key); }
}  // namespace

void Start_UI_Root::Load_Fields(Layout_Reader& reader) {
  UI_Root::Load_Fields(reader);
  reader.Ref("highest_score_txt", highest_score_txt);
  reader.Ref("endless_BG", endless_BG);
  endless_unlock_sp = reader.String("endless_unlock_sp");
  endless_lock_sp = reader.String("endless_lock_sp");
  reader.Node_Ref("endless_lock", endless_lock);
  reader.Node_Ref("factory_lock", factory_lock);
  reader.Node_Ref("shop_lock", shop_lock);
  reader.Node_Ref("gym_lock", gym_lock);
  reader.Node_Ref("shop_red_dot", shop_red_dot);
  reader.Node_Ref("factory_red_dot", factory_red_dot);
  reader.Node_Ref("achieve_red_dot", achieve_red_dot);
  reader.Node_Ref("achieve_obj", achieve_obj);
  reader.Node_Ref("handbook_obj", handbook_obj);
  reader.Node_Ref("sign_in_obj", sign_in_obj);
  reader.Node_Ref("sign_red_dot", sign_red_dot);
  reader.Node_Ref("main_Obj", main_Obj);
  reader.Ref_List("window_menus", window_menus);
  // Show_Menu uses a Menu_Index value as the position in this list, so its length and order must
  // match that enum.
  if (const Layout_Reader::Json* list = reader.Raw("window_menus"); list && list->size() != WINDOW_COUNT)
    reader.Fail("field \"window_menus\" needs the " + std::to_string(WINDOW_COUNT) + " windows in menu order");
  reader.Ref("ad_pop_mgr", ad_pop_mgr);
  reader.Ref("check_pop_mgr", check_pop_mgr);
  // The fields read with false may be absent from a layout, so the code that uses them checks for
  // null.
  reader.Ref("gold_cost_pop_mgr", gold_cost_pop_mgr, false);
  reader.Ref("speed_up_pop_mgr", speed_up_pop_mgr, false);
  reader.Ref("hang_up_pop_mgr", hang_up_pop_mgr, false);
  reader.Ref("logo_img", logo_img, false);
  reader.Node_Ref("dev_strip", dev_strip, false);
  reader.Node_Ref("later_hint", later_hint, false);
  reader.Ref("story_btn", story_btn, false);
  reader.Ref("endless_btn", endless_btn, false);
  reader.Ref("shop_btn", shop_btn, false);
  reader.Ref("factory_btn", factory_btn, false);
  reader.Ref("gym_btn", gym_btn, false);
  reader.Ref("handbook_btn", handbook_btn, false);
  reader.Ref("achieve_btn", achieve_btn, false);
  reader.Ref("setting_btn", setting_btn, false);
  reader.Ref("sign_in_btn", sign_in_btn, false);
  reader.Ref("dev_item_btn", dev_item_btn, false);
  reader.Ref("dev_stage_btn", dev_stage_btn, false);
  reader.Ref("dev_upgrade_btn", dev_upgrade_btn, false);
}

void Start_UI_Root::Awake() {
  host = this;
  // Close requests from the windows reach the menu through this static hook, so a window needs no
  // reference to the root.
  Menu_Manager::close_listener = &Start_UI_Root::Close_Top_Menu;

  const std::pair<Button*, void (Start_UI_Root::*)()> buttons[] = {
      {story_btn, &Start_UI_Root::story_mode},
      {endless_btn, &Start_UI_Root::endless_mode},
      {shop_btn, &Start_UI_Root::shop},
      {factory_btn, &Start_UI_Root::factory},
      {gym_btn, &Start_UI_Root::gym},
      {handbook_btn, &Start_UI_Root::handbook},
      {achieve_btn, &Start_UI_Root::achievement},
      {setting_btn, &Start_UI_Root::setting},
      {sign_in_btn, &Start_UI_Root::sign_in},
      {dev_item_btn, &Start_UI_Root::Treat_Get_Item},
      {dev_stage_btn, &Start_UI_Root::Treat_Unlock_Stage},
      {dev_upgrade_btn, &Start_UI_Root::Test_Upgrade_Item},
  };
  // A button missing from the layout is skipped. The copy op = op is needed because C++17 does not
  // let a lambda capture a structured binding directly.
  for (const auto& [btn, op] : buttons)
    if (btn) btn->Add_Listener([this, op = op] { (this->*op)(); });
}

void Start_UI_Root::On_Destroy() {
  // A new root may have taken over before the old one is destroyed. The old one must then leave
  // the host and the close hook alone, as they belong to its successor.
  if (host != this) return;
  host = nullptr;
  Menu_Manager::close_listener = nullptr;
}

void Start_UI_Root::Start() {
  Reset_Cavans_Size();
  reshow_endless();
  // The stack is emptied together with hiding every window, so that it agrees with what is on
  // screen.
  active_menus = {};
  for (Menu_Manager* m : window_menus)
    if (m) m->node()->Set_Active(false);
  if (ad_pop_mgr) ad_pop_mgr->node()->Set_Active(false);
  if (check_pop_mgr) check_pop_mgr->node()->Set_Active(false);
  if (dev_strip) dev_strip->Set_Active(Show_Dev_Tools);
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_bgm("BGM_Menu");
  reshow_locks();
  reshow_language();
  Show_Login_Report();
  // Comes after the login report on purpose: story_mode may open a window, and an open window
  // holds the report back.
  if (Game_Manager::Auto_Enter_Stage) story_mode();
}

void Start_UI_Root::reshow_language() {
  const std::string& language = Localization::Ins().language();
  // Update calls this every frame, so the sprite and texts are set again only when the language
  // differs from the one shown.
  if (language == shown_language) return;
  shown_language = language;
  if (logo_img) logo_img->Set_Sprite_By_Name(Term("UI_Main_Logo_Sprite"));
  // The kill record line contains a translated term, so it has to be built again too.
  reshow_endless();
}

void Start_UI_Root::Update() {
  // The network clock may come after the menu opened (a slow first answer, a retry).
  Show_Login_Report();
  reshow_language();
  // The developer operations open stages, so the gates follow them at once.
  reshow_locks();
  reshow_shop_dot();
  reshow_factory_dot();
  reshow_achieve_dot();
  reshow_sign_in();

  // A video on screen swallows every tap, and the back key is its too: the window under it stays.
  if (Input::Ins().Get_Key_Down(Key::Escape) && !House_Video_Player::instance && !Save_Alert::Take_Back_Key()) Back();
}

// One press closes at most one layer. The top window is first asked to close a pop-up of its own,
// and Close_Menu follows only when Close_Top_Pop returns false.
void Start_UI_Root::Back() {
  // The pop-ups lie over the windows, the later ones over the earlier: the top one goes first, the
  // way its own decline button would.
  auto shown = [](const Component* c) { return c && c->node()->active_self(); };
  if (shown(hang_up_pop_mgr)) hang_up_pop_mgr->Close();
  else if (shown(speed_up_pop_mgr)) speed_up_pop_mgr->Close();
  else if (shown(gold_cost_pop_mgr)) gold_cost_pop_mgr->Close();
  else if (shown(check_pop_mgr)) check_pop_mgr->Click_No();
  else if (shown(ad_pop_mgr)) Close_Ad_Pop();
  else if (!active_menus.empty() && !active_menus.top()->Close_Top_Pop()) Close_Menu();
}

// Expects a lock record for the stage; the ids passed in this code are "1", "4" and "6".
bool Start_UI_Root::Is_Unlocked(const std::string& stage_id) {
  return Game_Data::Ins().Stage_Lock.at(stage_id).Unlock_Normal;
}

void Start_UI_Root::reshow_locks() {
  const std::pair<Node*, Button*> gates[] = {{shop_lock, shop_btn}, {factory_lock, factory_btn}, {gym_lock, gym_btn}};
  // Goes by position with gates: the shop opens with stage 4, the factory with stage 1 and the gym
  // with stage 6. A change to one array needs the same change in the other.
  const char* opened_by[] = {"4", "1", "6"};
  for (size_t i = 0; i < std::size(gates); ++i) {
    const bool shut = !Is_Unlocked(opened_by[i]);
    gates[i].first->Set_Active(shut);
    if (gates[i].second) gates[i].second->locked = shut;
  }
}

void Start_UI_Root::Show_Login_Report() {
  // Waits for the network clock: the report counts real time away, which only that clock knows. A
  // clock that comes while a window is open keeps it for the main view: over a window it would
  // cover what the player is doing, and its button would open the factory over the factory.
  if (!Is_Login || !Game_Timer::Has_Update_Time || !active_menus.empty()) return;
  const Produce_Mgr::Login_Report report = Produce_Mgr::Ins()->Take_Login_Report();
  // Clearing the flag makes this a single report; otherwise Update would take and show another one
  // on the next frame.
  Is_Login = false;
  if (hang_up_pop_mgr) hang_up_pop_mgr->Show_Pop(report.made, report.away_seconds);
}

// Each branch sets every part of the endless button, so the result does not depend on what was
// shown before. The score text is the translated term with the number directly after it.
void Start_UI_Root::reshow_endless() {
  const Game_Data& gd = Game_Data::Ins();
  if (gd.Endless_Unlock) {
    highest_score_txt->node()->Set_Active(true);
    highest_score_txt->Set_Text(Term("UI_Kill_Record") + std::to_string(gd.Kill_Record));
    endless_BG->Set_Sprite_By_Name(endless_unlock_sp);
    endless_lock->Set_Active(false);
    if (endless_btn) endless_btn->locked = false;
  } else {
    highest_score_txt->node()->Set_Active(false);
    endless_BG->Set_Sprite_By_Name(endless_lock_sp);
    endless_lock->Set_Active(true);
    if (endless_btn) endless_btn->locked = true;
  }
}

void Start_UI_Root::reshow_shop_dot() { shop_red_dot->Set_Active(Is_Unlocked("4") && Has_Daily_Gift()); }

void Start_UI_Root::reshow_factory_dot() {
  const Produce_Mgr* produce = Produce_Mgr::Ins();
  // The tests run from left to right, so produce is read only once stage 1 is open and the network
  // clock has answered.
  factory_red_dot->Set_Active(Is_Unlocked("1") && Game_Timer::Has_Update_Time &&
                              (produce->is_full || produce->is_idle));
}

void Start_UI_Root::reshow_achieve_dot() {
  const Achieve_Tip_Mgr* tips = Achieve_Tip_Mgr::Ins();
  achieve_red_dot->Set_Active(tips && tips->Achieve_Need_Tip());
}

void Start_UI_Root::reshow_sign_in() {
  if (later_hint) later_hint->Set_Active(!Is_Unlocked("1"));
  // Until stage 1 opens, the handbook, achievements and sign-in stay hidden, and later_hint, if
  // the layout has one, shows in their stead.
  if (!Is_Unlocked("1")) {
    handbook_obj->Set_Active(false);
    achieve_obj->Set_Active(false);
    sign_in_obj->Set_Active(false);
    return;
  }
  handbook_obj->Set_Active(true);
  achieve_obj->Set_Active(true);
  const Game_Data& gd = Game_Data::Ins();
  // The index counts claimed rewards. At 6 the seventh is still to come and the button stays; at 7
  // all are taken and it goes. This limit has to follow Sign_In_Mgr::DAYS.
  if (gd.Sign_In_Index > 6) {
    sign_in_obj->Set_Active(false);
    return;
  }
  sign_in_obj->Set_Active(true);
  sign_red_dot->Set_Active(Game_Timer::New_Day_Since(gd.Sign_In_Time));
}

// Mornings give the gold chest, afternoons and evenings the item chest: the shop's own rule.
bool Start_UI_Root::Has_Daily_Gift() const { return Shop_Mgr::Has_Free_Chest(); }

// Before stage 1 opens there is nothing to choose on the map, so the button starts the tutorial at
// once. Auto_Enter_Stage comes through here as well, from Start.
void Start_UI_Root::story_mode() {
  if (Is_Unlocked("1")) {
    Show_Menu(Menu_Index::Stage_Select);
    return;
  }
  Game_Manager::Is_Endless = false;
  Game_Manager::Stage_Index = "Tutorial";
  Game_Manager::Is_Double_Amount = false;
  Game_Manager::Is_Double_Hp = false;
  Game_Manager::Is_Blind = false;
  Game_Manager::Is_One_Blood = false;
  Game_Manager::Is_Tutorial = true;
  Screen_Manager::Ins().Load_Screen("game");
}

// Stage_Element::Click comes here for an open stage. The four mode flags are static and are turned
// off before the preparation window opens, so a mode picked for an earlier stage does not carry
// over.
void Start_UI_Root::enter_stage(const std::string& stage_id) {
  Game_Manager::Is_Endless = false;
  Game_Manager::Stage_Index = stage_id;
  Game_Manager::Is_Double_Amount = false;
  Game_Manager::Is_Double_Hp = false;
  Game_Manager::Is_Blind = false;
  Game_Manager::Is_One_Blood = false;
  Show_Menu(Menu_Index::Prepair_Game);
}

void Start_UI_Root::endless_mode() {
  if (Game_Data::Ins().Endless_Unlock) {
    Game_Manager::Is_Double_Amount = false;
    Game_Manager::Is_Double_Hp = false;
    Game_Manager::Is_Blind = false;
    Game_Manager::Is_One_Blood = false;
    Game_Manager::Is_Endless = true;
    Game_Manager::Stage_Index = "";
    Show_Menu(Menu_Index::Prepair_Game);
    return;
  }
  // Endless mode is still locked, so the player is offered an ad for it. The callback receives
  // whether the ad was completed.
  Show_Ad_Pop(Term("UI_Endless_Mode"), Term("UI_Unlock_Endless_Ad_Info"), Term("UI_Unlock_Endless_Ad_Btn"),
              Term("UI_Unlock_Endless_Ad_Tip"), [this](bool is_success) { Unlock_Endless_Callback(is_success); });
}

void Start_UI_Root::Unlock_Endless_Callback(bool is_success) {
  // An ad that was not completed leaves the pop-up open, so the player can try again or decline.
  if (!is_success) {
    Show_Float_Tip(Term("UI_Warming_Ad_Not_Complete"));
    return;
  }
  // The flag is set first because reshow_endless reads it. The save follows at once instead of
  // waiting for a window to close, so the unlock is on record straight away.
  Game_Data::Ins().Endless_Unlock = true;
  reshow_endless();
  Close_Ad_Pop();
  Save_Alert::Report(Save_Load_Manager::Ins().Save_Game());
}

// The gate is the lock of stage 4, but the tip names stage 3, the one before it. The gym does the
// same with 6 and 5, so gate and tip must change together.
void Start_UI_Root::shop() {
  if (Is_Unlocked("4")) Show_Menu(Menu_Index::Shop);
  else Show_Float_Tip(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Warming_Unlock", {"3"}));
}

void Start_UI_Root::factory() {
  if (Is_Unlocked("1")) Show_Menu(Menu_Index::Factory);
  else Show_Float_Tip(Term("UI_Warming_Unlock_Shop"));
}

void Start_UI_Root::gym() {
  if (Is_Unlocked("6")) Show_Menu(Menu_Index::Gym);
  else Show_Float_Tip(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Warming_Unlock", {"5"}));
}

void Start_UI_Root::handbook() { Show_Menu(Menu_Index::Handbook); }
void Start_UI_Root::achievement() { Show_Menu(Menu_Index::Achievement); }
void Start_UI_Root::setting() { Show_Menu(Menu_Index::Setting); }
void Start_UI_Root::sign_in() { Show_Menu(Menu_Index::Sign_In); }

// Opens a window on top of the stack. An index beyond the list is ignored, but an entry inside it
// must not be null, as it is dereferenced here.
void Start_UI_Root::Show_Menu(Menu_Index index) {
  const size_t i = static_cast<size_t>(index);
  if (i >= window_menus.size()) return;
  Push_Menu(*window_menus[i], active_menus, [this] { main_Obj->Set_Active(false); });
}

// Static, so that it can be hooked up without an object. The root is looked up at the time of the
// call, and without one nothing happens.
void Start_UI_Root::Close_Top_Menu() {
  if (Start_UI_Root* root = Ins()) root->Close_Menu();
}

// Undoes Show_Menu: Pop_Menu takes the top window off, and the callback brings the main view back
// and writes what is pending. Closing a window that lies over another is not a save point.
void Start_UI_Root::Close_Menu() {
  Pop_Menu(active_menus, [this] {
    main_Obj->Set_Active(true);
    Save_Pending_Changes();
  });
}

void Start_UI_Root::Save_Pending_Changes() {
  Save_Load_Manager& slm = Save_Load_Manager::Ins();
  // Need_Save_Count stands above zero while changes wait to be written, so closing a window that
  // changed nothing costs no save.
  if (slm.Need_Save_Count <= 0) return;
  // Changes that did not land stay pending for the next batched save.
  if (Save_Alert::Report(slm.Save_Game())) slm.Need_Save_Count = 0;
}

// The loop makes at most as many passes as windows were open at the start: two windows give at
// most two calls. It therefore ends even if a close leaves its window on the stack.
void Start_UI_Root::On_App_Quit() {
  Start_UI_Root* instance = Ins();
  if (!instance) return;
  // Leaving backs out of the open windows as their close buttons would, so what a window keeps at
  // its close (the settings, the map's scroll position) is kept too; the last close is the save point.
  for (size_t open = instance->active_menus.size(); open > 0 && !instance->active_menus.empty(); --open)
    instance->Close_Menu();
  // Covers quitting from the main view, where no window closes. If the last close has already
  // saved, the count is zero and this returns at once.
  instance->Save_Pending_Changes();
}

// Walks the rules but writes to the progress record, so every item in the rules needs an entry in
// both Skill_Lock and Skill_Storage. Skills that are not items are left as they are.
void Start_UI_Root::Treat_Get_Item() {
  Game_Data& gd = Game_Data::Ins();
  for (const auto& [key, sd] : Sys_Data::Ins().Skill) {
    if (!sd.Is_Item) continue;
    gd.Skill_Lock.at(key) = true;
    Saturating::Add_To(gd.Skill_Storage.at(key), 1000);
  }
  Saturating::Add_To(gd.Gold, 1000000);
}

// With all flags set, the map shows every stage open, each mode with entry 5 and no next_mark. The
// menu gates follow on the next Update, as reshow_locks reads the same record.
void Start_UI_Root::Treat_Unlock_Stage() {
  Game_Data& gd = Game_Data::Ins();
  for (auto& [key, lock] : gd.Stage_Lock) {
    lock.Unlock_Normal = true;
    lock.Unlock_Double_Amount = true;
    lock.Unlock_Double_Hp = true;
    lock.Unlock_Blind = true;
    lock.Unlock_One_Blood = true;
    lock.Complete_All_Mode = true;
  }
  // Adds one kill to each kind already in the record; no new kinds are created.
  for (auto& [key, kills] : gd.Achieve_Kill_Type) Saturating::Add_To(kills, 1);
}

// Sets the level instead of raising it, so pressing the button again changes nothing. As in
// Treat_Get_Item, only items are touched.
void Start_UI_Root::Test_Upgrade_Item() {
  Game_Data& gd = Game_Data::Ins();
  for (const auto& [key, sd] : Sys_Data::Ins().Skill)
    if (sd.Is_Item) gd.Skill_Lv.at(key) = 9;
}

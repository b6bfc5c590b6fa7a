/*
 * Plays one round of the main menu's windows as a step machine driven by Step. Begin clears the
 * round's memory, and errand_ then walks through the errands in the order of the enum. A step
 * answers a pop-up first, then opens the errand's window, has Act take one action in it, and
 * closes it once Act finds nothing left. Spending_Policy decides what is worth its price, while
 * Plan holds the level targets shared by the factory and the gym. Guards such as paid_,
 * offers_seen_ and line_tries_ keep a refused purchase from being repeated within the round.
 */
#include "autoplay/Menu_Errands.h"

#include <algorithm>

#include "autoplay/Campaign_Ledger.h"
#include "autoplay/Menu_Finger.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "menus/Sign_In_Day.h"
#include "menus/Sign_In_Mgr.h"
#include "menus/Start_UI_Root.h"
#include "meta/Achieve_Element.h"
#include "meta/Achieve_Tip_Mgr.h"
#include "meta/Achievement_Mgr.h"
#include "meta/Ad_Pop_Mgr.h"
#include "meta/Buy_Item_Pop.h"
#include "meta/Chest_Pop.h"
#include "meta/Chest_UI.h"
#include "meta/Factory_Element.h"
#include "meta/Factory_Mgr.h"
#include "meta/Factory_UI.h"
#include "meta/Gold_Cost_Pop_Mgr.h"
#include "meta/Gym_Mgr.h"
#include "meta/Hang_Up_Pop_Mgr.h"
#include "meta/Produce_Mgr.h"
#include "meta/Produce_Select_Element.h"
#include "meta/Produce_Select_Pop.h"
#include "meta/Shop_Mgr.h"
#include "meta/Speed_Up_Pop_Mgr.h"
#include "meta/Store_Element.h"
#include "meta/Store_UI.h"
#include "meta/Upgrade_Element.h"
#include "meta/Upgrade_Pop.h"
#include "meta/Upgrade_UI.h"
#include "save/Game_Data.h"
#include "services/clock/Game_Timer.h"
#include "windows/Check_Pop_Mgr.h"

namespace {
// How often the main view's button of a window is tapped before the window counts as refused.
constexpr int32_t OPEN_TRIES = 3;
// An upgrade card's pop-up is opened at most this often in a round.
constexpr int32_t UPGRADE_OPENS = 3;
// Counts real taps on the next line's unlock button in a round; one that merely scrolled the list
// is left out.
constexpr int32_t LINE_TRIES = 3;

bool Stage_Open(const std::string& stage) { return Spending_Policy::Stage_Open(Game_Data::Ins(), stage); }

bool Shown(const Node* node) { return node && node->Active_In_Hierarchy(); }

// Lets a missing button flow into Tappable or Tap as a null node, which both of them turn down.
Node* Node_Of(Button* button) { return button ? button->node() : nullptr; }

// The evening store is open, or opens at a look: the store tab's own hours.
bool Store_Open() {
  // Without a clock reading the hours cannot be judged, so the store counts as closed.
  if (!Game_Timer::Has_Update_Time) return false;
  const Date_Time now = Game_Timer::GameTimer;
  // The daily opening covers two clock hours, DAILY_HOUR and the one after it.
  if (now.Hour() == Store_UI::DAILY_HOUR || now.Hour() == Store_UI::DAILY_HOUR + 1) return true;
  const double elapsed = now.Seconds_Since(Game_Data::Ins().Store_Open_Time);
  // Outside those hours the store stays open for OPEN_MINUTES after Store_Open_Time: 90 seconds
  // elapsed count as 1.5 minutes. An opening time that lies ahead gives a negative span and counts
  // as closed.
  return elapsed >= 0 && elapsed / 60.0 < Store_UI::OPEN_MINUTES;
}

Start_UI_Root::Menu_Index Window_Of(int32_t errand) {
  using I = Start_UI_Root::Menu_Index;
  // This table and the two below it are indexed by Errand and must keep the enum's order: SHOP is
  // 2 and picks I::Shop, Row_1/Shop and CHESTS. ERRAND_COUNT itself has no entry, which the loop
  // condition in Step keeps out.
  static constexpr I WINDOWS[] = {I::Sign_In, I::Achievement, I::Shop, I::Factory, I::Gym};
  return WINDOWS[errand];
}

// The main view's button that opens each errand's window.
constexpr const char* OPENERS[] = {"Row_2/Sign_In", "Row_2/Achievement", "Row_1/Shop", "Row_1/Factory", "Row_1/Gym"};
// What the opening tap is booked under. Later taps can change the name while the same window is
// up: the shop moves on to STORE and the factory to UPGRADES.
constexpr const char* OPEN_ACTIVITY[] = {Campaign_Ledger::SIGN_IN, Campaign_Ledger::ACHIEVEMENTS,
                                         Campaign_Ledger::CHESTS, Campaign_Ledger::FACTORY, Campaign_Ledger::GYM};
}  // namespace

// Setting errand_ to 0 is what makes Done() false, since a new object starts at ERRAND_COUNT and
// counts as done. Dropping plan_ matters as much as the counters: the next call of Plan then works
// from this round's gold and levels.
void Menu_Errands::Begin() {
  errand_ = 0;
  inside_ = false;
  steps_ = open_tries_ = 0;
  activity_.clear();
  plan_.reset();
  lines_done_ = paid_ = store_tab_tried_ = false;
  packs_wanted_ = line_tries_ = gym_taps_ = gym_tap_limit_ = 0;
  stood_full_.clear();
  storage_tried_.clear();
  sped_up_.clear();
  offers_seen_.clear();
  tabs_tried_.clear();
  upgrade_opens_.clear();
}

// Resets what belongs to a single window and leaves the round's memory alone, so the plan and the
// lists of things tried carry over to the next errand. An empty activity makes the ledger book
// later purse changes as OTHER.
void Menu_Errands::Next() {
  ++errand_;
  inside_ = false;
  steps_ = open_tries_ = 0;
  activity_.clear();
}

// The activity is set before the finger moves, so a change of the purse that follows is booked
// under the right name. A false result covers a list that was only scrolled as well as a null or
// hidden node; both get the short wait, and the caller decides whether the attempt counts.
bool Menu_Errands::Tap(Node* node, const char* activity, double wait) {
  activity_ = activity;
  const bool tapped = finger_.Tap_Into_View(node);
  finger_.Wait(tapped ? wait : TAP_GAP);
  return tapped;
}

// Returns after one action or one wait. The loop goes round again just when an errand is skipped
// or its window is found closed, so several idle errands can pass in a single call.
void Menu_Errands::Step(Start_UI_Root& root) {
  while (errand_ < ERRAND_COUNT) {
    const Errand errand = static_cast<Errand>(errand_);
    const size_t index = static_cast<size_t>(Window_Of(errand));
    // An index beyond the menu list gives a null window, and the errand is then skipped further
    // down.
    Menu_Manager* window = index < root.window_menus.size() ? root.window_menus[index] : nullptr;
    Menu_Manager* top = root.active_menus.empty() ? nullptr : root.active_menus.top();
    // Comes before the windows are looked at, so that an open price or question is settled before
    // the errand goes on tapping.
    if (Answer_Pop_Up(root)) return;
    if (!inside_) {
      // Another window is up (the stage map the results may open): it goes first.
      if (top && top != window) {
        Close(*top);
        return;
      }
      if (!top) {
        Node* opener = root.main_Obj ? root.main_Obj->Find(OPENERS[errand]) : nullptr;
        // Needed is asked last because for the gym it makes the plan, which is wasted work when
        // the button cannot be tapped. After three opening taps without a window the fourth look
        // gives the errand up.
        if (!window || !Menu_Finger::Tappable(opener) || open_tries_ >= OPEN_TRIES || !Needed(errand, root)) {
          Next();
          continue;
        }
        ++open_tries_;
        Tap(opener, OPEN_ACTIVITY[errand], Menu_Finger::READ_TIME);
        return;
      }
      // From here on an empty window stack means the window has been closed; before this it meant
      // that it had not opened yet.
      inside_ = true;
    }
    if (top != window) {
      // The window is closed: this errand is over.
      if (top) {
        Close(*top);
        return;
      }
      Next();
      continue;
    }
    // Act runs for at most 400 steps in one window. From step 401 on it is no longer asked and the
    // steps go into closing: pop-ups first, then the window, until the check above finds the stack
    // empty and moves on.
    if (++steps_ <= STEP_LIMIT && Act(errand, *window)) return;
    Close(*window);
    return;
  }
}

// Judges from the save and the main view whether a window is worth opening. It is asked again
// before each repeated opening tap, so it must not mark anything as tried.
bool Menu_Errands::Needed(Errand errand, const Start_UI_Root& root) {
  const Game_Data& data = Game_Data::Ins();
  switch (errand) {
    case SIGN_IN:
      // Sign_In_Index is the position of the next day to claim, so a value of DAYS means that the
      // whole row has been claimed.
      return Shown(root.sign_in_obj) && data.Sign_In_Index < Sign_In_Mgr::DAYS &&
             Game_Timer::New_Day_Since(data.Sign_In_Time);
    case ACHIEVEMENTS: {
      const Achieve_Tip_Mgr* tips = Achieve_Tip_Mgr::Ins();
      return Shown(root.achieve_obj) && tips && tips->Achieve_Need_Tip();
    }
    case SHOP: return Stage_Open(Spending_Policy::SHOP_STAGE) && (Shop_Mgr::Has_Free_Chest() || Store_Open());
    // The plan is not made here: the lines get their gold before the levels do.
    case FACTORY:
      // Without a clock reading Factory leaves the lines alone, and the window is then worth
      // opening for the item upgrades alone.
      return Stage_Open(Spending_Policy::FACTORY_STAGE) &&
             (Game_Timer::Has_Update_Time || Stage_Open(Upgrade_Element::UNLOCK_STAGE));
    case GYM:
      // The factory errand is over by now, so a plan first made here still counts the gold its
      // lines left.
      return Stage_Open(Spending_Policy::GYM_STAGE) &&
             (Plan().strength > data.Strength_Lv || Plan().constitution > data.Constitution_Lv);
    case ERRAND_COUNT: break;
  }
  return false;
}

// The casts are unchecked: they hold because Step takes the window from window_menus at the index
// Window_Of gives for this same errand. A new errand needs its case here as well as its entries in
// the tables.
bool Menu_Errands::Act(Errand errand, Menu_Manager& window) {
  switch (errand) {
    case SIGN_IN: return Sign_In(static_cast<Sign_In_Mgr&>(window));
    case ACHIEVEMENTS: return Achievements(static_cast<Achievement_Mgr&>(window));
    case SHOP: return Shop(static_cast<Shop_Mgr&>(window));
    case FACTORY: return Factory(static_cast<Factory_Mgr&>(window));
    case GYM: return Gym(static_cast<Gym_Mgr&>(window));
    case ERRAND_COUNT: break;
  }
  return false;
}

// Handles one pop-up per call and answers false when none is up, which lets Step carry on. The
// taps pass activity_ back in, so gold spent in a dialog is booked under the tap that opened it.
bool Menu_Errands::Answer_Pop_Up(Start_UI_Root& root) {
  auto up = [](const Component* c) { return c && c->node()->Active_In_Hierarchy(); };
  // The price dialogs are paid once; one still up after that was refused the gold and is declined.
  auto pay = [&](const Component* pop, const char* pay_word) {
    // With paid_ false the first look tries pay_word, then Gold_Btn, then Close, and sets paid_.
    // If the dialog is still there on the next step, the pay buttons are passed over and Close is
    // tapped. Whatever opens such a dialog must therefore clear paid_ beforehand, as Factory_Lines
    // does.
    Button* button = paid_ ? nullptr : Menu_Finger::Shown_Button(pop->node(), pay_word);
    if (!button && !paid_) button = Menu_Finger::Shown_Button(pop->node(), "Gold_Btn");
    if (!button) button = Menu_Finger::Shown_Button(pop->node(), "Close");
    paid_ = true;
    Tap(Node_Of(button), activity_.c_str());
  };
  if (up(root.gold_cost_pop_mgr)) {
    pay(root.gold_cost_pop_mgr, "Full_Btn");
  } else if (up(root.speed_up_pop_mgr)) {
    pay(root.speed_up_pop_mgr, "Gold_Btn");
  } else if (up(root.check_pop_mgr)) {
    // The only question a round asks is whether to stop a line.
    Tap(Node_Of(Menu_Finger::Shown_Button(root.check_pop_mgr->node(), "Yes")), activity_.c_str());
  } else if (up(root.hang_up_pop_mgr) || up(root.ad_pop_mgr)) {
    // Both are dismissed without accepting anything. With the two up together the hang-up pop-up
    // goes first and the other on a later step.
    const Component* pop = up(root.hang_up_pop_mgr) ? static_cast<const Component*>(root.hang_up_pop_mgr)
                                                    : static_cast<const Component*>(root.ad_pop_mgr);
    Tap(Node_Of(Menu_Finger::Shown_Button(pop->node(), "Close")), activity_.c_str());
  } else {
    return false;
  }
  return true;
}

// Takes off one layer per call: the top pop-up if the window keeps a stack of them, else the
// window itself. Step calls it again until the window is gone. Where no button is shown yet it
// just waits.
void Menu_Errands::Close(Menu_Manager& window) {
  if (auto* stack = dynamic_cast<Pop_Stack_Window*>(&window); stack && !stack->active_pop.empty()) {
    const Node* pop = stack->active_pop.top()->node();
    Button* close = Menu_Finger::Shown_Button(pop, "Close");
    if (!close) close = Menu_Finger::Shown_Button(pop, "Confirm");
    if (close) Tap(close->node(), activity_.c_str());
    else finger_.Wait(TAP_GAP);  // a chest that is still opening has no button yet
    return;
  }
  Button* close = Menu_Finger::Shown_Button(window.node(), "Close");
  // Leaving a window changes the whole screen, hence the longer reading time instead of TAP_GAP.
  if (close) Tap(close->node(), activity_.c_str(), Menu_Finger::READ_TIME);
  else finger_.Wait(Menu_Finger::READ_TIME);
}

// Made at the first call and then kept for the round, so gold spent on the lines afterwards would
// not be reflected in it. Its levels are targets, not amounts: callers compare them with the save,
// and a level that has been bought drops out by itself.
const Spending_Policy::Power_Plan& Menu_Errands::Plan() {
  if (!plan_) {
    const Game_Data& data = Game_Data::Ins();
    plan_ = policy_.Plan_Power(data);
    // The missing levels plus one spare tap. Strength from 5 to 7 and constitution from 3 to 4
    // give 2 + 1 + 1 = 4 taps.
    gym_tap_limit_ = plan_->strength - data.Strength_Lv + plan_->constitution - data.Constitution_Lv + 1;
  }
  return *plan_;
}

// Taps the claim button of the day at Sign_In_Index. The tap is repeated on later steps until the
// save no longer shows a day to claim, and then the false result closes the window.
bool Menu_Errands::Sign_In(Sign_In_Mgr& window) {
  const Game_Data& data = Game_Data::Ins();
  const int32_t next = data.Sign_In_Index;
  if (next < 0 || next >= static_cast<int32_t>(window.day_list.size())) return false;
  if (!Game_Timer::New_Day_Since(data.Sign_In_Time)) return false;
  Tap(window.day_list[static_cast<size_t>(next)]->claim_btn, Campaign_Ledger::SIGN_IN);
  return true;
}

// Claims one reward per call from the rows on screen and looks at the other tabs when no row is
// left. After a tab is tapped, the next call starts with the rows again.
bool Menu_Errands::Achievements(Achievement_Mgr& window) {
  for (Achieve_Element* row : window.element_list) {
    if (row->Has_Reward && Shown(row->node()) && Menu_Finger::Tappable(Node_Of(row->true_btn))) {
      Tap(row->true_btn->node(), Campaign_Ledger::ACHIEVEMENTS);
      return true;
    }
  }
  // Another tab with something to claim, each tab once a round.
  const Achieve_Tip_Mgr* tips = Achieve_Tip_Mgr::Ins();
  if (!tips) return false;
  // The order must match the numbers in the tab names: 0 for stages, 1 for kills, 2 for items.
  const int32_t waiting[] = {tips->stage_active_count, tips->kill_active_count, tips->item_active_count};
  for (int32_t tab = 0; tab < 3; ++tab) {
    const bool current = static_cast<size_t>(tab) < window.switch_tags.size() && window.switch_tags[tab]->active_self();
    // The insert stands last so that a tab is marked as tried just when it is about to be tapped;
    // the current tab or one with nothing waiting stays unmarked.
    if (waiting[tab] <= 0 || current || !tabs_tried_.insert(tab).second) continue;
    Tap(window.node()->Find("Frame/Tab_" + std::to_string(tab)), Campaign_Ledger::ACHIEVEMENTS);
    return true;
  }
  return false;
}

// Works from the top down on each call: an open pop-up, then the free chests, then the store's
// offers. The offer tapped in one step is finished in later ones through packs_wanted_ and paid_.
bool Menu_Errands::Shop(Shop_Mgr& window) {
  if (!window.active_pop.empty()) {
    Shop_Pop* pop = window.active_pop.top();
    if (auto* buy = dynamic_cast<Buy_Item_Pop*>(pop)) {
      Node* plus = buy->node()->Find("Store/Amount/Plus");
      // Raises the amount one tap at a time: with 3 packs wanted and the amount at 1, two taps on
      // Plus come before Pay. If Plus stops being tappable sooner, the amount reached is what gets
      // paid for.
      if (!paid_ && buy->buy_amount < packs_wanted_ && Menu_Finger::Tappable(plus)) {
        Tap(plus, Campaign_Ledger::STORE);
      } else if (!paid_) {
        paid_ = true;
        Tap(buy->node()->Find("Store/Pay_Row/Pay"), Campaign_Ledger::STORE);
      } else {
        // Still open after the pay tap, the pop-up is closed and the offer is left for this round.
        Close(window);
      }
      return true;
    }
    if (Button* confirm = Menu_Finger::Shown_Button(pop->node(), "Confirm")) {
      Tap(confirm->node(), Campaign_Ledger::CHESTS);
    } else if (dynamic_cast<Chest_Pop*>(pop)) {
      finger_.Wait(TAP_GAP);  // the chest is still opening, or its wheel turning
    } else {
      Close(window);
    }
    return true;
  }
  // The free chests first: they are the day's gift.
  const bool gold_free = Chest_UI::Gold_Is_Free();
  if (gold_free || Chest_UI::Item_Is_Free()) {
    if (!Shown(window.chest_ui->node())) {
      Tap(window.node()->Find("Panel/Tab_Chest"), Campaign_Ledger::CHESTS);
      return true;
    }
    Button* gift = gold_free ? window.chest_ui->gift_gold_btn : window.chest_ui->gift_item_btn;
    // A gift button that cannot be tapped does not hold up the errand: the code goes on to the
    // store.
    if (Menu_Finger::Tappable(Node_Of(gift))) {
      Tap(gift->node(), Campaign_Ledger::CHESTS);
      return true;
    }
  }
  if (!Store_Open()) return false;
  if (!Shown(window.store_ui->node())) {
    // One try per round: if the tab does not show the store, the shop errand ends here.
    if (store_tab_tried_) return false;
    store_tab_tried_ = true;
    Tap(window.node()->Find("Panel/Tab_Store"), Campaign_Ledger::STORE);
    return true;
  }
  if (!Shown(window.store_ui->active_obj)) return false;
  const Game_Data& data = Game_Data::Ins();
  for (size_t i = 0; i < window.store_ui->store_element_list.size() && i < data.Store_List.size(); ++i) {
    // Marked as seen before it is weighed, so an offer that is sold out or not wanted is skipped
    // on later steps. Offers are matched with Store_List by position, and so the two lists must
    // run in the same order.
    if (!offers_seen_.insert(static_cast<int32_t>(i)).second) continue;
    Store_Element* offer = window.store_ui->store_element_list[i];
    if (!Menu_Finger::Tappable(Node_Of(offer->buy_btn))) continue;
    packs_wanted_ = policy_.Packs_To_Buy(data, data.Store_List[i]);
    if (packs_wanted_ <= 0) continue;
    // Arms the purchase pop-up that this tap opens; left true from an earlier purchase, it would
    // make the pop-up close unpaid.
    paid_ = false;
    // A tap that only scrolled lets the offer be looked at again.
    if (!Tap(offer->buy_btn->node(), Campaign_Ledger::STORE)) offers_seen_.erase(static_cast<int32_t>(i));
    return true;
  }
  return false;
}

// Waits out a speed-up, then deals with an open pop-up, then the lines, and last the item
// upgrades. That order gives the lines first call on the gold.
bool Menu_Errands::Factory(Factory_Mgr& window) {
  // Every row refuses a tap while a line is sped up: the dial turns meanwhile.
  if (Produce_Mgr::Ins()->Is_Speeding()) {
    finger_.Wait(TAP_GAP);
    return true;
  }
  const Game_Data& data = Game_Data::Ins();
  if (!window.active_pop.empty()) {
    Shop_Pop* pop = window.active_pop.top();
    if (auto* select = dynamic_cast<Produce_Select_Pop*>(pop)) {
      // Asks the policy again for what Factory_Lines meant this line to make. If no shown row
      // offers it, the pop-up is closed below.
      const std::vector<std::string> products = policy_.Line_Products(data);
      const size_t line = static_cast<size_t>(std::max(select->line_id, 0));
      const std::string wanted = line < products.size() ? products[line] : "";
      for (Produce_Select_Element* row : select->ele_list) {
        if (row->item_index == wanted && Shown(row->node())) {
          Tap(row->node(), Campaign_Ledger::FACTORY);
          return true;
        }
      }
    } else if (auto* upgrade = dynamic_cast<Upgrade_Pop*>(pop)) {
      if (upgrade->is_upgrading) {
        finger_.Wait(TAP_GAP);  // the level's animation plays; the button waits for its end
        return true;
      }
      // Buys level after level in the same pop-up until the save reaches the plan's target or the
      // gold falls short of the next price; then the pop-up is closed.
      const auto target = Plan().item_levels.find(upgrade->index);
      const int32_t* level = data.Skill_Lv.find(upgrade->index);
      if (target != Plan().item_levels.end() && level && *level < target->second &&
          data.Gold >= upgrade->Gold_Price()) {
        Tap(upgrade->node()->Find("Cost/Gold_Btn"), Campaign_Ledger::UPGRADES);
        return true;
      }
    }
    Close(window);
    return true;
  }
  if (!lines_done_ && Game_Timer::Has_Update_Time && Factory_Lines(window)) return true;
  // Once the lines have nothing left to do they stay done for the round, so they cannot take gold
  // that the plan made in Upgrades has counted on.
  lines_done_ = true;
  return Upgrades(window);
}

// Runs through the jobs in order of urgency and returns after the first tap, so the next step
// starts again from collecting. Rows below Factory_Lv are open, and the row at index open is the
// next one to unlock.
bool Menu_Errands::Factory_Lines(Factory_Mgr& window) {
  if (!Shown(window.factory_ui->node())) {
    Tap(window.node()->Find("Panel/Tab_Factory"), Campaign_Ledger::FACTORY);
    return true;
  }
  const Game_Data& data = Game_Data::Ins();
  const std::vector<Factory_Element*>& rows = window.factory_ui->ele_list;
  const int32_t open = std::min<int32_t>(data.Factory_Lv, static_cast<int32_t>(rows.size()));
  auto part = [&](int32_t i, const char* path) { return rows[static_cast<size_t>(i)]->node()->Find(path); };
  // Collect first: what a line holds decides what is plenty.
  for (int32_t i = 0; i < open; ++i) {
    const Factory_Line& line = data.Factory_Lines[i];
    if (!Produce_Mgr::Has_Product(line) || line.Produced_Count <= 0) continue;
    // Noted before the tap, since collecting empties the line and the storage decision further
    // down needs to know that it had been full.
    if (line.Produced_Count >= Produce_Mgr::Capacity(line)) stood_full_.insert(i);
    Tap(rows[static_cast<size_t>(i)]->get_btn, Campaign_Ledger::FACTORY);
    return true;
  }
  const std::vector<std::string> products = policy_.Line_Products(data);
  for (int32_t i = 0; i < open && i < static_cast<int32_t>(products.size()); ++i) {
    const Factory_Line& line = data.Factory_Lines[i];
    // Changing a product takes several steps: Stop, the Yes in Answer_Pop_Up, then Choose here
    // once the line is empty, and the row picked in Factory.
    if (Produce_Mgr::Has_Product(line) && line.Item_Index != products[i]) {
      Tap(part(i, "Unlock/Active/Stop"), Campaign_Ledger::FACTORY);
      return true;
    }
    if (!Produce_Mgr::Has_Product(line) && !products[i].empty()) {
      Tap(part(i, "Unlock/Inactive/Choose"), Campaign_Ledger::FACTORY);
      return true;
    }
  }
  for (int32_t i = 0; i < open; ++i) {
    if (storage_tried_.count(i) || !policy_.Wants_More_Storage(data, i, stood_full_.count(i) > 0)) continue;
    paid_ = false;
    // Marked as tried after a real tap. A scroll leaves the line unmarked, and the next step taps
    // the button now in view.
    if (Tap(part(i, "Unlock/Storage_Up"), Campaign_Ledger::FACTORY)) storage_tried_.insert(i);
    return true;
  }
  if (open < static_cast<int32_t>(rows.size()) && line_tries_ < LINE_TRIES && policy_.Wants_Next_Line(data)) {
    paid_ = false;
    if (Tap(part(open, "Lock/Unlock_Btn"), Campaign_Ledger::FACTORY)) ++line_tries_;
    return true;
  }
  for (int32_t i = 0; i < open; ++i) {
    if (sped_up_.count(i) || !policy_.Wants_Speed_Up(data, i)) continue;
    paid_ = false;
    if (Tap(part(i, "Unlock/Active/Speed_Up"), Campaign_Ledger::FACTORY)) sped_up_.insert(i);
    return true;
  }
  return false;
}

// Goes through the planned items in key order, not by gain, and opens one card per call; the
// levels themselves are bought in Factory while the pop-up is up. An item comes round again if its
// pop-up closed short of the target, up to UPGRADE_OPENS times.
bool Menu_Errands::Upgrades(Factory_Mgr& window) {
  if (!Stage_Open(Upgrade_Element::UNLOCK_STAGE)) return false;
  const Game_Data& data = Game_Data::Ins();
  for (const auto& [item, target] : Plan().item_levels) {
    const int32_t* level = data.Skill_Lv.find(item);
    if (!level || *level >= target || upgrade_opens_[item] >= UPGRADE_OPENS) continue;
    if (!Shown(window.upgrade_ui->node())) {
      Tap(window.node()->Find("Panel/Tab_Upgrade"), Campaign_Ledger::UPGRADES);
      return true;
    }
    Upgrade_Element* const* card = window.upgrade_ui->ele_list.find(item);
    if (!card || !Menu_Finger::Tappable((*card)->upgrade_btn)) {
      // Uses up the item's openings at once, so a card that is missing or cannot be tapped is
      // passed over for the rest of the round.
      upgrade_opens_[item] = UPGRADE_OPENS;
      continue;
    }
    if (Tap((*card)->upgrade_btn, Campaign_Ledger::UPGRADES)) ++upgrade_opens_[item];
    return true;
  }
  return false;
}

// Buys strength up to its target first, then constitution. Plan must be called before the tap
// limit is read, because it is what sets gym_tap_limit_.
bool Menu_Errands::Gym(Gym_Mgr& window) {
  const Game_Data& data = Game_Data::Ins();
  const Spending_Policy::Power_Plan& plan = Plan();
  const int32_t levels = plan.strength - data.Strength_Lv + plan.constitution - data.Constitution_Lv;
  // Taps beyond the plan's levels mean the gym refused one: the rest waits for the next round.
  if (levels <= 0 || gym_taps_ >= gym_tap_limit_) return false;
  ++gym_taps_;
  const char* part = plan.strength > data.Strength_Lv ? "Frame/Strength/Buy" : "Frame/Constitution/Buy";
  Tap(window.node()->Find(part), Campaign_Ledger::GYM);
  return true;
}

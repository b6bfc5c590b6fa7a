#pragma once
// The campaign player's round of the main menu's windows between two battles, through taps on their
// buttons: the sign-in, the achievements, the shop (its free chests, then the evening store), the
// factory (collecting, the lines and what they make, then the item upgrades) and the gym, each only
// when it has something to do there. What to buy is the spending policy's to say.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "autoplay/Spending_Policy.h"

class Achievement_Mgr;
class Factory_Mgr;
class Gym_Mgr;
class Menu_Finger;
class Menu_Manager;
class Node;
class Shop_Mgr;
class Sign_In_Mgr;
class Start_UI_Root;

class Menu_Errands {
 public:
  // Seconds between two taps inside a window, and the most taps one window gets in a round.
  static constexpr double TAP_GAP = 0.35;
  static constexpr int32_t STEP_LIMIT = 400;

  Menu_Errands(Menu_Finger& finger, Spending_Policy& policy) : finger_(finger), policy_(policy) {}

  // A new round: every window once more.
  void Begin();
  bool Done() const { return errand_ >= ERRAND_COUNT; }
  // One look at the main menu and at most one tap; the caller waits while the finger does.
  void Step(Start_UI_Root& root);
  // What the latest tap was for, the name Campaign_Ledger books its gold under; "" between errands.
  const std::string& activity() const { return activity_; }

 private:
  enum Errand : int32_t { SIGN_IN, ACHIEVEMENTS, SHOP, FACTORY, GYM, ERRAND_COUNT };

  bool Needed(Errand errand, const Start_UI_Root& root);
  // One action inside the errand's window; false when nothing is left to do there.
  bool Act(Errand errand, Menu_Manager& window);
  bool Sign_In(Sign_In_Mgr& window);
  bool Achievements(Achievement_Mgr& window);
  bool Shop(Shop_Mgr& window);
  bool Factory(Factory_Mgr& window);
  bool Factory_Lines(Factory_Mgr& window);
  bool Upgrades(Factory_Mgr& window);
  bool Gym(Gym_Mgr& window);
  // Answers a pop-up of the main menu that a tap of this round opened: pays once, confirms, or closes.
  bool Answer_Pop_Up(Start_UI_Root& root);
  // Closes the top pop-up of a window, or else the window.
  void Close(Menu_Manager& window);
  // The plan of this round's levels, made once the factory's lines have had their gold.
  const Spending_Policy::Power_Plan& Plan();
  // True when the finger tapped `node` (and not only scrolled its list towards it).
  bool Tap(Node* node, const char* activity, double wait = TAP_GAP);
  void Next();

  Menu_Finger& finger_;
  Spending_Policy& policy_;
  int32_t errand_ = ERRAND_COUNT;
  bool inside_ = false;  // the errand's window has been opened
  int32_t steps_ = 0;
  int32_t open_tries_ = 0;
  std::string activity_;

  // This round's memory, so that no window is asked the same thing twice.
  std::optional<Spending_Policy::Power_Plan> plan_;
  bool lines_done_ = false;
  bool paid_ = false;  // the purchase pop-up on screen has had its pay tap
  bool store_tab_tried_ = false;
  int32_t packs_wanted_ = 0;
  int32_t line_tries_ = 0;
  int32_t gym_taps_ = 0;
  int32_t gym_tap_limit_ = 0;
  std::set<int32_t> stood_full_, storage_tried_, sped_up_, offers_seen_, tabs_tried_;
  std::map<std::string, int32_t> upgrade_opens_;
};

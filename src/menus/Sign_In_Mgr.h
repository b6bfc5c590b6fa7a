#pragma once
// The daily sign-in window: seven rewards claimed one after the other, at most one per calendar day
// of the network clock. Missed days lose nothing; every claim is saved at once.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/Define.h"
#include "windows/Menu_Manager.h"

class Button;
class Sign_In_Day;

class Sign_In_Mgr : public Menu_Manager {
 public:
  static constexpr int32_t DAYS = Define::SIGN_IN_DAYS;

  std::vector<Sign_In_Day*> day_list;  // card k for reward k + 1; its button claims reward k

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  // Midnight by the network clock opens the next claim while the window is open.
  void Update() override;

  void Do_Show() override;
  void Do_Close() override;
  void Refresh();
  void Do_Sign_In(int32_t id);

 private:
  // Grants reward k (k = rewards claimed before this one).
  static void Grant_Reward(int32_t k);
  // Today's reward was taken: the next one waits for tomorrow (its button still says why).
  static bool Claimed_Today();

  // The next reward's card stands out from the others while it can be claimed.
  std::string next_sp;
  std::string later_sp;
  std::string claim_sp;  // the claim button, open or waiting for tomorrow
  std::string wait_sp;
  bool shown_claimed_today = false;
  bool shown_online = false;  // whether the network clock had answered when the days were last shown
  Button* close_btn = nullptr;
};

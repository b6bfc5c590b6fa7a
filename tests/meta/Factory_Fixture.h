#pragma once
// The main menu with the factory window open through its real layout, the network clock set by the
// test, stage 1 won, and reads of the factory's rows, dialogs and tips.

#include <string>

#include "engine/core/Date_Time.h"
#include "menus/Start_UI_Root.h"
#include "support/Screen_Fixture.h"

class Factory_Fixture : public Screen_Fixture {
 protected:
  static inline const std::string WIN = "Canvas/Windows/Factory/";
  static inline const std::string TAB = WIN + "Panel/Factory_Tab/";
  static inline const std::string GOLD_POP = "Canvas/Gold_Cost_Pop/Panel/";
  static inline const std::string SPEED_POP = "Canvas/Speed_Up_Pop/Panel/";
  static inline const std::string HANG_POP = "Canvas/Hang_Up_Pop/Panel/";
  static inline const std::string TIP = "Canvas/Float_Tip/Text";
  static inline const Date_Time NOW = *Date_Time::From_Parts(2026, 12, 24, 18, 30, 0, 0, Date_Time::Kind::Local);

  void SetUp() override;
  void TearDown() override;

  // The main menu with the network clock at NOW (or none) and stage 1 won.
  void Open_Main_Menu(bool network = true);
  // ... and the factory window over it.
  void Open_Factory(bool network = true);
  static Start_UI_Root& Root() { return *Start_UI_Root::Ins(); }
  static std::string Row(int index) { return TAB + "View/Content/Line_" + std::to_string(index) + "/"; }
  // Check_Texts over the window with the factory tab's rows scrolled into view one by one (the list's
  // mask hides the others).
  void Check_Factory_Texts(const std::string& frame);
  // The fill of the bar under a row part ("Unlock/Active/Cycle_Bar").
  static float Fill_Of(const std::string& bar_path);
};

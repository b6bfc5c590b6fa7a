#pragma once
// The main menu with the shop window open: stage 4 won, videos always filled, the network clock at a
// time the test chooses, and shortcuts to the shop's tabs, cards and pop-ups.

#include <string>

#include "battle/Game_Manager.h"
#include "engine/core/Date_Time.h"
#include "engine/platform/Localization.h"
#include "menus/Start_UI_Root.h"
#include "save/Game_Data.h"
#include "services/ads/Ad_Manager.h"
#include "services/ads/House_Video_Client.h"
#include "services/ads/House_Video_Player.h"
#include "services/clock/Game_Timer.h"
#include "services/config/Game_Settings.h"
#include "support/Screen_Fixture.h"

class Shop_Fixture : public Screen_Fixture {
 protected:
  static inline const std::string SHOP = "Canvas/Windows/Shop/";
  static inline const std::string STORE = SHOP + "Panel/Store_Tab/";
  static inline const std::string CHESTS = SHOP + "Panel/Chest_Tab/";
  static inline const std::string BUY = SHOP + "Pops/Buy_Item_Pop/";
  static inline const std::string CHEST_POP = SHOP + "Pops/Chest_Pop/";
  static inline const std::string PACKAGE = SHOP + "Pops/Package_Pop/";

  void SetUp() override {
    Screen_Fixture::SetUp();
    Game_Manager::Auto_Enter_Stage = false;
    Start_UI_Root::Is_Login = false;
    House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Always);
    for (const char* stage : {"1", "2", "3", "4"}) Game_Data::Ins().Stage_Lock.at(stage).Unlock_Normal = true;
  }
  void TearDown() override {
    Game_Manager::Auto_Enter_Stage = true;
    Screen_Fixture::TearDown();
  }

  static Date_Time At(int day, int hour, int minute, int second = 0) {
    return *Date_Time::From_Parts(2026, 12, day, hour, minute, second, 0, Date_Time::Kind::Utc);
  }
  // The main menu, with the shop open through its button.
  ::testing::AssertionResult Open_Shop() {
    if (auto loaded = Load_Screen("start"); !loaded) return loaded;
    Step(2);
    if (auto tapped = Tap_Node("Canvas/Main/Row_1/Shop"); !tapped) return tapped;
    if (!Shown("Canvas/Windows/Shop")) return ::testing::AssertionFailure() << "the shop did not open";
    return ::testing::AssertionSuccess();
  }
  // A video becomes ready after its load time.
  void Wait_For_Video() {
    Ad_Manager::Ins();
    Step(static_cast<int32_t>(House_Video_Client::LOAD_SECONDS / DT) + 2);
    ASSERT_TRUE(Ad_Manager::Ins()->Has_Ad_Ready());
  }
  // Ends the running video, watched to the end or not.
  void End_Video(bool watched) {
    ASSERT_NE(House_Video_Player::instance, nullptr) << "no video is running";
    if (watched) House_Video_Player::instance->Finish();
    else House_Video_Player::instance->Close();
    Step();
  }
  static std::string Term(const std::string& key) { return Localization::Ins().Get(key); }
  static std::string Tip() { return Shown("Canvas/Float_Tip") ? Text_Of("Canvas/Float_Tip/Text") : ""; }
  static std::string Slot(int k, const std::string& part = "") {
    return STORE + "Open/Slot_" + std::to_string(k) + (part.empty() ? "" : "/" + part);
  }
};

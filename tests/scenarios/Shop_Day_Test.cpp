// A day of spending after the first six stages: the campaign player wins them in the real game, then
// the player comes back at 18:30 and, by taps alone, buys from the evening store, opens the free item
// chest, comes back the next morning for the free gold chest, trains in the gym and claims every
// trophy. The stored gold is the campaign's gold with every price shown taken off and every prize
// shown put on, and the bought and won items are in the storage.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "battle/Game_Manager.h"
#include "engine/core/Date_Time.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Node.h"
#include "menus/Start_UI_Root.h"
#include "meta/Chest_Pop.h"
#include "rules/Define.h"
#include "rules/Ordered_Map.h"
#include "rules/Skill_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/clock/Game_Timer.h"
#include "startup/Service_Hooks.h"
#include "support/Read_Bytes.h"
#include "support/Run_Game.h"
#include "support/Screen_Fixture.h"

namespace {

constexpr const char* SHOP = "Canvas/Windows/Shop";
constexpr const char* GYM = "Canvas/Windows/Gym";
constexpr const char* TROPHIES = "Canvas/Windows/Achievement";
constexpr int32_t TROPHY_TABS = 3;

// The last whole number a caption shows, with its colour tags taken out ("Cost <color=#..>3000</color>"
// is 3000); -1 when it shows none.
int32_t Last_Number(const std::string& text) {
  std::string plain;
  bool in_tag = false;
  for (char c : text) {
    if (c == '<') in_tag = true;
    else if (c == '>') in_tag = false;
    else if (!in_tag) plain += c;
  }
  const size_t end = plain.find_last_of("0123456789");
  if (end == std::string::npos) return -1;
  size_t begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>(plain[begin - 1]))) --begin;
  return std::stoi(plain.substr(begin, end - begin + 1));
}

class Shop_Day_Test : public Screen_Fixture {
 protected:
  void SetUp() override {
    Screen_Fixture::SetUp();
    Start_UI_Root::Is_Login = false;
    Install_Service_Hooks();
    Game_Timer::Set_Reachability_Check([] { return false; });
  }
  void TearDown() override {
    Screen_Fixture::TearDown();
    Start_UI_Root::Is_Login = false;
    Game_Manager::Auto_Enter_Stage = true;
  }

  static int32_t Shown_Gold() { return Last_Number(Text_Of("Canvas/Main/Gold_Bar/Value")); }
  static std::string Path_In(const std::string& window, const std::string& rest) { return window + "/" + rest; }

  // The first row of the trophy list with its claim button up; claimable rows head the list.
  static std::string Claimable_Row() {
    Node* content = Find(Path_In(TROPHIES, "Frame/List/View/Content"));
    if (!content) return "";
    for (const auto& row : content->children()) {
      if (!row->Active_In_Hierarchy()) continue;
      const std::string path = Path_In(TROPHIES, "Frame/List/View/Content/" + row->name());
      return Shown(path + "/Claim") ? path : "";
    }
    return "";
  }
};

TEST_F(Shop_Day_Test, The_Gold_Of_Six_Stages_Pays_For_A_Day_In_The_Shop_Gym_And_Trophies) {
  // 1. The real game, from a new player through stage 6.
  const std::string dir = Run_Game::Make_Temp_Dir("buzzoff_shop_day_");
  const std::string summary_path = dir + "/summary.json";
  const auto run = Run_Game::Run({"--headless", "--data-dir", dir, "--autoplay-campaign", "--until-stage", "6",
                                  "--summary", summary_path, "--seed", "1", "--frames", "60000"});
  ASSERT_EQ(run.exit_status, 0) << run.output;
  const nlohmann::json summary = nlohmann::json::parse(Read_Bytes(summary_path), nullptr, false);
  ASSERT_TRUE(summary.is_object()) << "no summary\n" << run.output;
  ASSERT_EQ(summary.value("highest_stage_won", 0), 6) << summary.dump(2);
  const int32_t campaign_gold = summary.value("total_gold", -1);
  ASSERT_GT(campaign_gold, 0);

  // 2. The next start of the game, on the store the campaign left: the title's start-up reads it.
  Key_Value_Store& store = Key_Value_Store::Ins();
  store.Close();
  ASSERT_TRUE(store.Open(dir + "/save.db")) << store.error();
  const Date_Time evening = *Date_Time::From_Parts(2026, 6, 12, 18, 30, 0, 0, Date_Time::Kind::Local);
  Game_Timer::Set_Manual_Clock(evening);
  ASSERT_TRUE(Game_Timer::Has_Update_Time);
  ASSERT_TRUE(Load_Screen("cover"));
  Step(5);
  ASSERT_EQ(Game_Data::Ins().Gold, campaign_gold) << "the start-up read the campaign's progress";
  Localization::Ins().Set_Language("English");
  // Entering as the title does, without the report of what the factory made while away: the main
  // view, not the stage map a battle would come back to.
  Game_Manager::Auto_Enter_Stage = false;
  ASSERT_TRUE(Load_Screen("start"));
  Step(10);
  ASSERT_NE(Start_UI_Root::Ins(), nullptr);
  ASSERT_EQ(Shown_Gold(), campaign_gold);
  const Ordered_Map<int32_t> storage_before = Game_Data::Ins().Skill_Storage;
  std::map<std::string, int32_t> items_gained;
  int32_t spent = 0;
  int32_t won = 0;

  // The evening store opens by itself with a fresh assortment.
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_1/Shop"));
  Step(20);
  ASSERT_TRUE(Shown(SHOP));
  ASSERT_TRUE(Shown(Path_In(SHOP, "Panel/Store_Tab/Open"))) << "the store is open at 18:30";
  EXPECT_TRUE(Shown(Path_In(SHOP, "Panel/Tab_Chest/Red_Dot"))) << "the item chest is free this evening";
  const std::string slot = Path_In(SHOP, "Panel/Store_Tab/Open/Slot_0");
  ASSERT_TRUE(Shown(slot + "/Buy"));
  const int32_t pack_price = Last_Number(Text_Of(slot + "/Buy/Price"));
  const int32_t pack_amount = Last_Number(Text_Of(slot + "/Icon_Frame/Package/Text"));
  const int32_t stock = Last_Number(Text_Of(slot + "/Amount"));
  ASSERT_GT(pack_price, 0);
  ASSERT_GT(pack_amount, 0);
  ASSERT_GE(stock, 10);
  const std::string offer = Game_Data::Ins().Store_List.at(0).Item_Index;
  EXPECT_EQ(pack_price, Sys_Data::Ins().Skill.at(offer).Package_Price);
  EXPECT_EQ(pack_amount, Sys_Data::Ins().Skill.at(offer).Package_Amount);

  // Two packs of the first offer at the full price.
  ASSERT_TRUE(Tap_Node(slot + "/Buy"));
  Step(10);
  const std::string buy = Path_In(SHOP, "Pops/Buy_Item_Pop");
  ASSERT_TRUE(Shown(buy));
  ASSERT_TRUE(Tap_Node(buy + "/Store/Amount/Plus"));
  Step(4);
  const std::string counter = Text_Of(buy + "/Store/Counter/Values");
  EXPECT_EQ(counter, "2/" + std::to_string(stock) + "\n" + std::to_string(2 * pack_amount));
  const int32_t store_price = Last_Number(Text_Of(buy + "/Store/Pay_Row/Pay/Price"));
  EXPECT_EQ(store_price, 2 * pack_price);
  ASSERT_LE(store_price, campaign_gold);
  ASSERT_TRUE(Tap_Node(buy + "/Store/Pay_Row/Pay"));
  Step(10);
  EXPECT_FALSE(Shown(buy));
  spent += store_price;
  items_gained[offer] += 2 * pack_amount;
  EXPECT_EQ(Game_Data::Ins().Gold, campaign_gold - spent);
  EXPECT_EQ(Last_Number(Text_Of(slot + "/Amount")), stock - 2);

  // The free item chest of the evening; the gold chest is an ad until the morning.
  ASSERT_TRUE(Tap_Node(Path_In(SHOP, "Panel/Tab_Chest")));
  Step(10);
  ASSERT_TRUE(Shown(Path_In(SHOP, "Panel/Chest_Tab/Item_Chest/Free")));
  EXPECT_FALSE(Shown(Path_In(SHOP, "Panel/Chest_Tab/Gold_Chest/Free")));
  EXPECT_TRUE(Shown(Path_In(SHOP, "Panel/Chest_Tab/Gold_Chest/Ad")));
  ASSERT_TRUE(Tap_Node(Path_In(SHOP, "Panel/Chest_Tab/Item_Chest/Free")));
  const std::string chest = Path_In(SHOP, "Pops/Chest_Pop");
  ASSERT_TRUE(Shown(chest));
  ASSERT_TRUE(Run_Until([&] { return Shown(chest + "/Confirm"); }, 15)) << "the item chest never opened";
  const Chest_Pop* pop = Find(chest)->Get_Component<Chest_Pop>();
  ASSERT_NE(pop, nullptr);
  ASSERT_EQ(pop->gift.size(), 10u);
  for (size_t i = 0; i < pop->gift.size(); ++i) {
    const std::string prize = chest + "/Prizes/Prize_" + std::to_string(i);
    EXPECT_TRUE(Shown(prize));
    const int32_t amount = Last_Number(Text_Of(prize + "/Badge/Amount"));
    EXPECT_EQ(amount, Sys_Data::Ins().Skill.at(pop->gift[i].Item_Index).Chest_Package) << prize;
    items_gained[pop->gift[i].Item_Index] += amount;
  }
  ASSERT_TRUE(Tap_Node(chest + "/Confirm"));
  Step(10);
  EXPECT_FALSE(Shown(chest));
  EXPECT_EQ(Game_Data::Ins().Gold, campaign_gold - spent) << "the item chest gives no gold";
  EXPECT_FALSE(Shown(Path_In(SHOP, "Panel/Chest_Tab/Item_Chest/Free"))) << "taken for today";
  EXPECT_FALSE(Shown(Path_In(SHOP, "Panel/Tab_Chest/Red_Dot")));

  // The next morning the gold chest is free; its wheel stops on the prize it pays.
  Game_Timer::GameTimer = *Date_Time::From_Parts(2026, 6, 13, 9, 0, 0, 0, Date_Time::Kind::Local);
  ASSERT_TRUE(Tap_Node(Path_In(SHOP, "Panel/Tab_Store")));
  Step(10);
  EXPECT_TRUE(Shown(Path_In(SHOP, "Panel/Store_Tab/Closed"))) << "the evening's opening is over";
  ASSERT_TRUE(Tap_Node(Path_In(SHOP, "Panel/Tab_Chest")));
  Step(10);
  EXPECT_TRUE(Shown(Path_In(SHOP, "Panel/Chest_Tab/Item_Chest/Ad")));
  ASSERT_TRUE(Tap_Node(Path_In(SHOP, "Panel/Chest_Tab/Gold_Chest/Free")));
  ASSERT_TRUE(Shown(chest + "/Wheel"));
  ASSERT_TRUE(Run_Until([&] { return !Shown(chest + "/Wheel"); }, Chest_Pop::ROLL_SECONDS + 4))
      << "the wheel never stopped";
  const float stop = std::fmod(Find(chest + "/Wheel/Board")->local_euler.z, 360.0f);
  const int32_t sector = static_cast<int32_t>(std::lround((stop < 0 ? stop + 360.0f : stop) / 30.0f)) % 12;
  ASSERT_TRUE(Run_Until([&] { return Shown(chest + "/Confirm"); }, 10)) << "the coins never settled";
  const int32_t wheel_gold = Last_Number(Text_Of(chest + "/Coins/Amount_Bg/Amount"));
  EXPECT_EQ(wheel_gold, Chest_Pop::GOLD_REWARDS[static_cast<size_t>(sector)])
      << "the prize shown is the sector under the pointer (" << stop << " degrees)";
  EXPECT_EQ(Text_Of(chest + "/Wheel/Board/Sector_" + std::to_string(sector)), std::to_string(wheel_gold));
  ASSERT_TRUE(Tap_Node(chest + "/Confirm"));
  Step(10);
  EXPECT_FALSE(Shown(chest));
  won += wheel_gold;
  EXPECT_EQ(Game_Data::Ins().Gold, campaign_gold - spent + won);
  EXPECT_FALSE(Shown(Path_In(SHOP, "Panel/Chest_Tab/Gold_Chest/Free")));

  // Leaving the shop writes what it changed.
  ASSERT_TRUE(Tap_Node(Path_In(SHOP, "Panel/Close")));
  Step(20);
  EXPECT_FALSE(Shown(SHOP));
  EXPECT_EQ(Shown_Gold(), campaign_gold - spent + won);
  EXPECT_EQ(nlohmann::json::parse(store.Get_String(Define::SAVE_NAME)).at("Gold").get<int32_t>(),
            campaign_gold - spent + won);

  // A level in the gym when the gold covers the price the button shows; otherwise the gym refuses.
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_1/Gym"));
  Step(20);
  ASSERT_TRUE(Shown(GYM));
  const int32_t level = Game_Data::Ins().Strength_Lv;
  const int32_t gym_price = Last_Number(Text_Of(Path_In(GYM, "Frame/Strength/Buy/Cost")));
  EXPECT_EQ(gym_price, level * 3000);
  const int32_t gold_before_gym = campaign_gold - spent + won;
  const bool affordable = gold_before_gym >= gym_price;
  ASSERT_TRUE(Tap_Node(Path_In(GYM, "Frame/Strength/Buy")));
  Step(10);
  if (affordable) {
    spent += gym_price;
    EXPECT_EQ(Game_Data::Ins().Strength_Lv, level + 1);
  } else {
    EXPECT_EQ(Game_Data::Ins().Strength_Lv, level);
    EXPECT_TRUE(Shown("Canvas/Float_Tip"));
  }
  EXPECT_EQ(Game_Data::Ins().Gold, campaign_gold - spent + won);
  ASSERT_TRUE(Tap_Node(Path_In(GYM, "Frame/Close")));
  Step(20);
  EXPECT_FALSE(Shown(GYM));

  // Every trophy still unclaimed, one level per tap, tab by tab: the campaign claims the others on its
  // rounds between battles, and it ends before the round after the sixth.
  ASSERT_TRUE(Shown("Canvas/Main/Row_2/Achievement/Red_Dot")) << "the sixth win is a trophy";
  ASSERT_TRUE(Tap_Node("Canvas/Main/Row_2/Achievement"));
  Step(20);
  ASSERT_TRUE(Shown(TROPHIES));
  int32_t claims = 0;
  for (int32_t tab = 0; tab < TROPHY_TABS; ++tab) {
    const std::string tab_path = Path_In(TROPHIES, "Frame/Tab_" + std::to_string(tab));
    ASSERT_TRUE(Tap_Node(tab_path));
    Step(10);
    for (std::string row = Claimable_Row(); !row.empty() && claims < 200; row = Claimable_Row()) {
      const int32_t reward = Last_Number(Text_Of(row + "/Reward/Gold"));
      EXPECT_TRUE(reward == 100 || reward == 250 || reward == 500 || reward == 750 || reward == 1000)
          << row << " offers " << reward;
      const int32_t gold = Game_Data::Ins().Gold;
      ASSERT_TRUE(Tap_Node(row + "/Claim"));
      Step(4);
      ASSERT_EQ(Game_Data::Ins().Gold, gold + reward) << row << " pays what it showed";
      won += reward;
      ++claims;
    }
    EXPECT_FALSE(Shown(tab_path + "/Red_Dot")) << "tab " << tab << " has nothing left";
  }
  EXPECT_GE(claims, 1) << "the sixth won stage pays once";
  ASSERT_TRUE(Tap_Node(Path_In(TROPHIES, "Frame/Close")));
  Step(20);
  EXPECT_FALSE(Shown(TROPHIES));
  EXPECT_FALSE(Shown("Canvas/Main/Row_2/Achievement/Red_Dot"));

  // 3. What the next start reads back.
  const int32_t expected = campaign_gold - spent + won;
  EXPECT_EQ(Shown_Gold(), expected);
  Game_Data::New_Data();
  ASSERT_TRUE(Save_Load_Manager::Ins().Load_Game()) << Save_Load_Manager::Ins().load_error();
  EXPECT_EQ(Game_Data::Ins().Gold, expected) << "campaign " << campaign_gold << ", spent " << spent << ", won " << won;
  EXPECT_EQ(Game_Data::Ins().Strength_Lv, affordable ? level + 1 : level);
  for (const auto& [key, gained] : items_gained) {
    const int32_t* before = storage_before.find(key);
    EXPECT_EQ(Game_Data::Ins().Skill_Storage.at(key), (before ? *before : 0) + gained) << key;
  }
  RecordProperty("campaign_gold", campaign_gold);
  RecordProperty("store_price", store_price);
  RecordProperty("wheel_gold", wheel_gold);
  RecordProperty("gym_price", affordable ? gym_price : 0);
  RecordProperty("final_gold", expected);
  std::printf("campaign %d, store -%d, wheel +%d, gym -%d, trophies +%d (%d claims), final %d\n", campaign_gold,
              store_price, wheel_gold, affordable ? gym_price : 0, won - wheel_gold, claims, expected);
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

}  // namespace

/*
 * Draws store assortments and chest prizes from the rule tables through Utils, then checks their
 * size, pack counts, weighting and repeatability. The draws share one Random generator, so a seed
 * and the order of the calls together decide a result. The last test goes one layer up and checks
 * that start-up puts such a store into the game data and the save.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/scene/Node.h"
#include "rules/Define.h"
#include "rules/JsonHelper.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Utils.h"
#include "services/config/Init_Game.h"
#include "support/Screen_Fixture.h"

namespace {
// The committed rules and a new game, in which only the swatter is unlocked.
class Store_Draw_Test : public Screen_Fixture {
 protected:
  static std::map<std::string, int> Keys(const std::vector<Store_Item>& items) {
    std::map<std::string, int> counts;
    for (const Store_Item& item : items) ++counts[item.Item_Index];
    return counts;
  }
};

TEST_F(Store_Draw_Test, Store_Has_Six_Offers_Of_Every_Item_With_Ten_To_Thirty_Packs) {
  std::set<int32_t> pack_counts;
  std::map<std::string, int> drawn;
  for (int round = 0; round < 300; ++round) {
    const std::vector<Store_Item> store = Utils::Refresh_Store();
    ASSERT_EQ(store.size(), static_cast<size_t>(Define::STORE_TYPE_COUNT));
    for (const Store_Item& offer : store) {
      ASSERT_NE(Sys_Data::Ins().Shop_Weight.find(offer.Item_Index), nullptr) << offer.Item_Index;
      ASSERT_NE(Sys_Data::Ins().Skill.find(offer.Item_Index), nullptr) << offer.Item_Index;
      pack_counts.insert(offer.Package_Count);
      ++drawn[offer.Item_Index];
    }
  }
  EXPECT_EQ(pack_counts, (std::set<int32_t>{10, 15, 20, 25, 30}));
  // The sizes can match only if each key of the weight table was drawn at least once in the 300
  // rounds.
  EXPECT_EQ(drawn.size(), Sys_Data::Ins().Shop_Weight.size()) << "locked items are offered too";
  // 20 of 123 weight units against 3 of 123: the swatter comes far more often than the gas tank.
  EXPECT_GT(drawn.at("Swatter"), 3 * drawn.at("Gas_Tank"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(Store_Draw_Test, Same_Seed_Same_Store_And_Chest) {
  Random::Ins().Seed(77);
  const std::vector<Store_Item> store = Utils::Refresh_Store();
  const std::vector<Store_Item> chest = Utils::Get_Chest(Sys_Data::Ins().AD_Chest_Weight);
  // Seeding again restarts the number sequence. The store has to be drawn before the chest both
  // times, since the first draw uses up numbers that the second would otherwise get.
  Random::Ins().Seed(77);
  EXPECT_EQ(Utils::Refresh_Store(), store);
  EXPECT_EQ(Utils::Get_Chest(Sys_Data::Ins().AD_Chest_Weight), chest);
  EXPECT_NE(Utils::Refresh_Store(), store) << "the next draw differs";
}

TEST_F(Store_Draw_Test, Chest_Has_Ten_Single_Prizes_From_Its_Own_Table) {
  // The weights add up to 4, so of 1000 prizes Gas_Tank should get 3/4 = 750 and Firework 1/4 =
  // 250. Independent draws spread by about 14, which leaves the tolerance of 80 ample room.
  const Ordered_Map<float> weight = {{"Firework", 1.0f}, {"Swatter", 0.0f}, {"Gas_Tank", 3.0f}};
  std::map<std::string, int> drawn;
  for (int round = 0; round < 100; ++round) {
    const std::vector<Store_Item> prizes = Utils::Get_Chest(weight);
    ASSERT_EQ(prizes.size(), static_cast<size_t>(Define::CHEST_TYPE_COUNT));
    for (const Store_Item& prize : prizes) {
      EXPECT_EQ(prize.Package_Count, 1);
      ++drawn[prize.Item_Index];
    }
  }
  EXPECT_EQ(drawn.count("Swatter"), 0u) << "a weight of 0 never wins";
  EXPECT_FALSE(Game_Data::Ins().Skill_Lock.at("Gas_Tank")) << "locked, yet a prize";
  EXPECT_NEAR(drawn.at("Gas_Tank"), 750, 80);
  EXPECT_NEAR(drawn.at("Firework"), 250, 80);
}

TEST_F(Store_Draw_Test, A_Weight_Key_That_Is_No_Item_Gives_Nothing) {
  // Known to the progress record but not to the item table: the tables disagree.
  Game_Data::Ins().Skill_Lock["Ghost_Spray"] = true;
  // Against the 123 units of the other items, 1000 makes it nearly certain that a refresh draws
  // this key.
  Sys_Data::Ins().Shop_Weight["Ghost_Spray"] = 1000.0f;
  EXPECT_TRUE(Utils::Refresh_Store().empty());
  EXPECT_TRUE(Utils::Get_Chest({{"Ghost_Spray", 1.0f}}).empty());
  // Each failed call reports one error and returns an empty list, not the offers drawn up to then.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Ghost_Spray"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("chest"), std::string::npos) << errors[1];
}

TEST_F(Store_Draw_Test, Start_Up_Gives_New_Games_And_Storeless_Saves_A_Store) {
  std::vector<std::unique_ptr<Node>> screens;
  // The nodes are kept in screens so that they outlive the lambda. No frame is run after it, so
  // adding the component has to complete the start-up.
  auto start = [&] {
    screens.push_back(std::make_unique<Node>("Cover"));
    screens.back()->Create_Child("Init")->Add_Component<Init_Game>();
  };
  start();
  EXPECT_EQ(Game_Data::Ins().Store_List.size(), static_cast<size_t>(Define::STORE_TYPE_COUNT));
  EXPECT_EQ(Key_Value_Store::Ins().Get_String(Define::SAVE_NAME), JsonHelper::SerializeObject(Game_Data::Ins()))
      << "the new game is saved with its store";

  // A save whose store was lost plays on with a fresh one.
  Game_Data::Ins().Store_List.clear();
  // The result counts what was filled in; being exactly the store size, it shows nothing else was
  // missing.
  EXPECT_EQ(Game_Data::Ins().Complete_From_Rules(), Define::STORE_TYPE_COUNT);
  EXPECT_EQ(Game_Data::Ins().Store_List.size(), static_cast<size_t>(Define::STORE_TYPE_COUNT));
  screens.clear();
}
}  // namespace

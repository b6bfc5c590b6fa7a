#include "autoplay/Spending_Policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Store_Item.h"
#include "support/Screen_Fixture.h"

namespace {
// A new game with the committed rules; the stages up to `last_won` won.
class Spending_Policy_Test : public Screen_Fixture {
 protected:
  static Game_Data& Data() { return Game_Data::Ins(); }
  static void Win_Up_To(int32_t last_won) {
    for (int32_t s = 1; s <= last_won + 1; ++s) Data().Stage_Lock.at(std::to_string(s)).Unlock_Normal = true;
  }
  static void Hold(const std::string& item, int32_t pieces) {
    Data().Skill_Lock.at(item) = true;
    Data().Skill_Storage.at(item) = pieces;
  }
  // A won battle whose kills were the hand's and the swatter's, with the blood it ended on.
  static Spending_Policy::Battle_Report Battle(bool won, int32_t blood_left) {
    Spending_Policy::Battle_Report report;
    report.won = won;
    report.blood_left = blood_left;
    report.blood_cap = 10;
    report.kills = {{"Hand", 80}, {"Swatter", 20}};
    report.used = {{"Swatter", 20}, {"Plaster", 2}};
    return report;
  }
};

TEST_F(Spending_Policy_Test, The_Plan_Spends_Above_The_Reserve_On_What_Killed_And_Saves_Up_For_The_Rest) {
  Win_Up_To(10);
  Hold("Firework", 30);  // held, never used: nothing to gain from its levels
  Data().Gold = 20000;
  Spending_Policy policy;
  policy.Remember(Battle(true, 10));
  const Spending_Policy::Power_Plan plan = policy.Plan_Power(Data());
  EXPECT_LE(plan.price, Data().Gold - Spending_Policy::RESERVE);
  EXPECT_GT(plan.price, Data().Gold / 2) << "most of the purse goes to fighting power";
  EXPECT_GT(plan.strength, Data().Strength_Lv) << "the hand made most kills";
  ASSERT_TRUE(plan.item_levels.count("Swatter"));
  EXPECT_GT(plan.item_levels.at("Swatter"), 1) << "the swatter's first levels are cheap for their gain";
  EXPECT_FALSE(plan.item_levels.count("Firework"));
  EXPECT_EQ(plan.constitution, Data().Constitution_Lv) << "an easy win asks for no blood";
  // The plan does not change the progress; the windows do.
  EXPECT_EQ(Data().Skill_Lv.at("Swatter"), 0);
}

TEST_F(Spending_Policy_Test, A_Loss_Turns_The_Gold_To_The_Blood_Cap_And_The_Items_That_Kept_The_Sleeper) {
  Win_Up_To(10);
  Hold("Plaster", 10);
  Data().Gold = 20000;
  Spending_Policy after_win, after_loss;
  after_win.Remember(Battle(true, 9));
  after_loss.Remember(Battle(false, 0));
  const Spending_Policy::Power_Plan calm = after_win.Plan_Power(Data());
  const Spending_Policy::Power_Plan hurt = after_loss.Plan_Power(Data());
  EXPECT_EQ(calm.constitution, Data().Constitution_Lv);
  EXPECT_GT(hurt.constitution, Data().Constitution_Lv);
  auto plaster = [](const Spending_Policy::Power_Plan& plan) {
    const auto found = plan.item_levels.find("Plaster");
    return found == plan.item_levels.end() ? Data().Skill_Lv.at("Plaster") : found->second;
  };
  EXPECT_GT(plaster(hurt), plaster(calm)) << "the plaster kills nothing, it keeps the sleeper";
  EXPECT_LT(hurt.strength, calm.strength);
}

TEST_F(Spending_Policy_Test, Gym_And_Upgrades_Wait_For_The_Stages_That_Open_Them) {
  const struct {
    int32_t last_won;
    bool gym, upgrades;
  } cases[] = {{4, false, false}, {5, true, false}, {10, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last_won);
    Win_Up_To(c.last_won);
    Data().Gold = 50000;
    Spending_Policy policy;
    policy.Remember(Battle(true, 10));
    const Spending_Policy::Power_Plan plan = policy.Plan_Power(Data());
    EXPECT_EQ(plan.strength > Data().Strength_Lv, c.gym);
    EXPECT_EQ(!plan.item_levels.empty(), c.upgrades);
  }
}

TEST_F(Spending_Policy_Test, Lines_Make_The_Strongest_Items_Held_Short_And_Keep_A_Product_Still_Wanted) {
  Hold("Firework", 0);
  Hold("Plaster", 0);
  Hold("Nunchucks", 200);  // plenty: its line goes to what is short
  Data().Factory_Lv = 2;
  const struct {
    std::vector<std::string> now, expected;
  } cases[] = {
      {{"NoUse", "NoUse"}, {"Plaster", "Firework"}},
      {{"Nunchucks", "Firework"}, {"Plaster", "Firework"}},
      {{"Firework", "Plaster"}, {"Firework", "Plaster"}},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < c.now.size(); ++i) Data().Factory_Lines[i].Item_Index = c.now[i];
    EXPECT_EQ(Spending_Policy().Line_Products(Data()), c.expected) << c.now[0] << ", " << c.now[1];
  }
}

TEST_F(Spending_Policy_Test, A_Line_Opens_At_Half_The_Purse_When_There_Is_Something_For_It_To_Make) {
  Data().Factory_Lv = 1;  // the next line costs 1000
  Data().Gold = 1999;
  Hold("Firework", 0);
  EXPECT_FALSE(Spending_Policy().Wants_Next_Line(Data()));
  Data().Gold = 2000;
  EXPECT_TRUE(Spending_Policy().Wants_Next_Line(Data()));
  Data().Skill_Lock.at("Firework") = false;  // the swatter alone has its line already
  EXPECT_FALSE(Spending_Policy().Wants_Next_Line(Data()));
}

TEST_F(Spending_Policy_Test, The_Store_Sells_It_A_Battles_Stock_Of_What_It_Lacks_While_Cheap) {
  // A pack of Firework: five pieces for 150 gold.
  const struct {
    int32_t stock, gold, packs_left, expected;
  } cases[] = {
      {0, 20000, 10, 4},   // four packs make the twenty pieces of a battle
      {0, 20000, 2, 2},    // all that is left
      {0, 3000, 10, 1},    // a twentieth of 3000 buys one pack
      {0, 2999, 10, 0},    // and not even that
      {17, 20000, 10, 1},  // three pieces short: one pack
      {20, 20000, 10, 0},
  };
  for (const auto& c : cases) {
    Data().Skill_Storage.at("Firework") = c.stock;
    Data().Gold = c.gold;
    EXPECT_EQ(Spending_Policy().Packs_To_Buy(Data(), Store_Item{"Firework", c.packs_left}), c.expected)
        << c.stock << " held, " << c.gold << " gold, " << c.packs_left << " packs";
  }
}

TEST_F(Spending_Policy_Test, The_Preparation_Takes_The_Strongest_Item_Of_Each_Job) {
  for (const char* item : {"Swatter", "Nunchucks", "Firework", "Chili_Oil", "Plaster", "Scent_Bag", "Vacuum_Cleaner"})
    Hold(item, 10);
  EXPECT_EQ(Spending_Policy::Best_Items(Data(), 4),
            (std::vector<std::string>{"Vacuum_Cleaner", "Plaster", "Scent_Bag", "Nunchucks"}));
  // Without an item for every job, the strongest of the others fill the slots.
  for (const char* item : {"Firework", "Chili_Oil", "Plaster", "Scent_Bag", "Vacuum_Cleaner"})
    Data().Skill_Storage.at(item) = 0;
  EXPECT_EQ(Spending_Policy::Best_Items(Data(), 4), (std::vector<std::string>{"Nunchucks", "Swatter"}));
}
}  // namespace

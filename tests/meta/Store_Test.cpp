/*
 * Plays the store tab of the shop through its nodes: a test sets the network clock or the game
 * data, lets a frame pass with Step, and compares views and texts with Game_Data and the stored
 * copy. Store_Open_Time ties it together, because it decides whether the store is open, how long
 * the timer runs and whether the evening still has to draw. Evenings run from 18:00 to 20:00,
 * while a watched video opens the store for two hours. Purchases go through the pop-up at BUY,
 * which changes gold, storage and the offer's packs together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Key_Value_Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "meta/Buy_Item_Pop.h"
#include "meta/Shop_Fixture.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"

namespace {
// Both views are asked for separately, so a test that cares about the switch has to check that one
// is shown and the other is not.
class Store_Test : public Shop_Fixture {
 protected:
  static Game_Data& Data() { return Game_Data::Ins(); }
  static bool Open_View() { return Shown(STORE + "Open"); }
  static bool Closed_View() { return Shown(STORE + "Closed"); }
  static bool Ad_Offer() { return Shown(STORE + "Closed/Ad_Offer"); }
  static std::string Timer() { return Text_Of(STORE + "Open/Head/Timer"); }
  static std::string Closed_Title() { return Text_Of(STORE + "Closed/Title"); }
  // Builds the expected text from the localized term, so the wording may change freely. The 10 is
  // the length of "[Params_0]"; if the term lacks it, find returns npos and replace throws
  // std::out_of_range.
  static std::string Timer_For(const std::string& left) {
    std::string t = Term("UI_Shop_Timer");
    return t.replace(t.find("[Params_0]"), 10, left);
  }
  // A recognisable assortment, so a new draw shows as a change.
  static void Mark_Store() {
    // Keeps the length of the list and changes only its entries. A single pack is outside the 10
    // to 30 that a draw gives, so no drawn offer can look like a marked one.
    for (Store_Item& item : Data().Store_List) item = {"Swatter", 1};
  }
  // An empty list counts as marked, so expecting false also proves that the store has entries.
  static bool Store_Is_Marked() {
    for (const Store_Item& item : Data().Store_List)
      if (!(item == Store_Item{"Swatter", 1})) return false;
    return true;
  }
  // Opens the store by the closed view's offer and a watched video.
  void Open_By_Video() {
    // A failed ASSERT leaves only this helper and the calling test runs on, which is why callers
    // check the view again afterwards.
    Wait_For_Video();
    ASSERT_TRUE(Tap_Node(STORE + "Closed/Ad_Offer"));
    ASSERT_TRUE(Shown("Canvas/Ad_Pop"));
    EXPECT_EQ(Text_Of("Canvas/Ad_Pop/Header/Title"), Term("UI_Open_Shop_Ad_Title"));
    ASSERT_TRUE(Tap_Node("Canvas/Ad_Pop/Watch"));
    End_Video(true);
    Step();
  }
};

TEST_F(Store_Test, New_Game_In_The_Morning_Finds_The_Store_Closed_With_The_Video_Offer) {
  Network_Clock(At(23, 10, 0));
  ASSERT_TRUE(Open_Shop());
  EXPECT_TRUE(Shown(STORE)) << "the store is the first tab";
  EXPECT_TRUE(Shown(SHOP + "Panel/Tab_Store/On"));
  EXPECT_FALSE(Shown(SHOP + "Panel/Tab_Chest/On"));
  EXPECT_FALSE(Open_View());
  EXPECT_TRUE(Closed_View());
  EXPECT_TRUE(Ad_Offer());
  EXPECT_EQ(Closed_Title(), Term("UI_Shop_Scedule"));
  // Index 1 is also the colour expected below for a price the player cannot pay and for a sold-out
  // amount; index 0 marks an affordable price.
  EXPECT_EQ(Find(STORE + "Closed/Title")->Get_Component<Text>()->color, Define::BUTTON_COLOR[1]);
}

TEST_F(Store_Test, First_Evening_Visit_Draws_A_New_Assortment_Saved_At_Once_And_Open_Until_Eight) {
  // Marked before the shop opens, so that the draw made on opening shows.
  Mark_Store();
  Network_Clock(At(23, 19, 30));
  ASSERT_TRUE(Open_Shop());
  EXPECT_TRUE(Open_View());
  EXPECT_FALSE(Closed_View());
  EXPECT_FALSE(Store_Is_Marked()) << "a fresh assortment";
  ASSERT_EQ(Data().Store_List.size(), static_cast<size_t>(Define::STORE_TYPE_COUNT));
  for (const Store_Item& item : Data().Store_List) {
    EXPECT_TRUE(Sys_Data::Ins().Skill.contains(item.Item_Index));
    EXPECT_TRUE(item.Package_Count % 5 == 0 && item.Package_Count >= 10 && item.Package_Count <= 30)
        << item.Package_Count;
  }
  // The scheduled start is stored, not the time of the visit at 19:30. That lets a later visit
  // recognise the same evening, and the timer counts to 20:00, here 30 minutes.
  EXPECT_EQ(Data().Store_Open_Time, At(23, 18, 0));
  EXPECT_EQ(Stored().Store_List, Data().Store_List) << "written at once";
  EXPECT_EQ(Stored().Store_Open_Time, At(23, 18, 0));
  EXPECT_EQ(Text_Of(STORE + "Open/Head/Title"), Term("UI_Shop_Openning"));
  EXPECT_EQ(Timer(), Timer_For("00:30:00"));

  // Still the same evening: no second draw.
  const std::vector<Store_Item> drawn = Data().Store_List;
  // Closing and showing the menu again takes the opening path a second time. The stored 18:00
  // already belongs to this evening, so only the timer moves on.
  Start_UI_Root::Ins()->Close_Menu();
  Network_Clock(At(23, 19, 55));
  Start_UI_Root::Ins()->Show_Menu(Start_UI_Root::Menu_Index::Shop);
  Step();
  EXPECT_EQ(Data().Store_List, drawn);
  EXPECT_EQ(Timer(), Timer_For("00:05:00"));

  // At 20:00 the evening is over.
  Network_Clock(At(23, 20, 0));
  Step();
  // The end is exclusive: at exactly 20:00 the store is closed.
  EXPECT_TRUE(Closed_View());
  EXPECT_TRUE(Ad_Offer());

  // The next evening draws again.
  Network_Clock(At(24, 18, 0));
  Step();
  EXPECT_TRUE(Open_View());
  EXPECT_NE(Data().Store_List, drawn);
  EXPECT_EQ(Data().Store_Open_Time, At(24, 18, 0));
}

TEST_F(Store_Test, Video_Opening_At_Ten_Past_Three_Lasts_Two_Hours_And_The_Evening_Draws_Again) {
  Network_Clock(At(23, 15, 10));
  ASSERT_TRUE(Open_Shop());
  Mark_Store();
  ASSERT_TRUE(Closed_View());

  // A skipped video opens nothing.
  Wait_For_Video();
  // Runs the refused path first, on a marked store, so that a draw made before the video has ended
  // would be noticed.
  ASSERT_TRUE(Tap_Node(STORE + "Closed/Ad_Offer"));
  ASSERT_TRUE(Tap_Node("Canvas/Ad_Pop/Watch"));
  End_Video(false);
  EXPECT_EQ(Tip(), Term("UI_Warming_Ad_Not_Complete"));
  EXPECT_TRUE(Store_Is_Marked());
  EXPECT_TRUE(Closed_View());

  Open_By_Video();
  EXPECT_FALSE(Shown("Canvas/Ad_Pop"));
  EXPECT_TRUE(Open_View());
  EXPECT_FALSE(Store_Is_Marked());
  // A video opening is stamped with the current time and not with a full hour. The range allows
  // for the clock moving on while the taps and the video are handled.
  const Date_Time opened = Data().Store_Open_Time;
  EXPECT_GE(opened, At(23, 15, 10));
  EXPECT_LT(opened, At(23, 15, 11));
  EXPECT_EQ(Stored().Store_List, Data().Store_List);
  EXPECT_EQ(Timer(), Timer_For("02:00:00"));

  // 17:10: the two hours are up.
  Network_Clock(At(23, 17, 10, 1));
  // The opening was stamped a moment after 15:10:00, so its two hours end just after 17:10:00; the
  // extra second on the clock steps past that.
  Step();
  EXPECT_TRUE(Closed_View());
  EXPECT_EQ(Closed_Title(), Term("UI_Shop_Scedule"));

  // 18:05: the evening opening, with its own assortment.
  Mark_Store();
  Network_Clock(At(23, 18, 5));
  Step();
  EXPECT_TRUE(Open_View());
  EXPECT_FALSE(Store_Is_Marked());
  // The evening replaces the stamp of the video opening, so the time left is 20:00 - 18:05 =
  // 01:55.
  EXPECT_EQ(Data().Store_Open_Time, At(23, 18, 0));
  EXPECT_EQ(Timer(), Timer_For("01:55:00"));
}

TEST_F(Store_Test, Video_Opening_At_Ten_To_Six_Is_Replaced_By_The_Evening_Opening_With_New_Stock) {
  Network_Clock(At(23, 17, 50));
  ASSERT_TRUE(Open_Shop());
  Open_By_Video();
  ASSERT_TRUE(Open_View());
  EXPECT_EQ(Timer(), Timer_For("02:00:00")) << "open until 19:50";

  // Marks the stock of the video opening while it still has time left, to show that the evening
  // draws even though the store is already open.
  Mark_Store();
  // The start is inclusive: 18:00 sharp already counts as the evening.
  Network_Clock(At(23, 18, 0));
  Step();
  EXPECT_FALSE(Store_Is_Marked()) << "stock renewed at 18:00";
  EXPECT_EQ(Data().Store_Open_Time, At(23, 18, 0));
  // 19:55 lies between the video's end at 17:50 + 2:00 = 19:50 and the evening's end at 20:00, so
  // only the new opening time can keep the store open.
  Network_Clock(At(23, 19, 55));
  Step();
  EXPECT_TRUE(Open_View()) << "open until 20:00, past the video's 19:50";
  EXPECT_FALSE(Ad_Offer());
}

TEST_F(Store_Test, The_Evening_Opens_On_The_Same_Day_Of_Another_Month_Or_Year) {
  // At gives days in December 2026, so each entry shares the day and hour with tonight's opening
  // and differs in month or year alone. Comparing just the day would take tonight's store as
  // already drawn.
  const struct {
    const char* name;
    int year, month;
  } last_openings[] = {{"a month before", 2026, 11}, {"a year before", 2025, 12}};
  for (const auto& last : last_openings) {
    Mark_Store();
    Data().Store_Open_Time = *Date_Time::From_Parts(last.year, last.month, 23, 18, 0, 0, 0, Date_Time::Kind::Utc);
    Network_Clock(At(23, 18, 30));
    // Only the first round opens the shop; the second changes the data under the open window and
    // relies on Step to notice.
    if (!Shown(SHOP)) { ASSERT_TRUE(Open_Shop()); }
    Step();
    EXPECT_TRUE(Open_View()) << last.name;
    EXPECT_FALSE(Store_Is_Marked()) << last.name << ": a fresh assortment";
    EXPECT_EQ(Data().Store_Open_Time, At(23, 18, 0)) << last.name;
    EXPECT_EQ(Timer(), Timer_For("01:30:00")) << last.name;
  }
}

TEST_F(Store_Test, A_Clock_Gone_Back_Draws_Nothing_And_Opens_Nothing) {
  // Tonight's evening was drawn; then the clock reads an earlier evening, or the afternoon before
  // tonight's opening. Neither draws a new assortment nor shows the store open.
  Network_Clock(At(24, 18, 30));
  ASSERT_TRUE(Open_Shop());
  ASSERT_TRUE(Open_View());
  Mark_Store();
  // Each reading is earlier than the stored opening, the 24th at 18:00. Last year's evening has
  // the same day and month, so only the year tells it apart.
  const struct {
    const char* name;
    Date_Time now;
  } cases[] = {
      {"yesterday evening", At(23, 18, 30)},
      {"last year's evening", *Date_Time::From_Parts(2025, 12, 24, 19, 0, 0, 0, Date_Time::Kind::Utc)},
      {"this afternoon", At(24, 17, 0)},
      {"a minute before tonight's opening", At(24, 17, 59)},
  };
  // The cases run one after another on the same state, so a single wrong draw would also fail
  // those that follow.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Network_Clock(c.now);
    Step();
    EXPECT_TRUE(Store_Is_Marked()) << "no fresh assortment";
    // The stamp must not move back either: with an older one stored, the return to tonight would
    // count as a new evening and draw again.
    EXPECT_EQ(Data().Store_Open_Time, At(24, 18, 0));
    EXPECT_TRUE(Closed_View());
    EXPECT_FALSE(Open_View());
  }
  // Back on tonight's clock the drawn store is open again, with its own assortment.
  Network_Clock(At(24, 19, 0));
  Step();
  EXPECT_TRUE(Open_View());
  EXPECT_TRUE(Store_Is_Marked());
}

TEST_F(Store_Test, Without_The_Network_Clock_The_Store_Is_Closed_Without_An_Offer) {
  Network_Clock(At(23, 18, 30));
  ASSERT_TRUE(Open_Shop());
  ASSERT_TRUE(Open_View());

  Game_Timer::Has_Update_Time = false;  // the network is lost while the store is open
  Step();
  EXPECT_FALSE(Open_View());
  EXPECT_TRUE(Closed_View());
  EXPECT_EQ(Closed_Title(), Term("UI_Shop_Internet_Error"));
  EXPECT_FALSE(Ad_Offer());

  // Nothing else is changed while the clock is missing, so the evening already drawn is simply
  // shown again.
  Game_Timer::Has_Update_Time = true;
  Step();
  EXPECT_TRUE(Open_View());
}

TEST_F(Store_Test, Four_Packs_Cost_Four_Prices_Or_Sixty_Percent_After_A_Video) {
  // 120 a pack keeps the video price whole: 60 percent is 72 for one pack and 288 for four,
  // against the full 480.
  Sys_Data::Ins().Skill.at("Chili_Oil").Package_Price = 120;  // three items a pack
  Network_Clock(At(23, 18, 30));
  ASSERT_TRUE(Open_Shop());
  // Two slots hold the same item, so the checks can tell whether a purchase takes packs from the
  // tapped slot or from the first one with that item.
  Data().Store_List[1] = {"Chili_Oil", 10};
  Data().Store_List[2] = {"Chili_Oil", 10};
  Data().Gold = 1000;
  const int32_t stock = Data().Skill_Storage.at("Chili_Oil");
  // The entries were written straight into the data, so the slots need a frame to pick them up.
  Step();
  EXPECT_EQ(Text_Of(Slot(1, "Icon_Frame/Package/Text")), "×3");
  EXPECT_EQ(Text_Of(Slot(1, "Amount")), Term("UI_Shop_Storage") + "10");
  EXPECT_EQ(Text_Of(Slot(1, "Buy/Price")), "120");
  EXPECT_EQ(Find(Slot(1, "Buy/Price"))->Get_Component<Text>()->color, Define::BUTTON_COLOR[0]);

  ASSERT_TRUE(Tap_Node(Slot(1, "Buy")));
  ASSERT_TRUE(Shown(BUY));
  // The first line is the chosen packs out of those on offer, the second the items they hold: 1
  // pack of 3, and later 4 packs of 3 = 12.
  EXPECT_EQ(Text_Of(BUY + "Store/Counter/Values"), "1/10\n3");
  EXPECT_EQ(Text_Of(BUY + "Store/Pay_Row/Pay/Price"), "120");
  EXPECT_EQ(Text_Of(BUY + "Store/Pay_Row/Ad_Pay/Price"), "72");
  EXPECT_EQ(Text_Of(BUY + "Count"), Term("UI_In_Storage") + std::to_string(stock));
  const std::vector<std::string> shown_sounds = Sounds();
  EXPECT_EQ(std::count(shown_sounds.begin(), shown_sounds.end(), "Gold_Change"), 0) << "showing moves no counter";
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap_Node(BUY + "Store/Amount/Plus"));
  EXPECT_EQ(Text_Of(BUY + "Store/Counter/Values"), "4/10\n12");
  EXPECT_EQ(Text_Of(BUY + "Store/Pay_Row/Pay/Price"), "480");
  EXPECT_EQ(Text_Of(BUY + "Store/Pay_Row/Ad_Pay/Price"), "288");
  EXPECT_EQ(Sounds().back(), "Gold_Change");

  const int32_t saves = Save_Load_Manager::Ins().Need_Save_Count;
  ASSERT_TRUE(Tap_Node(BUY + "Store/Pay_Row/Pay"));
  EXPECT_EQ(Data().Gold, 520);
  EXPECT_EQ(Data().Skill_Storage.at("Chili_Oil"), stock + 12);
  EXPECT_EQ(Data().Store_List[1].Package_Count, 6);
  // One purchase changes gold, storage and store but asks for a single save.
  EXPECT_EQ(Save_Load_Manager::Ins().Need_Save_Count, saves + 1);
  EXPECT_EQ(Sounds().back(), "Purchase");
  EXPECT_FALSE(Shown(BUY));
  EXPECT_FALSE(Shown(SHOP + "Pop_Cover"));
  EXPECT_EQ(Text_Of(Slot(1, "Amount")), Term("UI_Shop_Storage") + "6");

  // The other offer of the same item, four packs after a video: 288 taken only once it is watched.
  Wait_For_Video();
  ASSERT_TRUE(Tap_Node(Slot(2, "Buy")));
  Find(BUY + "Store/Amount/Slider")->Get_Component<Slider>()->Set_Value(4);
  Step();
  ASSERT_TRUE(Tap_Node(BUY + "Store/Pay_Row/Ad_Pay"));
  // An unfinished video takes no gold and leaves the pop-up open, so the player can try again from
  // the same choice.
  End_Video(false);
  EXPECT_EQ(Tip(), Term("UI_Warming_Ad_Not_Complete"));
  EXPECT_EQ(Data().Gold, 520);
  EXPECT_TRUE(Shown(BUY));
  Wait_For_Video();
  ASSERT_TRUE(Tap_Node(BUY + "Store/Pay_Row/Ad_Pay"));
  End_Video(true);
  // 520 - 288 = 232, and the storage has now grown by two purchases of 4 x 3 = 12 items.
  EXPECT_EQ(Data().Gold, 232);
  EXPECT_EQ(Data().Skill_Storage.at("Chili_Oil"), stock + 24);
  EXPECT_EQ(Data().Store_List[2].Package_Count, 6);
  EXPECT_FALSE(Shown(BUY));
}

// The pop-up holds its offer from a video opening; the evening draws a new assortment under it, whose
// slot 0 has fewer packs than the pop-up's counter asks for.
TEST_F(Store_Test, A_Purchase_Is_Withdrawn_When_The_Evening_Renews_The_Store_Under_It) {
  for (const bool by_video : {false, true}) {
    SCOPED_TRACE(by_video ? "paid after a video" : "paid in gold");
    // The tip checked at the end is the same text in both rounds, so one left over from the first
    // would let the second pass wrongly.
    ASSERT_TRUE(Run_Until([] { return Tip().empty(); }, 5)) << "the last round's tip has gone";
    Network_Clock(At(23, 17, 0));
    if (!Shown(SHOP)) { ASSERT_TRUE(Open_Shop()); }
    // Set by hand, this stands for a video opening that would last until 19:00, so the evening at
    // 18:00 falls in the middle of it.
    Data().Store_Open_Time = At(23, 17, 0);
    Data().Store_List.assign(Define::STORE_TYPE_COUNT, {"Swatter", 30});
    Data().Gold = 100'000;
    const int32_t stock = Data().Skill_Storage.at("Swatter");
    // Taken before the evening draws. The count has to be the same at the end, so neither the draw
    // nor the withdrawn purchase may raise it.
    const int32_t saves = Save_Load_Manager::Ins().Need_Save_Count;
    Step();
    // Done before the clock is set to 17:59:50, so that waiting cannot use up the ten seconds left
    // for choosing an offer.
    if (by_video) Wait_For_Video();
    Network_Clock(At(23, 17, 59, 50));
    ASSERT_TRUE(Tap_Node(Slot(0, "Buy")));
    Find(BUY + "Store/Amount/Slider")->Get_Component<Slider>()->Set_Value(30);
    Step();
    ASSERT_EQ(Text_Of(BUY + "Store/Counter/Values"), "30/30\n300");
    // Fetched while the pop-up is shown, because the gold round calls Do_Pay on it after it has
    // closed.
    Buy_Item_Pop* pop = Find(BUY)->Get_Component<Buy_Item_Pop>();
    if (by_video) { ASSERT_TRUE(Tap_Node(BUY + "Store/Pay_Row/Ad_Pay")); }

    Network_Clock(At(23, 18, 0, 1));
    Step();
    ASSERT_EQ(Data().Store_Open_Time, At(23, 18, 0)) << "the evening assortment";
    // Puts the same item back with 15 packs, fewer than the 30 asked for. Comparing the item alone
    // would not reveal that the offer is a new one.
    Data().Store_List[0] = {"Swatter", 15};
    Step();
    EXPECT_FALSE(Shown(BUY)) << "the offer it showed is gone";
    // What was already on its way (a tap of the same frame, the video) pays for nothing.
    if (by_video) {
      End_Video(true);
    } else {
      pop->Do_Pay();
    }
    EXPECT_EQ(Tip(), Term("UI_Shop_Offer_Renewed"));
    EXPECT_EQ(Data().Store_List[0].Package_Count, 15);
    EXPECT_EQ(Data().Gold, 100'000);
    EXPECT_EQ(Data().Skill_Storage.at("Swatter"), stock);
    EXPECT_EQ(Save_Load_Manager::Ins().Need_Save_Count, saves);
    EXPECT_FALSE(Shown(SHOP + "Pop_Cover"));
  }
}

TEST_F(Store_Test, Short_Of_Gold_Is_Refused_Before_Any_Video) {
  Network_Clock(At(23, 18, 30));
  ASSERT_TRUE(Open_Shop());
  Data().Store_List[0] = {"Gas_Tank", 10};  // 350 a pack
  Data().Gold = 300;
  Step();
  EXPECT_EQ(Find(Slot(0, "Buy/Price"))->Get_Component<Text>()->color, Define::BUTTON_COLOR[1]);
  // With a video waited for beforehand, the refusals that follow can come only from the gold.
  Wait_For_Video();
  ASSERT_TRUE(Tap_Node(Slot(0, "Buy")));
  ASSERT_TRUE(Tap_Node(BUY + "Store/Pay_Row/Pay"));
  EXPECT_EQ(Tip(), Term("UI_Warming_Not_Enough_Money"));
  // One pack would cost 350 x 0.6 = 210 after a video, which 300 gold covers, so a second is
  // needed to go beyond it.
  ASSERT_TRUE(Tap_Node(BUY + "Store/Amount/Plus"));  // two packs: 420 after a video
  ASSERT_TRUE(Tap_Node(BUY + "Store/Pay_Row/Ad_Pay"));
  EXPECT_EQ(House_Video_Player::instance, nullptr) << "no video when even the video price is too high";
  EXPECT_EQ(Data().Gold, 300);
  EXPECT_EQ(Data().Store_List[0].Package_Count, 10);

  // A tap beside the pop-up closes it.
  Tap({0, 520});
  EXPECT_FALSE(Shown(BUY));
  EXPECT_FALSE(Shown(SHOP + "Pop_Cover"));
}

TEST_F(Store_Test, A_Sold_Out_Offer_Says_So_And_Ignores_Taps) {
  Network_Clock(At(23, 18, 30));
  ASSERT_TRUE(Open_Shop());
  Data().Store_List[3] = {"Swatter", 2};
  Data().Gold = 10000;
  Step();
  ASSERT_TRUE(Tap_Node(Slot(3, "Buy")));
  ASSERT_TRUE(Tap_Node(BUY + "Store/Amount/Plus"));
  ASSERT_TRUE(Tap_Node(BUY + "Store/Amount/Plus"));  // the slider stops at the stock
  EXPECT_EQ(Text_Of(BUY + "Store/Counter/Values"), "2/2\n20");
  ASSERT_TRUE(Tap_Node(BUY + "Store/Pay_Row/Pay"));
  // The sold-out entry stays in the list with 0 packs, so the other slots keep their indices.
  EXPECT_EQ(Data().Store_List[3].Package_Count, 0);
  EXPECT_EQ(Text_Of(Slot(3, "Amount")), Term("UI_Shop_Sell_Out"));
  EXPECT_EQ(Find(Slot(3, "Amount"))->Get_Component<Text>()->color, Define::BUTTON_COLOR[1]);
  EXPECT_FALSE(Shown(Slot(3, "Buy")));
  // The Buy button is hidden now, so the tap goes to the middle of the slot itself.
  Tap(Centre_Of(Find(Slot(3))));
  EXPECT_FALSE(Shown(BUY));
}
}  // namespace

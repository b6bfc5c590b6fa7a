/*
 * Drives the reward video service from request to answer: a load takes a fixed time, a show puts
 * the loaded video up, and its end, skip or failure hands a bool to whoever asked. The fixture
 * resets the shared screens, input and clock, then advances the game by whole frames, so waits are
 * written as the client's and player's own durations with a small margin. Helpers reach the
 * manager, client and player behind the facade and tap through the real input router. Tests that
 * expect a video at once call Ready before showing. A derived fixture adds an offscreen renderer
 * and measures the texts of the video's frames.
 */
#include "services/ads/Ad_Manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Resources.h"
#include "engine/render/Render_System.h"
#include "engine/runtime/App.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input_Router.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "services/ads/House_Video_Client.h"
#include "services/ads/House_Video_Player.h"
#include "services/ads/Video_Ad_Mgr.h"
#include "support/Offscreen_Renderer.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
using Fill = Game_Settings::Ad_Fill;

// What a requester heard.
struct Receiver {
  // One entry per call, in order, so a second delivery shows up as an extra element and not just
  // as a changed value.
  std::vector<bool> results;
  // The callback holds a pointer to this receiver, so the receiver must stay in place and alive
  // for as long as the callback can still be called.
  Define::Ad_CallBack Callback() {
    return [this](bool is_success) { results.push_back(is_success); };
  }
};

// A load listener that only counts answers, for the client on its own.
struct Counting_Listener : Ad_Client::Load_Listener {
  // Counts the arrivals without keeping the video that came with them.
  int32_t loaded = 0;
  std::vector<int32_t> errors;
  void On_Error(int32_t code, const std::string&) override { errors.push_back(code); }
  void On_Video_Loaded(std::shared_ptr<Ad_Client::Video>) override { ++loaded; }
  void On_Template_Video_Loaded(std::shared_ptr<Ad_Client::Video>) override {}
  void On_Video_Cached() override {}
};

// The facade on a fresh persistent root over a plain menu screen, driven by the frame loop with the
// fixed frame time; the house client fills every load unless a test says otherwise.
class Ad_Manager_Test : public testing::Test {
 protected:
  // The screens, router, clock, random source and fill setting are shared by the whole process, so
  // what an earlier test left in them is put back here before anything is loaded.
  void SetUp() override {
    Screen_Manager::Ins().Unload_All();
    Input_Router::Ins().Reset();
    Time::Reset();
    // A fixed seed makes draws from the shared generator the same on each run.
    Random::Ins().Seed(20240601);
    House_Video_Client::Override_Fill(Fill::Always);
    Load_Terms();
    // Keeps error and info lines for Logged to search. The line arrives as a view, so it is copied
    // into a string here.
    previous_sink = Log::Set_Sink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
      else if (level == Log::Level::Info) infos.emplace_back(line);
    });
    Screen_Manager::Ins().Set_Screen("start", std::make_unique<Node>("start"));
  }
  // The screens go first, while the fill override and the log sink are still in place. The sink
  // captures this fixture, so the previous one must be back before the fixture is destroyed.
  void TearDown() override {
    Screen_Manager::Ins().Unload_All();
    House_Video_Client::Override_Fill(std::nullopt);
    Log::Set_Sink(previous_sink);
  }

  // The loaded terms outlive a test, so the first call reads the table and later ones return
  // early. The language is then not set again either: a test that changes it has to restore
  // English itself.
  static void Load_Terms() {
    if (Localization::Ins().Has_Term("Ad_House_Badge")) return;
    const auto text = Resources::Read_File(std::string(BUZZOFF_SOURCE_DATA_DIR) + "/lang/ads.csv");
    ASSERT_TRUE(text);
    ASSERT_TRUE(Localization::Ins().Load_Text(*text, "ads.csv"));
    Localization::Ins().Set_Language("English");
  }

  static Ad_Manager& Ads() { return *Ad_Manager::Ins(); }
  static Video_Ad_Mgr& Mgr() { return *Ads().video_ad_mgr; }
  // Works only while the manager's client is the house one; for another kind the cast gives null.
  static House_Video_Client& Client() { return *dynamic_cast<House_Video_Client*>(Mgr().client()); }
  // Null while no video is up, which is how the tests tell whether one is showing.
  static House_Video_Player* Player() { return House_Video_Player::instance; }

  // Rounds to the nearest whole number of frames: 0.1 s is 6 steps of 1/60 s, and Run(DT) is
  // exactly one.
  static void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / DT + 0.5f); i < n; ++i) App::Ins().Step(DT);
  }
  // The facade made and its first video in.
  static void Ready() {
    // The first call makes the facade, which starts a load by itself, so waiting out one load time
    // is enough. A failed assertion here leaves just this helper; the calling test carries on.
    Ads();
    Run(House_Video_Client::LOAD_SECONDS);
    ASSERT_TRUE(Ads().Has_Ad_Ready());
  }
  // Down and up at the same point are dispatched straight to the router without a frame in
  // between. What a tap causes directly can be checked at once; what needs a frame needs a Run
  // after it.
  static void Tap(Vec2 at) {
    const std::vector<Node*> roots = Screen_Manager::Ins().Roots();
    Input_Router::Ins().Dispatch({Pointer_Event::Type::Down, at, 0}, roots);
    Input_Router::Ins().Dispatch({Pointer_Event::Type::Up, at, 0}, roots);
  }
  // Corners 0 and 2 are opposite, so their midpoint is the centre. This also serves for a control
  // that is still hidden.
  static Vec2 Centre_Of(Node* node) {
    Vec2 corners[4];
    Rect_Transform::Of(node)->World_Corners(corners);
    return (corners[0] + corners[2]) * 0.5f;
  }
  bool Logged(const std::vector<std::string>& lines, const std::string& part) const {
    for (const std::string& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> errors;
  std::vector<std::string> infos;
  Log::Sink previous_sink;
};

TEST_F(Ad_Manager_Test, Lives_On_The_Persistent_Root_And_Starts_Loading_At_Once) {
  Ad_Manager* ads = Ad_Manager::Ins();
  EXPECT_EQ(ads, Ad_Manager::Ins());
  // Sitting on the persistent root is what carries the facade across the screen change below.
  EXPECT_EQ(ads->node(), Screen_Manager::Ins().Persistent_Root());
  EXPECT_EQ(ads->node()->Get_Component<Video_Ad_Mgr>(), ads->video_ad_mgr);
  EXPECT_EQ(Client().pending_loads(), 1);
  EXPECT_TRUE(Logged(infos, "client ready"));
  // A screen change leaves it in place.
  Screen_Manager::Ins().Set_Screen("game", std::make_unique<Node>("game"));
  EXPECT_EQ(Ad_Manager::Ins(), ads);
}

TEST_F(Ad_Manager_Test, A_Check_Without_A_Video_Starts_A_Load_And_Answers_False_Until_It_Comes) {
  House_Video_Client::Override_Fill(Fill::Never);
  Ads();
  Run(House_Video_Client::LOAD_SECONDS);
  // A failed load is not retried by itself; the next check or show has to ask.
  ASSERT_EQ(Client().pending_loads(), 0);
  EXPECT_TRUE(Logged(errors, "load failed (20001)"));

  House_Video_Client::Override_Fill(Fill::Always);
  EXPECT_FALSE(Ads().Has_Ad_Ready());
  EXPECT_EQ(Client().pending_loads(), 1);
  // The second load starts 0.1 s before the first is due. The 0.2 s run below passes the first
  // one's time and leaves the second pending.
  Run(House_Video_Client::LOAD_SECONDS - 0.1f);
  EXPECT_FALSE(Ads().Has_Ad_Ready()) << "not in yet, and each check asks again";
  EXPECT_EQ(Client().pending_loads(), 2);
  Run(0.2f);
  EXPECT_TRUE(Ads().Has_Ad_Ready());
  // A held video answers without loading again.
  Run(House_Video_Client::LOAD_SECONDS);
  // The second load has come in by now as well, and a true answer adds no new one, so the count is
  // back to zero.
  EXPECT_TRUE(Ads().Has_Ad_Ready());
  EXPECT_EQ(Client().pending_loads(), 0);
}

TEST_F(Ad_Manager_Test, Watching_To_The_End_Delivers_True_Once_While_The_Video_Is_Still_Up) {
  Ready();
  Receiver receiver;
  Ads().Show_Ad(receiver.Callback());
  ASSERT_NE(Player(), nullptr);
  EXPECT_FALSE(Mgr().has_ad) << "shown";
  // It plays on over a screen change.
  Screen_Manager::Ins().Set_Screen("game", std::make_unique<Node>("game"));
  // Stops half a second before the end, then the 0.6 s run goes 0.1 s past it, so the answer is
  // tied to the end of playback and not to the closing of the end card.
  Run(House_Video_Player::DURATION - 0.5f);
  EXPECT_TRUE(receiver.results.empty());
  Run(0.6f);
  EXPECT_EQ(receiver.results, std::vector<bool>{true});
  ASSERT_NE(Player(), nullptr) << "the end card is still up";
  EXPECT_TRUE(Player()->completed());
  EXPECT_EQ(Client().pending_loads(), 1) << "the next video is asked for at once";

  // The answer has already been given, so the close control just takes the end card down here;
  // pressed before the end it would mean a skip.
  Tap(Centre_Of(Player()->close_control()));
  Run(DT);
  EXPECT_EQ(Player(), nullptr);
  EXPECT_EQ(receiver.results, std::vector<bool>{true}) << "closing changes nothing";
  EXPECT_TRUE(Logged(infos, "closed"));
}

TEST_F(Ad_Manager_Test, The_End_Card_Closes_By_Itself) {
  Ready();
  Receiver receiver;
  Ads().Show_Ad(receiver.Callback());
  // Nobody taps here: the wait covers the playback, the end card's own time and a tenth of a
  // second over.
  Run(House_Video_Player::DURATION + House_Video_Player::END_CARD_SECONDS + 0.1f);
  EXPECT_EQ(Player(), nullptr);
  EXPECT_EQ(receiver.results, std::vector<bool>{true});
}

TEST_F(Ad_Manager_Test, The_Close_Control_Waits_Five_Seconds_And_Closing_Before_The_End_Is_A_Skip) {
  // A button on the screen under the video: no tap may reach it while the video is up.
  Node* screen = Screen_Manager::Ins().Current_Root();
  Node* canvas = screen->Create_Child("Canvas");
  canvas->Add_Component<Canvas>();
  Node* under = canvas->Create_Child("Under");
  // Stretched over the whole canvas, so a tap that got through the video anywhere would be
  // counted.
  under->Add_Component<Rect_Transform>()->Stretch();
  under->Add_Component<Image>();
  int under_taps = 0;
  under->Add_Component<Button>()->Add_Listener([&] { ++under_taps; });

  Ready();
  Receiver receiver;
  Ads().Show_Ad(receiver.Callback());
  House_Video_Player* player = Player();
  ASSERT_NE(player, nullptr);
  // Taken while the control is still hidden, so the early tap below lands exactly where it will
  // appear.
  const Vec2 close_at = Centre_Of(player->close_control());
  Run(House_Video_Player::CLOSE_AFTER - 0.2f);
  EXPECT_FALSE(player->close_control()->Active_In_Hierarchy());
  Tap(close_at);
  // The origin is the middle of the canvas, well away from the close control's own spot.
  Tap({0, 0});
  EXPECT_EQ(under_taps, 0) << "the video swallows taps";
  EXPECT_EQ(Player(), player);
  EXPECT_TRUE(receiver.results.empty());

  // From 0.2 s before the control is due to 0.2 s after it.
  Run(0.4f);
  ASSERT_TRUE(player->close_control()->Active_In_Hierarchy());
  Run(0.5f);  // its pop is over
  Tap(close_at);
  EXPECT_EQ(receiver.results, std::vector<bool>{false});
  EXPECT_EQ(Client().pending_loads(), 1) << "the next video is asked for at once";
  EXPECT_EQ(under_taps, 0);
  // The answer comes with the tap itself; the frame lets the closing finish before the player is
  // looked for.
  Run(DT);
  EXPECT_EQ(Player(), nullptr);
  Run(House_Video_Client::LOAD_SECONDS);
  EXPECT_TRUE(Ads().Has_Ad_Ready());
  EXPECT_EQ(receiver.results, std::vector<bool>{false});
}

TEST_F(Ad_Manager_Test, A_Show_Without_A_Video_Leaves_The_Receiver_Waiting_For_The_Next_Video_That_Ends) {
  House_Video_Client::Override_Fill(Fill::Never);
  Ads();
  Run(House_Video_Client::LOAD_SECONDS);
  // Switched back before the show, so the load which that show starts will succeed.
  House_Video_Client::Override_Fill(Fill::Always);

  Receiver first;
  // With nothing loaded the show fails without answering: it logs, starts a load and keeps the
  // receiver. A caller must not count on an immediate false here.
  Ads().Show_Ad(first.Callback());
  EXPECT_EQ(Player(), nullptr);
  EXPECT_TRUE(Logged(errors, "before one had loaded"));
  EXPECT_EQ(Client().pending_loads(), 1);
  Run(House_Video_Client::LOAD_SECONDS);
  // The video that came in waits to be shown; nothing puts it up by itself.
  EXPECT_TRUE(Mgr().has_ad);
  EXPECT_EQ(Player(), nullptr);
  EXPECT_TRUE(first.results.empty());

  Receiver second;
  // A new request replaces the waiting receiver and does not queue behind it, so the first one is
  // never answered.
  Ads().Show_Ad(second.Callback());
  ASSERT_NE(Player(), nullptr);
  Player()->Finish();
  EXPECT_EQ(second.results, std::vector<bool>{true});
  EXPECT_TRUE(first.results.empty()) << "a later request took its place";
}

TEST_F(Ad_Manager_Test, A_Receiver_Hears_At_Most_Once) {
  Ready();
  Receiver receiver;
  Ads().Show_Ad(receiver.Callback());
  // Kept in a local because Player() is null once the video has finished, and the late calls below
  // still need the object. No frame runs between them.
  House_Video_Player* player = Player();
  player->Finish();
  // Late events of the same video, and a stray end, find nobody waiting.
  player->Finish();
  player->Close();
  // The stray ends are sent to the manager and the facade separately. They carry false, so a
  // second delivery from either would leave a false after the true.
  Mgr().FullScreen_Ad_End(false);
  Ads().Ad_End(false);
  EXPECT_EQ(receiver.results, std::vector<bool>{true});
}

TEST_F(Ad_Manager_Test, The_Test_Hooks_Finish_Or_Skip_At_Once) {
  struct Case {
    const char* name;
    std::function<void(House_Video_Player&)> act;
    bool result;
  };
  // Both calls act without waiting: Finish also skips the end card, and Close does not depend on
  // the close control having appeared.
  const Case cases[] = {
      {"finish", [](House_Video_Player& p) { p.Finish(); }, true},
      {"close at once", [](House_Video_Player& p) { p.Close(); }, false},
  };
  Ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Ads().Has_Ad_Ready());
    Receiver receiver;
    Ads().Show_Ad(receiver.Callback());
    ASSERT_NE(Player(), nullptr);
    c.act(*Player());
    EXPECT_EQ(receiver.results, std::vector<bool>{c.result});
    EXPECT_EQ(Player(), nullptr);
    // The next case needs a video of its own, and the load that the ending started takes this
    // long.
    Run(House_Video_Client::LOAD_SECONDS);
  }
}

// Sends events straight to the listeners with no video on screen. Completed, failed and skipped
// each give an answer and start a load; closed gives none, since it follows an ending that has
// already answered.
TEST_F(Ad_Manager_Test, The_Listeners_React_As_Their_Events_Say) {
  Ready();
  Video_Ad_Mgr& mgr = Mgr();
  struct Case {
    const char* name;
    std::function<void(Video_Ad_Mgr*)> event;
    std::vector<bool> delivered;
    bool loads_next;
  };
  const Case cases[] = {
      {"played to the end", [](Video_Ad_Mgr* m) { Video_Ad_Mgr::Video_Show_Listener(m).On_Completed(); }, {true}, true},
      {"playback error", [](Video_Ad_Mgr* m) { Video_Ad_Mgr::Video_Show_Listener(m).On_Error(); }, {false}, true},
      {"skipped", [](Video_Ad_Mgr* m) { Video_Ad_Mgr::Video_Show_Listener(m).On_Skipped(); }, {false}, true},
      {"closed", [](Video_Ad_Mgr* m) { Video_Ad_Mgr::Video_Show_Listener(m).On_Closed(); }, {}, false},
      {"bar tapped", [](Video_Ad_Mgr* m) { Video_Ad_Mgr::Video_Show_Listener(m).On_Bar_Tapped(); }, {}, false},
      {"load error", [](Video_Ad_Mgr* m) { Video_Ad_Mgr::Video_Load_Listener(m).On_Error(7, "boom"); }, {}, false},
      {"template video",
       [](Video_Ad_Mgr* m) { Video_Ad_Mgr::Video_Load_Listener(m).On_Template_Video_Loaded(nullptr); },
       {},
       false},
      {"app download",
       [](Video_Ad_Mgr* m) {
         Video_Ad_Mgr::App_Download_Listener d(m);
         d.On_Idle();
         d.On_Downloading(100, 40, "Lavender Dream");
         d.On_Paused(100, 40, "Lavender Dream");
         d.On_Failed(100, 40, "Lavender Dream");
         d.On_Finished(100, "Lavender Dream");
         d.On_Installed("Lavender Dream");
       },
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Receiver receiver;
    // Set directly on the manager, as no show is made that would hand it over.
    mgr.callback = receiver.Callback();
    // Compared with the count before the event because no time passes inside the loop and loads
    // pile up: the first three cases add one each, and the others leave the number as it was.
    const int32_t loads = Client().pending_loads();
    c.event(&mgr);
    EXPECT_EQ(receiver.results, c.delivered);
    EXPECT_EQ(Client().pending_loads(), loads + (c.loads_next ? 1 : 0));
    // The receiver dies with this pass, and the callback points into it, so it must not stay
    // behind in the manager.
    mgr.callback = nullptr;
  }
  EXPECT_TRUE(Logged(errors, "load failed (7): boom"));
  EXPECT_TRUE(Logged(infos, "app installed \"Lavender Dream\""));

  // Shown: the held video is no longer waiting.
  Run(House_Video_Client::LOAD_SECONDS);
  ASSERT_TRUE(mgr.has_ad);
  Video_Ad_Mgr::Video_Show_Listener(&mgr).On_Shown();
  EXPECT_FALSE(mgr.has_ad);
}

TEST_F(Ad_Manager_Test, Fill_Always_Never_And_Flaky) {
  // A separate client, so the loads counted here do not mix with those of the facade.
  House_Video_Client client(Screen_Manager::Ins().Persistent_Root());
  const auto loads = [&](Fill fill, int32_t count) {
    House_Video_Client::Override_Fill(fill);
    // A fresh listener for each batch starts the counts at zero.
    auto listener = std::make_shared<Counting_Listener>();
    for (int32_t i = 0; i < count; ++i) client.Load(Video_Ad_Mgr::Slot(), listener);
    EXPECT_EQ(listener->loaded, 0) << "a load takes time";
    Run(House_Video_Client::LOAD_SECONDS);
    EXPECT_EQ(client.pending_loads(), 0);
    // Arrivals and errors together equal the number of loads, so none is lost and none is answered
    // twice without another going missing. These are EXPECT checks because ASSERT cannot be used
    // in a lambda that returns a value.
    EXPECT_EQ(listener->loaded + static_cast<int32_t>(listener->errors.size()), count);
    for (int32_t code : listener->errors) EXPECT_EQ(code, House_Video_Client::ERROR_NO_FILL);
    return listener->loaded;
  };
  EXPECT_EQ(loads(Fill::Always, 20), 20);
  EXPECT_EQ(loads(Fill::Never, 20), 0);
  // The settings' fill probability is one half.
  const int32_t flaky = loads(Fill::Flaky, 400);
  // With probability one half, 400 loads give 200 on average with a standard deviation of 10, so
  // the bounds lie six deviations out on either side.
  EXPECT_GT(flaky, 140);
  EXPECT_LT(flaky, 260);

  // Without an override the fill comes from the game's settings again.
  House_Video_Client::Override_Fill(std::nullopt);
  EXPECT_EQ(House_Video_Client::Fill(), Game_Settings::Ins().ad_fill());

  auto listener = std::make_shared<Counting_Listener>();
  Ad_Client::Slot_Request slot = Video_Ad_Mgr::Slot();
  slot.placement = "94510000x";
  client.Load(slot, listener);
  // No time is run before this check: an unknown placement is refused inside Load itself, unlike a
  // missing fill, which is reported after the load time.
  EXPECT_EQ(listener->errors, std::vector<int32_t>{House_Video_Client::ERROR_BAD_PLACEMENT});
}

TEST_F(Ad_Manager_Test, No_Listener_Hears_From_A_Client_That_Is_Gone) {
  auto listener = std::make_shared<Counting_Listener>();
  {
    House_Video_Client client(Screen_Manager::Ins().Persistent_Root());
    // The client is destroyed with this load still pending. The test keeps its own share of the
    // listener so the counts can be read afterwards.
    client.Load(Video_Ad_Mgr::Slot(), listener);
  }
  // Passes the moment at which the load would have answered.
  Run(House_Video_Client::LOAD_SECONDS);
  EXPECT_EQ(listener->loaded, 0);
  EXPECT_TRUE(listener->errors.empty());
}

TEST_F(Ad_Manager_Test, The_Call_To_Action_Sells_Out_Without_Ending_The_Video) {
  Ready();
  Receiver receiver;
  Ads().Show_Ad(receiver.Callback());
  // Scenes count from zero, so one second past two scene lengths is inside the third, number 2.
  Run(2 * House_Video_Player::SCENE_SECONDS + 1.0f);
  ASSERT_EQ(Player()->scene(), 2);
  Tap(Centre_Of(Player()->call_to_action()));
  EXPECT_TRUE(Logged(infos, "call-to-action bar tapped"));
  const Text* label = Player()->call_to_action()->Get_Component_In_Children<Text>();
  EXPECT_EQ(label->text(), "Sold out!");
  EXPECT_TRUE(receiver.results.empty());
  EXPECT_NE(Player(), nullptr);
}

TEST_F(Ad_Manager_Test, A_Video_Whose_Layout_Cannot_Be_Read_Answers_False_At_Once) {
  Ready();
  // A copy, because the live list is about to be emptied.
  const std::vector<std::string> roots = Resources::Ins().roots();
  Resources::Ins().Set_Roots({});
  // Without this a layout read by an earlier test could be served from the cache and the show
  // would succeed.
  Layout::Clear_Cache();
  Receiver receiver;
  Ads().Show_Ad(receiver.Callback());
  // Put back before the checks, and the cache cleared again, so nothing from the time without
  // roots reaches later tests.
  Resources::Ins().Set_Roots(roots);
  Layout::Clear_Cache();
  EXPECT_EQ(receiver.results, std::vector<bool>{false});
  EXPECT_EQ(Player(), nullptr);
  EXPECT_TRUE(Logged(errors, "house video: no layout resource")) << testing::PrintToString(errors);
}

TEST_F(Ad_Manager_Test, The_Countdown_Counts_Down_To_The_Reward) {
  Ready();
  // A show without a receiver is allowed; the video plays all the same.
  Ads().Show_Ad(nullptr);
  EXPECT_EQ(Player()->countdown()->text(), "Reward in 15s");
  Run(4.5f);
  // 15 - 4.5 leaves 10.5 s, shown as 11: the countdown rounds up, so it does not promise the
  // reward too early.
  EXPECT_EQ(Player()->countdown()->text(), "Reward in 11s");
  EXPECT_EQ(Player()->scene(), 0);
  Run(1.0f);
  EXPECT_EQ(Player()->scene(), 1);
}

// Offscreen frames of every scene and the end card, in both languages: every text fits its box, no
// two texts of a frame overlap, and all stay on the canvas. BUZZOFF_SHOT_DIR keeps the PNGs.
class Ad_House_Video_Look_Test : public Ad_Manager_Test {
 protected:
  // The renderer opens after the common set-up and closes before the common tear-down, so it is
  // gone by the time the screens are unloaded.
  void SetUp() override {
    Ad_Manager_Test::SetUp();
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
  }
  void TearDown() override {
    renderer.reset();
    // The terms are loaded once per process and the language is set only then, so later tests
    // would otherwise run in the last language used here.
    Localization::Ins().Set_Language("English");
    Ad_Manager_Test::TearDown();
  }

  struct Box {
    std::string name;
    Rect rect;
  };
  // Checks the visible, non-empty texts under the root. Each is compared with the boxes gathered
  // before it, so a pair is tested once. The frame name goes into the failure messages.
  static void Check_Texts(Node* root, const std::string& frame) {
    std::vector<Text*> texts;
    root->Get_Components_In_Children(texts);
    std::vector<Box> boxes;
    const Vec2 canvas = Render_System::Ins().canvas_size();
    for (Text* text : texts) {
      if (!text->node()->Active_In_Hierarchy() || text->text().empty()) continue;
      const std::string name = frame + " " + text->node()->Path() + " \"" + text->text() + "\"";
      auto* rt = Rect_Transform::Of(text->node());
      const Vec2 size = rt->size();
      // Half a unit of tolerance absorbs rounding in the text measurements.
      EXPECT_LE(text->preferred_height(), size.y + 0.5f) << name;
      EXPECT_LE(text->Lines().widest, size.x + 0.5f) << name;
      // Shrinking a text is a way to make it fit, so the size checks alone would pass one too
      // small to read.
      EXPECT_GE(text->Effective_Font_Size(), 16) << name << " shrank too far";
      Vec2 c[4];
      rt->World_Corners(c);
      const Rect rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
      // The canvas origin is its centre, so a canvas 1080 wide runs from -540 to 540.
      EXPECT_GE(rect.x, -canvas.x / 2) << name;
      EXPECT_LE(rect.x_max(), canvas.x / 2) << name;
      EXPECT_GE(rect.y, -canvas.y / 2) << name;
      EXPECT_LE(rect.y_max(), canvas.y / 2) << name;
      for (const Box& other : boxes) {
        // Two boxes are apart when one ends before the other begins on either axis. Touching edges
        // count as apart: 0 to 100 and 100 to 200 do not overlap.
        const bool apart = rect.x_max() <= other.rect.x || other.rect.x_max() <= rect.x ||
                           rect.y_max() <= other.rect.y || other.rect.y_max() <= rect.y;
        EXPECT_TRUE(apart) << name << " overlaps " << other.name;
      }
      boxes.push_back({name, rect});
    }
  }
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};

TEST_F(Ad_House_Video_Look_Test, Every_Scene_In_Both_Languages) {
  const char* shots = std::getenv("BUZZOFF_SHOT_DIR");
  for (const std::string language : {"English", "简体中文"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(Localization::Ins().Set_Language(language));
    // Removes the previous language's facade and its end card, so Ready builds new ones and the
    // video's texts are made in the language just set.
    Screen_Manager::Ins().Unload_All();
    Screen_Manager::Ins().Set_Screen("start", std::make_unique<Node>("start"));
    Ready();
    Ads().Show_Ad(nullptr);
    float at = 0;
    // Moments are counted from the start of the video, so each run covers just the difference: 3,
    // 4.5, 5.5 and 3 s. The first three fall in the three scenes, and 16 s is past the end, on the
    // end card.
    for (const float moment : {3.0f, 7.5f, 13.0f, 16.0f}) {
      Run(moment - at);
      at = moment;
      ASSERT_NE(Player(), nullptr);
      const std::string frame = language + " at " + std::to_string(static_cast<int>(moment)) + " s";
      Check_Texts(Player()->node(), frame);
      Render_System::Ins().Render_Frame(Screen_Manager::Ins().Roots());
      if (shots) {
        std::string error;
        const std::string file = std::string(shots) + "/house_video_" + (language == "English" ? "en" : "zh") + "_" +
                                 std::to_string(static_cast<int>(moment)) + ".png";
        EXPECT_TRUE(Render_System::Ins().Save_Screenshot(file, error)) << error;
      }
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

}  // namespace

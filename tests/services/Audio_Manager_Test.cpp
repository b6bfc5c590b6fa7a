/*
 * Drives the audio manager through a real screen, the app's frame loop and a null audio device,
 * then reads back its players' volume, play position and delay. Each fixture test gets a freshly
 * built manager, while the silent clips on disk are written once for the whole suite. A test calls
 * the manager, lets exact frames pass, and checks which list, queue or stack a player sits in now.
 * Expected values come from clip lengths and elapsed frames, so changing a clip's length or the
 * frame time changes the numbers below. The last test stands apart from the fixture and checks the
 * game's own clips by name.
 */
#include "services/assets/Audio_Manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/Audio_Voice.h"
#include "engine/audio/Null_Audio_Device.h"
#include "engine/audio/Wav_File.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/App.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "save/Configure_Data.h"
#include "support/Reset_For_Tests.h"

namespace {
using Json = Layout::Json;

// A power of two, so frame times sum to whole seconds without float residue.
constexpr float FRAME = 1.0f / 64.0f;
// The volumes expected when a test has set none itself, as they stand after `new_data()` in SetUp.
// Tests that write `Se_Volume` first compare with their own number instead.
constexpr float BGM = 0.35f;
constexpr float SE = 0.5f;

// Clips of known lengths in a folder of their own, a null device reading them, and a screen that
// holds the manager the way the game's screens do: through the manager template.
class Audio_Manager_Test : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running at the same time out of each other's folder,
    // which matters because the teardown deletes the whole of it.
    folder = std::filesystem::temp_directory_path() / ("buzzoff_audio_manager_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const auto& [name, seconds] : std::vector<std::pair<std::string, double>>{{"BGM_Menu", 40},
                                                                                   {"BGM_Battle", 40},
                                                                                   {"Mosquito_Die", 0.5},
                                                                                   {"Heal", 0.5},
                                                                                   {"Purchase", 0.5},
                                                                                   {"Mosquito_SE_Fly", 1},
                                                                                   {"Mosquito_SE_Stop", 2},
                                                                                   {"Vacuum", 14}}) {
      Wav_File wav;
      wav.sample_rate = 1000;
      // Only the length counts, so the samples are all zero: half a second at 1000 samples per
      // second is 500 of them, and the vacuum's 14 seconds are 14000.
      wav.samples.assign(static_cast<size_t>(seconds * wav.sample_rate), 0);
      ASSERT_TRUE(wav.Write((folder / (name + ".wav")).string()));
    }
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

  // The order matters: the device must have its clip folder and be installed before the screen is
  // built, because the manager fills its clip table from that device while it loads.
  void SetUp() override {
    Reset_For_Tests();
    Configure_Data::Ins().new_data();
    auto null_device = std::make_unique<Null_Audio_Device>();
    null_device->Set_Clip_Folder(folder.string());
    // Taken before the move, which leaves `null_device` empty. The app owns the device from then
    // on, and this plain pointer is good until TearDown replaces the device.
    device = null_device.get();
    App::Ins().Set_Audio_Device(std::move(null_device));
    manager = Show({{"name", "Screen"}, {"children", Json::array({{{"template", "Prefabs/Audio_Manager"}}})}});
    ASSERT_NE(manager, nullptr);
  }
  // The screen goes first, so the manager and its players are destroyed while their device still
  // exists.
  void TearDown() override {
    Screen_Manager::Ins().Unload_All();
    Screen_Manager::Ins().builder = nullptr;
    App::Ins().Set_Audio_Device(nullptr);
    Reset_For_Tests();
  }

  // Loads a screen built from `layout` (the old one dies first, as on every screen change).
  static Audio_Manager* Show(const Json& layout) {
    // The layout is captured by value because the builder stays in the screen manager after this
    // call returns, when the caller's temporary layout is gone.
    Screen_Manager::Ins().builder = [layout](const std::string& name, std::string& error) {
      return Layout::Build(layout, name, error);
    };
    std::string error;
    // A non-fatal check, since the fatal kind cannot be used in a function that returns a value.
    // Callers that need a manager test the result for null.
    EXPECT_TRUE(Screen_Manager::Ins().Load_Screen_Now("test", error)) << error;
    return Audio_Manager::Ins();
  }

  static void Run(float seconds) {
    // Time is turned into a whole number of equal frames: 1.5 seconds are 96 steps and 0.125
    // seconds are 8. Rounding, not truncating, keeps an expression such as `0.5f - 2 * FRAME` at
    // exactly 30.
    for (int frames = static_cast<int>(std::lround(seconds / FRAME)); frames > 0; --frames) App::Ins().Step(FRAME);
  }

  static std::string Clip_Name(const Audio_Voice* voice) { return voice->clip() ? voice->clip()->name() : ""; }

  static inline std::filesystem::path folder;
  Null_Audio_Device* device = nullptr;
  // Owned by the screen, so another call to `Show` destroys it. A test that loads a new screen
  // must take the returned pointer before using the manager again.
  Audio_Manager* manager = nullptr;
};

TEST_F(Audio_Manager_Test, Without_A_List_The_Manager_Knows_Every_Generated_Clip) {
  std::vector<std::string> names;
  // The comparison below includes order, so the table has to iterate by name, not in the order in
  // which the clips were written.
  for (const auto& [name, clip] : manager->audio_dic) {
    names.push_back(name);
    EXPECT_EQ(clip, device->Load_Clip(name));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"BGM_Battle", "BGM_Menu", "Heal", "Mosquito_Die", "Mosquito_SE_Fly",
                                             "Mosquito_SE_Stop", "Purchase", "Vacuum"}));
}

TEST_F(Audio_Manager_Test, A_Listed_Clip_Set_Is_Used_And_A_Missing_Clip_Fails_The_Load) {
  manager = Show({{"name", "Screen"},
                  {"components", Json::array({{{"type", "Audio_Manager"}, {"audio_list", {"Heal", "Vacuum"}}}})}});
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->audio_dic.size(), 2u);
  EXPECT_TRUE(manager->audio_dic.count("Heal"));
  EXPECT_TRUE(manager->audio_dic.count("Vacuum"));
  // This clip exists in the folder but is not in the list, so the list alone decides what can be
  // played by name, and no player is taken for it.
  manager->play_se("Purchase");
  EXPECT_TRUE(manager->active_se_list.empty());

  // The load below is meant to fail, so its log lines are swallowed. The old sink is put back
  // before the checks.
  const auto previous = Log::Set_Sink([](Log::Level, std::string_view) {});
  std::string error;
  const Json bad = {{"name", "M"},
                    {"components", Json::array({{{"type", "Audio_Manager"}, {"audio_list", {"Heal", "Nope"}}}})}};
  EXPECT_EQ(Layout::Build(bad, "screens/bad", error), nullptr);
  Log::Set_Sink(previous);
  EXPECT_NE(error.find("screens/bad"), std::string::npos) << error;
  EXPECT_NE(error.find("\"Nope\""), std::string::npos) << error;
}

TEST_F(Audio_Manager_Test, A_Second_Manager_Does_Nothing_And_A_Destroyed_One_Is_Replaced) {
  Node* other = Screen_Manager::Ins().Current_Root()->Create_Child("Other");
  Audio_Manager* second = other->Add_Component<Audio_Manager>();
  EXPECT_EQ(Audio_Manager::Ins(), manager);
  EXPECT_TRUE(second->audio_dic.empty());
  // The second manager is handed a clip that is known to load, so an empty table cannot be the
  // reason for the silence: being second is.
  second->play_se(device->Load_Clip("Purchase"), 1.0f);
  second->set_mosquito_warming(true);
  EXPECT_EQ(device->voice_count(), 0u);

  manager->play_bgm("BGM_Menu");
  manager->play_se("Purchase");
  manager->set_vacuum_se(true);
  // One player each for music, effect and vacuum. The music counts although it is still waiting
  // out its starting delay.
  EXPECT_EQ(device->voice_count(), 3u);

  Audio_Manager* next = Show({{"name", "Next"}, {"children", Json::array({{{"template", "Prefabs/Audio_Manager"}}})}});
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, manager);
  EXPECT_EQ(next->audio_dic.size(), 8u);
  // The old screen's players went with it: nothing of it sounds on in the new screen.
  EXPECT_EQ(device->voice_count(), 0u);

  Screen_Manager::Ins().Unload_All();
  EXPECT_EQ(Audio_Manager::Ins(), nullptr);
}

TEST_F(Audio_Manager_Test, Switching_Music_Starts_The_New_One_A_Second_Later_While_The_Old_Fades_Over_Two) {
  manager->play_bgm("BGM_Menu");
  ASSERT_EQ(manager->normal_bgm_list.size(), 1u);
  Audio_Voice* menu = manager->normal_bgm_list[0];
  EXPECT_TRUE(menu->Is_Waiting());
  // The first 64 of these 96 frames use up the one-second delay and the other 32 play, which puts
  // the position at 0.5 seconds.
  Run(1.5f);
  EXPECT_FALSE(menu->Is_Waiting());
  EXPECT_TRUE(menu->Is_Playing());
  EXPECT_TRUE(menu->loop());
  EXPECT_FLOAT_EQ(menu->volume(), BGM);
  EXPECT_FLOAT_EQ(menu->time(), 0.5f);

  // The same music again: the music goes on untouched.
  manager->play_bgm("BGM_Menu");
  EXPECT_EQ(manager->normal_bgm_list, std::vector<Audio_Voice*>{menu});
  EXPECT_TRUE(manager->volume_down_bgm_queue.empty());
  EXPECT_FLOAT_EQ(menu->time(), 0.5f);
  EXPECT_EQ(device->voice_count(), 1u);

  manager->play_bgm("BGM_Battle");
  ASSERT_EQ(manager->normal_bgm_list.size(), 1u);
  Audio_Voice* battle = manager->normal_bgm_list[0];
  EXPECT_NE(battle, menu);
  EXPECT_EQ(Clip_Name(battle), "BGM_Battle");
  EXPECT_EQ(manager->volume_down_bgm_queue, std::deque<Audio_Voice*>{menu});

  // Both clocks started at the switch. After half a second the new music has half of its
  // one-second delay left, and the old one has lost a quarter of its volume, 0.5 of 2 seconds.
  Run(0.5f);
  EXPECT_TRUE(battle->Is_Waiting());
  EXPECT_NEAR(battle->delay_left(), 0.5f, 1e-5f);
  EXPECT_NEAR(menu->volume(), BGM * 0.75f, 1e-5f);
  Run(0.5f);
  EXPECT_FALSE(battle->Is_Waiting());
  EXPECT_TRUE(battle->Is_Playing());
  EXPECT_FLOAT_EQ(battle->volume(), BGM);
  EXPECT_NEAR(menu->volume(), BGM * 0.5f, 1e-5f);
  // This brings the fade to 126 of its 128 frames, so a sixty-fourth of the volume is left and the
  // player must still be running. The next three frames pass the end with one to spare, which
  // absorbs rounding in the repeated subtraction.
  Run(1.0f - 2 * FRAME);
  EXPECT_TRUE(menu->Is_Playing());
  EXPECT_GT(menu->volume(), 0.0f);
  Run(3 * FRAME);
  EXPECT_FALSE(menu->Is_Playing());
  EXPECT_TRUE(manager->volume_down_bgm_queue.empty());
  ASSERT_EQ(manager->idle_bgm_stack.size(), 1u);
  EXPECT_EQ(manager->idle_bgm_stack.top(), menu);
  // The switch was 2 seconds and one frame ago, and the first second was delay.
  EXPECT_NEAR(battle->time(), 1.0f + FRAME, 1e-5f);
  EXPECT_FLOAT_EQ(battle->volume(), BGM);

  // The faded player comes back for the next switch.
  manager->play_bgm("BGM_Menu");
  EXPECT_EQ(manager->normal_bgm_list, std::vector<Audio_Voice*>{menu});
  // Still two voices and two child nodes: the switch took the idle player from the stack and made
  // no third one.
  EXPECT_EQ(device->voice_count(), 2u);
  EXPECT_EQ(manager->node()->Child_Count(), 2u);

  const size_t voices = device->voice_count();
  manager->play_bgm("No_Such_Music");
  EXPECT_EQ(manager->normal_bgm_list, std::vector<Audio_Voice*>{menu});
  EXPECT_EQ(device->voice_count(), voices);
}

TEST_F(Audio_Manager_Test, Music_Volume_Is_Stored_And_Reaches_The_Music_Now_Playing_And_Fading) {
  manager->play_bgm("BGM_Menu");
  Run(1.5f);
  Audio_Voice* menu = manager->normal_bgm_list[0];
  manager->play_bgm("BGM_Battle");
  Audio_Voice* battle = manager->normal_bgm_list[0];
  Run(1.0f);

  // The new volume is a ceiling for a fading player, not its new level. Halfway through its fade
  // the old music stands at 0.175, so 0.8 leaves it alone, while the later 0 pulls it down.
  manager->set_bgm_volume(0.8f);
  EXPECT_FLOAT_EQ(Configure_Data::Ins().Bgm_Volume, 0.8f);
  EXPECT_FLOAT_EQ(battle->volume(), 0.8f);
  EXPECT_NEAR(menu->volume(), BGM * 0.5f, 1e-5f);  // a fade never gets louder

  // Silenced music must still finish its fade, though it now loses nothing per frame.
  manager->set_bgm_volume(0.0f);
  EXPECT_FLOAT_EQ(battle->volume(), 0.0f);
  EXPECT_FLOAT_EQ(menu->volume(), 0.0f);
  Run(FRAME);
  EXPECT_FALSE(menu->Is_Playing());
  EXPECT_TRUE(manager->volume_down_bgm_queue.empty());
  EXPECT_TRUE(battle->Is_Playing());
}

TEST_F(Audio_Manager_Test, Effect_Players_Are_Pooled_Children_Made_On_Demand_And_Never_Destroyed) {
  Configure_Data::Ins().Se_Volume = 0.8f;
  manager->play_se("Purchase");
  // The second argument is a factor on the stored effect volume: 0.8 times 0.5 gives the 0.4
  // expected below.
  manager->play_se(device->Load_Clip("Heal"), 0.5f);
  ASSERT_EQ(manager->active_se_list.size(), 2u);
  EXPECT_EQ(Clip_Name(manager->active_se_list[0]), "Purchase");
  EXPECT_FLOAT_EQ(manager->active_se_list[0]->volume(), 0.8f);
  EXPECT_FALSE(manager->active_se_list[0]->loop());
  EXPECT_FLOAT_EQ(manager->active_se_list[1]->volume(), 0.4f);
  ASSERT_EQ(manager->node()->Child_Count(), 2u);
  for (const auto& child : manager->node()->children()) EXPECT_EQ(child->local_position, Vec3());

  // Neither an unknown name nor a null clip may take a player from the pool or make one.
  manager->play_se("No_Such_Sound");
  manager->play_se(nullptr, 1.0f);
  EXPECT_EQ(manager->active_se_list.size(), 2u);

  // The clips last 32 frames. The extra frame gives the manager an update in which to find them
  // finished and move their players to the idle stack.
  Run(0.5f + FRAME);
  EXPECT_TRUE(manager->active_se_list.empty());
  EXPECT_EQ(manager->idle_se_stack.size(), 2u);

  // Two of these three calls reuse the idle players and the third has to make one, hence three
  // voices and three children in total.
  for (int i = 0; i < 3; ++i) manager->play_se("Purchase");
  EXPECT_EQ(manager->active_se_list.size(), 3u);
  EXPECT_TRUE(manager->idle_se_stack.empty());
  EXPECT_EQ(device->voice_count(), 3u);
  EXPECT_EQ(manager->node()->Child_Count(), 3u);
}

TEST_F(Audio_Manager_Test, Death_And_Heal_Sounds_Halve_Within_A_Frame_And_Recover_Next_Frame) {
  Configure_Data::Ins().Se_Volume = 0.8f;
  struct Damped {
    const char* clip;
    std::function<void()> play;
  };
  for (const Damped& damped : {Damped{"Mosquito_Die", [this] { manager->play_mosquito_dead_se(); }},
                               Damped{"Heal", [this] { manager->play_heal_se(); }}}) {
    SCOPED_TRACE(damped.clip);
    // Sounds of the first pass are still playing when the second begins, since only a frame or so
    // has passed. New players are appended, so this pass's three start at this index.
    const size_t before = manager->active_se_list.size();
    for (int i = 0; i < 3; ++i) damped.play();
    ASSERT_EQ(manager->active_se_list.size(), before + 3);
    const float expected[] = {0.8f, 0.4f, 0.2f};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Clip_Name(manager->active_se_list[before + i]), damped.clip);
      EXPECT_FLOAT_EQ(manager->active_se_list[before + i]->volume(), expected[i]);
    }
    // A single frame is enough to bring the damping back to full, although the three sounds before
    // it are still active.
    Run(FRAME);
    damped.play();
    EXPECT_FLOAT_EQ(manager->active_se_list.back()->volume(), 0.8f);
  }
  // Each sound keeps its own damping: a death does not quiet the next heal.
  Run(FRAME);
  manager->play_mosquito_dead_se();
  manager->play_heal_se();
  EXPECT_FLOAT_EQ(manager->active_se_list.back()->volume(), 0.8f);
}

TEST_F(Audio_Manager_Test, The_Buzz_Plays_At_A_Random_Factor_Between_A_Tenth_And_Three_Tenths) {
  // At full effect volume a player's volume is the random factor itself. No frame runs between the
  // calls, so all 300 players stay in the active list to be measured.
  Configure_Data::Ins().Se_Volume = 1.0f;
  Random::Ins().Seed(11);
  float low = 1.0f;
  float high = 0.0f;
  for (int i = 0; i < 300; ++i) manager->play_mosquito_sound();
  for (const Audio_Voice* voice : manager->active_se_list) {
    EXPECT_EQ(Clip_Name(voice), "Mosquito_SE_Fly");
    low = std::min(low, voice->volume());
    high = std::max(high, voice->volume());
  }
  EXPECT_GE(low, 0.1f);
  EXPECT_LE(high, 0.3f);
  // The draws must also reach close to both ends, or a constant factor would pass. An even draw
  // misses the lowest tenth of the range 300 times in a row with odds of about 2 in 10^14, and the
  // fixed seed makes the result repeatable. With no players at all, these two checks fail on the
  // starting values.
  EXPECT_LT(low, 0.12f);
  EXPECT_GT(high, 0.28f);
}

TEST_F(Audio_Manager_Test, The_Biting_Warning_Loops_Fades_In_Half_A_Second_And_Restarts_At_Full_Volume) {
  manager->set_mosquito_warming(true);
  Audio_Voice* warning = manager->mosquito_warming;
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(Clip_Name(warning), "Mosquito_SE_Stop");
  EXPECT_TRUE(warning->loop());
  EXPECT_FLOAT_EQ(warning->volume(), SE);
  Run(2.5f);
  EXPECT_TRUE(warning->Is_Playing());
  // The clip is 2 seconds long, so after 2.5 seconds a looping player has wrapped round to 0.5.
  EXPECT_NEAR(warning->time(), 0.5f, 1e-5f);

  manager->set_mosquito_warming(false);
  EXPECT_TRUE(manager->warming_fade_out);
  Run(0.25f);
  EXPECT_TRUE(warning->Is_Playing());
  EXPECT_NEAR(warning->volume(), SE * 0.5f, 1e-5f);

  // Back on during the fade: from the top, at full volume, and the fade is over.
  manager->set_mosquito_warming(true);
  EXPECT_FALSE(manager->warming_fade_out);
  EXPECT_FLOAT_EQ(warning->volume(), SE);
  EXPECT_FLOAT_EQ(warning->time(), 0.0f);
  // Longer than the whole half-second fade, so a fade that had survived the restart would have
  // silenced the warning by now.
  Run(1.0f);
  EXPECT_TRUE(warning->Is_Playing());
  EXPECT_FLOAT_EQ(warning->volume(), SE);

  manager->set_mosquito_warming(false);
  Run(0.5f - 2 * FRAME);
  EXPECT_TRUE(warning->Is_Playing());
  Run(3 * FRAME);
  EXPECT_FALSE(warning->Is_Playing());
  EXPECT_FALSE(manager->warming_fade_out);
  // The stopped player is kept for the next warning, not returned to a pool, so the voice count
  // stays at one.
  EXPECT_EQ(manager->mosquito_warming, warning);
  EXPECT_EQ(device->voice_count(), 1u);
}

TEST_F(Audio_Manager_Test, Switching_The_Vacuum_On_Again_Keeps_Its_Hum_Or_Spins_It_Up_Anew) {
  struct Case {
    float on_at;
    float restarts_at;
  };
  // The clip has a middle part from 3 to 11 seconds. Switching on again at 5 or 10.5 jumps back to
  // its beginning at 3, while at 2, in the spin-up, or at 12, in the wind-down, the clip starts
  // over from 0.
  for (const Case c : {Case{2.0f, 0.0f}, Case{5.0f, 3.0f}, Case{10.5f, 3.0f}, Case{12.0f, 0.0f}}) {
    SCOPED_TRACE(c.on_at);
    // Each case needs a vacuum that has not run yet, so it gets a new screen and with it a new
    // manager.
    manager = Show({{"name", "Screen"}, {"children", Json::array({{{"template", "Prefabs/Audio_Manager"}}})}});
    manager->set_vacuum_se(true);
    Audio_Voice* vacuum = manager->vacuum_se;
    ASSERT_NE(vacuum, nullptr);
    EXPECT_EQ(Clip_Name(vacuum), "Vacuum");
    EXPECT_FALSE(vacuum->loop());
    Run(c.on_at);
    ASSERT_NEAR(vacuum->time(), c.on_at, 1e-4f);
    manager->set_vacuum_se(true);
    EXPECT_TRUE(vacuum->Is_Playing());
    EXPECT_FLOAT_EQ(vacuum->time(), c.restarts_at);
    EXPECT_FLOAT_EQ(vacuum->volume(), SE);
  }
}

TEST_F(Audio_Manager_Test, Switching_The_Vacuum_Off_Plays_Its_Wind_Down_From_Eleven_Seconds) {
  manager->set_vacuum_se(true);
  Audio_Voice* vacuum = manager->vacuum_se;
  Run(5.0f);
  manager->set_vacuum_se(false);
  EXPECT_TRUE(vacuum->Is_Playing());
  EXPECT_FLOAT_EQ(vacuum->time(), 11.0f);
  // From 11 seconds to the clip's end at 14 there are 3 seconds, or 192 frames. The player must
  // last through 191 of them and stop on the next. No spare frame is needed because these frame
  // times add up exactly.
  Run(3.0f - FRAME);
  EXPECT_TRUE(vacuum->Is_Playing());
  Run(FRAME);
  EXPECT_FALSE(vacuum->Is_Playing());

  // Off when it is already silent changes nothing; on again spins up from the start.
  manager->set_vacuum_se(false);
  EXPECT_FALSE(vacuum->Is_Playing());
  manager->set_vacuum_se(true);
  EXPECT_FLOAT_EQ(vacuum->time(), 0.0f);
  EXPECT_TRUE(vacuum->Is_Playing());
  EXPECT_EQ(device->voice_count(), 1u);
}

TEST_F(Audio_Manager_Test, Effect_Volume_Zero_Silences_Effects_Warning_And_Vacuum_But_Not_Music) {
  Configure_Data::Ins().Se_Volume = 0.0f;
  manager->play_se("Purchase");
  manager->play_mosquito_dead_se();
  manager->play_heal_se();
  manager->play_mosquito_sound();
  manager->set_mosquito_warming(true);
  manager->set_vacuum_se(true);
  manager->play_bgm("BGM_Menu");
  // Volume zero does not skip a sound: each of the four effect calls still takes a player, which
  // simply runs silently.
  ASSERT_EQ(manager->active_se_list.size(), 4u);
  for (const Audio_Voice* voice : manager->active_se_list) EXPECT_FLOAT_EQ(voice->volume(), 0.0f) << Clip_Name(voice);
  EXPECT_FLOAT_EQ(manager->mosquito_warming->volume(), 0.0f);
  EXPECT_FLOAT_EQ(manager->vacuum_se->volume(), 0.0f);
  Run(1.0f + FRAME);
  EXPECT_TRUE(manager->normal_bgm_list[0]->Is_Playing());
  EXPECT_FLOAT_EQ(manager->normal_bgm_list[0]->volume(), BGM);

  // A silent warning that is switched off stops at once rather than fading by nothing forever.
  manager->set_mosquito_warming(false);
  Run(FRAME);
  EXPECT_FALSE(manager->mosquito_warming->Is_Playing());
  EXPECT_FALSE(manager->warming_fade_out);
}

TEST_F(Audio_Manager_Test, Lowering_The_Effect_Volume_Is_Stored_And_Quiets_The_Long_Sounds) {
  manager->set_mosquito_warming(true);
  manager->set_vacuum_se(true);
  manager->play_bgm("BGM_Menu");
  Run(1.5f);
  manager->set_mosquito_warming(false);
  // Eight frames into the 32-frame fade the warning is still audible, so the next call has to
  // reach a sound that is already fading as well as the vacuum, which is not.
  Run(0.125f);
  manager->set_se_volume(0.0f);
  EXPECT_FLOAT_EQ(Configure_Data::Ins().Se_Volume, 0.0f);
  EXPECT_FLOAT_EQ(manager->mosquito_warming->volume(), 0.0f);
  EXPECT_FLOAT_EQ(manager->vacuum_se->volume(), 0.0f);
  EXPECT_FLOAT_EQ(manager->normal_bgm_list[0]->volume(), BGM);
  Run(FRAME);
  EXPECT_FALSE(manager->mosquito_warming->Is_Playing());

  manager->set_se_volume(0.9f);
  EXPECT_FLOAT_EQ(Configure_Data::Ins().Se_Volume, 0.9f);
  manager->play_se("Purchase");
  EXPECT_FLOAT_EQ(manager->active_se_list.back()->volume(), 0.9f);
}

// The manager template against the clips the build generated: every clip the game names by itself.
TEST(Audio_Manager_Game_Clips_Test, The_Manager_Template_Knows_Every_Clip_The_Game_Names) {
  // There is no fixture here, so the test resets the shared state and installs a device itself. It
  // sets no clip folder, which leaves the device on its default one.
  Reset_For_Tests();
  App::Ins().Set_Audio_Device(std::make_unique<Null_Audio_Device>());
  std::string error;
  std::unique_ptr<Node> holder = Layout::Instantiate("Prefabs/Audio_Manager", error);
  ASSERT_NE(holder, nullptr) << error;
  const Audio_Manager* manager = holder->Get_Component<Audio_Manager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(Audio_Manager::Ins(), manager);
  for (const char* name : {"BGM_Menu",         "BGM_Battle",
                           "BGM_Battle_Night", "Mosquito_SE_Fly",
                           "Mosquito_SE_Stop", "Mosquito_SE_Bite",
                           "Shield_Block",     "Shield_Equip",
                           "Mosquito_Die",     "Heal",
                           "Convert",          "Spore",
                           "Vacuum",           "Vacuum_Kill",
                           "Hit_Air",          "Victory_SE",
                           "Failure_SE",       "Failure_SE_Baby",
                           "Purchase",         "Gold_Change",
                           "Get_Gold",         "Gold_Drop",
                           "Open_Chest",       "Roll",
                           "Item_Drop",        "Upgrade",
                           "Gym_Upgrade",      "Hand_Hit_1",
                           "Hand_Hit_2",       "SE_Btn"})
    EXPECT_TRUE(manager->audio_dic.count(name)) << name;
  // Loading the template makes no players; they appear only once something is played.
  EXPECT_EQ(manager->node()->Child_Count(), 0u);
  // The manager is destroyed before the device is taken away, and the global access must then
  // return null, not the dead manager.
  holder.reset();
  EXPECT_EQ(Audio_Manager::Ins(), nullptr);
  App::Ins().Set_Audio_Device(nullptr);
}

}  // namespace

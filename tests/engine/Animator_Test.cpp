/*
 * Checks how the animator poses nodes and fires events, and how the clip library loads and refuses
 * clips. Clips come from JSON text, time is moved by hand with Advance, and the pose, the events
 * and the log lines are compared after each step. The fixture builds one node whose graphic and
 * event receiver record what they are given. The library, log sink, resource roots, sprite check
 * and clock are shared by the whole process, so TearDown restores or clears them for the next
 * test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation_Event_Receiver.h"
#include "engine/anim/Animation_Library.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace {
namespace fs = std::filesystem;

// Notes each sprite name it is asked for and reports success, so sprite tracks can be tested
// without any pictures. Repeats are kept, which lets a test see a needless second call.
struct Sprite_Graphic : Graphic {
  std::vector<std::string> swaps;
  bool Set_Sprite_By_Name(const std::string& sprite_name) override {
    swaps.push_back(sprite_name);
    return true;
  }
};

// Writes each event as its name, followed by a space and the argument if there is one. The event
// is stored before on_event runs, so an event whose handler changes the state is still heard.
struct Recorder : Component, Animation_Event_Receiver {
  std::vector<std::string> events;
  std::function<void(const std::string&)> on_event;
  void On_Animation_Event(const std::string& name, const std::string& argument) override {
    events.push_back(argument.empty() ? name : name + " " + argument);
    if (on_event) on_event(name);
  }
};

using Lines = std::vector<std::string>;

// The expected numbers in the tests come from these clips. In "Chain" two events share the time
// 0.5 so that their order can be checked, and "Empty" has neither length nor tracks.
const char* const test_clips = R"({"clips": {
  "Pose": {"length": 1, "tracks": [
    {"property": "position", "keys": [[0, [0, 0]], [1, [100, 50]]]},
    {"property": "rotation", "interpolation": "step", "keys": [[0, 0], [0.5, 90]]},
    {"property": "scale", "keys": [[0, 1], [1, 3]]},
    {"property": "color", "keys": [[0, "#ffffff"], [1, "#000000"]]},
    {"path": "Glow", "property": "alpha", "keys": [[0, 1], [1, 0]]},
    {"property": "sprite", "keys": [[0, "eye_open"], [0.5, "eye_shut"], [0.75, "eye_shut"]]}]},
  "Beats": {"length": 1, "events": [[0, "Start"], [0.5, "Do_Event", 0], [1, "Ani_End"]]},
  "Loop": {"length": 1, "loop": true, "events": [[0, "Tick", "zero"], [0.5, "Tock"]]},
  "Chain": {"length": 1, "events": [[0.5, "Ani_End"], [0.5, "After"], [0.8, "Late"]]},
  "Next": {"length": 1, "events": [[0, "Next_Start"]]},
  "Ghost": {"length": 1, "tracks": [{"path": "Missing/Part", "property": "position", "keys": [[0, [1, 1]]]}]},
  "Empty": {}
}})";

class Animator_Test : public testing::Test {
 protected:
  void SetUp() override {
    saved_roots = Resources::Ins().roots();
    // The process id keeps test processes that run at the same time out of each other's folders.
    folder = fs::temp_directory_path() / ("buzzoff_anim_test_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "first" / "anim");
    Resources::Ins().Set_Roots({(folder / "first").string()});
    Animation_Library::Ins().Load_All();  // an empty folder: no game clips in these tests
    // Set after the empty load and before the test clips, so the list holds only lines logged from
    // here on. The lambda captures the fixture, so TearDown has to replace it before the fixture
    // is gone.
    saved_sink = Log::Set_Sink([this](Log::Level, std::string_view line) { log.emplace_back(line); });
    ASSERT_TRUE(Animation_Library::Ins().Load_Text(test_clips, "test.json"));

    graphic = root->Add_Component<Sprite_Graphic>();
    recorder = root->Add_Component<Recorder>();
    animator = root->Add_Component<Animator>();
    glow = root->Create_Child("Glow")->Add_Component<Sprite_Graphic>();
  }
  void TearDown() override {
    Log::Set_Sink(saved_sink);
    Resources::Ins().Set_Roots(saved_roots);
    Animation_Library::Ins().Clear();
    Animator::sprite_exists = nullptr;
    Time::Reset();
    fs::remove_all(folder);
  }
  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Events the recorder heard since the last call.
  Lines Heard() {
    // A moved-from vector has no promised contents, so it is cleared before it is used again.
    Lines heard = std::move(recorder->events);
    recorder->events.clear();
    return heard;
  }

  std::vector<std::string> saved_roots;
  fs::path folder;
  Log::Sink saved_sink;
  Lines log;
  // Owns the node tree and its components; the raw pointers below point into it.
  std::unique_ptr<Node> root = std::make_unique<Node>("Sleeper");
  Sprite_Graphic* graphic = nullptr;
  Recorder* recorder = nullptr;
  Animator* animator = nullptr;
  Sprite_Graphic* glow = nullptr;
};
}  // namespace

TEST_F(Animator_Test, Tracks_Pose_The_Node_And_Its_Children) {
  // The starting values differ from the clip's first keys, so a matching pose can only come from
  // the clip. The z values 4 and 7 have no key in the clip and must survive each step.
  root->local_position = Vec3(9, 9, 4);
  root->local_scale = Vec3(5, 5, 7);
  graphic->color = Color(0.1f, 0.1f, 0.1f, 0.8f);
  animator->Play("Pose");
  // Play poses at once, before the first frame.
  EXPECT_EQ(root->local_position, Vec3(0, 0, 4));
  EXPECT_EQ(root->local_scale, Vec3(1, 1, 7));
  EXPECT_EQ(graphic->color, Color(1, 1, 1, 0.8f));  // a colour without alpha leaves alpha alone
  EXPECT_EQ(graphic->swaps, Lines{"eye_open"});

  animator->Advance(0.5f);
  // Halfway between the keys: x goes 0 to 100 and gives 50, y goes 0 to 50 and gives 25, and the
  // scale goes 1 to 3 and gives 2.
  EXPECT_EQ(root->local_position, Vec3(50, 25, 4));
  EXPECT_EQ(root->local_euler.z, 90);  // a step key holds from its own time
  EXPECT_EQ(root->local_scale, Vec3(2, 2, 7));
  EXPECT_NEAR(graphic->color.g, 0.5f, 1e-6f);
  EXPECT_NEAR(glow->color.a, 0.5f, 1e-6f);
  // Time is now 0.8, past the key at 0.75 that names "eye_shut" a second time.
  animator->Advance(0.3f);
  EXPECT_EQ(graphic->swaps, (Lines{"eye_open", "eye_shut"}));  // a repeated sprite is not set again
  EXPECT_EQ(glow->swaps, Lines{});

  // Runs far past the one-second length. The last keys hold, the animator stops playing, and the
  // state keeps its name.
  animator->Advance(5.0f);
  EXPECT_EQ(root->local_position, Vec3(100, 50, 4));
  EXPECT_EQ(glow->color.a, 0);
  EXPECT_FALSE(animator->Is_Playing());
  EXPECT_EQ(animator->normalized_time(), 1.0f);
  EXPECT_EQ(animator->current_state(), "Pose");
}

TEST_F(Animator_Test, Events_Fire_Once_At_Their_Key_Times) {
  animator->Play("Beats");
  EXPECT_EQ(Heard(), Lines{});  // nothing before the first advance
  // The event at time 0 waits for this first advance, because Play poses the node but fires
  // nothing.
  animator->Advance(0.25f);
  EXPECT_EQ(Heard(), Lines{"Start"});
  animator->Advance(0.25f);  // lands exactly on the key time
  EXPECT_EQ(Heard(), Lines{"Do_Event 0"});
  animator->Advance(0.25f);
  EXPECT_EQ(Heard(), Lines{});
  // Time reaches the clip's length here, and an event placed exactly at the end must still fire.
  animator->Advance(0.25f);
  EXPECT_EQ(Heard(), Lines{"Ani_End"});
  // A finished clip stays finished, so its last event is not repeated.
  animator->Advance(1.0f);
  EXPECT_EQ(Heard(), Lines{});

  // One long frame skips over every key time: each event still fires once, in order.
  animator->Play("Beats");
  animator->Advance(5.0f);
  EXPECT_EQ(Heard(), (Lines{"Start", "Do_Event 0", "Ani_End"}));
  animator->Advance(5.0f);
  EXPECT_EQ(Heard(), Lines{});
}

TEST_F(Animator_Test, Looping_Events_Fire_On_Every_Pass) {
  animator->Play("Loop");
  // Covers two whole passes and 0.6 of a third: ticks fall at 0, 1 and 2 s and tocks at 0.5, 1.5
  // and 2.5 s. The normalized time counts within the current pass, hence 0.6.
  animator->Advance(2.6f);
  EXPECT_EQ(Heard(), (Lines{"Tick zero", "Tock", "Tick zero", "Tock", "Tick zero", "Tock"}));
  EXPECT_NEAR(animator->normalized_time(), 0.6f, 1e-5f);
  EXPECT_TRUE(animator->Is_Playing());

  animator->Play("Loop");
  int ticks = 0, tocks = 0;
  // The same clip in small steps. The 120 frames add up to 2 s, so the third tick depends on the
  // last frame reaching the wrap.
  for (int i = 0; i < 120; ++i) {
    animator->Advance(1.0f / 60.0f);
    for (const std::string& e : Heard()) (e == "Tock" ? tocks : ticks)++;
  }
  EXPECT_EQ(ticks, 3);  // at 0, 1 and 2 s
  EXPECT_EQ(tocks, 2);
}

TEST_F(Animator_Test, Play_Restarts_Switch_Keeps_None_Stops) {
  animator->Play("Beats");
  animator->Advance(0.6f);
  Heard();
  // Switching to the state that already plays leaves its time alone, while Play below starts it
  // over and lets "Start" fire again.
  animator->Switch("Beats");
  EXPECT_NEAR(animator->time(), 0.6f, 1e-6f);
  animator->Advance(0.1f);
  // Time went from 0.6 to 0.7, and the event at 0.5 had already fired.
  EXPECT_EQ(Heard(), Lines{});
  animator->Play("Beats");
  EXPECT_EQ(animator->time(), 0);
  animator->Advance(0.1f);
  EXPECT_EQ(Heard(), Lines{"Start"});

  animator->Switch("Loop");
  EXPECT_EQ(animator->current_state(), "Loop");
  EXPECT_EQ(animator->time(), 0);

  // "None" names no clip at all and "Empty" names a clip without length. Both become the current
  // state, play nothing and log nothing, as the last check of this test shows.
  for (const char* stop : {"None", "Empty"}) {
    animator->Play("Loop");
    animator->Play(stop);
    EXPECT_EQ(animator->current_state(), stop);
    EXPECT_FALSE(animator->Is_Playing());
    animator->Advance(1.0f);
    EXPECT_EQ(Heard(), Lines{});
  }
  EXPECT_EQ(log, Lines{});
}

TEST_F(Animator_Test, A_Handler_That_Changes_The_State_Ends_The_Old_Clips_Events) {
  // The handler calls Play while Advance is still handing out events, so the animator must notice
  // the change before it goes on to the next event.
  recorder->on_event = [this](const std::string& name) {
    if (name == "Ani_End") animator->Play("Next");
  };
  animator->Play("Chain");
  animator->Advance(1.0f);
  EXPECT_EQ(Heard(), Lines{"Ani_End"});  // "After" and "Late" belonged to the old state
  EXPECT_EQ(animator->current_state(), "Next");
  // The new state fires its event at time 0 only now; the rest of the interrupted advance did not
  // carry over to it.
  animator->Advance(0.1f);
  EXPECT_EQ(Heard(), Lines{"Next_Start"});

  // Switching the animator off (a stopped title animation) also ends the advance.
  recorder->on_event = [this](const std::string&) { animator->Set_Enabled(false); };
  // All three events of the clip lie within the coming 2 s, but the handler disables the animator
  // at the first one.
  animator->Play("Beats");
  animator->Advance(2.0f);
  EXPECT_EQ(Heard(), Lines{"Start"});
}

TEST_F(Animator_Test, Speed_Scales_The_Frame_Time) {
  animator->speed = 2;
  animator->Play("Beats");
  Time::Advance(0.25f, 0.25);
  // Update takes its step from the shared clock: 0.25 s at speed 2 moves the clip 0.5 s and passes
  // the first two events. The length is still given in clip seconds, not scaled by speed.
  animator->Update();
  EXPECT_NEAR(animator->time(), 0.5f, 1e-6f);
  EXPECT_NEAR(animator->normalized_time(), 0.5f, 1e-6f);
  EXPECT_EQ(Heard(), (Lines{"Start", "Do_Event 0"}));
  EXPECT_EQ(animator->length(), 1.0f);
}

TEST_F(Animator_Test, A_Driven_Animator_Is_Posed_By_Its_Owner_And_Not_By_Frame_Time) {
  ASSERT_TRUE(Animation_Library::Ins().Load_Text(R"({"clips": {"Blink": {"length": 1, "loop": true,
      "tracks": [{"property": "sprite", "keys": [[0, "eye_open"], [0.25, "eye_shut"]]}],
      "events": [[0, "Tick"], [0.5, "Tock"]]}}})",
                                                 "blink.json"));
  // With this set, Update leaves the time alone and only Pose_At moves it.
  animator->driven = true;
  struct Case {
    const char* state;
    float t;
    float time;  // on the clip's own timeline
    Vec3 position;
  };
  const Case cases[] = {
      {"Pose", 0.5f, 0.5f, {50, 25, 0}},
      {"Pose", 7.0f, 1.0f, {100, 50, 0}},  // held at the end
      {"Pose", -1.0f, 0.0f, {0, 0, 0}},    // and at the start
      {"Blink", 2.25f, 0.25f, {}},         // wrapped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.t));
    animator->Play(c.state);
    animator->Pose_At(c.t);
    EXPECT_NEAR(animator->time(), c.time, 1e-6f);
    // "Blink" has no position track, so its row leaves the position blank and it is not compared.
    if (std::string(c.state) == "Pose") { EXPECT_EQ(root->local_position, c.position); }
  }
  // The last row wraps 2.25 s to 0.25 s, exactly on the step key that sets this sprite.
  EXPECT_EQ(graphic->swaps.back(), "eye_shut");
  Time::Advance(0.5f, 0.5);
  animator->Update();
  EXPECT_NEAR(animator->time(), 0.25f, 1e-6f) << "frame time does not move it";
  EXPECT_EQ(Heard(), Lines{}) << "posing fires no events";

  const auto layout = nlohmann::ordered_json::parse(R"({"name": "Eye", "components": [
      {"type": "Animator", "default_state": "Blink", "driven": true}]})");
  std::string error;
  std::unique_ptr<Node> eye = Layout::Build(layout, "eye.json", error);
  ASSERT_TRUE(eye) << error;
  EXPECT_TRUE(eye->Get_Component<Animator>()->driven);
}

TEST_F(Animator_Test, A_Missing_Child_Path_Is_Reported_Once_With_The_Clips_File) {
  std::string error;
  EXPECT_TRUE(animator->Check("Pose", error)) << error;
  // The message has to name both the file and the path, so that the faulty clip can be found from
  // the log alone.
  EXPECT_FALSE(animator->Check("Ghost", error));
  EXPECT_NE(error.find("test.json"), std::string::npos) << error;
  EXPECT_NE(error.find("\"Missing/Part\""), std::string::npos) << error;
  EXPECT_FALSE(animator->Check("Nope", error));

  // Without a graphic on the node, colour and sprite tracks cannot play.
  Node bare("Bare");
  bare.Create_Child("Glow")->Add_Component<Graphic>();
  // The child has a graphic but the node itself has none, and the clip's colour and sprite tracks
  // are for the node itself.
  EXPECT_FALSE(bare.Add_Component<Animator>()->Check("Pose", error));
  EXPECT_NE(error.find("no graphic"), std::string::npos) << error;

  // Two plays and an advance meet the same missing path, yet only one line may be logged.
  animator->Play("Ghost");
  animator->Advance(0.5f);
  animator->Play("Ghost");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Missing/Part"), std::string::npos) << log[0];
}

TEST_F(Animator_Test, Faulty_Clips_Are_Refused_With_One_Line_Each_And_The_Rest_Load) {
  // Makes "known" the only sprite that exists. The hook is static, so it stays in force until
  // TearDown clears it.
  Animator::sprite_exists = [](const std::string& name) { return name == "known"; };
  // Each body breaks the format in one way, for example key times that fall from 0.5 to 0.2, a
  // scale given first as one number and then as three, an event at 2 s in a clip of 1 s, or a
  // field the format does not have.
  const char* const faulty[] = {
      R"({"tracks": [{"property": "size", "keys": [[0, 1]]}]})",
      R"({"tracks": [{"property": "position", "keys": [[0, 1]]}]})",
      R"({"tracks": [{"property": "scale", "keys": [[0.5, 1], [0.2, 2]]}]})",
      R"({"tracks": [{"property": "scale", "keys": [[0, 1], [0.2, [1, 2, 3]]]}]})",
      R"({"tracks": [{"property": "sprite", "keys": [[0, "unknown"]]}]})",
      R"({"tracks": [{"property": "sprite", "interpolation": "linear", "keys": [[0, "known"]]}]})",
      R"({"tracks": [{"property": "alpha", "keys": []}]})",
      R"({"tracks": [{"property": "alpha", "curve": "x", "keys": [[0, 1]]}]})",
      R"({"length": 1, "events": [[2, "Late"]]})",
      R"({"events": [[0, "Do_Event", 1.5]]})",
      R"({"events": [[-1, "Early"]]})",
      R"({"loop": "yes"})",
      R"({"speed": 2})",
  };
  for (const char* body : faulty) {
    SCOPED_TRACE(body);
    log.clear();
    // Starts each round from an empty library, so a "Good" clip from the round before cannot
    // satisfy the check below.
    Animation_Library::Ins().Clear();
    Animation_Library::Ins().Load_All();
    // The sound clip sits beside the faulty one to show that a refusal covers one clip and not the
    // file, even though Load_Text returns false.
    const std::string file = std::string(R"({"clips": {"Good": {"events": [[0, "Go"]]}, "Bad": )") + body + "}}";
    EXPECT_FALSE(Animation_Library::Ins().Load_Text(file, "effects.json"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("effects.json"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("\"Bad\""), std::string::npos) << log[0];
    EXPECT_NE(Animation_Library::Ins().Find("Good"), nullptr);
    EXPECT_EQ(Animation_Library::Ins().Find("Bad"), nullptr);
  }
  log.clear();
  EXPECT_TRUE(Animation_Library::Ins().Load_Text(
      R"({"clips": {"Fine": {"tracks": [{"property": "sprite", "keys": [[0, "known"]]}]}}})", "x.json"));
  EXPECT_FALSE(Animation_Library::Ins().Load_Text("{not json", "broken.json"));
  // Valid JSON, but the clips are not under a "clips" key, so the whole file is refused.
  EXPECT_FALSE(Animation_Library::Ins().Load_Text(R"({"Heal": {}})", "flat.json"));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("broken.json"), std::string::npos);
  EXPECT_NE(log[1].find("flat.json"), std::string::npos);
}

TEST_F(Animator_Test, Load_All_Reads_Every_Clip_File_Under_The_Roots) {
  Write(folder / "first" / "anim" / "effects.json",
        R"({"clips": {"Heal": {"length": 2, "events": [[2, "Effect_End"]]}, "Shared": {"length": 1}}})");
  Write(folder / "first" / "anim" / "portrait.json",
        R"({"clips": {"Baby_Wait": {"loop": true, "length": 3}, "Shared": {}}})");
  Write(folder / "first" / "anim" / "notes.txt", "not a clip file");
  // The same file name under a later root is shadowed by the first root's file.
  Write(folder / "second" / "anim" / "effects.json", R"({"clips": {"Shadowed": {}}})");
  Write(folder / "second" / "anim" / "extra.json", R"({"clips": {"Extra": {"length": 0.5}}})");
  Resources::Ins().Set_Roots({(folder / "first").string(), (folder / "second").string()});

  // False reports the duplicate, but the other clips are loaded all the same. "Shadowed" is
  // missing from the names because its file was never read.
  EXPECT_FALSE(Animation_Library::Ins().Load_All());  // "Shared" twice
  EXPECT_EQ(Animation_Library::Ins().Clip_Names(), (Lines{"Baby_Wait", "Extra", "Heal", "Shared"}));
  // The first definition wins: effects.json gives a length of 1, and the later empty one from
  // portrait.json is dropped.
  EXPECT_EQ(Animation_Library::Ins().Find("Shared")->length, 1.0f);
  EXPECT_TRUE(Animation_Library::Ins().Find("Baby_Wait")->loop);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("portrait.json"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("effects.json"), std::string::npos) << log[0];

  // A clip in use survives a reload of the library.
  animator->Play("Heal");
  // Clearing the library must not take away the clip that the animator is playing: 1 s into its 2
  // s gives 0.5.
  Animation_Library::Ins().Clear();
  animator->Advance(1.0f);
  EXPECT_NEAR(animator->normalized_time(), 0.5f, 1e-6f);
}

TEST_F(Animator_Test, A_Layout_Makes_An_Animator_That_Plays_Its_Default_State) {
  const auto layout = nlohmann::ordered_json::parse(R"({"name": "Eye", "components": [
      {"type": "Animator", "default_state": "Loop", "speed": 2}]})");
  std::string error;
  std::unique_ptr<Node> eye = Layout::Build(layout, "eye.json", error);
  ASSERT_TRUE(eye) << error;
  Animator* eye_animator = eye->Get_Component<Animator>();
  ASSERT_NE(eye_animator, nullptr);
  // Building the layout already started the default state; nothing here calls Play.
  EXPECT_EQ(eye_animator->current_state(), "Loop");
  EXPECT_EQ(eye_animator->speed, 2.0f);
  eye_animator->Advance(0.3f);
  EXPECT_NEAR(eye_animator->normalized_time(), 0.6f, 1e-6f);

  const auto typo =
      nlohmann::ordered_json::parse(R"({"name": "Eye", "components": [{"type": "Animator", "state": "Loop"}]})");
  // A misspelt key is an error that names the key, rather than being ignored and leaving an
  // animator that does not play.
  EXPECT_FALSE(Layout::Build(typo, "eye.json", error));
  EXPECT_NE(error.find("state"), std::string::npos) << error;
}

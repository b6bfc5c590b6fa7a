/*
 * Steps particle systems through fixed frames and checks how many particles live, when emission
 * ends and how sizes and colours are interpolated. The fixture owns both the node tree and heap
 * copies of the effects, so a test only parses a JSON string, plays the system and simulates. A
 * further test seeds the shared random generator and reads the emitted positions back through the
 * null renderer, and the last two cover the error texts of bad effects and the logging and
 * replacing of sprites. Those later tests work on process-wide singletons, so they put back the
 * log sink or shut the render system down when done.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Null_Renderer.h"
#include "engine/render/Particle_System.h"
#include "engine/render/Render_System.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/scene/Node.h"

namespace {

// One frame at 60 per second; the frame counts in the tests below turn into seconds through this
// step.
constexpr float DT = 1.0f / 60;

Particle_Effect Parse(const std::string& json) {
  Particle_Effect e;
  std::string error;
  // Expectations here do not stop the caller, so a failed parse is reported and the test goes on
  // with whatever the effect holds.
  EXPECT_TRUE(Particle_Effect::Parse(json, "test", e, error)) << error;
  return e;
}

class Particles_Test : public testing::Test {
 protected:
  Particle_System* Make(const Particle_Effect& effect) {
    // The system is handed a bare pointer, so the fixture keeps the effect. Each copy has its own
    // heap block, so its address stays the same when the vector grows.
    effects.push_back(std::make_unique<Particle_Effect>(effect));
    auto* p = root->Create_Child("Emitter")->Add_Component<Particle_System>();
    p->Set_Effect(effects.back().get());
    return p;
  }
  static void Run(Particle_System* p, int frames) {
    for (int i = 0; i < frames; ++i) p->Simulate(DT);
  }
  std::unique_ptr<Node> root = std::make_unique<Node>("Screen");
  std::vector<std::unique_ptr<Particle_Effect>> effects;
};

TEST_F(Particles_Test, Rate_And_Bursts_Emit_Over_The_Duration_Then_Stop) {
  // The lifetime of 10 seconds outlasts the whole run, so no particle dies and the live count
  // equals the number emitted.
  Particle_System* p = Make(Parse(R"({"duration": 1, "looping": false, "rate": 30, "lifetime": 10,
      "bursts": [{"time": 0, "count": 8}, {"time": 0.5, "count": 5}]})"));
  EXPECT_FALSE(p->Is_Playing());
  p->Play();
  EXPECT_EQ(p->particle_count(), 8u) << "the burst at time 0 goes off at once";
  Run(p, 29);
  // 29 frames are 0.483 s, and 30 per second gives 14.5 particles, hence the tolerance of one.
  EXPECT_NEAR(static_cast<int>(p->particle_count()), 8 + 14, 1);
  // Frame 31 is at 0.517 s, just past the second burst at 0.5 s.
  Run(p, 2);
  EXPECT_NEAR(static_cast<int>(p->particle_count()), 8 + 15 + 5, 1) << "the half-time burst";
  // 71 frames in total are 1.18 s, so the one-second duration has run out and the rate has given
  // its full 30.
  Run(p, 40);
  EXPECT_FALSE(p->Is_Playing()) << "a one-shot stops after its duration";
  EXPECT_NEAR(static_cast<int>(p->particle_count()), 8 + 30 + 5, 1);
  EXPECT_TRUE(p->Is_Alive());
  const size_t count = p->particle_count();
  Run(p, 60);
  EXPECT_EQ(p->particle_count(), count) << "nothing more after the end";
}

TEST_F(Particles_Test, Loops_Repeat_Their_Bursts_And_Particles_Die_Of_Age) {
  Particle_System* p = Make(Parse(R"({"duration": 0.5, "rate": 0, "lifetime": 0.2,
      "bursts": [{"time": 0, "count": 3}]})"));
  p->Play();
  // Starts at one because Play itself sets off the burst at time 0, before the first Simulate.
  int bursts_seen = 1;
  size_t last = p->particle_count();
  for (int i = 0; i < 110; ++i) {
    p->Simulate(DT);
    // A rise in the count marks a burst. This works because particles live 0.2 s and are gone
    // before the next loop begins at 0.5 s; 110 frames take in the bursts at 0, 0.5, 1 and 1.5 s.
    if (p->particle_count() > last) ++bursts_seen;
    last = p->particle_count();
    EXPECT_LE(p->particle_count(), 3u);
  }
  EXPECT_EQ(bursts_seen, 4) << "1.83 seconds of a half-second loop";
  p->Stop();
  EXPECT_FALSE(p->Is_Playing());
  // Half a second is longer than the 0.2 s lifetime, so what was alive at the stop has aged out.
  Run(p, 30);
  EXPECT_EQ(p->particle_count(), 0u);
  EXPECT_FALSE(p->Is_Alive());
}

TEST_F(Particles_Test, The_Cap_Holds_And_Stop_Can_Clear) {
  // Half a second at this rate would emit about 500 particles, and none dies within 5 seconds, so
  // only the cap can hold the count at 10.
  Particle_System* p = Make(Parse(R"({"max_particles": 10, "rate": 1000, "lifetime": 5})"));
  p->Play();
  Run(p, 30);
  EXPECT_EQ(p->particle_count(), 10u);
  p->Stop(true);
  EXPECT_EQ(p->particle_count(), 0u);
}

TEST_F(Particles_Test, Size_And_Colour_Follow_Their_Curves) {
  const Particle_Effect e = Parse(R"({"size_over_life": [[0, 1], [0.5, 2], [1, 0]],
      "color_over_life": [[0, "#ffffffff"], [1, "#ff000000"]]})");
  // Between keys the value is linear: 0.25 is halfway from 1 to 2, and 0.75 halfway from 2 to 0.
  // Past the last key its value holds.
  EXPECT_FLOAT_EQ(e.Size_At(0.25f), 1.5f);
  EXPECT_FLOAT_EQ(e.Size_At(0.75f), 1.0f);
  EXPECT_FLOAT_EQ(e.Size_At(2.0f), 0.0f);
  // The colour string reads red, green, blue, alpha: only red is ff at both ends, so it stays 1
  // while green and alpha are halfway down.
  EXPECT_NEAR(e.Color_At(0.5f).g, 0.5f, 1e-5);
  EXPECT_NEAR(e.Color_At(0.5f).a, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(e.Color_At(0.5f).r, 1.0f);
}

TEST_F(Particles_Test, A_Seed_Gives_The_Same_Particles_Every_Run) {
  Render_Config config;
  config.backend = Render_Config::Backend::Null;
  std::string error;
  ASSERT_TRUE(Render_System::Ins().Init(config, error));
  auto run = [&](uint64_t seed) {
    // Seeding comes before the effect is loaded and played, so all random draws of a run start
    // from the same state.
    Random::Ins().Seed(seed);
    std::string load_error;
    const Particle_Effect* e = Particle_Effect::Load("engine_test", load_error);
    EXPECT_NE(e, nullptr) << load_error;
    auto scene = std::make_unique<Node>("Scene");
    auto* p = scene->Create_Child("Sparks")->Add_Component<Particle_System>();
    p->Set_Effect(e);
    p->Play();
    for (int i = 0; i < 20; ++i) p->Simulate(DT);
    Render_System::Ins().Render_Frame({scene.get()});
    Render_System::Ins().Present();
    std::vector<float> xs;
    // The cast relies on the Null backend chosen above. Each recorded draw gives one number, x
    // plus 1000 times y, so a change in either coordinate shows in the comparison.
    for (const auto& r : dynamic_cast<Null_Renderer*>(Render_System::Ins().renderer())->last_frame())
      xs.push_back(r.first_vertex.position.x + r.first_vertex.position.y * 1000);
    return xs;
  };
  // Seed 8 proves that the seed matters; without it, particles that ignored the generator would
  // pass too.
  const auto a = run(7), b = run(7), c = run(8);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  Render_System::Ins().Shutdown();
}

TEST(Particle_Effect_Test, Bad_Descriptions_Name_The_Effect_And_The_Fault) {
  struct Case {
    const char* json;
    const char* says;
  } cases[] = {
      {"{\"rate\": 10, \"colour\": 3}", "unknown field \"colour\""},
      {"{\"blend\": \"screen\"}", "blend"},
      {"{\"lifetime\": \"long\"}", "lifetime"},
      {"{\"shape\": {\"type\": \"star\"}}", "shape"},
      {"{\"start_color\": \"#12\"}", "colour"},
      {"[1, 2]", "object"},
      {"{oops", "particles broken"},
  };
  // Each message must hold both the effect's name and a word for the fault, so that a log line
  // alone is enough to find the bad field.
  for (const Case& c : cases) {
    Particle_Effect e;
    std::string error;
    EXPECT_FALSE(Particle_Effect::Parse(c.json, "broken", e, error)) << c.json;
    EXPECT_NE(error.find("particles broken"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(Particle_Effect::Load("no_such_effect", error), nullptr);
  EXPECT_NE(error.find("particles/no_such_effect.json"), std::string::npos) << error;
}

TEST(Sprite_Registry_Log_Test, A_Missing_Image_Is_Logged_Once_With_Its_File) {
  std::vector<std::string> lines;
  auto previous = Log::Set_Sink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(Sprite_Registry::Ins().Get("ui/no_such_picture"), nullptr);
  EXPECT_EQ(Sprite_Registry::Ins().Get("ui/no_such_picture"), nullptr);
  // The sink writes to a local vector, so the old one goes back before the first ASSERT that could
  // leave the test early.
  Log::Set_Sink(std::move(previous));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("art/ui/no_such_picture.png"), std::string::npos) << lines[0];
  // Code-made sprites replace one of the same name in place, so holders see the new picture.
  const Sprite* first =
      Sprite_Registry::Ins().Add("test/swap", Texture::From_Rgba(2, 2, std::vector<uint32_t>(4, 0), "a"));
  const Sprite* second =
      Sprite_Registry::Ins().Add("test/swap", Texture::From_Rgba(4, 2, std::vector<uint32_t>(8, 0), "b"));
  // The same pointer now reports the second texture's size, 4 x 2 instead of 2 x 2.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->size(), Vec2(4, 2));
}

}  // namespace

#include "support/Battle_Fixture.h"

#include <memory>

#include "battle/Game_Manager.h"
#include "engine/anim/Timer_Service.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/audio/Null_Audio_Device.h"
#include "engine/audio/Audio_Clip.h"
#include "engine/audio/Audio_Voice.h"
#include "services/Audio_Manager.h"
#include "engine/scene/Layout.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Resources.h"
#include "engine/scene/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "rules/Sys_Data.h"
#include "save/Configure_Data.h"
#include "save/Game_Data.h"
#include "save/Reset_For_Tests.h"

void Battle_Fixture::SetUp() {
  Reset_For_Tests();
  Time::Reset();
  Log::Set_Sink([this](Log::Level level, std::string_view message) {
    if (level == Log::Level::Error) errors.emplace_back(message);
  });
  ASSERT_TRUE(Key_Value_Store::Ins().Open_In_Memory());
  Resources::Ins().Set_Roots(Resources::Default_Roots());
  Localization::Ins().Clear();
  for (const std::string& root : Resources::Ins().roots()) Localization::Ins().Load_Folder(root + "/lang");
  Localization::Ins().Set_Language("English");
  auto device = std::make_unique<Null_Audio_Device>();
  audio = device.get();
  App::Ins().Set_Audio_Device(std::move(device));
  ASSERT_FALSE(Sys_Data::Ins().Stage.empty()) << "the committed rules did not load: " << Sys_Data::load_error();
  Configure_Data::Ins().new_data();
  Game_Data::New_Data();
  Random::Ins().Seed(SEED);
}

void Battle_Fixture::TearDown() {
  Screen_Manager::Ins().Unload_All();
  Timer_Service::Ins().Cancel_All();
  Tween_Engine::Ins().Kill_All();
  App::Ins().Set_Audio_Device(nullptr);
  audio = nullptr;
  Choose_Battle({});
  Game_Manager::Auto_Enter_Stage = true;
  Log::Set_Sink(nullptr);
  Key_Value_Store::Ins().Close();
  Reset_For_Tests();
}

void Battle_Fixture::Choose_Battle(const Battle_Options& options) {
  Game_Manager::Stage_Index = options.tutorial ? "Tutorial" : options.stage;
  Game_Manager::Is_Tutorial = options.tutorial;
  Game_Manager::Is_Endless = options.endless;
  Game_Manager::Is_One_Blood = options.one_blood;
  Game_Manager::Is_Double_Hp = options.double_hp;
  Game_Manager::Is_Double_Amount = options.double_amount;
  Game_Manager::Is_Blind = options.blind;
}

::testing::AssertionResult Battle_Fixture::Load_Battle_Screen(const Battle_Options& options) {
  Choose_Battle(options);
  std::string error;
  if (!Screen_Manager::Ins().Load_Screen_Now("game", error)) return ::testing::AssertionFailure() << error;
  if (!Game_Manager::Ins()) return ::testing::AssertionFailure() << "the screen \"game\" holds no Game_Manager";
  return ::testing::AssertionSuccess();
}

Game_Manager* Battle_Fixture::Make_Minimal_Battle(const Battle_Options& options) {
  Choose_Battle(options);
  auto root = std::make_unique<Node>("Game");
  Node* battle = root->Create_Child("Battle");
  Screen_Manager::Ins().Set_Screen("game", std::move(root));
  return battle->Add_Component<Game_Manager>();
}

Node* Battle_Fixture::Battle_Node() const {
  Game_Manager* gm = Game_Manager::Ins();
  return gm ? gm->node() : nullptr;
}

void Battle_Fixture::Step(int32_t frames, float dt) {
  for (int32_t i = 0; i < frames; ++i) App::Ins().Step(dt);
}

bool Battle_Fixture::Run_Until(const std::function<bool()>& done, float max_seconds, float dt) {
  for (float t = 0; t < max_seconds; t += dt) {
    if (done()) return true;
    App::Ins().Step(dt);
  }
  return done();
}

::testing::AssertionResult Battle_Fixture::Add_Audio(const std::vector<std::string>& clips) {
  const Layout::Json layout = {
      {"name", "Audio"},
      {"components", Layout::Json::array({{{"type", "Audio_Manager"}, {"audio_list", clips}}})}};
  std::string error;
  std::unique_ptr<Node> made = Layout::Build(layout, "test sound manager", error);
  if (!made) return ::testing::AssertionFailure() << error;
  Battle_Node()->Add_Child(std::move(made));
  if (!Audio_Manager::Ins()) return ::testing::AssertionFailure() << "no sound manager registered";
  return ::testing::AssertionSuccess();
}

std::vector<std::string> Battle_Fixture::Sounds() {
  std::vector<std::string> names;
  if (Audio_Manager* a = Audio_Manager::Ins())
    for (const Audio_Voice* v : a->active_se_list) names.push_back(v->clip() ? v->clip()->name() : "");
  return names;
}

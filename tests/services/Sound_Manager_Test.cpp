/*
 * Checks the registry that sorts the game's sound effects into groups and finds a clip by group
 * and name. The fixture installs a null audio device before a test first asks for the registry,
 * and tests compare the registry's clips with those the device hands out. The registry is made on
 * the persistent root on first request and fills `se_list` from a collection template. The
 * captured log is part of the contract: silent success, one line for each failed lookup.
 */
#include "services/assets/Sound_Manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/Audio_Clip.h"
#include "engine/audio/Null_Audio_Device.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/runtime/App.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Screen_Manager.h"
#include "support/Reset_For_Tests.h"

namespace {

// The collection template against the clips the build generated, heard through a null device.
class Sound_Manager_Test : public testing::Test {
 protected:
  void SetUp() override {
    Reset_For_Tests();
    auto null_device = std::make_unique<Null_Audio_Device>();
    // The raw pointer is taken before the move, which leaves null_device empty; the App owns the
    // device from then on.
    device = null_device.get();
    App::Ins().Set_Audio_Device(std::move(null_device));
    // The level is ignored, so an empty log_lines means that nothing was logged at any level, not
    // just no errors.
    previous_sink = Log::Set_Sink([this](Log::Level, std::string_view line) { log_lines.emplace_back(line); });
  }
  void TearDown() override {
    // The registry goes before the device, because the clip pointers it holds are the ones the
    // device handed out.
    Screen_Manager::Ins().Unload_All();
    App::Ins().Set_Audio_Device(nullptr);
    Log::Set_Sink(std::move(previous_sink));
    Reset_For_Tests();
  }

  Null_Audio_Device* device = nullptr;
  std::vector<std::string> log_lines;
  Log::Sink previous_sink;
};

TEST_F(Sound_Manager_Test, Made_Once_On_The_Persistent_Root_And_Made_Anew_After_It_Dies) {
  Sound_Manager& first = Sound_Manager::Ins();
  EXPECT_EQ(Screen_Manager::Ins().Persistent_Root()->Get_Component<Sound_Manager>(), &first);
  EXPECT_EQ(&Sound_Manager::Ins(), &first);
  EXPECT_EQ(Screen_Manager::Ins().Persistent_Root()->components().size(), 1u);
  EXPECT_TRUE(first.is_inited);

  // From here `first` refers to a destroyed component. The new one may even get the same address,
  // so the test looks it up on the new root and does not compare the two.
  Screen_Manager::Ins().Unload_All();
  Sound_Manager& second = Sound_Manager::Ins();
  EXPECT_EQ(Screen_Manager::Ins().Persistent_Root()->Get_Component<Sound_Manager>(), &second);
  EXPECT_TRUE(second.is_inited);
  EXPECT_TRUE(log_lines.empty()) << log_lines.front();
}

TEST_F(Sound_Manager_Test, Clips_Are_Found_By_Group_And_Name) {
  const Sound_Manager& sounds = Sound_Manager::Ins();
  struct Case {
    Define::SE_Type group;
    const char* name;
  };
  for (const Case c : {Case{Sound_Manager::BATTLE_SE, "Mosquito_Die"}, Case{Sound_Manager::BATTLE_SE, "Hand_Hit_2"},
                       Case{Sound_Manager::BATTLE_SE, "SE_Swatter"}, Case{Sound_Manager::INTERFACE_SE, "SE_Btn"},
                       Case{Sound_Manager::INTERFACE_SE, "Open_Chest"}, Case{Sound_Manager::COIN_SE, "Get_Gold"}}) {
    SCOPED_TRACE(c.name);
    const Audio_Clip* clip = sounds.get_se(c.group, c.name);
    ASSERT_NE(clip, nullptr);
    // Loading the same name from the device gives the same clip object, so the registry holds the
    // device's clip and not one of its own.
    EXPECT_EQ(clip, device->Load_Clip(c.name));
  }
  EXPECT_TRUE(log_lines.empty()) << log_lines.front();

  // The name exists, but in another group: a lookup does not search across groups. The cast below
  // makes a group that no collection fills.
  EXPECT_EQ(sounds.get_se(Sound_Manager::COIN_SE, "Mosquito_Die"), nullptr);
  EXPECT_EQ(sounds.get_se(static_cast<Define::SE_Type>(99), "Get_Gold"), nullptr);
  // The six hits above logged nothing; the two misses give one line each, naming the clip and the
  // group number.
  ASSERT_EQ(log_lines.size(), 2u);
  EXPECT_NE(log_lines[0].find("\"Mosquito_Die\""), std::string::npos) << log_lines[0];
  EXPECT_NE(log_lines[1].find("99"), std::string::npos) << log_lines[1];
}

TEST_F(Sound_Manager_Test, Every_Generated_Effect_Belongs_To_Exactly_One_Group) {
  std::map<std::string, int> groups_of;
  for (const auto& [group, clips] : Sound_Manager::Ins().se_list)
    for (const auto& [name, clip] : clips) {
      // Counts the groups that hold a name; an effect listed in two groups would reach 2.
      ++groups_of[name];
      EXPECT_EQ(clip->name(), name);
    }
  for (const auto& entry : std::filesystem::directory_iterator(device->clip_folder())) {
    const std::string name = entry.path().stem().string();
    // rfind with position 0 can match only at the start, so it is a prefix test: names beginning
    // with "BGM_" are left out.
    if (entry.path().extension() != ".wav" || name.rfind("BGM_", 0) == 0) continue;
    // operator[] adds a name it does not know with 0, so an effect that is in no group fails here
    // as 0 against 1.
    EXPECT_EQ(groups_of[name], 1) << name;
  }
  for (const auto& [name, count] : groups_of) EXPECT_EQ(name.rfind("BGM_", 0), std::string::npos) << name;
}

TEST_F(Sound_Manager_Test, A_Missing_Collection_Leaves_It_Empty_And_Says_Why) {
  const std::vector<std::string> roots = Resources::Ins().roots();
  const auto empty = std::filesystem::temp_directory_path() / ("buzzoff_no_sounds_" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  Resources::Ins().Set_Roots({empty.string()});
  // The collection may still be cached from an earlier test, and a cached template would hide that
  // the file cannot be found.
  Layout::Clear_Cache();

  const Sound_Manager& sounds = Sound_Manager::Ins();
  EXPECT_FALSE(sounds.is_inited);
  EXPECT_TRUE(sounds.se_list.empty());
  EXPECT_EQ(sounds.get_se(Sound_Manager::BATTLE_SE, "Mosquito_Die"), nullptr);
  bool named = false;
  for (const auto& line : log_lines)
    named = named || line.find("Prefabs/Collection/SE_Collection") != std::string::npos;
  EXPECT_TRUE(named);

  // The checks above are EXPECTs, which carry on after a failure, so the roots are put back even
  // when one of them fails. The cache is cleared again so that later tests read from the real
  // roots.
  Resources::Ins().Set_Roots(roots);
  Layout::Clear_Cache();
  std::filesystem::remove_all(empty);
}

}  // namespace

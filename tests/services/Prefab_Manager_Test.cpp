/*
 * Exercises the registry that reads layout templates and hands out node trees built from them. The
 * fixture mounts a temporary data root ahead of the default ones; a test writes its templates
 * there, asks the registry for them, and checks the tree, the `prefabs` map and the captured error
 * lines. The registry sits on the persistent root, so unloading all screens destroys it and the
 * next request makes a new one. Resources, log sink and screens are process-wide, which is why
 * set-up and tear-down both deal with them.
 */
#include "services/assets/Prefab_Manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "services/config/Init_Game.h"
#include "startup/Service_Hooks.h"
#include "support/Reset_For_Tests.h"

namespace {
namespace fs = std::filesystem;

// Templates in a data root of the test's own, ahead of the real ones; every test starts without a
// registry, and its template paths are its own, so nothing comes from an earlier test's cache.
class Prefab_Manager_Test : public testing::Test {
 protected:
  void SetUp() override {
    Screen_Manager::Ins().Unload_All();
    // The process id keeps two test processes running at the same time out of each other's folder;
    // the removal below clears whatever an earlier process with the same id left.
    folder_ = fs::temp_directory_path() / ("buzzoff_prefab_manager_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    std::vector<std::string> roots = {folder_.string()};
    for (const auto& root : Resources::Default_Roots()) roots.push_back(root);
    Resources::Ins().Set_Roots(roots);
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The running test's name goes into the prefix, so Write_Template("Thing", ...) in two tests
    // gives two different resource paths and two cache entries.
    prefix_ = std::string("Test_") + info->name() + "_";
    // The sink captures this fixture, so it has to be taken out again in TearDown before the
    // fixture dies.
    previous_sink_ = Log::Set_Sink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
  }
  // The roots go back to the defaults before the folder is deleted, so the resources are not left
  // mounted on a folder that is gone.
  void TearDown() override {
    Screen_Manager::Ins().Unload_All();
    Log::Set_Sink(std::move(previous_sink_));
    Resources::Ins().Set_Roots(Resources::Default_Roots());
    fs::remove_all(folder_);
  }

  // Writes templates/<prefix><name>.json and answers its resource path.
  std::string Write_Template(const std::string& name, const std::string& text) {
    const fs::path file = folder_ / "templates" / (prefix_ + name + ".json");
    fs::create_directories(file.parent_path());
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the roots are mounted again.
    std::ofstream(file) << text;
    // The resources list a folder once; mounting the roots again shows them the new file.
    Resources::Ins().Set_Roots(Resources::Ins().roots());
    return Path(name);
  }
  // A resource path has neither the folder nor the extension: "Prefabs/X" stands for
  // templates/X.json under a root.
  std::string Path(const std::string& name) const { return "Prefabs/" + prefix_ + name; }
  void Remove_Template(const std::string& name) { fs::remove(folder_ / "templates" / (prefix_ + name + ".json")); }

  std::vector<std::string> errors;

 private:
  fs::path folder_;
  std::string prefix_;
  Log::Sink previous_sink_;
};

const char* const THING = R"({"name": "Thing", "position": [3, 4], "children": [{"name": "Leg"}, {"name": "Wing"}]})";
}  // namespace

TEST_F(Prefab_Manager_Test, Is_Made_Once_On_The_Persistent_Root_And_Goes_With_It) {
  EXPECT_EQ(Prefab_Manager::instance, nullptr);
  Prefab_Manager* pm = Prefab_Manager::Ins();
  ASSERT_NE(pm, nullptr);
  EXPECT_TRUE(pm->is_inited);
  EXPECT_EQ(pm->node(), Screen_Manager::Ins().Persistent_Root());
  EXPECT_EQ(pm->node()->name(), "Dont_Destory_Root");
  EXPECT_EQ(Prefab_Manager::Ins(), pm);
  // One component after two calls of Ins(): the second call found the first instance and added
  // nothing.
  EXPECT_EQ(pm->node()->components().size(), 1u);

  Screen_Manager::Ins().Unload_All();
  EXPECT_EQ(Prefab_Manager::instance, nullptr);
  Prefab_Manager* again = Prefab_Manager::Ins();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->node(), Screen_Manager::Ins().Persistent_Root());
}

TEST_F(Prefab_Manager_Test, A_Template_Is_Read_Once_And_Every_Request_Gets_A_Fresh_Copy) {
  const std::string path = Write_Template("Thing", THING);
  Prefab_Manager* pm = Prefab_Manager::Ins();
  const Layout::Json* first = pm->get_prefab(path);
  ASSERT_NE(first, nullptr);
  auto a = pm->get_inited_obj(path);
  // Gone from the disk: only a second read would notice.
  Remove_Template("Thing");
  // Compared by address: the registry must hand back the very document it parsed the first time.
  EXPECT_EQ(pm->get_prefab(path), first);
  auto b = pm->get_inited_obj(path);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(b->name(), "Thing");
  // The template gives two numbers for the position; z is filled with 0.
  EXPECT_EQ(b->local_position, Vec3(3, 4, 0));
  ASSERT_EQ(b->Child_Count(), 2u);
  EXPECT_EQ(b->Child(1)->name(), "Wing");
  EXPECT_EQ(b->parent(), nullptr);

  a->Set_Name("Changed");
  // Release_From_Parent hands over ownership of the child, and the reset destroys it, so `a` is
  // down to one child while the template still has two.
  a->Child(0)->Release_From_Parent().reset();
  EXPECT_EQ(pm->get_inited_obj(path)->Child_Count(), 2u);  // copies share nothing
  EXPECT_EQ(pm->prefabs.size(), 1u);
  EXPECT_EQ(pm->prefabs.at(path), first);
  EXPECT_TRUE(errors.empty());
}

// Covers three ways to fail: no file, text that does not parse, and text that parses but names a
// component that cannot be built. The third differs in that the first get_prefab succeeds and only
// the copy request turns the entry into a null.
TEST_F(Prefab_Manager_Test, A_Path_That_Fails_Is_Cached_As_None_And_Every_Copy_Request_Fails) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file at all
    bool parses;       // the file parses, but no copy can be built from it
    const char* logged;
  };
  const Case cases[] = {
      {"Missing", nullptr, false, "no layout resource"},
      {"Malformed", R"({"name": "Thing", )", false, "malformed JSON"},
      {"Unbuildable", R"({"name": "Thing", "components": [{"type": "No_Such_Component"}]})", true,
       "unknown component type \"No_Such_Component\""},
  };
  Prefab_Manager* pm = Prefab_Manager::Ins();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.text ? Write_Template(c.name, c.text) : Path(c.name);
    errors.clear();
    // Has to run before get_inited_obj: for "Unbuildable" the failed copy replaces the cached
    // document with null, and get_prefab would then no longer answer it.
    EXPECT_EQ(pm->get_prefab(path) != nullptr, c.parses);
    EXPECT_EQ(pm->get_inited_obj(path), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(path), std::string::npos) << errors.front();
    // The first error must name the path, but the cause may stand in any of the lines logged.
    bool names_cause = false;
    for (const auto& e : errors) names_cause = names_cause || e.find(c.logged) != std::string::npos;
    EXPECT_TRUE(names_cause) << errors.front();
    // Checked as an ASSERT because at() below throws when the path has no entry.
    ASSERT_EQ(pm->prefabs.count(path), 1u);
    EXPECT_EQ(pm->prefabs.at(path), nullptr);

    // A good file in its place is never read: the failure stands for the run.
    Write_Template(c.name, THING);
    errors.clear();
    EXPECT_EQ(pm->get_prefab(path), nullptr);
    EXPECT_EQ(pm->get_inited_obj(path), nullptr);
    EXPECT_EQ(pm->get_inited_obj(path), nullptr);
    // Three calls, two errors: get_prefab answers a known failure silently.
    EXPECT_EQ(errors.size(), 2u);  // each refused copy is reported
  }
}

TEST_F(Prefab_Manager_Test, The_Game_Templates_Build_Without_Errors) {
  Prefab_Manager* pm = Prefab_Manager::Ins();
  for (const char* path : {"Prefabs/Texture_Manager", "Prefabs/Collection/Icon_Collection"}) {
    auto copy = pm->get_inited_obj(path);
    EXPECT_NE(copy, nullptr) << path;
  }
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Prefab_Manager_Test, Start_Up_Creates_The_Registry_Through_The_Installed_Hook) {
  Reset_For_Tests();
  ASSERT_TRUE(Key_Value_Store::Ins().Open_In_Memory());
  Install_Service_Hooks();
  std::string error;
  // Building the tree is enough to bring the registry into being: no frame is run and
  // Prefab_Manager::Ins() is not called here.
  auto screen = Layout::Build(Layout::Json::parse(R"({"name": "First", "children": [
                                  {"name": "Init", "components": [{"type": "Init_Game"}]}]})"),
                              "test screen", error);
  ASSERT_NE(screen, nullptr) << error;
  ASSERT_NE(Prefab_Manager::instance, nullptr);
  EXPECT_EQ(Prefab_Manager::instance->node(), Screen_Manager::Ins().Persistent_Root());
  // The screen goes first, then the persistent root, and the store is closed only after the
  // components of both are destroyed.
  screen.reset();
  Screen_Manager::Ins().Unload_All();
  Key_Value_Store::Ins().Close();
  Reset_For_Tests();
}

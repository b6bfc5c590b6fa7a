/*
 * Checks the component that gathers sprites from layout fields into two icon maps, found by name,
 * and a number of lists, found by index. The first living instance registers itself behind
 * Texture_Manager::Ins() and clears the registration when it is destroyed; Ins() does not create
 * one. The trees returned by the build helpers own the component, so a test has to keep its tree
 * for as long as it uses the manager. Failed lookups are judged by the fallback or null they
 * return and by the errors the fixture captures.
 */
#include "services/assets/Texture_Manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "rules/Sys_Data.h"
#include "support/Reset_For_Tests.h"

namespace {
namespace fs = std::filesystem;

// Small sprites of the tests' own under "tm/", managers built from layout text, the log's errors kept.
class Texture_Manager_Test : public testing::Test {
 protected:
  void SetUp() override {
    Screen_Manager::Ins().Unload_All();
    // The picture does not matter, since the tests compare sprites by address; the registry name
    // carries the "tm/" prefix, the texture name does not.
    for (const char* name : {"NoUse", "UnKnow", "Normal_1", "India_1", "Swatter", "Ring_0", "Ring_1", "Cup", "Bg"})
      Sprite_Registry::Ins().Add(std::string("tm/") + name, Texture::From_Rgba(1, 1, {0xffffffffu}, name));
    previous_sink_ = Log::Set_Sink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
  }
  void TearDown() override {
    Screen_Manager::Ins().Unload_All();
    Log::Set_Sink(std::move(previous_sink_));
    Resources::Ins().Set_Roots(Resources::Default_Roots());
    // Only Mount_Folder sets the folder, so for the other tests there is nothing to delete.
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  // The fields are pasted in behind a comma, so there has to be at least one, or the text is not
  // valid JSON. On failure the result is null and `error` holds the reason.
  static std::unique_ptr<Node> Build(const std::string& component_fields, std::string& error) {
    const auto json = Layout::Json::parse(R"({"name": "Assets", "components": [{"type": "Texture_Manager", )" +
                                          component_fields + "}]}");
    return Layout::Build(json, "test layout", error);
  }
  static std::unique_ptr<Node> Build_Ok(const std::string& component_fields) {
    std::string error;
    auto tree = Build(component_fields, error);
    // A failed build is recorded but the null is still returned, and the test goes on.
    EXPECT_NE(tree, nullptr) << error;
    return tree;
  }
  // The pointer is borrowed from the tree and dies with it. A null tree gives a null manager.
  static Texture_Manager* Manager_Of(const std::unique_ptr<Node>& tree) {
    return tree ? tree->Get_Component<Texture_Manager>() : nullptr;
  }
  static const Sprite* Test_Sprite(const std::string& name) { return Sprite_Registry::Ins().Get("tm/" + name); }

  // A data root of this test ahead of the real ones.
  void Mount_Folder(const std::vector<std::pair<std::string, std::string>>& files) {
    // The paths in `files` are relative to this folder, and the files are all written before the
    // roots are mounted, so the first listing already has them.
    folder_ = fs::temp_directory_path() / ("buzzoff_texture_manager_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    for (const auto& [path, text] : files) {
      fs::create_directories((folder_ / path).parent_path());
      std::ofstream(folder_ / path) << text;
    }
    std::vector<std::string> roots = {folder_.string()};
    for (const auto& root : Resources::Default_Roots()) roots.push_back(root);
    Resources::Ins().Set_Roots(roots);
  }

  std::vector<std::string> errors;

 private:
  Log::Sink previous_sink_;
  fs::path folder_;
};

// Includes both fallback pictures: "NoUse" for the mosquito map and "UnKnow" for the skill map.
const char* const ICON_FIELDS =
    R"("Mosquito_Icon_List": ["tm/Normal_1", "tm/India_1", "tm/NoUse"], "Skill_Icon_List": ["tm/Swatter", "tm/UnKnow"])";
}  // namespace

TEST_F(Texture_Manager_Test, First_Instance_Registers_Later_Ones_Stay_Idle_Until_It_Is_Destroyed) {
  auto first = Build_Ok(ICON_FIELDS);
  Texture_Manager* a = Manager_Of(first);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Texture_Manager::Ins(), a);
  EXPECT_EQ(a->Mosquito_Icon.size(), 3u);
  // A sprite registered as "tm/India_1" is found under "India_1", without the leading folder.
  EXPECT_EQ(a->Mosquito_Icon.at("India_1"), Test_Sprite("India_1"));  // keyed by the sprite's own name
  EXPECT_EQ(a->Skill_Icon.at("Swatter"), Test_Sprite("Swatter"));

  auto second = Build_Ok(ICON_FIELDS);
  EXPECT_EQ(Texture_Manager::Ins(), a);
  // The second manager was given the same fields, yet its maps stay empty: only the registered
  // instance fills them.
  EXPECT_TRUE(Manager_Of(second)->Mosquito_Icon.empty());
  EXPECT_TRUE(Manager_Of(second)->Skill_Icon.empty());

  // The second manager is still alive here but does not take over, so Ins() answers null until a
  // new one is built.
  first.reset();
  EXPECT_EQ(Texture_Manager::Ins(), nullptr);  // no stale pointer, and no lazy creation
  second.reset();                              // the idle one leaves nothing behind either
  auto third = Build_Ok(ICON_FIELDS);
  EXPECT_EQ(Texture_Manager::Ins(), Manager_Of(third));
  EXPECT_EQ(Manager_Of(third)->Skill_Icon.size(), 2u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(Texture_Manager_Test, A_Screen_Change_Hands_The_Registration_To_The_New_Screen) {
  const std::string screen = R"({"name": "S", "children": [{"template": "Prefabs/Texture_Manager"}]})";
  Mount_Folder({{"screens/tm_first.json", screen}, {"screens/tm_second.json", screen}});
  std::string error;
  ASSERT_TRUE(Screen_Manager::Ins().Load_Screen_Now("tm_first", error)) << error;
  Texture_Manager* first = Texture_Manager::Ins();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->node()->Root(), Screen_Manager::Ins().Current_Root());

  // The old screen's manager has to be gone before the new one registers. Otherwise the new one
  // would stay idle, with empty maps and no registration.
  ASSERT_TRUE(Screen_Manager::Ins().Load_Screen_Now("tm_second", error)) << error;
  Texture_Manager* second = Texture_Manager::Ins();
  ASSERT_NE(second, nullptr);
  // `first` may point to destroyed memory by now, so the new manager is recognised by its screen
  // and not by comparing addresses.
  EXPECT_EQ(second->node()->Root(), Screen_Manager::Ins().Current_Root());
  EXPECT_FALSE(second->Mosquito_Icon.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(Texture_Manager_Test, Unknown_Names_Are_Errors_Logged_Once_And_Show_The_Fallbacks) {
  auto tree = Build_Ok(ICON_FIELDS);
  const Texture_Manager& tm = *Texture_Manager::Ins();
  EXPECT_EQ(tm.Get_Mosquito_Icon("Normal_1"), Test_Sprite("Normal_1"));
  // Asking for the fallback by its own name is an ordinary hit and logs nothing.
  EXPECT_EQ(tm.Get_Skill_Icon("UnKnow"), Test_Sprite("UnKnow"));
  EXPECT_TRUE(errors.empty());

  EXPECT_EQ(tm.Get_Mosquito_Icon("Boss_India"), Test_Sprite("NoUse"));
  // The same unknown name again gives the same fallback but no second error.
  EXPECT_EQ(tm.Get_Mosquito_Icon("Boss_India"), Test_Sprite("NoUse"));
  EXPECT_EQ(tm.Get_Skill_Icon("Coffee"), Test_Sprite("UnKnow"));
  // An item key is no mosquito key: the maps are apart.
  EXPECT_EQ(tm.Get_Mosquito_Icon("Swatter"), Test_Sprite("NoUse"));
  // Four refused lookups, three errors: "Boss_India" counts once, then "Coffee" and "Swatter".
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("Boss_India"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Coffee"), std::string::npos) << errors[1];
}

TEST_F(Texture_Manager_Test, Missing_Fallback_And_Indices_Outside_A_List_Give_Nothing_With_An_Error) {
  // Leaves out "NoUse" and the whole skill list, so neither map has a picture to fall back on.
  auto tree = Build_Ok(R"("Mosquito_Icon_List": ["tm/Normal_1"], "Buff_Ring": ["tm/Ring_0", "tm/Ring_1"])");
  const Texture_Manager& tm = *Texture_Manager::Ins();
  EXPECT_EQ(tm.Get_Mosquito_Icon("India_1"), nullptr);
  EXPECT_EQ(tm.Get_Skill_Icon("Swatter"), nullptr);
  EXPECT_EQ(tm.At(tm.Buff_Ring, 1), Test_Sprite("Ring_1"));
  EXPECT_EQ(errors.size(), 4u);  // two unknown keys, two missing fallbacks
  errors.clear();
  // The list has two entries, so 0 and 1 are valid: 2 is the first index past the end, and -1 must
  // not wrap round to a large one. Unlike the icon lookups, there is no fallback picture here.
  for (int32_t index : {2, -1, 100}) EXPECT_EQ(tm.At(tm.Buff_Ring, index), nullptr) << index;
  EXPECT_EQ(errors.size(), 3u);
}

TEST_F(Texture_Manager_Test, Layout_Fields_Fill_The_Lists_In_Order_And_Bad_Entries_Fail_The_Load) {
  auto tree = Build_Ok(
      R"("Buff_Ring": ["tm/Ring_1", "tm/Ring_0"], "Achieve_Cups": ["tm/Cup"], "Stage_BG_normal": "tm/Bg",
         "Stage_BG_lock": "tm/Cup", "Amount_Mode": ["tm/Ring_0"], "Hp_Mode": ["tm/Ring_1"], "Blind_Mode": ["tm/Cup"],
         "Blood_Mode": ["tm/Bg"], "Skill_Rank": ["tm/Ring_0", "tm/Cup"])");
  const Texture_Manager& tm = *Manager_Of(tree);
  // The layout names Ring_1 before Ring_0, so this would fail if the list were sorted by name.
  EXPECT_EQ(tm.Buff_Ring, (std::vector<const Sprite*>{Test_Sprite("Ring_1"), Test_Sprite("Ring_0")}));
  EXPECT_EQ(tm.Achieve_Cups, (std::vector<const Sprite*>{Test_Sprite("Cup")}));
  EXPECT_EQ(tm.Stage_BG_normal, Test_Sprite("Bg"));
  EXPECT_EQ(tm.Stage_BG_lock, Test_Sprite("Cup"));
  EXPECT_EQ(tm.Amount_Mode.at(0), Test_Sprite("Ring_0"));
  EXPECT_EQ(tm.Hp_Mode.at(0), Test_Sprite("Ring_1"));
  EXPECT_EQ(tm.Blind_Mode.at(0), Test_Sprite("Cup"));
  EXPECT_EQ(tm.Blood_Mode.at(0), Test_Sprite("Bg"));
  EXPECT_EQ(tm.Skill_Rank, (std::vector<const Sprite*>{Test_Sprite("Ring_0"), Test_Sprite("Cup")}));

  struct Case {
    const char* fields;
    const char* message;
  };
  // A missing sprite in a list, a plain string where a list is due, a missing single sprite, and a
  // misspelt field: each one makes the whole build fail, not just the entry.
  const Case cases[] = {
      {R"("Buff_Ring": ["tm/Ring_0", "tm/Nowhere"])", "no sprite \"tm/Nowhere\""},
      {R"("Skill_Icon_List": "tm/Swatter")", "\"Skill_Icon_List\" must be a list of strings"},
      {R"("Stage_BG_lock": "tm/Nowhere")", "no sprite \"tm/Nowhere\""},
      {R"("Skill_Icons": ["tm/Swatter"])", "unknown field \"Skill_Icons\""},
  };
  errors.clear();
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Build(c.fields, error), nullptr) << c.fields;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.fields << " -> " << error;
  }
  // The first tree lived through all the failed builds, so this also shows that discarding a
  // half-built manager does not clear the registration of another one.
  EXPECT_EQ(Texture_Manager::Ins(), Manager_Of(tree));  // a failed load never registers
}

TEST_F(Texture_Manager_Test, The_Game_Template_Loads_Every_Sprite_With_The_Lists_The_Screens_Index) {
  std::string error;
  auto tree = Layout::Instantiate("Prefabs/Texture_Manager", error);
  ASSERT_NE(tree, nullptr) << error;
  EXPECT_TRUE(errors.empty()) << errors.front();
  const Texture_Manager* tm = Texture_Manager::Ins();
  // The tree is held by this test and not by a screen; `tm` stays usable to the end because `tree`
  // does.
  ASSERT_EQ(tm, Manager_Of(tree));

  EXPECT_EQ(tm->Buff_Ring.size(), 4u);
  EXPECT_EQ(tm->Achieve_Cups.size(), 5u);
  EXPECT_NE(tm->Stage_BG_normal, nullptr);
  EXPECT_NE(tm->Stage_BG_lock, nullptr);
  for (const auto* list : {&tm->Amount_Mode, &tm->Hp_Mode, &tm->Blind_Mode, &tm->Blood_Mode, &tm->Skill_Rank})
    EXPECT_EQ(list->size(), 7u);  // states 0..6, rank frames 0..6
  // The position in a list has to equal the number at the end of the sprite's name, because
  // screens use the state or rank itself as the index.
  EXPECT_EQ(tm->Blind_Mode[2]->name, "ui/Blind_Mode_2");
  EXPECT_EQ(tm->Skill_Rank[6]->name, "ui/Skill_Rank_6");
  // The names the screens ask for without a rule record behind them.
  for (const char* key : {"NoUse", "UnKnow", "Normal_1", "Normal_2"})
    EXPECT_EQ(tm->Mosquito_Icon.count(key), 1u) << key;
  for (const char* key : {"UnKnow", "Hand", "Swatter"}) EXPECT_EQ(tm->Skill_Icon.count(key), 1u) << key;
  EXPECT_EQ(tm->Get_Mosquito_Icon("India_3")->name, "mosquito/icon/India_3");
  EXPECT_EQ(tm->Get_Skill_Icon("Vacuum_Cleaner")->name, "items/Vacuum_Cleaner");

  // Every icon key of the rules has its own picture: no kind or item falls back.
  Reset_For_Tests();
  const Sys_Data& rules = Sys_Data::Ins();
  // Checked first, because rules that failed to load could leave the loops below with nothing to
  // compare.
  ASSERT_TRUE(Sys_Data::load_error().empty()) << Sys_Data::load_error();
  EXPECT_FALSE(rules.Monster.empty());
  // Uses count() and not Get_Mosquito_Icon, which would cover a missing key with the fallback
  // picture; this way the failure names the rule and its key.
  for (const auto& [key, md] : rules.Monster)
    EXPECT_EQ(tm->Mosquito_Icon.count(md.Icon_Key), 1u) << key << ": " << md.Icon_Key;
  for (const auto& [key, sd] : rules.Skill) EXPECT_EQ(tm->Skill_Icon.count(sd.UI_Key), 1u) << key << ": " << sd.UI_Key;
  Reset_For_Tests();
  EXPECT_TRUE(errors.empty());
}

// A template instance with "overrides": the named component fields of nodes inside the template take
// the instance's values, references inside the template stay bound within the instance, and the
// template itself stays as written for the next instance.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Resources.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"

namespace {
namespace fs = std::filesystem;

// Keeps what the layout loader handed it in public fields, so the tests can see which value
// reached which node.
class Row_Probe : public Component {
 public:
  std::string tag;
  float speed = 0;
  Node* target = nullptr;
  // The Label node in row.json gives only a tag: its speed falls back to 0, and its absent target
  // must not fail the load.
  void Load_Fields(Layout_Reader& r) override {
    tag = r.String("tag");
    speed = r.Float("speed", 0);
    r.Node_Ref("target", target, false);
  }
};
// Lets the loader create this class from the type name "Row_Probe" in the JSON.
REGISTER_COMPONENT(Row_Probe)

class Layout_Override_Test : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "layout_override_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::ofstream(folder_ / "row.json") << R"({"name": "Row",
      "components": [{"type": "Row_Probe", "tag": "row", "speed": 1, "target": "Label"}],
      "children": [{"name": "Label", "components": [{"type": "Row_Probe", "tag": "label"}]}]})";
    // The template name "row" resolves to row.json under this root. Roots and layout cache are
    // process-wide, so the cache is emptied too, or a "row" loaded earlier could be used instead.
    Resources::Ins().Set_Roots({folder_.string()});
    Layout::Clear_Cache();
  }
  void TearDown() override {
    Layout::Clear_Cache();
    Resources::Ins().Set_Roots(Resources::Default_Roots());
    fs::remove_all(folder_);
  }
  // Returns null both when the path leads to no node and when the node has no probe.
  static Row_Probe* Probe_At(Node& root, const std::string& path) {
    Node* n = root.Find(path);
    return n ? n->Get_Component<Row_Probe>() : nullptr;
  }

  fs::path folder_;
};

TEST_F(Layout_Override_Test, Overrides_Replace_Fields_Of_One_Instance_Only) {
  // The path "." means the template's own root node; other paths start below it. In Row_1 the
  // root's speed goes from 1 to 2 and Label's tag from "label" to "first", while Row_2 takes the
  // template as it is.
  const auto json = Layout::Json::parse(R"({"name": "list", "children": [
    {"template": "row", "name": "Row_1",
     "overrides": {".": {"Row_Probe": {"speed": 2}}, "Label": {"Row_Probe": {"tag": "first"}}}},
    {"template": "row", "name": "Row_2"}]})");
  std::string error;
  auto tree = Layout::Build(json, "list.json", error);
  ASSERT_TRUE(tree) << error;

  const Row_Probe* first = Probe_At(*tree, "Row_1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->speed, 2);
  EXPECT_EQ(first->tag, "row") << "a field not overridden keeps the template's value";
  EXPECT_EQ(first->target, tree->Find("Row_1/Label")) << "references stay inside the instance";
  EXPECT_EQ(Probe_At(*tree, "Row_1/Label")->tag, "first");

  // Row_2 comes after Row_1 and uses the same template, so an override written into the shared
  // template would show here as speed 2.
  const Row_Probe* second = Probe_At(*tree, "Row_2");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->speed, 1) << "the template itself is left as written";
  EXPECT_EQ(Probe_At(*tree, "Row_2/Label")->tag, "label");
}

TEST_F(Layout_Override_Test, Overrides_That_Do_Not_Fit_The_Template_Fail_The_Load) {
  // Each layout has one misfit, and the second string is a part of the expected message.
  // "Label/Deeper" lists no fields, yet its path is still checked; the last case has no template,
  // so even empty overrides are refused.
  const struct {
    const char* json;
    const char* expect;
  } cases[] = {
      {R"({"template": "row", "overrides": {"Missing": {"Row_Probe": {"speed": 2}}}})", "no node at \"Missing\""},
      {R"({"template": "row", "overrides": {"Label/Deeper": {"Row_Probe": {}}}})", "no node at \"Label/Deeper\""},
      {R"({"template": "row", "overrides": {".": {"Image": {"sprite": "x"}}}})", "has no component \"Image\""},
      {R"({"template": "row", "overrides": {".": {"Row_Probe": {"sped": 2}}}})", "unknown field \"sped\""},
      {R"({"template": "row", "overrides": {".": {"Row_Probe": {"type": "Other"}}}})", "stays the template's"},
      {R"({"template": "row", "overrides": {".": {"Row_Probe": 2}}})", "must be an object of fields"},
      {R"({"template": "row", "overrides": {".": []}})", "must map component types to fields"},
      {R"({"template": "row", "overrides": []})", "must map paths in the template"},
      {R"({"name": "plain", "overrides": {}})", "belong to a template instance"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto tree = Layout::Build(Layout::Json::parse(c.json), "bad.json", error);
    // A misfit gives no tree at all, not a tree with the bad override left out.
    EXPECT_FALSE(tree) << c.json;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.json << "\n" << error;
  }
}
}  // namespace

/*
 * Tests the scene tree: component lifecycle, deferred destruction, transforms, layout loading,
 * circle overlaps and queued input. Probe components append each callback to the shared journal,
 * and the tests compare that list with the expected order. Because the journal outlives a test,
 * each one that reads it clears it first, and again after setup whose entries don't matter.
 * Component_Runner, the collider query and Input work across the process, while the nodes of a
 * test live and die with its local root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Circle_Collider.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Component_Runner.h"
#include "engine/scene/Input.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"

namespace {
std::vector<std::string> journal;

// Records its lifecycle calls as "tag.event". Awake also writes the target's name, which shows
// whether references were already bound at that moment.
class Probe : public Component {
 public:
  std::string tag;
  Node* target = nullptr;
  Probe* buddy = nullptr;
  float speed = 0;
  // The references are handed over by address so the loader can fill them once the whole tree
  // exists. The final false makes them optional: a probe without a target or buddy still loads.
  void Load_Fields(Layout_Reader& r) override {
    tag = r.String("tag");
    speed = r.Float("speed", 1);
    r.Node_Ref("target", target, false);
    r.Ref("buddy", buddy, false);
  }
  void Awake() override { journal.push_back(tag + ".awake" + (target ? ":" + target->name() : "")); }
  void Start() override { journal.push_back(tag + ".start"); }
  void Update() override { journal.push_back(tag + ".update"); }
  void On_Enable() override { journal.push_back(tag + ".enable"); }
  void On_Disable() override { journal.push_back(tag + ".disable"); }
  void On_Destroy() override { journal.push_back(tag + ".destroy"); }
};
// Makes the type name "Probe" known to layouts; without it they would fail as having an unknown
// component type.
REGISTER_COMPONENT(Probe)

Probe* Add_Probe(Node* n, const std::string& tag) {
  // The tag is set only after Add_Component returns, so anything the probe journals during that
  // call has an empty tag.
  auto* p = n->Add_Component<Probe>();
  p->tag = tag;
  return p;
}
}  // namespace

TEST(Scene_Test, Updates_Run_In_Creation_Order_After_Start_And_Skip_Inactive) {
  journal.clear();
  Node root("root");
  Node* a = root.Create_Child("a");
  Node* b = root.Create_Child("b");
  // The probe on b is added before the one on a, so the expected order shows that updates follow
  // component creation and not the order of the nodes.
  Add_Probe(b, "B");
  Add_Probe(a, "A");
  journal.clear();
  Component_Runner::Ins().Update_All();
  EXPECT_EQ(journal, (std::vector<std::string>{"B.start", "B.update", "A.start", "A.update"}));
  journal.clear();
  b->Set_Active(false);
  Component_Runner::Ins().Update_All();
  EXPECT_EQ(journal, (std::vector<std::string>{"B.disable", "A.update"}));
  journal.clear();
  // B is already off, so only A reports a disable here.
  root.Set_Active(false);
  b->Set_Active(true);  // still inactive in the hierarchy: no enable yet
  root.Set_Active(true);
  // Children wake in sibling order: a was made before b.
  EXPECT_EQ(journal, (std::vector<std::string>{"A.disable", "A.enable", "B.enable"}));
}

TEST(Scene_Test, Destroy_Is_Deferred_And_Takes_The_Subtree) {
  journal.clear();
  Node root("root");
  Node* a = root.Create_Child("a");
  Node* child = a->Create_Child("child");
  Add_Probe(child, "C");
  std::vector<const Node*> hooked;
  // Destroy only marks the node. It remains a child of root until Flush_Destroyed, which removes
  // it together with everything below it.
  a->Destroy();
  child->Destroy();  // pending inside a pending subtree: must not be deleted twice
  EXPECT_EQ(root.Child_Count(), 1u);
  Node::Flush_Destroyed();
  EXPECT_EQ(root.Child_Count(), 0u);
  EXPECT_EQ(journal.back(), "C.destroy");
}

TEST(Scene_Test, World_Transforms_Compose_And_Reparenting_Keeps_World) {
  Node root("root");
  Node* parent = root.Create_Child("p");
  parent->local_position = Vec3(100, 0, 5);
  parent->local_euler.z = 90;
  parent->local_scale = Vec3(2, 2, 1);
  Node* child = parent->Create_Child("c");
  child->local_position = Vec3(10, 0, 1);
  // Scale, then turn, then move: (10, 0) doubles to (20, 0), a quarter turn makes it (0, 20), and
  // the parent's position brings it to (100, 20). Depth adds up as 5 + 1.
  const Vec3 w = child->World_Position();
  EXPECT_NEAR(w.x, 100, 1e-4);
  EXPECT_NEAR(w.y, 20, 1e-4);
  EXPECT_NEAR(w.z, 6, 1e-4);
  // The true asks for the world position to be kept, so the local position is recomputed for the
  // new parent. Root has no transform of its own, which is why local and world x agree after the
  // next move.
  child->Set_Parent(&root, true);
  EXPECT_EQ(child->parent(), &root);
  const Vec3 after = child->World_Position();
  EXPECT_NEAR(after.x, 100, 1e-4);
  EXPECT_NEAR(after.y, 20, 1e-4);
  child->Set_World_Position(Vec3(-5, 7, 0));
  EXPECT_NEAR(child->local_position.x, -5, 1e-4);
  // Undoes the steps in reverse: (100, 20) less (100, 0) is (0, 20), turned back (20, 0), halved
  // (10, 0), the child's old local position.
  EXPECT_NEAR(parent->Inverse_Transform_Point({100, 20}).x, 10, 1e-4);
  EXPECT_EQ(root.Find("p/.."), &root);
  EXPECT_EQ(root.Find_Deep("c"), child);
}

TEST(Scene_Test, Layout_Binds_References_Then_Awakes_In_Tree_Order) {
  journal.clear();
  const auto json = Layout::Json::parse(R"({
    "name": "screen",
    "components": [{"type": "Probe", "tag": "root", "target": "Panel/Title", "buddy": "Panel"}],
    "children": [{"name": "Panel", "position": [1, 2],
                  "components": [{"type": "Probe", "tag": "panel"}],
                  "children": [{"name": "Title", "active": false}]}]
  })");
  std::string error;
  // The root's probe refers to nodes declared after it, so references can be resolved only when
  // the tree is complete. Title is inactive and is still found. In the journal each component is
  // awoken and enabled before the next, parents before children.
  auto tree = Layout::Build(json, "test", error);
  ASSERT_TRUE(tree) << error;
  auto* probe = tree->Get_Component<Probe>();
  EXPECT_EQ(probe->target, tree->Find("Panel/Title"));
  EXPECT_EQ(probe->buddy, tree->Find("Panel")->Get_Component<Probe>());
  EXPECT_EQ(journal, (std::vector<std::string>{"root.awake:Title", "root.enable", "panel.awake", "panel.enable"}));
}

TEST(Scene_Test, Layout_Faults_Fail_The_Load_With_Their_Place) {
  const struct {
    const char* json;
    const char* expect;
  } cases[] = {
      {R"({"components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
      {R"({"components": [{"type": "Probe", "tag": "x", "sped": 2}]})", "unknown field \"sped\""},
      {R"({"components": [{"type": "Probe", "target": "Missing/Node"}]})", "no node at \"Missing/Node\""},
      {R"({"components": [{"type": "Probe", "buddy": "Plain"}], "children": [{"name": "Plain"}]})",
       "has no such component"},
      {R"({"components": [{"type": "Probe", "speed": "fast"}]})", "\"speed\" must be a number"},
      {R"({"nmae": "typo"})", "unknown node key \"nmae\""},
      {R"({"template": "Prefabs/Does_Not_Exist"})", "Prefabs/Does_Not_Exist"},
  };
  // Each error must contain both the fault and the source name passed to Build. The Plain case
  // differs from the missing node: the node is there but has no Probe on it.
  for (const auto& c : cases) {
    journal.clear();
    std::string error;
    auto tree = Layout::Build(Layout::Json::parse(c.json), "bad.json", error);
    EXPECT_FALSE(tree) << c.json;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    // A half-built tree is never awoken, so nothing in it ran.
    EXPECT_TRUE(journal.empty()) << c.json;
  }
}

TEST(Scene_Test, Circle_Overlap_Uses_World_Scale_And_Skips_Inactive) {
  Node root("root");
  Node* a = root.Create_Child("a");
  a->local_position = Vec3(100, 0);
  a->local_scale = Vec3(20, 20, 1);
  auto* ca = a->Add_Component<Circle_Collider>();  // radius 0.5 x 20 = 10
  Node* b = root.Create_Child("b");
  b->Add_Component<Circle_Collider>();
  // The collider reaches left to 90. A query at 85 with radius 5.5 reaches 90.5 and touches it,
  // while one at 80 with radius 5 stops at 85. The other collider, at the origin, is too far away
  // for each query.
  EXPECT_EQ(Circle_Collider::Overlap_Circle({85, 0}, 5.5f), std::vector<Circle_Collider*>{ca});
  EXPECT_TRUE(Circle_Collider::Overlap_Circle({80, 0}, 5).empty());
  a->Set_Active(false);
  EXPECT_TRUE(Circle_Collider::Overlap_Circle({100, 0}, 1).empty());
}

TEST(Scene_Test, Queued_Pointer_Events_Arrive_With_The_Next_Frame_Only) {
  Input& input = Input::Ins();
  // Input is shared, so this moves on from whatever an earlier test had queued. An event queued
  // after Begin_Frame waits for the next one, which delivers it along with the held state and
  // position; the frame after that starts with no events.
  input.Begin_Frame();
  input.Queue_Pointer({Pointer_Event::Type::Down, {10, 20}, 0});
  EXPECT_TRUE(input.pointer_events().empty());
  input.Begin_Frame();
  ASSERT_EQ(input.pointer_events().size(), 1u);
  EXPECT_TRUE(input.pointer_held());
  EXPECT_EQ(input.pointer_position(), Vec2(10, 20));
  input.Begin_Frame();
  EXPECT_TRUE(input.pointer_events().empty());
}

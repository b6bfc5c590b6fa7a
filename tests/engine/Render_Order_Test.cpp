/*
 * Checks which sprites and images are drawn in a frame, and in what order. The renderer runs on
 * its null backend, which records draws that the tests turn into lists of texture names. Each test
 * builds a node tree under one camera, renders it and compares the list, then changes depth,
 * layers, visibility or darkness and compares again. The render system is process-wide, so the
 * fixture starts it before and shuts it down after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Ui_Test_Support.h"
#include "engine/render/Camera.h"
#include "engine/render/Darkness_Overlay.h"
#include "engine/render/Null_Renderer.h"
#include "engine/render/Render_System.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/render/Sprite_Renderer.h"

namespace {

// Every sprite gets its own texture, so each draw shows up as one record naming it.
class Render_Order_Test : public testing::Test {
 protected:
  void SetUp() override {
    Render_Config config;
    config.backend = Render_Config::Backend::Null;
    std::string error;
    ASSERT_TRUE(Render_System::Ins().Init(config, error)) << error;
    camera = root->Create_Child("Camera")->Add_Component<Camera>();
  }
  void TearDown() override { Render_System::Ins().Shutdown(); }

  // Gives the sprite an opaque white 8 by 8 texture that carries its name, which is what Frame
  // reports. Names must differ within a test for the order to be readable.
  Sprite_Renderer* Add_Sprite(Node* parent, const std::string& name, float z, int layer = 0) {
    Node* n = parent->Create_Child(name);
    n->local_position = {0, 0, z};
    n->layer = layer;
    auto* s = n->Add_Component<Sprite_Renderer>();
    s->sprite =
        Sprite_Registry::Ins().Add("order/" + name, Texture::From_Rgba(8, 8, std::vector<uint32_t>(64, ~0u), name));
    return s;
  }

  // Names of the textures drawn this frame, in order ("target:" before those drawn off screen).
  std::vector<std::string> Frame() {
    Render_System::Ins().Render_Frame({root.get()});
    Render_System::Ins().Present();
    // The cast holds because SetUp asked for the null backend.
    auto* null = dynamic_cast<Null_Renderer*>(Render_System::Ins().renderer());
    std::vector<std::string> names;
    for (const auto& r : null->last_frame())
      names.push_back((r.target ? "target:" : "") + (r.texture ? r.texture->name() : std::string("flat")));
    return names;
  }

  std::unique_ptr<Node> root = std::make_unique<Node>("Screen");
  Camera* camera = nullptr;
};

TEST_F(Render_Order_Test, Farther_Sprites_Draw_First_And_Equal_Depths_Keep_Tree_Order) {
  // Larger z is farther away: 10, then 5 twice, then -3. The two at 5 draw in the order they were
  // created.
  Add_Sprite(root.get(), "near", -3);
  Add_Sprite(root.get(), "mid_a", 5);
  Add_Sprite(root.get(), "far", 10);
  Add_Sprite(root.get(), "mid_b", 5);
  Node* group = root->Create_Child("Group");
  group->local_position.z = 20;
  Add_Sprite(group, "child_of_far_group", 0);  // world depth 20
  EXPECT_EQ(Frame(), (std::vector<std::string>{"child_of_far_group", "far", "mid_a", "mid_b", "near"}));
  // The child now stands at world depth -10, nearer than "near" at -3, and so moves from first to
  // last.
  group->local_position.z = -10;
  EXPECT_EQ(Frame(), (std::vector<std::string>{"far", "mid_a", "mid_b", "near", "child_of_far_group"}));
}

TEST_F(Render_Order_Test, Hidden_Disabled_And_Culled_Sprites_Do_Not_Draw) {
  Add_Sprite(root.get(), "shown", 0);
  Add_Sprite(root.get(), "hidden", 0)->node()->Set_Active(false);
  Add_Sprite(root.get(), "disabled", 0)->Set_Enabled(false);
  Add_Sprite(root.get(), "empty", 0)->sprite = nullptr;
  Add_Sprite(root.get(), "transparent", 0)->color = Color::Clear();
  Sprite_Renderer* away = Add_Sprite(root.get(), "off_screen", 0);
  // Far outside the view at the origin; the camera is moved to it at the end.
  away->node()->local_position = {2000, 0, 0};
  Add_Sprite(root.get(), "layer_3", 0, 3);
  // A camera without a set of culling layers also draws layer 3.
  EXPECT_EQ(Frame(), (std::vector<std::string>{"shown", "layer_3"}));
  camera->Set_Culling_Layers({3});
  EXPECT_EQ(Frame(), (std::vector<std::string>{"layer_3"}));
  // The camera moves the view: the far-away sprite comes into sight.
  camera->Set_Culling_Layers({0});
  // "shown" is also on layer 0 but is now as far out of view as the other sprite was before.
  camera->node()->local_position = {2000, 0, 0};
  EXPECT_EQ(Frame(), (std::vector<std::string>{"off_screen"}));
}

TEST_F(Render_Order_Test, Darkness_Lights_Break_Dark_And_The_Canvas_Stack_Up) {
  ui_test::Ui_Scene ui;  // a canvas in its own tree, drawn after every world
  Node* canvas = ui.canvas_node;
  Add_Sprite(root.get(), "world", 0);
  Add_Sprite(root.get(), "light", 0, ui_test::LIGHT_LAYER);
  // At depth 50 this sprite is behind "world" at 0, yet it is expected after it: its layer
  // outranks depth.
  Add_Sprite(root.get(), "break_dark", 50, ui_test::ABOVE_DARKNESS_LAYER);
  Image* hud = ui_test::Add_Image(canvas, "Hud", {100, 100});
  hud->sprite =
      Sprite_Registry::Ins().Add("order/hud", Texture::From_Rgba(4, 4, std::vector<uint32_t>(16, ~0u), "hud"));

  // Unlike Frame, this renders the canvas tree as a second root and marks the draws that use the
  // punch blend.
  auto frame = [&] {
    Render_System::Ins().Render_Frame({root.get(), ui.root.get()});
    Render_System::Ins().Present();
    std::vector<std::string> names;
    for (const auto& r : dynamic_cast<Null_Renderer*>(Render_System::Ins().renderer())->last_frame())
      names.push_back((r.target ? "target:" : "") + (r.texture ? r.texture->name() : std::string("flat")) +
                      (r.blend == Blend::Punch ? "(punch)" : ""));
    return names;
  };
  // Without darkness the light layer is seen by no one.
  EXPECT_EQ(frame(), (std::vector<std::string>{"world", "break_dark", "hud"}));

  Node* mask_node = root->Create_Child("Light_Camera");
  auto* light_camera = mask_node->Add_Component<Camera>();
  // This camera draws only the lights, and into the mask instead of the screen, so its draws are
  // listed with "target:".
  light_camera->output = Camera::Output::Darkness_Mask;
  light_camera->Set_Culling_Layers({ui_test::LIGHT_LAYER});
  Node* dark = root->Create_Child("Darkness");
  dark->Add_Component<Darkness_Overlay>();
  EXPECT_EQ(frame(), (std::vector<std::string>{"target:light(punch)", "world", "render target", "break_dark", "hud"}))
      << "lights punch the mask, the mask covers the world, break-dark and the canvas stay above it";
  // Switching off the overlay ends the mask pass as well, though the light camera is still active:
  // "target:light" is gone from the list too.
  dark->Set_Active(false);
  EXPECT_EQ(frame(), (std::vector<std::string>{"world", "break_dark", "hud"}));
}

TEST_F(Render_Order_Test, Same_Texture_Draws_Are_Batched_Into_One_Call) {
  const Sprite* shared =
      Sprite_Registry::Ins().Add("order/shared", Texture::From_Rgba(2, 2, std::vector<uint32_t>(4, ~0u), "shared"));
  for (int i = 0; i < 50; ++i) {
    Node* n = root->Create_Child("s");
    // x runs from -75 to 72 in steps of 3, so the sprites have different places and share only
    // their texture.
    n->local_position = {static_cast<float>(i * 3 - 75), 0, 0};
    n->Add_Component<Sprite_Renderer>()->sprite = shared;
  }
  EXPECT_EQ(Frame().size(), 1u);
  // 50 sprites of two triangles each make 100, which shows that the single draw holds them all and
  // none was dropped.
  EXPECT_EQ(Render_System::Ins().last_frame_stats().triangles, 100);
}

}  // namespace

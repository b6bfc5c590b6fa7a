/*
 * Renders whole scenes offscreen and inspects the resulting pixels, to check depth order,
 * darkness, text, outlines, letterboxing and saved PNG files. A test builds node trees, passes
 * them to Render, which keeps the frame read back from the renderer, and then samples that frame
 * in canvas coordinates with At or Dark_Pixels. Each fixture test starts the render system at 640
 * x 1136 and shuts it down afterwards; a test that needs another size or backend must shut it down
 * and start it again itself. The last test needs no renderer, as it checks the canvas size
 * calculation alone.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Ui_Test_Support.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Darkness_Overlay.h"
#include "engine/render/Particle_System.h"
#include "engine/render/Render_System.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/ui/Text.h"

namespace {

// Alpha is left out, since the tests judge only the visible colour.
struct Pixel {
  int r, g, b;
};

// Offscreen frames on the software renderer at the reference size unless a test says otherwise.
class Render_Screenshot_Test : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    folder = std::filesystem::temp_directory_path() / ("buzzoff_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder); }
  void SetUp() override { Start(640, 1136); }
  void TearDown() override {
    // The frame read back is released while the render system is still up, before SDL may be shut
    // down with it.
    frame_.reset();
    Render_System::Ins().Shutdown();
  }

  void Start(int w, int h) {
    // An ASSERT inside this helper only leaves the helper, so after a failed Init the calling code
    // still carries on.
    Render_Config config;
    config.backend = Render_Config::Backend::Offscreen;
    config.window_width = w;
    config.window_height = h;
    std::string error;
    ASSERT_TRUE(Render_System::Ins().Init(config, error)) << error;
  }

  static const Sprite* Solid(const std::string& name, uint32_t rgba, int w = 16, int h = 16) {
    // Colours are written as 0xRRGGBBAA, so 0xff0000ff is opaque red. Adding a name a second time
    // replaces the picture behind the same sprite.
    return Sprite_Registry::Ins().Add("shot/" + name,
                                      Texture::From_Rgba(w, h, std::vector<uint32_t>(w * h, rgba), name));
  }
  static Sprite_Renderer* Add_Sprite(Node* parent, const Sprite* s, Vec3 at, Vec2 scale = {1, 1}, int layer = 0) {
    Node* n = parent->Create_Child(s->name);
    // The z of `at` is the distance that sorts the sprites, a larger one being farther away. The
    // scale multiplies the sprite's pixel size, so a 16 x 16 sprite at scale 4 covers 64 x 64
    // canvas units.
    n->local_position = at;
    n->local_scale = {scale.x, scale.y, 1};
    n->layer = layer;
    auto* r = n->Add_Component<Sprite_Renderer>();
    r->sprite = s;
    return r;
  }

  void Render(const std::vector<Node*>& roots) {
    Render_System::Ins().Render_Frame(roots);
    std::string error;
    SDL_Surface* s = Render_System::Ins().renderer()->Read_Pixels(error);
    ASSERT_NE(s, nullptr) << error;
    // The fixture takes over the surface and frees the one from the previous Render, so one test
    // can render several times.
    frame_.reset(s);
  }
  // The pixel at a canvas point (origin at the centre, y up).
  Pixel At(Vec2 canvas) const {
    // Canvas points are shifted by half the canvas so that the origin moves to a corner, scaled to
    // pixels and offset by the viewport, with y flipped because rows run downwards. With a 640 x
    // 1136 canvas in a 720 x 1280 window the scale is 1.125 and the viewport starts at row 1, so
    // (0, 0) lands on pixel (360, 640).
    const SDL_Rect vp = Render_System::Ins().viewport();
    const float s = Render_System::Ins().pixel_scale();
    const Vec2 c = Render_System::Ins().canvas_size();
    const int x = vp.x + static_cast<int>(std::floor((canvas.x + c.x / 2) * s));
    const int y = vp.y + static_cast<int>(std::floor((c.y / 2 - canvas.y) * s));
    // Four bytes a pixel with red first. The point must lie on the frame, as the offset is not
    // range-checked.
    const auto* p = static_cast<const uint8_t*>(frame_->pixels) + y * frame_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // Pixels in a canvas rectangle darker than `below` on every channel.
  int Dark_Pixels(const Rect& area, int below = 128) const {
    int n = 0;
    // Samples sit half a unit inside the rectangle, one per canvas unit, so at scale 1 each pixel
    // is counted once and the far edges are left out.
    for (float y = area.y_min() + 0.5f; y < area.y_max(); y += 1)
      for (float x = area.x_min() + 0.5f; x < area.x_max(); x += 1) {
        const Pixel p = At({x, y});
        // All three channels must be dark, so pure red text on white paper does not count.
        n += p.r < below && p.g < below && p.b < below;
      }
    return n;
  }

  static inline std::filesystem::path folder;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> frame_{nullptr, SDL_FreeSurface};
};

TEST_F(Render_Screenshot_Test, Nearer_Sprites_Cover_Farther_Ones_And_The_Canvas_Covers_The_World) {
  auto world = std::make_unique<Node>("World");
  world->Create_Child("Camera")->Add_Component<Camera>();
  // Blue covers x from -32 to 32 and red from 8 to 72, so x = 20 lies on both and x = 60 on red
  // alone. Red is created after blue, so creation order alone would put it on top.
  Add_Sprite(world.get(), Solid("blue", 0x0000ffffu), {0, 0, 5}, {4, 4});
  Add_Sprite(world.get(), Solid("red", 0xff0000ffu), {40, 0, 10}, {4, 4});  // farther, drawn first
  // The 16 x 16 picture becomes 32 x 16, which spans y from 292 to 308; the flip must not move it.
  Add_Sprite(world.get(), Solid("green", 0x00ff00ffu), {-200, 300, 0}, {2, 1})->flip_x = true;
  ui_test::Ui_Scene ui;
  // The image is yellow and centred at x = -30, where the blue sprite also reaches; full red and
  // green there show that the canvas won.
  ui_test::Add_Image(ui.canvas_node, "Hud", {40, 40}, {-30, 0}, Color(1, 1, 0));
  Render({world.get(), ui.root.get()});
  const Pixel overlap = At({20, 0}), red_only = At({60, 0}), hud = At({-30, 0}), green = At({-200, 300});
  EXPECT_EQ(overlap.b, 255) << "the nearer blue sprite is on top";
  EXPECT_EQ(overlap.r, 0);
  EXPECT_EQ(red_only.r, 255);
  EXPECT_EQ(hud.r, 255);
  EXPECT_EQ(hud.g, 255) << "the canvas draws over the world";
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(At({-200, 320}).g, 0) << "a 32 x 16 sprite ends 8 above its centre";
  EXPECT_EQ(At({300, -500}).r + At({300, -500}).g + At({300, -500}).b, 0) << "the background stays black";
}

TEST_F(Render_Screenshot_Test, Darkness_Hides_The_World_Except_Where_Lights_Shine) {
  auto world = std::make_unique<Node>("World");
  world->Create_Child("Camera")->Add_Component<Camera>();
  auto* light_camera = world->Create_Child("Light_Camera")->Add_Component<Camera>();
  // This camera draws into the darkness mask instead of the picture, and the culling layers limit
  // it to the light sprites.
  light_camera->output = Camera::Output::Darkness_Mask;
  light_camera->Set_Culling_Layers({ui_test::LIGHT_LAYER});
  // 16 x 40 by 16 x 71 is 640 x 1136, so the floor fills the canvas and any black seen comes from
  // the darkness.
  Add_Sprite(world.get(), Solid("white_floor", 0xffffffffu), {0, 0, 10}, {40, 71});
  Add_Sprite(world.get(), Solid("glow", 0xffffffffu), {150, 200, 0}, {5, 5}, ui_test::LIGHT_LAYER);
  // Sits on the layer above the darkness, far from the light, so its full red cannot be the
  // light's doing.
  Add_Sprite(world.get(), Solid("through", 0xff0000ffu), {-150, -200, 0}, {4, 4}, ui_test::ABOVE_DARKNESS_LAYER);
  world->Create_Child("Darkness")->Add_Component<Darkness_Overlay>();
  Render({world.get()});
  const Pixel dark = At({0, -400}), lit = At({150, 200}), shown = At({-150, -200});
  // 2 % of 255 is about 5; the two bounds leave room for rounding but rule out both full black and
  // an overlay that is too thin.
  EXPECT_LE(dark.r, 8) << "2 % of white gets through the darkness";
  EXPECT_GE(dark.r, 2);
  EXPECT_GE(lit.r, 250) << "the light opens the darkness fully";
  EXPECT_EQ(shown.r, 255) << "break-dark sprites stay bright";
  EXPECT_EQ(shown.g, 0);
}

TEST_F(Render_Screenshot_Test, Text_Draws_Inside_Its_Box_Latin_And_Cjk) {
  ui_test::Ui_Scene ui;
  ui_test::Add_Image(ui.canvas_node, "Paper", {640, 1136});
  // The box spans x from -200 to 200 and y from 70 to 130, which the rectangles below rely on.
  Node* label = ui_test::Add_Rect(ui.canvas_node, "Label", {400, 60}, {0, 100});
  auto* text = label->Add_Component<Text>();
  text->font_size = 40;
  text->color = Color::Black();
  text->Set_Text("蚊子来了");
  Node* latin = ui_test::Add_Rect(ui.canvas_node, "Latin", {400, 60}, {0, -100});
  auto* latin_text = latin->Add_Component<Text>();
  latin_text->font_size = 40;
  latin_text->color = Color::Black();
  latin_text->alignment = Text::Align::Middle_Right;
  latin_text->Set_Text("Buzz <color=#ff0000>Off</color>");
  Render({ui.root.get()});
  const float cjk_width = text->preferred_width();
  // Four full-width glyphs at size 40 should come to about 160 units, so a width under 120 would
  // mean that glyphs are missing.
  EXPECT_GT(cjk_width, 120.0f);
  EXPECT_GT(Dark_Pixels(Rect(-200, 70, cjk_width, 60)), 300) << "the CJK glyphs were drawn";
  // Starts two units past the text and ends two before the box's right edge, which leaves room for
  // soft glyph edges.
  EXPECT_EQ(Dark_Pixels(Rect(-200 + cjk_width + 2, 70, 400 - cjk_width - 4, 60)), 0) << "nothing past the text";
  // The box ends at y = 130, so this strip begins ten units above it.
  EXPECT_EQ(Dark_Pixels(Rect(-320, 140, 640, 100)), 0) << "nothing above the box";
  // Right-aligned, with a red word at its end.
  EXPECT_GT(Dark_Pixels(Rect(200 - latin_text->preferred_width(), -130, latin_text->preferred_width(), 60)), 100);
  // Looks only at the last 50 units before the right edge, where right alignment puts the tagged
  // word. The red limit leaves out the black letters and the green limit the white paper.
  int red = 0;
  for (float x = 150; x < 200; x += 1)
    for (float y = -125; y < -75; y += 1) {
      const Pixel p = At({x, y});
      red += p.r > 200 && p.g < 80;
    }
  EXPECT_GT(red, 50) << "the tagged word is red";
}

TEST_F(Render_Screenshot_Test, An_Outline_Rings_Pale_Text_So_It_Reads_On_A_Pale_Ground) {
  ui_test::Ui_Scene ui;
  ui_test::Add_Image(ui.canvas_node, "Paper", {640, 1136});
  Node* label = ui_test::Add_Rect(ui.canvas_node, "Label", {400, 80}, {0, 0});
  auto* text = label->Add_Component<Text>();
  text->font_size = 48;
  text->color = Color::White();
  text->alignment = Text::Align::Middle_Center;
  text->Set_Text("128");
  Render({ui.root.get()});
  // Gives the baseline: with no outline nothing is dark, so the dark pixels counted later can only
  // come from the ring.
  EXPECT_EQ(Dark_Pixels(Rect(-200, -40, 400, 80)), 0) << "white on white cannot be seen without an outline";

  // Only the outline fields change and Set_Text is not called again, so the next frame has to pick
  // them up by itself.
  text->outline_width = 3;
  text->outline_color = Color::Black();
  Render({ui.root.get()});
  const float w = text->preferred_width();
  // The counted area is the text's width plus 4 units on either side, enough for the ring of 3.
  EXPECT_GT(Dark_Pixels(Rect(-w / 2 - 4, -40, w + 8, 80)), 300) << "the ring is drawn around the glyphs";
  // Covers the part of the box left of the text and stops 5 units short of it, so a ring wider
  // than asked would show up here.
  EXPECT_EQ(Dark_Pixels(Rect(-200, -40, 200 - w / 2 - 5, 80)), 0) << "the ring stays within its width";

  // The outline colour stays opaque black; only the text's own alpha drops, and the ring has to
  // follow it.
  text->color.a = 0;
  Render({ui.root.get()});
  EXPECT_EQ(Dark_Pixels(Rect(-200, -40, 400, 80)), 0) << "the ring fades with the text";
}

TEST_F(Render_Screenshot_Test, The_Same_Scene_Twice_Gives_The_Same_Png_Bytes) {
  // Builds the whole scene anew on each call, so that nothing but the shared singletons carries
  // over from one picture to the next. The lambda returns nothing, which ASSERT needs, and a
  // failed ASSERT leaves the lambda but not the test.
  auto build_and_save = [&](const std::string& name) {
    Random::Ins().Seed(42);
    auto world = std::make_unique<Node>("World");
    world->Create_Child("Camera")->Add_Component<Camera>();
    // Positions, depths and angles all derive from i, so no generator is involved. The depth i % 7
    // repeats among the 30 tiles, so ties in depth have to be settled the same way each time, and
    // the translucent tiles make a different order visible.
    for (int i = 0; i < 30; ++i) {
      Sprite_Renderer* s = Add_Sprite(
          world.get(), Solid("tile" + std::to_string(i % 3), 0x3060c0ffu + (i % 3) * 0x300000u),
          {static_cast<float>(i * 17 % 500 - 250), static_cast<float>(i * 31 % 900 - 450), static_cast<float>(i % 7)},
          {2.5f, 1.5f});
      s->node()->local_euler.z = static_cast<float>(i * 13);
      s->color.a = 0.7f;
    }
    auto* sparks = world->Create_Child("Sparks")->Add_Component<Particle_System>();
    ASSERT_TRUE(sparks->Set_Effect("engine_test"));
    sparks->Play();
    for (int f = 0; f < 20; ++f) sparks->Simulate(1.0f / 60);
    ui_test::Ui_Scene ui;
    Image* ring = ui_test::Add_Image(ui.canvas_node, "Ring", {200, 200}, {0, 300}, Color(0.2f, 0.8f, 0.3f, 0.9f));
    ring->type = Image::Type::Filled;
    ring->fill_method = Image::Fill_Method::Radial_360;
    // A partial radial fill brings slanted edges into the comparison, where a rounding difference
    // would show.
    ring->Set_Fill_Amount(0.37f);
    Node* label = ui_test::Add_Rect(ui.canvas_node, "Label", {500, 200}, {0, -300});
    auto* text = label->Add_Component<Text>();
    text->font_size = 30;
    text->color = Color::White();
    text->Set_Text("倒计时 <color=#ffcc00>12</color> 秒\nWave 3 of 5, 拍打蚊子！");
    Render_System::Ins().Render_Frame({world.get(), ui.root.get()});
    Render_System::Ins().Present();
    std::string error;
    const std::string path = (folder / name).string();
    ASSERT_TRUE(Render_System::Ins().Save_Screenshot(path, error)) << error;
  };
  build_and_save("first.png");
  // The second picture comes from a freshly started renderer, so it cannot lean on state left by
  // the first.
  Render_System::Ins().Shutdown();
  Start(640, 1136);
  build_and_save("second.png");
  auto bytes = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened gives no bytes, and the size check below then fails instead of
    // comparing two empty vectors.
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  const auto a = bytes(folder / "first.png"), b = bytes(folder / "second.png");
  ASSERT_GT(a.size(), 2000u) << "a real picture, not a blank one";
  EXPECT_TRUE(a == b) << "two runs must give identical screenshots";
}

TEST_F(Render_Screenshot_Test, A_Failed_Screenshot_Leaves_No_File_And_Says_Why) {
  std::string error;
  // The folder `missing_dir` is never created, so the save fails on the path and not on the
  // picture.
  const std::string bad = (folder / "missing_dir" / "shot.png").string();
  EXPECT_FALSE(Render_System::Ins().Save_Screenshot(bad, error));
  EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(bad));
  Render_System::Ins().Shutdown();
  // The Null backend has no pixels to save, so here even a good path must be refused with a
  // reason.
  Render_Config null;
  null.backend = Render_Config::Backend::Null;
  ASSERT_TRUE(Render_System::Ins().Init(null, error));
  EXPECT_FALSE(Render_System::Ins().uses_sdl());
  EXPECT_FALSE(Render_System::Ins().Save_Screenshot((folder / "null.png").string(), error));
  EXPECT_FALSE(error.empty());
}

TEST_F(Render_Screenshot_Test, Other_Window_Shapes_Letterbox_A_Canvas_Of_Their_Own_Shape) {
  Render_System::Ins().Shutdown();
  // 720 / 640 is a scale of 1.125, and 1280 / 1.125 = 1137.8 is cut to 1137. The window's top left
  // is then half the canvas away from the centre, at (-320, 568.5).
  Start(720, 1280);
  EXPECT_EQ(Render_System::Ins().canvas_size(), Vec2(640, 1137));
  const Vec2 centre = Render_System::Ins().Window_To_Canvas(360, 640);
  EXPECT_NEAR(centre.x, 0, 1);
  EXPECT_NEAR(centre.y, 0, 1);
  const Vec2 top_left = Render_System::Ins().Window_To_Canvas(0, 0);
  EXPECT_NEAR(top_left.x, -320, 1);
  EXPECT_NEAR(top_left.y, 568.5f, 1);
  // A resize recomputes the canvas; a wide window gets more canvas width and bars stay black.
  Render_System::Ins().On_Window_Resized(720, 1280);
  // Forcing the height back to 1136 leaves a gap: 1136 x 1.125 = 1278 rows of 1280, so one black
  // row remains above and one below.
  Render_System::Ins().Set_Canvas_Size({640, 1136});
  ui_test::Ui_Scene ui;
  Image* full = ui_test::Add_Image(ui.canvas_node, "Full", {640, 1136});
  // Stretching makes the white image fill the canvas, so a black pixel at the border must belong
  // to the bar.
  Rect_Transform::Of(full->node())->Stretch();
  Render({ui.root.get()});
  const SDL_Rect vp = Render_System::Ins().viewport();
  EXPECT_EQ(vp.w, 720);
  EXPECT_EQ(vp.h, 1278);
  EXPECT_EQ(vp.y, 1);
  const auto* top_row = static_cast<const uint8_t*>(frame_->pixels);
  // Reads the red byte of pixel 360 in row 0 directly, since At only reaches points within the
  // viewport.
  EXPECT_EQ(top_row[360 * 4], 0) << "the letterbox bar is black";
  EXPECT_EQ(At({0, 0}).r, 255);
}

struct Size_Case {
  int w, h;
  Vec2 canvas;
};

TEST(Render_System_Test, Canvas_Size_Follows_The_Screen_Shape_In_Whole_Units) {
  // A screen narrower than 640 x 1136 keeps the width of 640 and gains height, and a wider one
  // keeps the height of 1136 and gains width, with fractions cut off. So 1080 x 2340 gives 640 x
  // 2340 / 1080 = 1386, and 1536 x 2048 gives 1136 x 0.75 = 852. A zero width falls back to the
  // reference size.
  const Size_Case cases[] = {
      {640, 1136, {640, 1136}},   {720, 1280, {640, 1137}},   {1080, 1920, {640, 1137}},
      {1080, 2340, {640, 1386}},  {1536, 2048, {852, 1136}},  {1200, 1000, {1363, 1136}},
      {2400, 1000, {2726, 1136}}, {3000, 300, {11360, 1136}}, {0, 100, {640, 1136}},
  };
  for (const Size_Case& c : cases) EXPECT_EQ(Render_System::Canvas_Size_For(c.w, c.h), c.canvas) << c.w << " x " << c.h;
}

}  // namespace

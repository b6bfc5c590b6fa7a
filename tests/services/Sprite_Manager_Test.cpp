/*
 * Checks how the icon registry cuts atlas pictures into single sprites as a collection template
 * describes. Making the registry cuts the first icon of each usable set, and each frame run
 * through Component_Runner then adds one more per set until the grid is used up. A test writes its
 * collection before the first Sprite_Manager::Ins(), because the registry loads it while it is
 * being made. Generated atlases carry the cell number as a colour, so a test can tell which part
 * of the picture an icon really shows. The last test uses the real atlases and compares the cuts
 * with separate art files.
 */
#include "services/assets/Sprite_Manager.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/scene/Component_Runner.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Screen_Manager.h"
#include "services/assets/Icon_Collection.h"

namespace {
namespace fs = std::filesystem;

// The names tell how many icons the well-formed sets yield; the numbers are the set keys that go
// into "icon_type".
constexpr Define::Icon_Type SIX{7};
constexpr Define::Icon_Type FOUR{8};

// Each test writes its own icon collection into a data root ahead of the real ones; no registry and
// no cached template survive from one test to the next.
class Sprite_Manager_Test : public testing::Test {
 protected:
  void SetUp() override {
    // Must come first: a registry left by an earlier test would be returned by Ins() as it is and
    // would not read this test's collection.
    Fresh_State();
    folder_ = fs::temp_directory_path() / ("buzzoff_sprite_manager_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    // Made here because the output stream in Write_Collection creates a file but no folders.
    fs::create_directories(folder_ / "templates" / "Collection");
    std::vector<std::string> roots = {folder_.string()};
    for (const auto& root : Resources::Default_Roots()) roots.push_back(root);
    Resources::Ins().Set_Roots(roots);
    previous_sink_ = Log::Set_Sink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
    // 300 by 200 in cells of 100 gives 3 columns and 2 rows, colours 1 to 6. The second atlas has
    // 2 by 2 cells of 60, colours 1 to 4, each with room for a 50-pixel icon and a 10-pixel gap.
    Add_Grid_Atlas("sm/six", 300, 200, 100);
    Add_Grid_Atlas("sm/gapped", 120, 120, 60);
  }
  void TearDown() override {
    Fresh_State();
    Log::Set_Sink(std::move(previous_sink_));
    Resources::Ins().Set_Roots(Resources::Default_Roots());
    fs::remove_all(folder_);
  }
  static void Fresh_State() {
    Screen_Manager::Ins().Unload_All();  // the registries go with the persistent root ...
    Layout::Clear_Cache();               // ... before the templates they point into
  }

  // An atlas whose cell of `cell` pixels at row r (from the top) and column c has the colour number
  // r × columns + c + 1 in its red byte.
  void Add_Grid_Atlas(const std::string& name, int32_t width, int32_t height, int32_t cell) {
    std::vector<uint32_t> rgba(static_cast<size_t>(width) * height);
    // Red is the top byte and alpha the lowest. Pixel (250, 150) of "sm/six" lies in row 1, column
    // 2, so it gets 1 × 3 + 2 + 1 = 6 and is stored as 0x060000ff.
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x)
        rgba[static_cast<size_t>(y) * width + x] =
            (static_cast<uint32_t>((y / cell) * (width / cell) + x / cell + 1) << 24) | 0xffu;
    // Kept under the same name the texture gets below, since Colour_At finds the pixels by the
    // texture's name.
    pixels_[name] = rgba;
    Sprite_Registry::Ins().Add(name, Texture::From_Rgba(width, height, rgba, name));
  }
  // The colour number under a point of a sprite (0..1 from its lower-left), found the way the
  // renderer finds it: through the sprite's texture coordinates.
  int32_t Colour_At(const Sprite& s, Vec2 unit) {
    const Vec2 uv = s.Uv(unit);
    const int32_t x = static_cast<int32_t>(uv.x * static_cast<float>(s.texture->width()));
    const int32_t y = static_cast<int32_t>(uv.y * static_cast<float>(s.texture->height()));
    return static_cast<int32_t>(pixels_.at(s.texture->name())[static_cast<size_t>(y) * s.texture->width() + x] >> 24);
  }

  // `entries` is pasted into the children list as it stands, so several Entry() results have to be
  // joined with commas by the caller.
  void Write_Collection(const std::string& entries) {
    std::ofstream(folder_ / "templates" / "Collection" / "Icon_Collection.json")
        << R"({"name": "Icon_Collection", "children": [)" + entries + "]}";
  }
  // One child node with one set. Icons and gaps are square here: `size` and `space` are each
  // written twice, for x and y.
  static std::string Entry(int32_t type, const std::string& atlas, int32_t size, int32_t space) {
    return R"({"name": "Set_)" + std::to_string(type) +
           R"(", "components": [{"type": "Icon_Collection", "icon_type": )" + std::to_string(type) +
           R"(, "atlas_sprite": ")" + atlas + R"(", "size": [)" + std::to_string(size) + ", " + std::to_string(size) +
           R"(], "space": [)" + std::to_string(space) + ", " + std::to_string(space) + "]}]}";
  }
  // Needs a living registry, and at() throws for a set the registry does not know.
  static size_t Count(Define::Icon_Type type) { return Sprite_Manager::instance->icon_sp_list.at(type).size(); }
  static void Frame() { Component_Runner::Ins().Update_All(); }

  std::vector<std::string> errors;
  fs::path folder_;

 private:
  std::map<std::string, std::vector<uint32_t>> pixels_;
  Log::Sink previous_sink_;
};

// Straight RGBA bytes of a PNG under the data roots; empty when it cannot be read.
struct Png {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // No bounds check: the caller keeps x and y inside the picture. In a picture 4 wide, channel 3
  // of pixel (1, 2) is byte (2 × 4 + 1) × 4 + 3 = 39.
  uint8_t At(int32_t x, int32_t y, int32_t channel) const {
    return rgba[(static_cast<size_t>(y) * width + x) * 4 + channel];
  }
};
Png Load_Png(const std::string& art_name) {
  Png png;
  const auto path = Resources::Ins().Find("art/" + art_name, {".png"});
  if (!path) return png;
  SDL_Surface* loaded = IMG_Load(path->c_str());
  if (!loaded) return png;
  // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which is what Png::At
  // counts on. The conversion gives a new surface, so the loaded one can be freed at once.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return png;
  png.width = s->w;
  png.height = s->h;
  for (int32_t y = 0; y < s->h; ++y) {
    // Rows are copied one at a time because the pitch may be larger than four bytes per pixel
    // times the width; the padding must not get into `rgba`.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    png.rgba.insert(png.rgba.end(), row, row + s->w * 4);
  }
  SDL_FreeSurface(s);
  return png;
}

// Share of the icon's pixels that differ from the picture cut out of the atlas by more than a little.
double Mismatch(const Png& atlas, const Rect& cut, const Png& icon) {
  // A different size counts as a complete mismatch. An icon file that could not be read has width
  // 0 and ends here too, so the division below does not meet a zero for a cut with an area.
  if (icon.width != static_cast<int32_t>(cut.width) || icon.height != static_cast<int32_t>(cut.height)) return 1;
  int32_t bad = 0;
  for (int32_t y = 0; y < icon.height; ++y)
    for (int32_t x = 0; x < icon.width; ++x)
      for (int32_t ch = 0; ch < 4; ++ch)
        if (std::abs(atlas.At(static_cast<int32_t>(cut.x) + x, static_cast<int32_t>(cut.y) + y, ch) -
                     icon.At(x, y, ch)) > 16) {
          // A pixel counts once, however many of its channels are off, so the share cannot exceed
          // 1.
          ++bad;
          break;
        }
  return static_cast<double>(bad) / (icon.width * icon.height);
}
}  // namespace

TEST_F(Sprite_Manager_Test, Six_Icons_Of_A_300_By_200_Atlas_Come_Row_By_Row_From_The_Top_Left_One_Per_Frame) {
  Write_Collection(Entry(7, "sm/six", 100, 0));
  Sprite_Manager* sm = Sprite_Manager::Ins();
  ASSERT_NE(sm, nullptr);
  EXPECT_TRUE(sm->is_inited);
  EXPECT_EQ(sm->node(), Screen_Manager::Ins().Persistent_Root());
  EXPECT_EQ(Sprite_Manager::Ins(), sm);
  EXPECT_EQ(Count(SIX), 1u);  // the first icon at once
  for (size_t frame = 1; frame <= 6; ++frame) {
    Frame();
    // One icon exists before the first frame, so frame 1 gives 2 and frame 5 gives 6; frame 6
    // shows that the cutting stops at the end of the grid.
    EXPECT_EQ(Count(SIX), std::min<size_t>(frame + 1, 6)) << "frame " << frame;
  }
  const Sprite* atlas = Sprite_Registry::Ins().Get("sm/six");
  for (int32_t n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    const Sprite* icon = sm->get_icon_sprite(SIX, n);
    ASSERT_NE(icon, nullptr);
    // An icon is a view into the atlas texture, not a picture of its own.
    EXPECT_EQ(icon->texture, atlas->texture);
    // Counted from the top left: icon 4 has column 4 % 3 = 1 and row 4 / 3 = 1, so its rectangle
    // starts at (100, 100).
    EXPECT_EQ(icon->pixel_rect, Rect(100.0f * static_cast<float>(n % 3), 100.0f * static_cast<float>(n / 3), 100, 100));
    EXPECT_EQ(icon->pivot, Vec2(0.5f, 0.5f));
    // What is drawn: every corner of icon n lies in cell n of the picture.
    for (Vec2 corner : {Vec2(0.01f, 0.01f), Vec2(0.99f, 0.99f), Vec2(0.01f, 0.99f), Vec2(0.5f, 0.5f)})
      EXPECT_EQ(Colour_At(*icon, corner), n + 1) << corner.x << ", " << corner.y;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Sprite_Manager_Test, Sets_Are_Cut_Side_By_Side_And_A_Gap_Sits_Above_Each_Row_And_Right_Of_Each_Column) {
  Write_Collection(Entry(7, "sm/six", 100, 0) + ", " + Entry(8, "sm/gapped", 50, 10));
  Sprite_Manager* sm = Sprite_Manager::Ins();
  EXPECT_EQ(Count(SIX), 1u);
  EXPECT_EQ(Count(FOUR), 1u);
  // Both sets advance in the same frame: 1 + 3 = 4 icons in each. The two further frames finish
  // the larger set and leave the smaller one at 4.
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(Count(SIX), 4u);
  EXPECT_EQ(Count(FOUR), 4u);
  Frame();
  Frame();
  EXPECT_EQ(Count(SIX), 6u);
  EXPECT_EQ(Count(FOUR), 4u);

  // With size 50 and gap 10 the step is 60 both ways. Columns start at 0 and 60, since the gap
  // follows the icon; rows start at 10 and 70, since the gap comes first.
  const Rect expected[] = {Rect(0, 10, 50, 50), Rect(60, 10, 50, 50), Rect(0, 70, 50, 50), Rect(60, 70, 50, 50)};
  for (int32_t n = 0; n < 4; ++n) {
    const Sprite* icon = sm->get_icon_sprite(FOUR, n);
    ASSERT_NE(icon, nullptr) << n;
    EXPECT_EQ(icon->pixel_rect, expected[n]) << n;
    EXPECT_EQ(Colour_At(*icon, Vec2(0.5f, 0.5f)), n + 1) << n;  // the 60-pixel cells of the picture
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Sprite_Manager_Test, Asking_For_A_Set_Or_Icon_That_Is_Not_There_Is_An_Error) {
  Write_Collection(Entry(7, "sm/six", 100, 0));
  Sprite_Manager* sm = Sprite_Manager::Ins();
  EXPECT_NE(sm->get_icon_sprite(SIX, 0), nullptr);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(sm->get_icon_sprite(SIX, 1), nullptr);  // not cut yet
  EXPECT_EQ(sm->get_icon_sprite(FOUR, 0), nullptr);
  // Five frames would complete the set; after them icon 5 is the last one, so 6 stays an error for
  // good.
  for (int frame = 0; frame < 6; ++frame) Frame();
  EXPECT_NE(sm->get_icon_sprite(SIX, 5), nullptr);
  EXPECT_EQ(sm->get_icon_sprite(SIX, 6), nullptr);
  EXPECT_EQ(sm->get_icon_sprite(SIX, -1), nullptr);
  // Four refused lookups with one error each: not cut yet, unknown set, past the end, negative.
  EXPECT_EQ(errors.size(), 4u);
}

TEST_F(Sprite_Manager_Test, Bad_Collections_Are_Reported_And_Cut_As_Far_As_They_Go) {
  // A grid that does not fit: 100 / 40 rounds to 3 columns, and the third leaves the picture.
  Add_Grid_Atlas("sm/overhang", 100, 100, 50);
  Write_Collection(Entry(7, "sm/overhang", 40, 10) + ", " + Entry(7, "sm/six", 100, 0) + ", " +
                   Entry(8, "sm/gapped", 50, 10));
  Sprite_Manager* sm = Sprite_Manager::Ins();
  // More frames than the sets need, so an error repeated in each frame would show up in the count
  // below.
  for (int frame = 0; frame < 10; ++frame) Frame();
  EXPECT_EQ(Count(SIX), 2u);                                               // icons 0 and 1, then the cutting stopped
  EXPECT_EQ(Count(FOUR), 4u);                                              // the other set is not held up
  EXPECT_EQ(sm->get_icon_sprite(SIX, 0)->texture->name(), "sm/overhang");  // the repeated set key is ignored
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("appears twice"), std::string::npos) << errors[0];
  // With a step of 40 + 10 = 50, icon 2 would start at x = 100 and end at 140 in a picture 100
  // wide.
  EXPECT_NE(errors[1].find("icon 2 of atlas \"sm/overhang\""), std::string::npos) << errors[1];
}

TEST_F(Sprite_Manager_Test, A_Collection_That_Does_Not_Load_Leaves_An_Empty_Registry) {
  // The default roots are left out on purpose: with them mounted the game's own collection could
  // be found.
  Resources::Ins().Set_Roots({folder_.string()});  // no collection anywhere
  Sprite_Manager* sm = Sprite_Manager::Ins();
  ASSERT_NE(sm, nullptr);
  // Being initialised says only that the registry was set up, not that it has any icons.
  EXPECT_TRUE(sm->is_inited);
  EXPECT_TRUE(sm->icon_sp_list.empty());
  EXPECT_FALSE(errors.empty());
  errors.clear();
  Frame();
  EXPECT_EQ(sm->get_icon_sprite(Icon_Collection::ITEM_ICONS, 0), nullptr);
  EXPECT_EQ(errors.size(), 1u);

  struct Case {
    const char* entry;
    const char* message;
  };
  const Case cases[] = {
      {R"({"type": "Icon_Collection", "atlas_sprite": "sm/six", "size": [100, 100]})", "\"icon_type\" is missing"},
      {R"({"type": "Icon_Collection", "icon_type": 1, "size": [100, 100]})", "\"atlas_sprite\" is missing"},
      {R"({"type": "Icon_Collection", "icon_type": 1, "atlas_sprite": "sm/nowhere", "size": [100, 100]})", "no sprite"},
      {R"({"type": "Icon_Collection", "icon_type": 1, "atlas_sprite": "sm/six", "size": [0, 100]})",
       "\"size\" must be positive"},
      {R"({"type": "Icon_Collection", "icon_type": 1, "atlas_sprite": "sm/six", "size": [9, 9], "space": [-1, 0]})",
       "\"space\" must not be negative"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Built directly and not through the registry, so the reason comes back in `error` instead of
    // in the log.
    auto tree = Layout::Build(Layout::Json::parse(std::string(R"({"name": "C", "components": [)") + c.entry + "]}"),
                              "test collection", error);
    EXPECT_EQ(tree, nullptr) << c.entry;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.entry << " -> " << error;
  }
}

TEST_F(Sprite_Manager_Test, The_Game_Atlases_Cut_Into_The_Single_Icons_They_Are_Made_Of) {
  // Mounted before the first Ins(), which is when the collection is read.
  Resources::Ins().Set_Roots(Resources::Default_Roots());
  Sprite_Manager* sm = Sprite_Manager::Ins();
  // The larger set has 4 × 7 = 28 icons: one at once and 27 in frames, so 30 frames complete both.
  for (int frame = 0; frame < 30; ++frame) Frame();
  ASSERT_TRUE(errors.empty()) << errors.front();

  struct Set {
    Define::Icon_Type type;
    const char* atlas;
    std::vector<std::string> icons;  // art names by icon number
  };
  std::vector<std::string> modes;
  for (const char* mode : {"Amount_Mode", "Hp_Mode", "Blind_Mode", "Blood_Mode"})
    for (int state = 0; state < 7; ++state) modes.push_back(std::string("ui/") + mode + "_" + std::to_string(state));
  const Set sets[] = {
      {Icon_Collection::ITEM_ICONS,
       "atlas/Item_Icons",
       {"items/Hand", "items/Swatter", "items/Firework", "items/Plaster", "items/Chili_Oil", "items/Scent_Bag",
        "items/Coffee", "items/Nunchucks", "items/Closestool", "items/Electric_Racket", "items/Dry_Ice",
        "items/Vacuum_Cleaner", "items/Gas_Tank", "items/Mosquito_Net", "items/NoUse", "items/UnKnow"}},
      {Icon_Collection::CHALLENGE_MODES, "atlas/Challenge_Modes", modes},
  };
  for (const Set& set : sets) {
    SCOPED_TRACE(set.atlas);
    // An icon too many or too few stops the test here, before the lists are compared by number.
    ASSERT_EQ(sm->icon_sp_list.at(set.type).size(), set.icons.size());
    const Png atlas = Load_Png(set.atlas);
    ASSERT_GT(atlas.width, 0);
    for (size_t n = 0; n < set.icons.size(); ++n) {
      const Sprite* icon = sm->get_icon_sprite(set.type, static_cast<int32_t>(n));
      ASSERT_NE(icon, nullptr) << n;
      // Allows less than one pixel in a hundred to be clearly different; a cut shifted to a
      // neighbouring icon would go far beyond that for pictures that differ.
      EXPECT_LT(Mismatch(atlas, icon->pixel_rect, Load_Png(set.icons[n])), 0.01)
          << "icon " << n << " is not " << set.icons[n];
    }
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Pictures by name: the size comes from the file's PNG header, and the pixels are decoded only when a
// back end that draws asks for them, so a headless battle never decodes a picture; a back end that
// draws finds them decoded ahead on the preloader's worker.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Picture_Preloader.h"
#include "engine/render/Sprite_Registry.h"

namespace {
namespace fs = std::filesystem;

class Sprite_Registry_Test : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sprite_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::create_directories(folder_ / "art");
    Resources::Ins().Set_Roots({folder_.string()});
    previous_sink_ = Log::Set_Sink([this](Log::Level, std::string_view line) { errors.emplace_back(line); });
  }
  void TearDown() override {
    Log::Set_Sink(std::move(previous_sink_));
    Resources::Ins().Set_Roots(Resources::Default_Roots());
    fs::remove_all(folder_);
  }
  fs::path Art(const std::string& name) const { return folder_ / "art" / (name + ".png"); }
  // A picture of one colour, written as a PNG.
  void Write_Png(const std::string& name, int width, int height, SDL_Color c) const {
    fs::create_directories(Art(name).parent_path());
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(made, nullptr);
    SDL_FillRect(made, nullptr, SDL_MapRGBA(made->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(made, Art(name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(made);
  }

  std::vector<std::string> errors;

 private:
  fs::path folder_;
  Log::Sink previous_sink_;
};

TEST_F(Sprite_Registry_Test, A_Picture_Is_Sized_From_Its_Header_And_Decoded_Only_When_A_Back_End_Draws_It) {
  // A good 3 × 2 picture, and one whose header says 760 × 1400 over a body that cannot be decoded.
  Write_Png("decode_probe_good", 3, 2, {10, 200, 30, 255});
  std::string bytes;
  {
    std::ifstream in(Art("decode_probe_good"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), 33u);
  std::string broken = bytes.substr(0, 16) + std::string("\0\0\x02\xf8\0\0\x05\x78", 8) + "not the picture";
  std::ofstream(Art("decode_probe_broken"), std::ios::binary) << broken;
  std::ofstream(Art("decode_probe_no_png"), std::ios::binary) << "GIF89a, or anything else";

  const Sprite* good = Sprite_Registry::Ins().Get("decode_probe_good");
  const Sprite* broken_sprite = Sprite_Registry::Ins().Get("decode_probe_broken");
  ASSERT_NE(good, nullptr);
  ASSERT_NE(broken_sprite, nullptr) << "the body is not read before a back end draws";
  EXPECT_EQ(good->size(), Vec2(3, 2));
  EXPECT_EQ(broken_sprite->size(), Vec2(760, 1400));
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(Sprite_Registry::Ins().Get("decode_probe_no_png"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("decode_probe_no_png"), std::string::npos) << errors[0];
  errors.clear();

  // A back end that draws asks for the pixels: the good one decodes to its colour, the broken one is
  // said once and draws nothing.
  SDL_Surface* pixels = good->texture->Pixels();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->w, 3);
  EXPECT_EQ(pixels->h, 2);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(static_cast<const Uint32*>(pixels->pixels)[0], pixels->format, &r, &g, &b, &a);
  EXPECT_EQ(std::vector<int>({r, g, b, a}), std::vector<int>({10, 200, 30, 255}));
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(broken_sprite->texture->Pixels(), nullptr);
  EXPECT_EQ(broken_sprite->texture->Pixels(), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("decode_probe_broken"), std::string::npos) << errors[0];
}

TEST_F(Sprite_Registry_Test, The_Preloader_Decodes_Every_Art_Picture_Ahead_For_Whoever_Takes_It_First) {
  Write_Png("preload_a", 4, 4, {255, 0, 0, 255});
  Write_Png("deep/preload_b", 2, 5, {0, 0, 255, 128});
  Picture_Preloader::Ins().Start();
  Picture_Preloader::Ins().Wait();
  for (const char* name : {"preload_a", "deep/preload_b"}) {
    SCOPED_TRACE(name);
    SDL_Surface* ahead = Picture_Preloader::Ins().Take(Art(name).string());
    ASSERT_NE(ahead, nullptr);
    SDL_Surface* loaded = IMG_Load(Art(name).c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* direct = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // The very pixels a back end would have decoded and converted itself.
    EXPECT_EQ(ahead->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(std::vector<int>({ahead->w, ahead->h, ahead->pitch}),
              std::vector<int>({direct->w, direct->h, direct->pitch}));
    const auto* a = static_cast<const unsigned char*>(ahead->pixels);
    const auto* d = static_cast<const unsigned char*>(direct->pixels);
    EXPECT_EQ(std::vector<unsigned char>(a, a + ahead->pitch * ahead->h),
              std::vector<unsigned char>(d, d + direct->pitch * direct->h));
    SDL_FreeSurface(direct);
    SDL_FreeSurface(ahead);
    EXPECT_EQ(Picture_Preloader::Ins().Take(Art(name).string()), nullptr) << "taken once; then it is the taker's";
  }
  EXPECT_EQ(Picture_Preloader::Ins().Take((fs::path("elsewhere") / "never_queued.png").string()), nullptr);
  Picture_Preloader::Ins().Stop();
  EXPECT_TRUE(errors.empty()) << errors.front();
}
}  // namespace

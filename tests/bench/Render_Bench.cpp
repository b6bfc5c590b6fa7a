/*
 * Times how long the render system takes to draw one crowded frame, with one benchmark per
 * backend. Run_Frames starts the shared Render_System, builds the scene in an inner scope, draws
 * one untimed frame, then times Render_Frame and Present together on a scene that does not change.
 * Init comes before the scene, and the scene is destroyed before Shutdown. The counters are read
 * after the loop, so they add nothing to the timing.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Font_Library.h"
#include "engine/render/Render_System.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"

namespace {

// A crowded battle: 1,000 sprites of a few kinds turned and scaled at varied depths, under 200 labels.
struct Crowded_Scene {
  std::unique_ptr<Node> world = std::make_unique<Node>("World");
  std::unique_ptr<Node> ui = std::make_unique<Node>("Ui");

  Crowded_Scene() {
    world->Create_Child("Camera")->Add_Component<Camera>();
    const uint32_t colours[4] = {0x804020ffu, 0x2060a0ffu, 0xa0a030c0u, 0x30a050ffu};
    std::vector<const Sprite*> kinds;
    for (int k = 0; k < 4; ++k)
      kinds.push_back(Sprite_Registry::Ins().Add(
          "bench/kind" + std::to_string(k),
          Texture::From_Rgba(48, 40, std::vector<uint32_t>(48 * 40, colours[k]), "kind" + std::to_string(k))));
    // The multipliers scatter the nodes without a random source, so each run draws the same
    // picture. For i = 10 the position is (370 - 300, 530 - 550, 10) = (70, -20, 10). Depths run
    // from 0 to 99, so ten sprites share each depth.
    for (int i = 0; i < 1000; ++i) {
      Node* n = world->Create_Child("Mosquito");
      n->local_position = {static_cast<float>((i * 37) % 600 - 300), static_cast<float>((i * 53) % 1100 - 550),
                           static_cast<float>(i % 100)};
      n->local_euler.z = static_cast<float>((i * 29) % 360);
      const float s = 0.5f + static_cast<float>(i % 5) * 0.15f;
      n->local_scale = {s, s, 1};
      auto* r = n->Add_Component<Sprite_Renderer>();
      r->sprite = kinds[i % 4];
      // Even i picks kinds 0 and 2, so those are flipped and kinds 1 and 3 are not.
      r->flip_x = i % 2 == 0;
    }
    Node* canvas = ui->Create_Child("Canvas");
    canvas->Add_Component<Canvas>();
    for (int i = 0; i < 200; ++i) {
      Node* n = canvas->Create_Child("Label");
      auto* rt = n->Add_Component<Rect_Transform>();
      rt->size_delta = {180, 30};
      // Three columns at x -200, 0 and 200, with rows 16 apart: label 199 is in row 66 at y 516.
      // The rows are closer than the height of 30, so neighbouring rectangles overlap.
      rt->Set_Anchored_Position({static_cast<float>((i % 3) * 200 - 200), static_cast<float>((i / 3) * 16 - 540)});
      auto* t = n->Add_Component<Text>();
      t->font_size = 20;
      t->color = Color::White();
      // The index makes all 200 strings differ, and the even ones carry a colour tag.
      t->Set_Text(i % 2 ? "击杀 " + std::to_string(i * 7) : "Wave <color=#ffcc00>" + std::to_string(i) + "</color>");
    }
  }
  std::vector<Node*> roots() const { return {world.get(), ui.get()}; }
};

void Run_Frames(benchmark::State& state, Render_Config::Backend backend) {
  Render_Config config;
  config.backend = backend;
  std::string error;
  if (!Render_System::Ins().Init(config, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    Crowded_Scene scene;
    Render_System::Ins().Render_Frame(scene.roots());  // fills the text cache, as every later frame finds it
    Render_System::Ins().Present();
    for (auto _ : state) {
      Render_System::Ins().Render_Frame(scene.roots());
      Render_System::Ins().Present();
    }
    state.counters["draw_calls"] = Render_System::Ins().last_frame_stats().draw_calls;
    state.counters["cached_strings"] = static_cast<double>(Font_Library::Ins().cached_strings());
  }
  Render_System::Ins().Shutdown();
}

// The software renderer at 640 x 1136, what offscreen screenshots and headless checks pay per frame.
void BM_Render_Crowded_Frame_Software(benchmark::State& state) { Run_Frames(state, Render_Config::Backend::Offscreen); }
// The same frame with no pixels: the cost of walking, sorting, laying out and batching alone.
void BM_Render_Crowded_Frame_Null(benchmark::State& state) { Run_Frames(state, Render_Config::Backend::Null); }

BENCHMARK(BM_Render_Crowded_Frame_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render_Crowded_Frame_Null)->Unit(benchmark::kMillisecond);

}  // namespace

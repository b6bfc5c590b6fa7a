// Cost of one frame of the tween engine with ten thousand tweens running.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

namespace {
constexpr int32_t tween_count = 10000;
constexpr float frame = 1.0f / 60.0f;

// Nodes spread over a hundred parents, like pooled effects and numbers under their containers.
struct Scene {
  // Owns the whole tree; the pointers in nodes are borrowed from it and are valid only while it
  // lives.
  std::unique_ptr<Node> root = std::make_unique<Node>("Root");
  std::vector<Node*> nodes;
  Scene() {
    std::vector<Node*> parents;
    for (int32_t i = 0; i < 100; ++i) parents.push_back(root->Create_Child("Parent"));
    for (int32_t i = 0; i < tween_count; ++i)
      nodes.push_back(parents[static_cast<size_t>(i) % parents.size()]->Create_Child("Node"));
  }
  // This body runs before the members are destroyed, so the nodes still exist while the shared
  // engine is told to drop their tweens. The zero step gives the engine one more pass without
  // moving time on.
  ~Scene() {
    Tween_Engine::Ins().Kill_All();
    Tween_Engine::Ins().Advance(0);
  }
};

void Run(benchmark::State& state, Scene& scene) {
  // The engine is shared by the benchmarks, so an exact count catches both tweens left over from
  // an earlier run and tweens that failed to start. After SkipWithError the timed loop below does
  // not run.
  if (Tween_Engine::Ins().running_count() != static_cast<size_t>(tween_count)) state.SkipWithError("tweens missing");
  for (auto _ : state) Tween_Engine::Ins().Advance(frame);
  state.SetItemsProcessed(state.iterations() * tween_count);
}

// The common case: local moves, scales and rotations.
void BM_Tween_Advance_10000_Transforms(benchmark::State& state) {
  Scene scene;
  for (int32_t i = 0; i < tween_count; ++i) {
    Node* n = scene.nodes[static_cast<size_t>(i)];
    // Gives 3334 moves, 3333 scales and 3333 rotations. They loop without end, so the number of
    // running tweens stays at 10000 however many frames the benchmark asks for.
    switch (i % 3) {
      case 0: Tween::Local_Move(n, Vec3(100, 200, 0), 2.0f).Set_Loops(-1, Tween::Loop_Mode::Yoyo); break;
      case 1: Tween::Scale(n, Vec3(2, 2, 1), 1.5f).Set_Ease(Ease::Out_Bounce).Set_Loops(-1); break;
      default: Tween::Rotate(n, Vec3(0, 0, 720), 3.0f).Set_Ease(Ease::Linear).Set_Loops(-1); break;
    }
  }
  Run(state, scene);
}
BENCHMARK(BM_Tween_Advance_10000_Transforms)->Unit(benchmark::kMicrosecond);

// Every kind, world moves and the callback-driven values included.
void BM_Tween_Advance_10000_Every_Kind(benchmark::State& state) {
  Scene scene;
  // Sized once and not resized afterwards, because the float tweens below keep pointers to its
  // elements and a reallocation would leave those pointers dangling.
  std::vector<float> values(tween_count);
  for (int32_t i = 0; i < tween_count; ++i) {
    Node* n = scene.nodes[static_cast<size_t>(i)];
    // A thousand tweens of each of the ten kinds, one per node.
    switch (i % 10) {
      case 0: Tween::Local_Move(n, Vec3(100, 200, 0), 2.0f).Set_Loops(-1); break;
      case 1: Tween::Move(n, Vec3(-50, 80, 0), 2.0f).Set_Loops(-1); break;
      case 2: Tween::Move_Y(n, 300, 2.0f).Set_Loops(-1); break;
      case 3: Tween::Scale(n, 2, 1.5f).Set_Ease(Ease::Out_Elastic).Set_Loops(-1); break;
      case 4: Tween::Rotate(n, Vec3(0, 0, -720), 3.0f).Set_Loops(-1); break;
      case 5: Tween::Punch_Scale(n, Vec3(1.5f, 1.5f, 1.5f), 0.5f, 1, 1).Set_Loops(-1); break;
      case 6: Tween::Shake_Position(n, 1.0f, 40, 20, 90, false, true).Set_Loops(-1); break;
      case 7: Tween::Jump(n, Vec3(200, 100, 0), 50, 1, 0.5f).Set_Loops(-1); break;
      // Only the nodes of this case get a Graphic, since the fade needs one as its target.
      case 8: Tween::Fade(n->Add_Component<Graphic>(), 0, 0.5f).Set_Loops(-1, Tween::Loop_Mode::Yoyo); break;
      default: {
        float* v = &values[static_cast<size_t>(i)];
        // The tween reaches the value only through these two callbacks, so its cost includes a
        // call to read and a call to write. The pointer is captured by value because v goes out of
        // scope with this case.
        Tween::Float([v] { return *v; }, [v](float x) { *v = x; }, 1, 2.0f, n).Set_Loops(-1);
        break;
      }
    }
  }
  Run(state, scene);
}
BENCHMARK(BM_Tween_Advance_10000_Every_Kind)->Unit(benchmark::kMicrosecond);
}  // namespace

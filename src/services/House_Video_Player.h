#pragma once
// Plays one house video: a 15 s commercial for the "Lavender Dream" sachet on its own top-most canvas
// that swallows every tap, with a countdown to the reward, a close control from 5 s on (closing
// before the end is a skip), an end card once the reward is earned, and a call-to-action button.
// Runs on frame time, so headless runs play it frame by frame like any other screen object.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

class House_Video;
class Image;
class Node;
class Text;
struct Sprite;

class House_Video_Player : public Component {
 public:
  static constexpr float DURATION = 15.0f;
  static constexpr float CLOSE_AFTER = 5.0f;
  // The end card stays this long, then the video closes by itself.
  static constexpr float END_CARD_SECONDS = 3.0f;
  static constexpr float SCENE_SECONDS = 5.0f;
  // Above every canvas a screen builds.
  static constexpr int32_t SORT_ORDER = 10000;

  // The video on screen; nullptr when none.
  static inline House_Video_Player* instance = nullptr;

  // Builds the clip on this node and starts it at 0 s.
  void Play(std::shared_ptr<House_Video> video);
  // Plays to the end at once (the reward is earned), then closes: tests and the autoplayer.
  void Finish();
  // What the close control does: a skip before the end; then the video goes.
  void Close();
  // What the call-to-action button does.
  void Tap_Call_To_Action();

  float elapsed() const { return elapsed_; }
  bool completed() const { return completed_; }
  bool closed() const { return closed_; }
  Node* close_control() const { return close_; }
  Node* call_to_action() const { return cta_; }
  Text* countdown() const { return countdown_; }
  // 0, 1 or 2: the problem, the product, the sweet dream.
  int32_t scene() const { return scene_; }

  void Update() override;
  void On_Destroy() override;

 private:
  struct Flyer {
    Node* node = nullptr;
    Image* image = nullptr;
    const Sprite* frames[4] = {};  // wings up, level, down, level
    float phase = 0;
  };
  struct Drifter {
    Node* node = nullptr;
    Image* image = nullptr;
    float x = 0;
    float speed = 0;
    float phase = 0;
  };

  void Build();
  void Build_Bitten(Node* scene);
  void Build_Product(Node* scene);
  void Build_Sweet(Node* scene);
  void Build_End_Card(Node* root);
  void Build_Chrome(Node* root);
  // Time moved on: scene changes, the close control, the countdown, completion, the looping motion.
  void Advance();
  void Enter_Scene(int32_t scene);
  void Animate();
  void Complete();

  std::shared_ptr<House_Video> video_;
  float elapsed_ = 0;
  int32_t scene_ = -1;
  int32_t countdown_value_ = -1;
  bool completed_ = false;
  bool closed_ = false;
  bool sold_out_ = false;

  Node* scenes_[3] = {};
  Node* end_card_ = nullptr;
  Node* close_ = nullptr;
  Node* countdown_pill_ = nullptr;
  Text* countdown_ = nullptr;
  Image* progress_fill_ = nullptr;
  Node* cta_ = nullptr;
  Image* cta_image_ = nullptr;
  Text* cta_text_ = nullptr;

  // Scene 0: the bitten sleeper and the mosquitoes circling.
  Node* bitten_caption_ = nullptr;
  Node* bite_counter_ = nullptr;
  Text* bite_text_ = nullptr;
  int32_t bites_ = 0;
  Image* bitten_face_ = nullptr;
  const Sprite* bitten_frames_[2] = {};
  std::vector<Flyer> circling_;
  // Scene 1: the sachet, its scent, the mosquitoes running for it.
  Node* ribbon_ = nullptr;
  Node* glow_ = nullptr;
  Node* product_ = nullptr;
  Node* tagline_ = nullptr;
  std::vector<Drifter> scent_;
  std::vector<Node*> fleeing_;
  // Scene 2: the sleeper at peace.
  Node* sweet_caption_ = nullptr;
  Image* sweet_face_ = nullptr;
  const Sprite* sweet_frames_[2] = {};
  Node* small_print_ = nullptr;
  std::vector<Node*> stars_;
};

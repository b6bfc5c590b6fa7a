#pragma once
// Plays one house video: a 15 s commercial for the "Lavender Dream" sachet on its own top-most canvas
// that swallows every tap, with a countdown to the reward, a close control from 5 s on (closing
// before the end is a skip), an end card once the reward is earned, and a call-to-action button.
// Runs on frame time, so headless runs play it frame by frame like any other screen object. The node
// tree, its pictures, colours and captions are the layout data/templates/House_Video.json (LAYOUT),
// whose root carries this component; the motion is here, see Animate.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"

class Animator;
class House_Video;
class Image;
class Node;
class Text;
struct Sprite;

// The video on screen is House_Video_Player::instance; nullptr when none.
class House_Video_Player : public Component, public Instance_Slot<House_Video_Player> {
 public:
  static constexpr float DURATION = 15.0f;
  static constexpr float CLOSE_AFTER = 5.0f;
  // The end card stays this long, then the video closes by itself.
  static constexpr float END_CARD_SECONDS = 3.0f;
  static constexpr float SCENE_SECONDS = 5.0f;
  static constexpr const char* LAYOUT = "templates/House_Video";

  // Starts the clip at 0 s.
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

  void Load_Fields(Layout_Reader& reader) override;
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

  // The interface kit's panels and buttons with the rounded corners this clip gives them, as copies under
  // "house_video/<name>"; before the children of the layout read their sprites.
  static void Add_Sliced_Copies(Layout_Reader& reader);
  void Bind_Motion();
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

  std::vector<Node*> scenes_;
  Node* end_card_ = nullptr;
  Node* end_card_panel_ = nullptr;
  Node* close_ = nullptr;
  Node* countdown_pill_ = nullptr;
  Text* countdown_ = nullptr;
  Image* progress_fill_ = nullptr;
  Node* cta_ = nullptr;
  Image* cta_image_ = nullptr;
  Text* cta_text_ = nullptr;
  const Sprite* sold_out_sprite_ = nullptr;
  // Captions filled from their term keys when the clip starts.
  std::vector<Text*> term_texts_;
  std::vector<std::string> term_keys_;

  // Scene 0: the bitten sleeper and the mosquitoes circling.
  Node* bitten_caption_ = nullptr;
  Node* bite_counter_ = nullptr;
  Text* bite_text_ = nullptr;
  int32_t bites_ = 0;
  Animator* bite_animator_ = nullptr;
  std::vector<Image*> circling_images_;
  Vec2 orbit_centre_;
  Vec2 orbit_radii_;
  std::vector<Flyer> circling_;
  // Scene 1: the sachet, its scent, the mosquitoes running for it.
  Node* ribbon_ = nullptr;
  Animator* glow_animator_ = nullptr;
  Node* product_ = nullptr;
  Node* tagline_ = nullptr;
  std::vector<Image*> scent_images_;
  std::vector<Drifter> scent_;
  std::vector<Node*> fleeing_;
  // Scene 2: the sleeper at peace.
  Node* sweet_caption_ = nullptr;
  Animator* sleep_animator_ = nullptr;
  Node* small_print_ = nullptr;
  std::vector<Node*> stars_;
};

/*
 * Builds and runs a three-scene commercial in code, driven by one clock. Play builds the whole
 * node tree once with the scenes switched off, and then Update adds the frame time and calls
 * Advance, which derives the scene, close control, countdown, progress and looping motion from the
 * elapsed time. One-off entrances are tweens started by Enter_Scene, while repeating motion is
 * computed afresh in Animate. Reaching the end reports completion and shows the end card; closing
 * reports a skip if completion never came, then the close, and destroys the node.
 */
#include "services/House_Video_Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/core/Color.h"
#include "engine/platform/Localization.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/scene/Component_Runner.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "rules/Insert_Value_Utils.h"
#include "services/House_Video.h"

namespace {
constexpr float PI = 3.14159265f;
constexpr Color INK = Color::From_255(0x2b, 0x21, 0x40);
constexpr Color NIGHT = Color::From_255(0x14, 0x18, 0x33);
constexpr Color NIGHT_BLUE = Color::From_255(0x2d, 0x33, 0x70);
constexpr Color LILAC = Color::From_255(0x9d, 0x86, 0xd6);
constexpr Color MIST = Color::From_255(0xc9, 0xbd, 0xf0);
constexpr Color GOLD = Color::From_255(0xff, 0xc9, 0x3c);
constexpr Vec2 CENTRE{0.5f, 0.5f};
constexpr Vec2 TOP_LEFT{0, 1};
constexpr Vec2 TOP_RIGHT{1, 1};
constexpr Vec2 BOTTOM{0.5f, 0};
constexpr Color BLOOD = Color::From_255(0xd8, 0x34, 0x4a);
// The sleeper's portrait sits over the sleeper in the bedroom picture, a close-up of the same bed, in
// the first and the last scene; the frame holds a 256 portrait 12 units in from its 280 edge.
constexpr Vec2 PORTRAIT_AT{0, 170};
constexpr Vec2 FRAME_SIZE{330, 330};
// The portrait in the frame's own proportions: 330 × 256 / 280 is about 302.
constexpr Vec2 FACE_SIZE{302, 302};
constexpr Vec2 CAPTION_AT{0, 415};
constexpr Vec2 CAPTION_SIZE{560, 130};
// The mosquitoes' loop round the portrait.
constexpr Vec2 ORBIT{240, 165};
// The bites of the first 5 s scene fall at 0, 1.1, 2.2, 3.3 and 4.4 s, so its counter ends at 5.
constexpr float BITE_SECONDS = 1.1f;

// Both anchors are the same point, so size_delta is the node's actual size and the position is the
// offset of its pivot from that point. With TOP_RIGHT for anchor and pivot, {-20, -10} puts the
// node's corner 20 units left of and 10 below the parent's corner.
Node* Add_Rect(Node* parent, const std::string& name, Vec2 size, Vec2 position, Vec2 anchor = CENTRE,
               Vec2 pivot = CENTRE) {
  Node* node = parent->Create_Child(name);
  auto* rt = node->Add_Component<Rect_Transform>();
  rt->anchor_min = rt->anchor_max = anchor;
  rt->pivot = pivot;
  rt->size_delta = size;
  rt->Set_Anchored_Position(position);
  return node;
}

Node* Add_Stretched(Node* parent, const std::string& name) {
  Node* node = parent->Create_Child(name);
  node->Add_Component<Rect_Transform>()->Stretch();
  return node;
}

// Pictures never catch taps here: the backdrop swallows them all, and only the buttons take them.
Image* Add_Picture(Node* node, const Sprite* sprite, Color tint = Color::White()) {
  auto* image = node->Add_Component<Image>();
  image->sprite = sprite;
  image->color = tint;
  image->raycast_target = false;
  return image;
}

Image* Add_Image(Node* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 position,
                 Vec2 anchor = CENTRE, Vec2 pivot = CENTRE) {
  return Add_Picture(Add_Rect(parent, name, size, position, anchor, pivot), Sprite_Registry::Ins().Get(sprite));
}

Image* Add_Colour(Node* parent, const std::string& name, Color colour) {
  return Add_Picture(Add_Stretched(parent, name), nullptr, colour);
}

// The interface kit's panels and buttons are 9-sliced with rounded corners of `border` units; the
// copy under our own name carries the border so a stretched panel keeps its corners.
const Sprite* Sliced(const std::string& name, float border) {
  Sprite_Registry& sprites = Sprite_Registry::Ins();
  const std::string copy = "house_video/" + name;
  // The key leaves the border out, so the first border asked for a picture holds for later calls
  // too; use one border for each picture.
  if (sprites.Has(copy)) return sprites.Get(copy);
  const Sprite* base = sprites.Get(name);
  if (!base) return nullptr;
  // Works on a copy, so other users of the registered sprite keep their own border.
  Sprite sliced = *base;
  sliced.name = copy;
  sliced.border = {border, border, border, border};
  return sprites.Add(std::move(sliced));
}

Image* Add_Panel(Node* parent, const std::string& name, const std::string& sprite, float border, Vec2 size,
                 Vec2 position, Vec2 anchor = CENTRE, Vec2 pivot = CENTRE) {
  Image* image = Add_Picture(Add_Rect(parent, name, size, position, anchor, pivot), Sliced(sprite, border));
  image->type = Image::Type::Sliced;
  return image;
}

// A text filling its parent less `inset` on every side, shrunk to fit when a language runs long.
Text* Add_Label(Node* parent, const std::string& text, int32_t font_size, Color colour, float inset = 12) {
  Node* node = parent->Create_Child(parent->name() + "_Text");
  node->Add_Component<Rect_Transform>()->Stretch(inset, inset, inset, inset);
  auto* label = node->Add_Component<Text>();
  label->Set_Text(text);
  label->font_size = font_size;
  label->min_size = 12;
  label->best_fit = true;
  label->color = colour;
  label->alignment = Text::Align::Middle_Center;
  label->rich_text = false;
  return label;
}

std::string Term(const char* key) { return Localization::Ins().Get(key); }

// Grows from nothing with a little overshoot.
void Pop(Node* node, float delay = 0, float duration = 0.45f) {
  // The zero scale is set at once and not by the tween, so the node stays invisible during the
  // delay.
  node->local_scale = Vec3(0, 0, 1);
  Tween::Scale(node, Vec3(1, 1, 1), duration).Set_Ease(Ease::Out_Back).Set_Delay(delay);
}

// A heading of (0, 1) gives 90 - 90 = 0 degrees, and (1, 0) gives 0 - 90 = -90.
void Face_Along(Node* node, Vec2 direction) {
  // The art heads up the screen; turn it to the way it flies.
  node->local_euler.z = std::atan2(direction.y, direction.x) * 180.0f / PI - 90.0f;
}
}  // namespace

// Build must come first, as Advance uses the nodes it makes. The call to Advance at 0 s enters the
// first scene, because scene_ starts at -1, so the clip has its opening picture before the first
// Update.
void House_Video_Player::Play(std::shared_ptr<House_Video> video) {
  video_ = std::move(video);
  instance = this;
  Build();
  Advance();
}

void House_Video_Player::Build() {
  Node* root = node();
  auto* canvas = root->Add_Component<Canvas>();
  Component_Runner::Call_Awake(canvas);
  canvas->sort_order = SORT_ORDER;
  // The full-screen blocker: every tap that misses the two buttons ends here.
  Add_Colour(root, "Backdrop", NIGHT)->raycast_target = true;
  // Children are added from back to front: the end card covers the scenes, and the chrome comes
  // last so that the close control stays reachable above the end card.
  scenes_[0] = Add_Stretched(root, "Scene_Bitten");
  scenes_[1] = Add_Stretched(root, "Scene_Product");
  scenes_[2] = Add_Stretched(root, "Scene_Sweet");
  Build_Bitten(scenes_[0]);
  Build_Product(scenes_[1]);
  Build_Sweet(scenes_[2]);
  Build_End_Card(root);
  Build_Chrome(root);
  // Switched off only after everything is built; Enter_Scene then keeps exactly one of them
  // active.
  for (Node* scene : scenes_) scene->Set_Active(false);
}

void House_Video_Player::Build_Bitten(Node* scene) {
  Add_Image(scene, "Room", "battle/Battle_BG", {760, 1400}, {0, 0});
  Add_Colour(scene, "Night", NIGHT.With_Alpha(0.55f));
  Add_Image(scene, "Frame", "battle/Portrait_Frame", FRAME_SIZE, PORTRAIT_AT);
  bitten_frames_[0] = Sprite_Registry::Ins().Get("portrait/Adult_Be_Bite_2_0");
  bitten_frames_[1] = Sprite_Registry::Ins().Get("portrait/Adult_Be_Bite_2_1");
  bitten_face_ = Add_Image(scene, "Face", "portrait/Adult_Be_Bite_2_1", FACE_SIZE, PORTRAIT_AT);
  const char* kinds[] = {"Normal_1", "Japan_1", "India_1"};
  for (int32_t i = 0; i < 3; ++i) {
    Flyer flyer;
    const std::string kind = std::string("mosquito/") + kinds[i];
    for (int32_t f = 0; f < 4; ++f)
      flyer.frames[f] = Sprite_Registry::Ins().Get(kind + "/fly_" + std::to_string(f == 3 ? 1 : f));
    flyer.image = Add_Image(scene, kinds[i], kind + "/fly_1", {120, 120}, {0, 0});
    flyer.node = flyer.image->node();
    // Phases of 0, 2π/3 and 4π/3 keep the three mosquitoes a third of a loop apart.
    flyer.phase = static_cast<float>(i) * 2.0f * PI / 3.0f;
    circling_.push_back(flyer);
  }
  Image* caption = Add_Panel(scene, "Caption", "ui/Panel_Cream", 28, CAPTION_SIZE, CAPTION_AT);
  Add_Label(caption->node(), Term("Ad_House_Bitten"), 46, INK, 22);
  bitten_caption_ = caption->node();
  Image* bites = Add_Panel(scene, "Bites", "ui/Panel_Cream", 28, {440, 100}, {0, -250});
  // Left blank here: bites_ starts at 0 and the count at 1, so the first Animate writes the text.
  bite_text_ = Add_Label(bites->node(), "", 38, BLOOD, 18);
  bite_counter_ = bites->node();
}

void House_Video_Player::Build_Product(Node* scene) {
  Add_Colour(scene, "Night", NIGHT_BLUE);
  Image* glow = Add_Image(scene, "Glow", "effects/light_burst_0", {760, 760}, {0, 40});
  glow->color = LILAC.With_Alpha(0.55f);
  glow_ = glow->node();
  const char* scents[] = {"effects/particle_scent_petal", "effects/particle_scent_note"};
  for (int32_t i = 0; i < 9; ++i) {
    Drifter drifter;
    // Nine columns from -200 to 200, 50 units apart.
    drifter.x = -200.0f + 50.0f * static_cast<float>(i);
    // Speeds cycle through 90, 107, 124 and 141, so neighbours do not rise in step.
    drifter.speed = 90.0f + 17.0f * static_cast<float>(i % 4);
    // Scatters the starting heights without a random source: the phases run 0, 0.37, 0.74, 0.11,
    // 0.48 and so on, and none of the nine repeats.
    drifter.phase = static_cast<float>((i * 37) % 100) / 100.0f;
    drifter.image = Add_Image(scene, "Scent_" + std::to_string(i), scents[i % 2], {46, 46}, {drifter.x, 0});
    drifter.node = drifter.image->node();
    scent_.push_back(drifter);
  }
  // Added after the scent, so the particles, which start at height 140, come out from behind a
  // sachet whose top edge is at 40 + 165 = 205.
  product_ = Add_Image(scene, "Product", "items/Scent_Bag", {330, 330}, {0, 40})->node();
  const char* kinds[] = {"Normal_1", "Japan_1", "India_1"};
  // Placed at the centre for now; Enter_Scene sets the real starting points when the scene begins.
  for (const char* kind : kinds)
    fleeing_.push_back(Add_Image(scene, std::string("Fleeing_") + kind, std::string("mosquito/") + kind + "/hurt",
                                 {110, 110}, {0, 0})->node());
  Image* ribbon = Add_Image(scene, "Ribbon", "ui/Window_Header", {580, 132}, {0, 370});
  Add_Label(ribbon->node(), Term("Ad_House_Product"), 50, Color::White(), 26);
  ribbon_ = ribbon->node();
  Image* tagline = Add_Panel(scene, "Tagline", "ui/Panel_Cream", 28, {560, 130}, {0, -270});
  Add_Label(tagline->node(), Term("Ad_House_Tagline"), 40, INK, 22);
  tagline_ = tagline->node();
}

void House_Video_Player::Build_Sweet(Node* scene) {
  Add_Image(scene, "Room", "battle/Battle_BG", {760, 1400}, {0, 0});
  Add_Colour(scene, "Night", NIGHT.With_Alpha(0.2f));
  const Vec2 star_places[] = {{-218, 300}, {224, 262}, {-230, 60}, {236, 110}};
  for (int32_t i = 0; i < 4; ++i)
    stars_.push_back(Add_Image(scene, "Star_" + std::to_string(i), "ui/Star_1", {52, 52}, star_places[i])->node());
  Add_Image(scene, "Frame", "battle/Portrait_Frame", FRAME_SIZE, PORTRAIT_AT);
  sweet_frames_[0] = Sprite_Registry::Ins().Get("portrait/Adult_Wait_0_0");
  sweet_frames_[1] = Sprite_Registry::Ins().Get("portrait/Adult_Wait_0_1");
  sweet_face_ = Add_Image(scene, "Face", "portrait/Adult_Wait_0_0", FACE_SIZE, PORTRAIT_AT);
  Node* sachet = Add_Image(scene, "Sachet", "items/Scent_Bag", {124, 124}, {150, 20})->node();
  sachet->local_euler.z = -12;
  Image* caption = Add_Panel(scene, "Caption", "ui/Panel_Cream", 28, CAPTION_SIZE, CAPTION_AT);
  Add_Label(caption->node(), Term("Ad_House_Sweet"), 44, INK, 22);
  sweet_caption_ = caption->node();

  cta_image_ = Add_Panel(scene, "Order", "ui/Btn_Large_Green_0", 24, {340, 104}, {0, -210});
  // Add_Picture turns taps off, so a picture that serves as a button has to turn them on again.
  cta_image_->raycast_target = true;
  cta_ = cta_image_->node();
  // The face of the button sits above its lip.
  Node* face = Add_Rect(cta_, "Face", {320, 80}, {0, 6});
  // The label and the image are kept because a tap swaps both for the sold-out look.
  cta_text_ = Add_Label(face, Term("Ad_House_Order"), 38, Color::White(), 4);
  auto* button = cta_->Add_Component<Button>();
  button->target_graphic = cta_image_;
  button->Add_Listener([this] { Tap_Call_To_Action(); });

  Node* small_print = Add_Rect(scene, "Small_Print", {580, 70}, {0, -330});
  Add_Label(small_print, Term("Ad_House_Small_Print"), 22, MIST, 4);
  small_print_ = small_print;
}

void House_Video_Player::Build_End_Card(Node* root) {
  end_card_ = Add_Stretched(root, "End_Card");
  Add_Colour(end_card_, "Dim", NIGHT.With_Alpha(0.6f));
  // Complete looks this node up by its name, so a rename has to be made in both places.
  Image* panel = Add_Panel(end_card_, "Panel", "ui/Panel_Cream", 28, {480, 300}, {0, 60});
  Add_Image(panel->node(), "Coins", "ui/Coin_Stack", {120, 120}, {0, 50});
  Node* words = Add_Rect(panel->node(), "Words", {440, 110}, {0, -75});
  Add_Label(words, Term("Ad_House_Rewarded"), 44, INK, 6);
  end_card_->Set_Active(false);
}

void House_Video_Player::Build_Chrome(Node* root) {
  Node* chrome = Add_Stretched(root, "Chrome");
  Image* badge = Add_Image(chrome, "Badge", "ui/Float_Tip_BG", {108, 50}, {20, -22}, TOP_LEFT, TOP_LEFT);
  Add_Label(badge->node(), Term("Ad_House_Badge"), 28, GOLD, 6);

  // The close control takes up the strip from 20 to 96 units off the right edge; an offset of 112
  // leaves a gap of 16 beside it.
  countdown_pill_ = Add_Image(chrome, "Countdown", "ui/Float_Tip_BG", {250, 50}, {-112, -22}, TOP_RIGHT, TOP_RIGHT)
                        ->node();
  countdown_ = Add_Label(countdown_pill_, "", 26, Color::White(), 8);

  Image* close = Add_Image(chrome, "Close", "ui/Close", {76, 76}, {-20, -10}, TOP_RIGHT, TOP_RIGHT);
  close->raycast_target = true;
  close_ = close->node();
  auto* button = close_->Add_Component<Button>();
  button->Add_Listener([this] { Close(); });
  // Advance takes the inactive state to mean that the control has not been offered yet, and pops
  // it in just once.
  close_->Set_Active(false);

  Image* frame = Add_Image(chrome, "Progress", "ui/Progress_Frame", {560, 22}, {0, 30}, BOTTOM, BOTTOM);
  Node* fill = frame->node()->Create_Child("Fill");
  fill->Add_Component<Rect_Transform>()->Stretch(3, 3, 3, 3);
  progress_fill_ = Add_Picture(fill, Sprite_Registry::Ins().Get("ui/Progress_Fill"));
  progress_fill_->type = Image::Type::Filled;
  progress_fill_->fill_method = Image::Fill_Method::Horizontal;
  progress_fill_->fill_origin = Image::ORIGIN_LEFT;
}

void House_Video_Player::Update() {
  // A frame that still arrives after Close must neither move the clip on nor report anything
  // again.
  if (closed_) return;
  elapsed_ += Time::delta_time();
  Advance();
}

void House_Video_Player::Advance() {
  // 4.9 s gives scene 0 and 5 s gives scene 1. The cap keeps scene 2 running behind the end card,
  // where 15 s and more would otherwise index past the three scenes.
  const int32_t scene = std::min(2, static_cast<int32_t>(elapsed_ / SCENE_SECONDS));
  if (scene != scene_) Enter_Scene(scene);
  if (!close_->active_self() && elapsed_ >= CLOSE_AFTER) {
    close_->Set_Active(true);
    Pop(close_);
  }
  // Rounded up, so the count reads 15 at 0.2 s and 1 at 14.5 s. A zero is never written, and the
  // text is rebuilt only when the whole number changes, not on every frame.
  const int32_t remaining = static_cast<int32_t>(std::ceil(DURATION - elapsed_));
  if (remaining != countdown_value_ && remaining > 0) {
    countdown_value_ = remaining;
    countdown_->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("Ad_House_Countdown", {std::to_string(remaining)}));
  }
  progress_fill_->Set_Fill_Amount(elapsed_ / DURATION);
  Animate();
  // Completion is tested before closing, so one long frame from 14 s to 19 s still earns the
  // reward and then closes, instead of counting as a skip. If a listener closes the player during
  // the report, the second Close returns at once.
  if (!completed_ && elapsed_ >= DURATION) Complete();
  if (completed_ && elapsed_ >= DURATION + END_CARD_SECONDS) Close();
}

void House_Video_Player::Enter_Scene(int32_t scene) {
  scene_ = scene;
  // Sets all three, so a long frame may jump from scene 0 straight to scene 2.
  for (int32_t i = 0; i < 3; ++i) scenes_[i]->Set_Active(i == scene);
  switch (scene) {
    case 0:
      Pop(bitten_caption_, 0.15f);
      break;
    case 1: {
      Pop(product_, 0.0f, 0.6f);
      Pop(ribbon_, 0.25f);
      Pop(tagline_, 0.7f);
      // The mosquitoes catch one whiff and are gone.
      const Vec3 from[] = {{-150, 150, 0}, {170, 110, 0}, {-60, -150, 0}};
      const Vec3 to[] = {{-520, 720, 0}, {560, 560, 0}, {-480, -760, 0}};
      // from and to hold one entry for each mosquito made in Build_Product; a new kind there needs
      // a start and an end here, or this loop reads past the arrays.
      for (size_t i = 0; i < fleeing_.size(); ++i) {
        fleeing_[i]->local_position = from[i];
        fleeing_[i]->local_euler = Vec3();
        // Delays of 0.5, 0.65 and 0.8 s; with 0.9 s of flight the last one has finished 1.7 s into
        // the scene.
        const float delay = 0.5f + 0.15f * static_cast<float>(i);
        Tween::Local_Move(fleeing_[i], to[i], 0.9f).Set_Ease(Ease::In_Back).Set_Delay(delay);
        Tween::Rotate(fleeing_[i], Vec3(0, 0, i % 2 ? -420.0f : 420.0f), 0.9f).Set_Ease(Ease::In_Quad).Set_Delay(delay);
      }
      break;
    }
    default:
      // The caption comes first, the button at 0.6 s and the small print at 0.9 s, each hidden by
      // Pop until its turn.
      Pop(sweet_caption_, 0.15f);
      Pop(cta_, 0.6f);
      Pop(small_print_, 0.9f);
      break;
  }
}

// Each pose is computed from the elapsed time and not added to the previous one, so frames of
// uneven length cause no drift.
void House_Video_Player::Animate() {
  const float t = elapsed_;
  if (scene_ == 0) {
    // A flinch at every bite, then the worried face.
    bitten_face_->sprite = bitten_frames_[std::fmod(t, BITE_SECONDS) < 0.3f ? 0 : 1];
    // The first bite counts from the start: 0 s gives 1, and 2.5 s gives 2 + 1 = 3.
    const int32_t bites = static_cast<int32_t>(t / BITE_SECONDS) + 1;
    if (bites != bites_) {
      bites_ = bites;
      bite_text_->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("Ad_House_Bite_Count", {std::to_string(bites)}));
      // The first count appears together with the scene, so only the later ones get a punch.
      if (bites > 1) Tween::Punch_Scale(bite_counter_, Vec3(0.12f, 0.12f, 0), 0.3f);
    }
    // Each wing frame lasts 0.05 s and a full beat 0.2 s; at 0.17 s the index is 3, the second
    // level pose.
    const int32_t wing = static_cast<int32_t>(t / 0.05f) % 4;
    for (Flyer& flyer : circling_) {
      // At 1.5 radians a second one loop takes about 4.2 s.
      const float a = flyer.phase + t * 1.5f;
      const float bob = 12.0f * std::sin(t * 7.0f + flyer.phase);
      flyer.node->local_position =
          Vec3(PORTRAIT_AT.x + ORBIT.x * std::cos(a), PORTRAIT_AT.y + ORBIT.y * std::sin(a) + bob, 0);
      // The derivative of the ellipse, which is the way of flight. At a = 0 the mosquito is at the
      // right end and heads along (0, 165), straight up, so its turn is 0. The bob is left out, so
      // it does not tilt the body.
      Face_Along(flyer.node, {-ORBIT.x * std::sin(a), ORBIT.y * std::cos(a)});
      flyer.image->sprite = flyer.frames[wing];
    }
  } else if (scene_ == 1) {
    product_->local_euler.z = 6.0f * std::sin(t * 2.4f);
    glow_->local_euler.z = t * 14.0f;
    // Time within this scene, so the scent's fade-in starts from zero when the scene does.
    const float since = t - SCENE_SECONDS;
    for (Drifter& d : scent_) {
      // Rises from the sachet's neck, spreading, and fades in and out on the way up.
      const float rise = std::fmod(d.phase + since * d.speed / 320.0f, 1.0f);
      // The column at -200 starts at -40 and widens to -200 while the height goes from 140 to 300,
      // with up to 18 units of sway on top.
      d.node->local_position = Vec3(d.x * (0.2f + 0.8f * rise) + 18.0f * std::sin(since * 2.0f + d.phase * 6.0f),
                                    140.0f + rise * 160.0f, 0);
      // The sine is zero at both ends of the climb, which hides the jump back to the bottom. The
      // first factor fades the whole scent in over the scene's first half second.
      d.image->color.a = std::min(1.0f, since * 2.0f) * std::sin(PI * rise);
      d.node->local_euler.z = 30.0f * std::sin(since * 3.0f + d.phase * 6.0f);
    }
  } else {
    sweet_face_->sprite = sweet_frames_[static_cast<int32_t>(t / 0.8f) % 2];
    for (size_t i = 0; i < stars_.size(); ++i) {
      // The scale swings between 0.55 and 1.05, and the offset of 1.7 for each star keeps them
      // from twinkling together.
      const float s = 0.8f + 0.25f * std::sin(t * 3.0f + static_cast<float>(i) * 1.7f);
      stars_[i]->local_scale = Vec3(s, s, 1);
    }
  }
  if (completed_) {
    // The reward is in; the close control beckons.
    const float s = 1.0f + 0.08f * std::sin((t - DURATION) * 7.0f);
    // The sine starts from 0 at DURATION, so the pulse begins at full size and stays between 0.92
    // and 1.08.
    close_->local_scale = Vec3(s, s, 1);
  }
}

void House_Video_Player::Complete() {
  // Set before the report, so a listener that closes the player from its callback does not cause a
  // skip.
  completed_ = true;
  countdown_pill_->Set_Active(false);
  end_card_->Set_Active(true);
  Pop(end_card_->Find("Panel"));
  // A copy: the receiver may release what holds the video.
  std::shared_ptr<House_Video> video = video_;
  video->Report_Completed();
}

void House_Video_Player::Finish() {
  if (closed_) return;
  // Only ever moves forward: a clip at 4 s jumps to 15 s, and one already on its end card at 16 s
  // keeps its time. Advance then reports the completion if it is still due, and Close ends the
  // clip without the usual wait.
  elapsed_ = std::max(elapsed_, DURATION);
  Advance();
  Close();
}

// The close control, the end of the end card and Finish all come through here, and only the first
// call has an effect. The flag and instance are settled before the listeners run, so a callback
// that calls Close again returns at once and one that looks for a running video finds none.
void House_Video_Player::Close() {
  if (closed_) return;
  closed_ = true;
  if (instance == this) instance = nullptr;
  std::shared_ptr<House_Video> video = video_;
  // A skip is followed by the close report, so listeners get both events in that order.
  if (!completed_) video->Report_Skipped();
  video->Report_Closed();
  node()->Destroy();
}

void House_Video_Player::Tap_Call_To_Action() {
  // Reported on every tap, also after the button has sold out; only the change of look happens
  // once.
  video_->Report_Bar_Tapped();
  if (sold_out_) return;
  // Every house commercial sells out the moment anyone asks.
  sold_out_ = true;
  cta_text_->Set_Text(Term("Ad_House_Sold_Out"));
  cta_image_->sprite = Sliced("ui/Btn_Large_Red_0", 24);
  // Ends a pop still running, so the punch swings about the full size.
  Tween_Engine::Ins().Kill(cta_, true);
  Tween::Punch_Scale(cta_, Vec3(0.18f, 0.18f, 0), 0.45f);
}

void House_Video_Player::On_Destroy() {
  // Covers a node destroyed without Close, which would leave instance dangling. The test spares a
  // newer player that has already taken the slot.
  if (instance == this) instance = nullptr;
}

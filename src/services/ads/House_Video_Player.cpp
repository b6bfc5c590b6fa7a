#include "services/ads/House_Video_Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/platform/Localization.h"
#include "engine/render/Sprite_Registry.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/Insert_Value_Utils.h"
#include "services/ads/House_Video.h"

REGISTER_COMPONENT(House_Video_Player)

namespace {
constexpr float PI = 3.14159265f;

// Grows from nothing with a little overshoot. The eases of these pops and of the flight below have no
// keyframe form that samples the same values, so they stay tweens.
void Pop(Node* node, float delay = 0, float duration = 0.45f) {
  node->local_scale = Vec3(0, 0, 1);
  Tween::Scale(node, Vec3(1, 1, 1), duration).Set_Ease(Ease::Out_Back).Set_Delay(delay);
}

void Face_Along(Node* node, Vec2 direction) {
  // The art heads up the screen; turn it to the way it flies.
  node->local_euler.z = std::atan2(direction.y, direction.x) * 180.0f / PI - 90.0f;
}

const Sprite* Sprite_Named(Layout_Reader& reader, const std::string& key, const std::string& name) {
  const Sprite* sprite = Sprite_Registry::Ins().Get(name);
  if (!sprite) reader.Fail("field \"" + key + "\": no sprite \"" + name + "\"");
  return sprite;
}
}  // namespace

void House_Video_Player::Add_Sliced_Copies(Layout_Reader& reader) {
  const Layout_Reader::Json* list = reader.Raw("sliced_sprites");
  if (!list || !list->is_array()) return reader.Fail("field \"sliced_sprites\" must list [sprite, border] pairs");
  Sprite_Registry& sprites = Sprite_Registry::Ins();
  for (const auto& entry : *list) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_number())
      return reader.Fail("field \"sliced_sprites\" must list [sprite, border] pairs");
    const std::string name = entry[0].get<std::string>();
    const float border = entry[1].get<float>();
    const std::string copy = "house_video/" + name;
    if (sprites.Has(copy)) continue;
    const Sprite* base = Sprite_Named(reader, "sliced_sprites", name);
    if (!base) continue;
    Sprite sliced = *base;
    sliced.name = copy;
    sliced.border = {border, border, border, border};
    sprites.Add(std::move(sliced));
  }
}

void House_Video_Player::Load_Fields(Layout_Reader& reader) {
  Add_Sliced_Copies(reader);
  sold_out_sprite_ = Sprite_Named(reader, "sold_out_sprite", reader.String("sold_out_sprite"));
  reader.Ref_List("term_texts", term_texts_);
  term_keys_ = reader.Strings("term_keys");
  if (const Layout_Reader::Json* texts = reader.Raw("term_texts"); texts && texts->size() != term_keys_.size())
    reader.Fail("fields \"term_texts\" and \"term_keys\" must be as long as each other");

  reader.Node_Ref_List("scenes", scenes_);
  reader.Node_Ref("end_card", end_card_);
  reader.Node_Ref("end_card_panel", end_card_panel_);
  reader.Node_Ref("close", close_);
  reader.Node_Ref("countdown_pill", countdown_pill_);
  reader.Ref("countdown", countdown_);
  reader.Ref("progress_fill", progress_fill_);
  reader.Ref("call_to_action", cta_image_);
  reader.Ref("call_to_action_text", cta_text_);

  reader.Node_Ref("bitten_caption", bitten_caption_);
  reader.Node_Ref("bite_counter", bite_counter_);
  reader.Ref("bite_text", bite_text_);
  reader.Ref("bite_animator", bite_animator_);
  reader.Ref_List("circling", circling_images_);
  const std::vector<std::string> kinds = reader.Strings("circling_kinds");
  const std::vector<std::string> wings = reader.Strings("wing_frames");
  if (wings.size() != 4) reader.Fail("field \"wing_frames\" must name four frames");
  for (size_t i = 0; i < kinds.size() && wings.size() == 4; ++i) {
    Flyer flyer;
    for (size_t f = 0; f < 4; ++f) flyer.frames[f] = Sprite_Named(reader, "wing_frames", kinds[i] + "/" + wings[f]);
    flyer.phase = static_cast<float>(i) * 2.0f * PI / 3.0f;
    circling_.push_back(flyer);
  }
  if (const Layout_Reader::Json* circling = reader.Raw("circling"); circling && circling->size() != kinds.size())
    reader.Fail("fields \"circling\" and \"circling_kinds\" must be as long as each other");
  orbit_centre_ = reader.Vec2_Value("orbit_centre", {});
  orbit_radii_ = reader.Vec2_Value("orbit_radii", {});

  reader.Ref("glow_animator", glow_animator_);
  reader.Node_Ref("product", product_);
  reader.Node_Ref("ribbon", ribbon_);
  reader.Node_Ref("tagline", tagline_);
  reader.Ref_List("scent", scent_images_);
  reader.Node_Ref_List("fleeing", fleeing_);

  reader.Node_Ref("sweet_caption", sweet_caption_);
  reader.Ref("sleep_animator", sleep_animator_);
  reader.Node_Ref("small_print", small_print_);
  reader.Node_Ref_List("stars", stars_);
}

void House_Video_Player::Play(std::shared_ptr<House_Video> video) {
  video_ = std::move(video);
  Claim_Instance();
  for (size_t i = 0; i < term_texts_.size(); ++i) term_texts_[i]->Set_Text(Localization::Ins().Get(term_keys_[i]));
  cta_ = cta_image_->node();
  cta_->Get_Component<Button>()->Add_Listener([this] { Tap_Call_To_Action(); });
  close_->Get_Component<Button>()->Add_Listener([this] { Close(); });
  Bind_Motion();
  Advance();
}

void House_Video_Player::Bind_Motion() {
  for (size_t i = 0; i < circling_.size(); ++i) {
    circling_[i].image = circling_images_[i];
    circling_[i].node = circling_images_[i]->node();
  }
  // The scent spreads from where the layout lines it up.
  for (size_t i = 0; i < scent_images_.size(); ++i) {
    Drifter drifter;
    drifter.image = scent_images_[i];
    drifter.node = drifter.image->node();
    drifter.x = drifter.node->local_position.x;
    drifter.speed = 90.0f + 17.0f * static_cast<float>(i % 4);
    drifter.phase = static_cast<float>((i * 37) % 100) / 100.0f;
    scent_.push_back(drifter);
  }
}

void House_Video_Player::Update() {
  if (closed_) return;
  elapsed_ += Time::delta_time();
  Advance();
}

void House_Video_Player::Advance() {
  const int32_t scene = std::min(2, static_cast<int32_t>(elapsed_ / SCENE_SECONDS));
  if (scene != scene_) Enter_Scene(scene);
  if (!close_->active_self() && elapsed_ >= CLOSE_AFTER) {
    close_->Set_Active(true);
    Pop(close_);
  }
  const int32_t remaining = static_cast<int32_t>(std::ceil(DURATION - elapsed_));
  if (remaining != countdown_value_ && remaining > 0) {
    countdown_value_ = remaining;
    countdown_->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("Ad_House_Countdown", {std::to_string(remaining)}));
  }
  progress_fill_->Set_Fill_Amount(elapsed_ / DURATION);
  Animate();
  if (!completed_ && elapsed_ >= DURATION) Complete();
  if (completed_ && elapsed_ >= DURATION + END_CARD_SECONDS) Close();
}

void House_Video_Player::Enter_Scene(int32_t scene) {
  scene_ = scene;
  for (size_t i = 0; i < scenes_.size(); ++i) scenes_[i]->Set_Active(static_cast<int32_t>(i) == scene);
  switch (scene) {
    case 0: Pop(bitten_caption_, 0.15f); break;
    case 1: {
      Pop(product_, 0.0f, 0.6f);
      Pop(ribbon_, 0.25f);
      Pop(tagline_, 0.7f);
      // The mosquitoes catch one whiff and are gone.
      const Vec3 from[] = {{-150, 150, 0}, {170, 110, 0}, {-60, -150, 0}};
      const Vec3 to[] = {{-520, 720, 0}, {560, 560, 0}, {-480, -760, 0}};
      for (size_t i = 0; i < fleeing_.size(); ++i) {
        fleeing_[i]->local_position = from[i];
        fleeing_[i]->local_euler = Vec3();
        const float delay = 0.5f + 0.15f * static_cast<float>(i);
        Tween::Local_Move(fleeing_[i], to[i], 0.9f).Set_Ease(Ease::In_Back).Set_Delay(delay);
        Tween::Rotate(fleeing_[i], Vec3(0, 0, i % 2 ? -420.0f : 420.0f), 0.9f).Set_Ease(Ease::In_Quad).Set_Delay(delay);
      }
      break;
    }
    default:
      Pop(sweet_caption_, 0.15f);
      Pop(cta_, 0.6f);
      Pop(small_print_, 0.9f);
      break;
  }
}

// The clips of data/anim/house_video.json are posed at the video's own clock, which Finish moves at
// once: the faces and the glow's turn (its keys 16 s apart make a sample exactly elapsed × 14°). What
// stays here is not keyframes: the loops round the portrait, the bob, the sway, the rising scent and
// the pulses follow sines; the wing beat is one frame in 0.05 s counted from the start, which a looping
// clip's wrapped playhead rounds differently on some frames.
void House_Video_Player::Animate() {
  const float t = elapsed_;
  if (scene_ == 0) {
    // A flinch at every bite, then the worried face.
    bite_animator_->Pose_At(t);
    // One bite per pass of the flinch.
    const int32_t bites = static_cast<int32_t>(t / bite_animator_->length()) + 1;
    if (bites != bites_) {
      bites_ = bites;
      bite_text_->Set_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("Ad_House_Bite_Count", {std::to_string(bites)}));
      if (bites > 1) Tween::Punch_Scale(bite_counter_, Vec3(0.12f, 0.12f, 0), 0.3f);
    }
    const int32_t wing = static_cast<int32_t>(t / 0.05f) % 4;
    for (Flyer& flyer : circling_) {
      const float a = flyer.phase + t * 1.5f;
      const float bob = 12.0f * std::sin(t * 7.0f + flyer.phase);
      flyer.node->local_position =
          Vec3(orbit_centre_.x + orbit_radii_.x * std::cos(a), orbit_centre_.y + orbit_radii_.y * std::sin(a) + bob, 0);
      Face_Along(flyer.node, {-orbit_radii_.x * std::sin(a), orbit_radii_.y * std::cos(a)});
      flyer.image->sprite = flyer.frames[wing];
    }
  } else if (scene_ == 1) {
    product_->local_euler.z = 6.0f * std::sin(t * 2.4f);
    glow_animator_->Pose_At(t);
    const float since = t - SCENE_SECONDS;
    for (Drifter& d : scent_) {
      // Rises from the sachet's neck, spreading, and fades in and out on the way up.
      const float rise = std::fmod(d.phase + since * d.speed / 320.0f, 1.0f);
      d.node->local_position =
          Vec3(d.x * (0.2f + 0.8f * rise) + 18.0f * std::sin(since * 2.0f + d.phase * 6.0f), 140.0f + rise * 160.0f, 0);
      d.image->color.a = std::min(1.0f, since * 2.0f) * std::sin(PI * rise);
      d.node->local_euler.z = 30.0f * std::sin(since * 3.0f + d.phase * 6.0f);
    }
  } else {
    sleep_animator_->Pose_At(t);
    for (size_t i = 0; i < stars_.size(); ++i) {
      const float s = 0.8f + 0.25f * std::sin(t * 3.0f + static_cast<float>(i) * 1.7f);
      stars_[i]->local_scale = Vec3(s, s, 1);
    }
  }
  if (completed_) {
    // The reward is in; the close control beckons.
    const float s = 1.0f + 0.08f * std::sin((t - DURATION) * 7.0f);
    close_->local_scale = Vec3(s, s, 1);
  }
}

void House_Video_Player::Complete() {
  completed_ = true;
  countdown_pill_->Set_Active(false);
  end_card_->Set_Active(true);
  Pop(end_card_panel_);
  // A copy: the receiver may release what holds the video.
  std::shared_ptr<House_Video> video = video_;
  video->Report_Completed();
}

void House_Video_Player::Finish() {
  if (closed_) return;
  elapsed_ = std::max(elapsed_, DURATION);
  Advance();
  Close();
}

void House_Video_Player::Close() {
  if (closed_) return;
  closed_ = true;
  Release_Instance();
  std::shared_ptr<House_Video> video = video_;
  if (!completed_) video->Report_Skipped();
  video->Report_Closed();
  node()->Destroy();
}

void House_Video_Player::Tap_Call_To_Action() {
  video_->Report_Bar_Tapped();
  if (sold_out_) return;
  // Every house commercial sells out the moment anyone asks.
  sold_out_ = true;
  cta_text_->Set_Text(Localization::Ins().Get("Ad_House_Sold_Out"));
  cta_image_->sprite = sold_out_sprite_;
  // Ends a pop still running, so the punch swings about the full size.
  Tween_Engine::Ins().Kill(cta_, true);
  Tween::Punch_Scale(cta_, Vec3(0.18f, 0.18f, 0), 0.45f);
}

void House_Video_Player::On_Destroy() { Release_Instance(); }

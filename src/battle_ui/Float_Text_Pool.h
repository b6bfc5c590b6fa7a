#pragma once
// One kind of floating number over a hit (damage, poison damage, "Miss"): its template, colour and
// motion, and the texts of it that finished and wait to be shown again. A busy battle shows many a
// second, so a text is reused rather than made from its template each time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/Pool.h"

class Node;
class Text;
struct Vec2;
struct Vec3;

class Float_Text_Pool {
 public:
  enum class Kind { Normal_Damage, Poison_Damage, Miss };

  // The kinds' templates, in the order of the kinds (their colours are Define::FLOAT_DAMAGE's).
  static constexpr std::array<const char*, 3> TEMPLATE_PATHS = {"Prefabs/Float_Damage_Normal",
                                                                "Prefabs/Float_Damage_Poison", "Prefabs/Float_Miss"};

  explicit Float_Text_Pool(Kind kind) : kind_(kind) {}

  // Forgets the texts put away; new ones are made under `container`.
  void Reset(Node* container);
  // `value` at the world point `pos`, sized for a mosquito of local scale `scale` and drawn `emphasis`
  // times larger (it moves as far either way), moving and fading the kind's way and put away when
  // done. Nothing shows when the template cannot be made.
  void Show(const Vec2& pos, std::string value, float scale, float emphasis = 1);
  size_t size() const { return pool_.size(); }
  bool empty() const { return pool_.empty(); }

  // Size of a floating text for a mosquito of local scale `scale`.
  static float Float_Text_Scale(float scale);
  // How much larger a hit of `damage` is drawn than an ordinary slap: 1 up to 20, then growing with
  // each doubling, up to 1.9 (a hit of 160 and more), so a big blow reads as one at a glance.
  static float Damage_Emphasis(int32_t damage);

 private:
  // A shown text from the pool, or a new one from the kind's template under the container.
  Text* Take_Float_Text();
  // Colour (opaque again), world position, scale and text, and the fade-out that runs beside the motion.
  void Place_Float_Text(Text* t, const Vec2& pos, const Vec3& scale, std::string value);
  void Return_Float_Text(Text* t);

  Kind kind_;
  Node* container_ = nullptr;
  Pool<Text> pool_;
};

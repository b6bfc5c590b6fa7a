/*
 * Shows short-lived texts that move and fade for half a second and are then kept for reuse. Show
 * takes a text from the pool or builds one from the template, Place_Float_Text overwrites what the
 * last use left behind, and the motion's completion callback puts the text back. Reset has to run
 * before the first Show, because new texts are added under the container it stores.
 */
#include "battle_ui/Float_Text_Pool.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "rules/Define.h"
#include "save/Utils.h"
#include "services/assets/Prefab_Manager.h"

void Float_Text_Pool::Reset(Node* container) {
  pool_.Clear();
  container_ = container;
}

void Float_Text_Pool::Show(const Vec2& pos, std::string value, float scale, float emphasis) {
  const float s = Float_Text_Scale(scale);
  const float look = s * emphasis;
  Text* t = Take_Float_Text();
  if (!t) return;
  switch (kind_) {
    case Kind::Normal_Damage:
      Place_Float_Text(t, pos, Vec3(look, look, 1), std::move(value));
      Tween::Move_Y(t->node(), pos.y + 200 * s, 0.5f).Set_Ease(Ease::Linear).On_Complete([this, t] {
        Return_Float_Text(t);
      });
      break;
    case Kind::Poison_Damage: {
      Place_Float_Text(t, pos, Vec3(look, look, 1), std::move(value));
      const float k = static_cast<float>(Utils::Get_Random_Sign());
      // With s = 1 the number lands 200 to the left or right and 100 higher, hopping 50 on the
      // way.
      Tween::Jump(t->node(), Vec3(pos.x + 200 * s * k, pos.y + 100 * s, 0), 50 * s, 1, 0.5f).On_Complete([this, t] {
        Return_Float_Text(t);
      });
      break;
    }
    case Kind::Miss:
      Place_Float_Text(t, pos, Vec3(s / 2, s / 2, 0.5f), std::move(value));
      Tween::Punch_Scale(t->node(), Vec3(1.5f * s, 1.5f * s, 1.5f), 0.5f, 1, 1)
          .Set_Ease(Ease::Linear)
          .On_Complete([this, t] { Return_Float_Text(t); });
      break;
  }
}

// Scale 50 gives 1 and 125 gives 2; the offset leaves a third even at 0.
float Float_Text_Pool::Float_Text_Scale(float scale) { return (scale + 25) / 75; }

float Float_Text_Pool::Damage_Emphasis(int32_t damage) {
  constexpr float PLAIN_UP_TO = 20, PER_DOUBLING = 0.3f, MOST = 1.9f;
  if (damage <= PLAIN_UP_TO) return 1;
  // 40 gives 1.3 and 80 gives 1.6. The return above also keeps zero and negative damage out of the
  // logarithm.
  return std::min(MOST, 1 + PER_DOUBLING * std::log2(static_cast<float>(damage) / PLAIN_UP_TO));
}

Text* Float_Text_Pool::Take_Float_Text() {
  if (Text* t = pool_.Take()) return t;
  const char* template_path = TEMPLATE_PATHS[static_cast<size_t>(kind_)];
  std::unique_ptr<Node> copy = Prefab_Manager::Ins()->get_inited_obj(template_path);
  if (!copy) return nullptr;
  Node* n = container_->Add_Child(std::move(copy));
  Text* t = n->Get_Component<Text>();
  if (!t) {
    Log::Error(std::string("Float_Text_Pool: the floating-text template \"") + template_path + "\" has no Text");
    // t is null here, so Show gets null and stops.
    n->Destroy();
  }
  return t;
}

void Float_Text_Pool::Place_Float_Text(Text* t, const Vec2& pos, const Vec3& scale, std::string value) {
  t->color = Define::FLOAT_DAMAGE[static_cast<size_t>(kind_)];
  t->color.a = 1;
  Node* n = t->node();
  n->Set_World_Position(Vec3(pos.x, pos.y, 0));
  n->local_scale = scale;
  t->Set_Text(std::move(value));
  // Lasts as long as the motions in Show; a longer fade would still run on a text already put
  // away.
  Tween::Fade(t, 0, 0.5f);
}

void Float_Text_Pool::Return_Float_Text(Text* t) { pool_.Put(t); }

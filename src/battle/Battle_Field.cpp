#include "battle/Battle_Field.h"

#include <algorithm>

#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "engine/render/Render_System.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Node.h"
#include "rules/Define.h"

REGISTER_COMPONENT(Battle_Field)

namespace {
// Margins of the two areas inside the field: mosquitoes land clear of the HUD rows at the top and the
// bottom, and come in a little way from the field's edges.
constexpr Vec2 SAVE_MARGIN{180, 600};
constexpr Vec2 SAVE_CENTRE{0, 200};
constexpr Vec2 CREATE_MARGIN{30, 300};
}  // namespace

Rect Battle_Field::Field_For(Vec2 canvas) {
  return Rect::From_Center({0, 0}, {std::min(canvas.x, MAX_SIZE.x), std::min(canvas.y, MAX_SIZE.y)});
}

void Battle_Field::Place_Areas(Vec2 canvas) {
  const Vec2 field = Field_For(canvas).size();
  Define::SAVE_AREA = Rect::From_Center(SAVE_CENTRE, field - SAVE_MARGIN);
  Define::CREATE_AREA = Rect::From_Center({0, 0}, field - CREATE_MARGIN);
}

void Battle_Field::Start() { placed_for_ = Render_System::Ins().canvas_size(); }

void Battle_Field::Update() {
  if (Render_System::Ins().canvas_size() != placed_for_) Follow_Canvas();
}

void Battle_Field::Follow_Canvas() {
  placed_for_ = Render_System::Ins().canvas_size();
  Place_Areas(placed_for_);
  Game_Manager* gm = Game_Manager::Ins();
  if (!gm) return;
  // A narrower window leaves no mosquito beside the field: it steps in at the nearest place inside,
  // and one still on its way picks a landing place that is there.
  const Rect& create = Define::CREATE_AREA;
  const Rect& save = Define::SAVE_AREA;
  for (Mosquito* m : gm->Live_Mosquitoes()) {
    const Vec3 p = m->node()->World_Position();
    const Vec3 inside(std::clamp(p.x, create.x_min(), create.x_max()), std::clamp(p.y, create.y_min(), create.y_max()),
                      p.z);
    if (inside != p) m->node()->Set_World_Position(inside);
    if (!save.Contains(m->target_pos)) m->Set_Target();
  }
}

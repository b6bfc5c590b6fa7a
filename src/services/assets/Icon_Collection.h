#pragma once
// One icon set of the asset "Prefabs/Collection/Icon_Collection": an atlas picture holding equal icons
// in a grid, cut into numbered icons by Sprite_Manager.

#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "rules/Define.h"

class Icon_Collection : public Component {
 public:
  // The sets the asset data holds. Icons are numbered row by row from the top left.
  static constexpr Define::Icon_Type ITEM_ICONS{1};       // the item icons, in the order of art/atlas/README.md
  static constexpr Define::Icon_Type CHALLENGE_MODES{2};  // mode × 7 + state; modes Amount, Hp, Blind, Blood

  Define::Icon_Type type{};  // "icon_type" in the layout, where "type" names the component
  const Sprite* atlas_sprite = nullptr;
  Vec2 size;   // one icon, pixels
  Vec2 space;  // gap between neighbouring icons, pixels

  void Load_Fields(Layout_Reader& reader) override;
};

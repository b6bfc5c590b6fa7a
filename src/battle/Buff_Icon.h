#pragma once
// The view's icon of one item's running timed effect, as the item sees it.

class Skill;

class Buff_Icon {
 public:
  virtual ~Buff_Icon() = default;

  virtual void Set_Skill(Skill* s) = 0;
  // Called by the item every frame while its effect runs.
  virtual void Do_Update() = 0;
  // Called by the item when its effect ends; the icon is gone afterwards.
  virtual void Remove() = 0;
};

#pragma once
// The handbook's detail pop-up: the kind flying, its name, five numbers, ability and description.

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace Rule {
class Monster_Data;
}
class Animator;
class Button;
class Node;
class Text;

class Handbook_Pop : public Component {
 public:
  Animator* ani = nullptr;
  Text* name_txt = nullptr;
  Text* title_txt = nullptr;
  Text* value_txt = nullptr;
  Text* ability_txt = nullptr;
  Text* des_txt = nullptr;
  bool is_init = false;
  Node* des_trans = nullptr;
  Vec2 des_pos;  // the description's resting place; the ability text pushes it down

  void Do_Show(const Rule::Monster_Data& md);
  void Close();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  void Init();

  Button* close_btn = nullptr;
  Button* left_btn = nullptr;
  Button* right_btn = nullptr;
};

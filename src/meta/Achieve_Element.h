#pragma once
// One row of the achievements window: a stage, mosquito kind or item achievement with its level,
// target, progress bar, reward and claim button.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "rules/Define.h"

namespace Rule {
class Skill_Data;
}

class Button;
class Image;
class Node;
class Text;

class Achieve_Element : public Component {
 public:
  Image* rank_img = nullptr;
  Image* icon_img = nullptr;
  Text* stage_txt = nullptr;
  Text* name_txt = nullptr;
  Text* des_txt = nullptr;
  Text* process_txt = nullptr;
  Image* process_img = nullptr;
  Node* reward_obj = nullptr;
  Text* gold_txt = nullptr;
  Node* no_reward_obj = nullptr;
  Button* true_btn = nullptr;
  Node* fake_btn = nullptr;

  Define::Achieve_Type type = Define::Achieve_Type::Stage;
  std::string index;  // stage number, mosquito kind key or item key
  bool Has_Reward = false;

  void Init(Define::Achieve_Type t, const std::string& id);
  void Refresh();
  void Refresh_Stage();
  void Refresh_Kill();
  void Refresh_Produce();
  void Refresh_Upgrade();
  // One level per tap; a row whose progress covers more stays claimable.
  void Get_Reward();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  // The shared part of the three counted kinds; returns the target of the next level (the last
  // threshold once all are claimed) and puts the level text in `level_txt`.
  int32_t Show_Count(int32_t progress, int32_t row, int32_t add, int32_t claimed, std::string& level_txt);
  // The "???" look of a kind never killed or an item still locked.
  void Show_Unknown();
  // The icon part of an item row (production, upgrade): the item's icon in the frame of `known_rank`,
  // or the unknown row while the item is locked (then nullptr, as when the rules lack the item).
  const Rule::Skill_Data* Show_Item_Head(int32_t known_rank);
  void Show_Claim(bool claimable);
  void Show_Done();
};

#pragma once
// One reward card of the sign-in window (the template Prefabs/Sign_In_Day): its day title and reward
// text, the mark of a claimed reward and the claim button.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

class Image;
class Node;
class Text;

class Sign_In_Day : public Component {
 public:
  Text* title_txt = nullptr;
  Text* des_txt = nullptr;
  Node* claim_btn = nullptr;
  Node* got_obj = nullptr;
  Image* card_img = nullptr;

  // Shows reward k (0 the first) when `claimed` rewards were taken: the card and claim button in
  // the sprites the window chose for them.
  void Show(int32_t k, int32_t claimed, const std::string& card_sp, const std::string& button_sp);

  void Load_Fields(Layout_Reader& reader) override;
};

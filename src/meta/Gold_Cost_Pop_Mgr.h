#pragma once
// A gold purchase dialog with an optional video discount (60 %, the gold checked before the video and
// taken after it): the caller gives title, text, price and what to do once paid. On the main menu root.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "rules/Define.h"

class Button;
class Node;
class Text;

class Gold_Cost_Pop_Mgr : public Component {
 public:
  Text* title_txt = nullptr;
  Text* des_txt = nullptr;
  Text* full_price_txt = nullptr;  // the full-price button of the discount layout
  Text* gold_price_txt = nullptr;  // the full-price button of the normal layout
  Text* cut_price_txt = nullptr;
  Node* discount_obj = nullptr;
  Node* normal_obj = nullptr;
  int32_t full_price = 0;
  int32_t cut_price = 0;
  Define::CallBack purchase_callback;

  void Show(const std::string& title, const std::string& des, int32_t cost, bool has_discount, Define::CallBack cb);
  void Fully_Purchase();
  void Ad_Purchase();
  void Ad_Callback(bool is_success);
  void Close();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  void Pay(int32_t price);

  Button* full_btn = nullptr;
  Button* gold_btn = nullptr;
  Button* ad_btn = nullptr;
  Button* close_btn = nullptr;
};

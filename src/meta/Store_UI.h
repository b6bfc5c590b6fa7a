#pragma once
// The shop's store tab: six offers open every evening from 18:00 to 20:00 of the network clock with a
// fresh assortment, or for two hours after a watched video; otherwise the closed view with its offer.

#include <vector>

#include "engine/scene/Component.h"

class Button;
class Node;
class Store_Element;
class Text;

class Store_UI : public Component {
 public:
  static constexpr int32_t OPEN_MINUTES = 120;
  static constexpr int32_t DAILY_HOUR = 18;

  Text* active_title_txt = nullptr;
  Text* timer_txt = nullptr;
  Node* active_obj = nullptr;
  Text* inactive_title_txt = nullptr;
  Node* inactive_obj = nullptr;
  Button* ad_btn = nullptr;
  std::vector<Store_Element*> store_element_list;  // slot 0 to 5

  void Do_Show();
  void Do_Hide();
  // A fresh assortment, written at once.
  void Open_Store();
  void Ad_For_Open();
  void AD_CallBack(bool is_success);

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void Update() override;

 private:
  void Show_Closed(const char* title_term, bool with_ad);
};

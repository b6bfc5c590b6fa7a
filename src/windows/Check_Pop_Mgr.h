#pragma once
// The yes/no confirmation dialog: two texts and two one-shot callbacks. It lies over the current
// window and is not part of the menu stack.

#include <string>

#include "engine/scene/Component.h"
#include "rules/Define.h"

class Button;
class Text;

class Check_Pop_Mgr : public Component {
 public:
  Text* title_txt = nullptr;
  Text* des_txt = nullptr;
  Define::CallBack yes_callback;  // either may be none
  Define::CallBack no_callback;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

  void Show(const std::string& title, const std::string& des, Define::CallBack yes_cb, Define::CallBack no_cb);
  void Click_Yes();
  void Click_No();

 private:
  // The dialog's two buttons; they call Click_Yes and Click_No.
  Button* yes_btn = nullptr;
  Button* no_btn = nullptr;
};

#pragma once
// The dialog that speeds one factory line up for 600 gold or a watched video; the caller says what
// each way does once paid. Lives on the main menu root.

#include "engine/scene/Component.h"
#include "rules/Define.h"

class Button;
class Text;

class Speed_Up_Pop_Mgr : public Component {
 public:
  Text* gold_txt = nullptr;
  Define::CallBack gold_callback;
  Define::CallBack ad_callback;

  void Show(Define::CallBack gold_cb, Define::CallBack ad_cb);
  void Gold_Speed_Up();
  void Ad_Speed_Up();
  void Ad_Callback(bool is_success);
  void Close();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  Button* gold_btn = nullptr;
  Button* ad_btn = nullptr;
  Button* close_btn = nullptr;
};

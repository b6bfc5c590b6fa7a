#pragma once
// The main menu's pop-up that offers a benefit for a watched video: a title, two descriptions, the
// watch button and a decline button. The caller's receiver learns whether the video was watched.

#include <string>

#include "engine/scene/Component.h"
#include "rules/Define.h"

class Button;
class Text;

class Ad_Pop_Mgr : public Component {
 public:
  Text* title_txt = nullptr;
  Text* des_1_txt = nullptr;
  Text* btn_txt = nullptr;
  Text* des_2_txt = nullptr;
  Define::Ad_CallBack ad_callback;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

  void Set_Info(const std::string& title, const std::string& des_1, const std::string& btn, const std::string& des_2,
                Define::Ad_CallBack cb);
  // The watch button: a ready video plays for the remembered receiver; otherwise a tip says none is ready.
  void Show_Ad();
  void Close();

 private:
  Button* ad_btn = nullptr;
  Button* close_btn = nullptr;
};

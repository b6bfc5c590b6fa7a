#pragma once
// The settings window: music and sound volume sliders (0 to 100) that act at once and are written
// when the window closes, and the language of every text.

#include <string>
#include <vector>

#include "windows/Menu_Manager.h"

class Button;
class Image;
class Slider;
class Text;

class Setting_Mgr : public Menu_Manager {
 public:
  Slider* BGM_slider = nullptr;
  Slider* SE_slider = nullptr;
  Text* BGM_txt = nullptr;
  Text* SE_txt = nullptr;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

  void Do_Show() override;
  void Do_Close() override;
  void BGM_Volume_Change();
  void SE_Volume_Change();
  // Makes `language` (a column of the term table) the language of every text and remembers it.
  void Choose_Language(const std::string& language);

  // A stored volume (0 to 1) as a slider position: to the nearest whole number, halves to even.
  static int Slider_Position(float volume);

 private:
  void Show_Language();

  // One button per language, in the order of language_names.
  std::vector<Button*> language_btn_list;
  std::vector<std::string> language_names;
  std::vector<Node*> language_mark_list;  // the tick on the chosen one
  std::string chosen_sp;
  std::string other_sp;
  Button* close_btn = nullptr;
};

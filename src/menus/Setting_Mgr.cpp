/*
 * Edits volumes and language, applying each change at once to Audio_Manager and Localization, with
 * Configure_Data holding the settings. Do_Show brings the stored values into the controls, the
 * listeners added in Awake carry changes back, and Do_Close writes the configuration to storage.
 * Language buttons, names and marks are parallel lists that share one index.
 */
#include "menus/Setting_Mgr.h"

#include <cmath>

#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/Start_UI_Root.h"
#include "save/Configure_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/assets/Audio_Manager.h"
#include "windows/Save_Alert.h"

REGISTER_COMPONENT(Setting_Mgr)

void Setting_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref("BGM_slider", BGM_slider);
  reader.Ref("SE_slider", SE_slider);
  reader.Ref("BGM_txt", BGM_txt);
  reader.Ref("SE_txt", SE_txt);
  reader.Ref_List("language_btn_list", language_btn_list);
  language_names = reader.Strings("language_names");
  reader.Node_Ref_List("language_mark_list", language_mark_list);
  chosen_sp = reader.String("chosen_sp");
  other_sp = reader.String("other_sp");
  reader.Ref("close_btn", close_btn);
  // Awake and Show_Language use one index for all three lists, so their lengths must agree; a
  // missing list fails here too.
  for (const char* key : {"language_btn_list", "language_mark_list"}) {
    const auto* list = reader.Raw(key);
    if (!list || !list->is_array() || list->size() != language_names.size())
      reader.Fail(std::string("field \"") + key + "\" needs one entry per name of \"language_names\"");
  }
}

void Setting_Mgr::Awake() {
  BGM_slider->Add_Listener([this](float) { BGM_Volume_Change(); });
  SE_slider->Add_Listener([this](float) { SE_Volume_Change(); });
  for (size_t i = 0; i < language_btn_list.size(); ++i) {
    language_btn_list[i]->Add_Listener([this, i] { Choose_Language(language_names[i]); });
    // Each language is offered under its own name, whatever the current language is.
    if (Text* label = language_btn_list[i]->node()->Get_Component_In_Children<Text>(true))
      label->Set_Text(language_names[i]);
  }
  close_btn->Add_Listener(&Menu_Manager::Request_Close);
}

// Halves go to the even side: a volume of 0.625 gives 62.5 and so 62, while 0.375 gives 37.5 and
// so 38.
int Setting_Mgr::Slider_Position(float volume) {
  // nearbyint follows the default rounding mode, which rounds halves to the even neighbour.
  return static_cast<int>(std::nearbyint(volume * 100.0f));
}

void Setting_Mgr::Do_Show() {
  Menu_Manager::Do_Show();
  const Configure_Data& settings = Configure_Data::Ins();
  // Showing the stored volume must not store it again rounded.
  const int bgm = Slider_Position(settings.Bgm_Volume);
  const int se = Slider_Position(settings.Se_Volume);
  // Setting the value with notification would run BGM_Volume_Change and turn a stored 0.625 into
  // 0.62 just by opening the window.
  BGM_slider->Set_Value_Without_Notify(static_cast<float>(bgm));
  SE_slider->Set_Value_Without_Notify(static_cast<float>(se));
  BGM_txt->Set_Text(std::to_string(bgm));
  SE_txt->Set_Text(std::to_string(se));
  Show_Language();
}

void Setting_Mgr::Do_Close() {
  Menu_Manager::Do_Close();
  // Changes made while the window was open are saved in one go, and the result is passed to
  // Save_Alert.
  Save_Alert::Report(Save_Load_Manager::Ins().Save_Configure(), Save_Alert::What::Settings);
}

// The cast drops any fraction, so a slider at 62.9 counts as 62. Configure_Data is written
// directly only when there is no Audio_Manager to take the volume.
void Setting_Mgr::BGM_Volume_Change() {
  const int value = static_cast<int>(BGM_slider->value());
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->set_bgm_volume(value / 100.0f);
  else Configure_Data::Ins().Bgm_Volume = value / 100.0f;
  BGM_txt->Set_Text(std::to_string(value));
}

void Setting_Mgr::SE_Volume_Change() {
  const int value = static_cast<int>(SE_slider->value());
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->set_se_volume(value / 100.0f);
  else Configure_Data::Ins().Se_Volume = value / 100.0f;
  SE_txt->Set_Text(std::to_string(value));
}

void Setting_Mgr::Choose_Language(const std::string& language) {
  // A refused language leaves settings and marks as they were. The switch comes first because the
  // rebuilt text and Show_Language both depend on the new language.
  if (!Localization::Ins().Set_Language(language)) return;
  Configure_Data::Ins().Language = language;
  // Fixed captions follow by themselves; the main view's one composed text is rebuilt here.
  if (Start_UI_Root* root = Start_UI_Root::Ins()) root->reshow_endless();
  Show_Language();
}

void Setting_Mgr::Show_Language() {
  const std::string& current = Localization::Ins().language();
  for (size_t i = 0; i < language_names.size(); ++i) {
    // Names are compared exactly, so language_names must be spelled as Localization reports them;
    // if none matches, no mark is shown.
    const bool chosen = language_names[i] == current;
    language_mark_list[i]->Set_Active(chosen);
    if (Image* image = language_btn_list[i]->node()->Get_Component<Image>())
      image->Set_Sprite_By_Name(chosen ? chosen_sp : other_sp);
  }
}

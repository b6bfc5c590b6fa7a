/*
 * Hooks a listener onto the button of its own node, so that each click plays the sound key read
 * from the layout.
 */
#include "windows/Btn_SE.h"

#include "engine/core/Log.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "services/assets/Audio_Manager.h"

REGISTER_COMPONENT(Btn_SE)

void Btn_SE::Load_Fields(Layout_Reader& reader) { SE_key = reader.String("SE_key", SE_key); }

void Btn_SE::Awake() {
  Button* button = node()->Get_Component<Button>();
  if (!button) {
    Log::Error("Btn_SE: node \"" + node()->name() + "\" has no button to sound");
    return;
  }
  button->Add_Listener([this] { Play_SE(); });
}

// Looks the audio manager up at each click; without one the click is silent.
void Btn_SE::Play_SE() {
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se(SE_key);
}

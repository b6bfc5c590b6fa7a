/*
 * Writes a looked-up term into the Text on the same node, and repeats the lookup only when the
 * stored revision differs from the localization's.
 */
#include "windows/Term_Text.h"

#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(Term_Text)

void Term_Text::Load_Fields(Layout_Reader& reader) {
  term = reader.String("term");
  if (term.empty()) reader.Fail("field \"term\" is required");
  if (!reader.node()->Get_Component<Text>()) reader.Fail("Term_Text needs a Text on the same node, before it");
}

void Term_Text::Awake() { Apply(); }

void Term_Text::On_Enable() {
  if (applied_revision != Localization::Ins().revision()) Apply();
}

void Term_Text::Update() {
  if (applied_revision != Localization::Ins().revision()) Apply();
}

void Term_Text::Apply() {
  // Recorded even when no Text is found, so Update does not retry the lookup on each frame.
  applied_revision = Localization::Ins().revision();
  if (Text* text = node()->Get_Component<Text>()) text->Set_Text(Localization::Ins().Get(term));
}

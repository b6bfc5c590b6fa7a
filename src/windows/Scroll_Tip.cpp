#include "windows/Scroll_Tip.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Scroll_View.h"

REGISTER_COMPONENT(Scroll_Tip)

void Scroll_Tip::Load_Fields(Layout_Reader& reader) {
  reader.Ref("container", container);
  reader.Ref("view_rect", view_rect);
  reader.Node_Ref("top_tip", top_tip);
  reader.Node_Ref("bottom_tip", bottom_tip);
}

void Scroll_Tip::Awake() {
  if (Scroll_View* view = node()->Get_Component<Scroll_View>()) view->Add_Listener([this](Vec2) { On_Value_Change(); });
}

void Scroll_Tip::On_Value_Change() {
  if (!container || !view_rect) return;
  // The content hangs from the viewport's top: its y is 0 there and grows as the list scrolls down.
  const float y = container->anchored_position().y;
  if (top_tip) top_tip->Set_Active(y >= 1);
  if (bottom_tip) bottom_tip->Set_Active(y <= container->size().y - view_rect->size().y - 1);
}

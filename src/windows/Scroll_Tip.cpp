/*
 * Shows or hides two hints from the scroll offset of a list and turns each into a paging button.
 * Awake subscribes to the scroll view, so a click scrolls the view, whose listener then
 * reevaluates both hints.
 */
#include "windows/Scroll_Tip.h"

#include "engine/render/Graphic.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Scroll_View.h"

REGISTER_COMPONENT(Scroll_Tip)

void Scroll_Tip::Load_Fields(Layout_Reader& reader) {
  reader.Ref("container", container);
  reader.Ref("view_rect", view_rect);
  reader.Node_Ref("top_tip", top_tip);
  reader.Node_Ref("bottom_tip", bottom_tip);
}

namespace {
constexpr float PAGE_SHARE = 0.85f;
}  // namespace

void Scroll_Tip::Awake() {
  if (Scroll_View* view = node()->Get_Component<Scroll_View>()) view->Add_Listener([this](Vec2) { On_Value_Change(); });
  Make_Clickable(top_tip, -PAGE_SHARE);
  Make_Clickable(bottom_tip, PAGE_SHARE);
}

void Scroll_Tip::Make_Clickable(Node* tip, float pages) {
  if (!tip) return;
  Graphic* picture = tip->Get_Component<Graphic>();
  if (!picture) return;
  // Clicks reach the hint's button through its picture, so a hint without a Graphic stays a plain
  // sign.
  picture->raycast_target = true;
  Button* button = tip->Get_Component<Button>();
  if (!button) button = tip->Add_Component<Button>();
  button->Add_Listener([this, pages] {
    Scroll_View* view = node()->Get_Component<Scroll_View>();
    // The content's y grows as the list scrolls down.
    if (view) view->Scroll_By(Vec2(0, view->Page_Size() * pages));
  });
}

void Scroll_Tip::On_Value_Change() {
  if (!container || !view_rect) return;
  // The content hangs from the viewport's top: its y is 0 there and grows as the list scrolls down.
  const float y = container->anchored_position().y;
  if (top_tip) top_tip->Set_Active(y >= 1);
  // One unit of slack absorbs small offsets at either end: with content 500 high in a viewport of
  // 200, this hint shows up to y = 299 and is hidden at 299.5.
  if (bottom_tip) bottom_tip->Set_Active(y <= container->size().y - view_rect->size().y - 1);
}

#include "meta/Item_Grid_Tab.h"

#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Grid_Layout.h"
#include "engine/ui/Rect_Transform.h"
#include "windows/Scroll_Tip.h"

void Item_Grid_Tab::Load_Fields(Layout_Reader& reader) {
  reader.Ref("view_rect", view_rect);
  reader.Ref("content_trans", content_trans);
  reader.Ref("grid", grid);
  reader.Ref("scroll_tip", scroll_tip);
  element_prefab = reader.String("element_prefab");
  if (element_prefab.empty()) reader.Fail("field \"element_prefab\" is required");
}

void Item_Grid_Tab::Do_Show() {
  node()->Set_Active(true);
  if (!has_init) Init();
  Refresh_Storage();
}

void Item_Grid_Tab::Do_Hide() { node()->Set_Active(false); }

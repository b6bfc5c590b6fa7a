#pragma once
// What every list laid out as a scrolling grid of tiles made from one template keeps (the stage map,
// the preparation storage, the achievements, the handbook, the factory lines and its item tabs, the
// product choice): the view, its content and grid, the scroll hint, the tile template, and the tiles
// built once, at the first show. A second base beside the component's.

#include <string>

class Grid_Layout;
class Layout_Reader;
class Rect_Transform;
class Scroll_Tip;

class Tile_Grid {
 public:
  Rect_Transform* view_rect = nullptr;
  Rect_Transform* content_trans = nullptr;
  Grid_Layout* grid = nullptr;  // its cell height and spacing size the content
  Scroll_Tip* scroll_tip = nullptr;
  std::string element_prefab;  // template path of one tile

  virtual ~Tile_Grid() = default;

  // The fields above from a layout; a list whose layout may go without the scroll hint says so.
  void Load_Tile_Grid(Layout_Reader& reader, bool scroll_tip_required = true);
  // The content's height for `rows` rows of the grid, never less than the view's.
  float Content_Height(float rows) const;

 protected:
  // Builds the tiles the first time it is called (a show), never again; says whether it built them now.
  bool Build_Tiles_Once();
  bool Tiles_Built() const { return tiles_built_; }
  // Makes the tiles into the content; runs once, before the first refresh of the list.
  virtual void Build_Tiles() = 0;

 private:
  bool tiles_built_ = false;
};

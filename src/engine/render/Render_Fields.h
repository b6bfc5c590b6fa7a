#pragma once
// Layout fields shared by the drawing components: sprites by name and blend modes by word.

#include <initializer_list>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

class Layout_Reader;

namespace Render_Fields {
// A sprite by name; an unknown name fails the load (an absent field gives nullptr).
const Sprite* Sprite_Field(Layout_Reader& reader, const std::string& key);
// "alpha", "add" or "multiply".
Blend Blend_Field(Layout_Reader& reader, const std::string& key, Blend default_value);
// One of `names` (its index), or the default when absent; an unknown word fails the load.
int Choice_Field(Layout_Reader& reader, const std::string& key, std::initializer_list<const char*> names,
                 int default_value);
}  // namespace Render_Fields

/*
 * Reads render-related layout fields, turning names into sprites, blends or list positions and
 * reporting unknown names through the reader.
 */
#include "engine/render/Render_Fields.h"

#include "engine/render/Sprite_Registry.h"
#include "engine/scene/Layout_Reader.h"

namespace Render_Fields {

const Sprite* Sprite_Field(Layout_Reader& reader, const std::string& key) {
  // An absent or empty field means no sprite and is no error; only an unknown name is reported.
  if (!reader.Has(key)) return nullptr;
  const std::string name = reader.String(key);
  if (name.empty()) return nullptr;
  const Sprite* s = Sprite_Registry::Ins().Get(name);
  if (!s) reader.Fail("field \"" + key + "\": no sprite \"" + name + "\"");
  return s;
}

Blend Blend_Field(Layout_Reader& reader, const std::string& key, Blend default_value) {
  // The word order must match the cases below; -1 matches none, so an absent or unknown word
  // yields default_value.
  const int i = Choice_Field(reader, key, {"alpha", "add", "multiply"}, -1);
  switch (i) {
    case 0: return Blend::Alpha;
    case 1: return Blend::Add;
    case 2: return Blend::Multiply;
    default: return default_value;
  }
}

int Choice_Field(Layout_Reader& reader, const std::string& key, std::initializer_list<const char*> names,
                 int default_value) {
  if (!reader.Has(key)) return default_value;
  const std::string word = reader.String(key);
  int i = 0;
  std::string all;
  for (const char* n : names) {
    if (word == n) return i;
    // Collects the words passed over, so after a full miss the message can list every choice.
    all += (all.empty() ? "" : ", ") + std::string(n);
    ++i;
  }
  reader.Fail("field \"" + key + "\": \"" + word + "\" is not one of " + all);
  return default_value;
}

}  // namespace Render_Fields

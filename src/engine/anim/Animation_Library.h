#pragma once
// Every animation clip of the game by name, read once from data/anim/*.json under the resource roots
// (on the first look-up unless loaded before). A faulty clip is refused with one line naming its file;
// the rest still load.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animation_Clip.h"

class Animation_Library {
 public:
  static Animation_Library& Ins();
  Animation_Library(const Animation_Library&) = delete;
  Animation_Library& operator=(const Animation_Library&) = delete;

  // Forgets every clip and reads all anim/*.json files; a file name found under several roots is read
  // from the first. Sprite names are checked through Animator::sprite_exists when it is set.
  // False when any file or clip was refused.
  bool Load_All();
  // Adds the clips of one file's text; source names it in messages. A name already known keeps its
  // first clip (and is reported).
  bool Load_Text(const std::string& text, const std::string& source);
  // nullptr when there is no clip of that name. Animators hold the clip, so Clear or Load_All never
  // pulls one from under a running animation.
  std::shared_ptr<const Animation_Clip> Find(const std::string& name);
  // Forgets every clip; the next Find reads the files again.
  void Clear();
  std::vector<std::string> Clip_Names() const;  // sorted

 private:
  Animation_Library() = default;
  std::unordered_map<std::string, std::shared_ptr<const Animation_Clip>> clips_;
  bool loaded_ = false;
};

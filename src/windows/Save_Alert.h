#pragma once
// The notice that progress or settings could not be saved. Every save point hands its result here:
// a failure shows the notice over whatever screen is up (battle, results, menus), says why, and
// that the game goes on and tries again at the next save point; the next save that lands takes the
// notice away. A run that failed to save once ends as a failure.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"

class Button;
class Node;
class Text;

class Save_Alert : public Component, public Instance_Slot<Save_Alert> {
 public:
  enum class What { Progress, Settings };

  Node* panel = nullptr;
  Text* title_txt = nullptr;
  Text* detail_txt = nullptr;
  Button* close_btn = nullptr;

  // Acts on a save point's result and passes it on: `if (!Save_Alert::Report(saves.Save_Game())) ...`.
  static bool Report(bool saved, What what = What::Progress);
  // The back key closes the notice before it backs out of anything under it: true when the notice took
  // it (and used it up). Every screen's back-key handler asks this first.
  static bool Take_Back_Key();
  // Some save of this run failed, also when a later one landed.
  static bool Any_Failed() { return failed_any; }
  // Ins(): the notice of this run; nullptr before the first failure and after its node is gone.
  // Fresh process state for tests.
  static void Reset();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void Update() override;
  void On_Destroy() override;

 private:
  static Save_Alert* Show();
  // Why the save failed, in the current language.
  std::string Reason() const;
  void Refresh_Texts();

  static inline bool failed_any = false;

  What what_ = What::Progress;
  bool unreadable_ = false;  // refused: the stored progress could not be read
  std::string store_error_;  // the store's own words, "" when it took the write
  int shown_revision_ = -1;
};

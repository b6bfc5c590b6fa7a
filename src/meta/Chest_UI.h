#pragma once
// The shop's chest tab: the gold chest is free once a day before noon, the item chest once a day from
// noon on (network clock only); either opens any number of times after a watched video.

#include "engine/scene/Component.h"

class Button;

class Chest_UI : public Component {
 public:
  static constexpr int NOON = 12;

  Button* gift_item_btn = nullptr;
  Button* ad_item_btn = nullptr;
  Button* gift_gold_btn = nullptr;
  Button* ad_gold_btn = nullptr;

  // Whether each free opening is available now.
  static bool Gold_Is_Free();
  static bool Item_Is_Free();

  void Do_Show();
  void Do_Hide();
  void Refresh();
  void Open_Item_Chest();
  void Open_Gold_Chest();
  void Item_Callback(bool is_success);
  void Gold_Callback(bool is_success);
  void Get_Reward();
  void Close_Pop();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  // The open tab follows the clock: the network time coming, noon and midnight change the offers.
  void Update() override;

 private:
  bool shown_gold_free = false;
  bool shown_item_free = false;
};

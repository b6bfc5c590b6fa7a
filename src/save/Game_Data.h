#pragma once
// The player's whole progress: gold, levels, items, stages, achievements, the store, the factory
// and the sign-in. One record in use for the whole run; screens read and change it in place.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Date_Time.h"
#include "engine/core/Vec2.h"
#include "rules/Ordered_Map.h"
#include "save/Factory_Line.h"
#include "save/Stage_Lock.h"
#include "save/Store_Item.h"

class Game_Data {
 public:
  // The record in use; before start-up replaces it, a record of empty values.
  static Game_Data& Ins();
  // Fills the record in use with the values of a new game for the rule registry in use.
  static void New_Data();
  // Makes `new_data` the record in use; nothing of the old one survives.
  static void Override_Data(Game_Data new_data);

  // Gives every per-item, per-kind and per-stage key of the rules that this record lacks its
  // new-game value, and restores the fixed list sizes. Saves made before the rules gained an item,
  // kind or stage then play on. Returns the number of entries added.
  int32_t Complete_From_Rules();

  // The shop draws a new store; until it is wired, new games start with an empty store.
  using Store_Draw = std::function<std::vector<Store_Item>()>;
  static void Set_Store_Draw(Store_Draw draw);

  int32_t Gold = 0;
  int32_t Kill_Record = 0;
  int32_t Strength_Lv = 0;
  int32_t Constitution_Lv = 0;
  Ordered_Map<int32_t> Skill_Lv;         // item -> level index (0 = level 1)
  Ordered_Map<int32_t> Skill_Storage;    // item -> pieces owned
  Ordered_Map<::Stage_Lock> Stage_Lock;  // stage -> open modes
  Vec2 Stage_Pos;
  bool Endless_Unlock = false;
  std::vector<std::string> Equip_List;  // Define::EQUIP_COUNT item keys; "NoUse" or "" = empty slot
  std::vector<Store_Item> Store_List;
  Date_Time Store_Open_Time;
  Date_Time Item_Chest_Get_Time;
  Date_Time Gold_Chest_Get_Time;
  Ordered_Map<int32_t> Achieve_Kill_By_Skill;      // item -> kills
  Ordered_Map<int32_t> Achieve_Kill_Type;          // kind -> kills
  Ordered_Map<int32_t> Achieve_Produce_Skill;      // item -> pieces made
  Ordered_Map<int32_t> Achieve_Stage;              // story stage -> modes on in its best win; -1 never won
  Ordered_Map<int32_t> Achieve_Kill_Get;           // kind -> claimed level
  Ordered_Map<int32_t> Achieve_Produce_Get;        // item -> claimed level
  Ordered_Map<int32_t> Achieve_Stage_Get;          // story stage -> claimed level
  Ordered_Map<int32_t> Achieve_Skill_Upgrade_Get;  // item -> claimed level
  Ordered_Map<bool> Skill_Lock;                    // item -> unlocked
  std::vector<Factory_Line> Factory_Lines;
  int32_t Factory_Lv = 0;  // lines with an index below it are open
  Date_Time Factory_Storage_Up_Time;
  bool Is_Factory_Storage_Up = false;
  Date_Time Factory_Efficiency_Up_Time;
  bool Is_Factory_Efficiency_Up = false;
  Date_Time Last_Save_Time;
  int32_t Sign_In_Index = 0;
  Date_Time Sign_In_Time;

  bool operator==(const Game_Data&) const = default;

  template <class Self, class Visitor>
  static void Visit_Fields(Self& self, Visitor& v) {
    v("Gold", self.Gold);
    v("Kill_Record", self.Kill_Record);
    v("Strength_Lv", self.Strength_Lv);
    v("Constitution_Lv", self.Constitution_Lv);
    v("Skill_Lv", self.Skill_Lv);
    v("Skill_Storage", self.Skill_Storage);
    v("Stage_Lock", self.Stage_Lock);
    v("Stage_Pos", self.Stage_Pos);
    v("Endless_Unlock", self.Endless_Unlock);
    v("Equip_List", self.Equip_List);
    v("Store_List", self.Store_List);
    v("Store_Open_Time", self.Store_Open_Time);
    v("Item_Chest_Get_Time", self.Item_Chest_Get_Time);
    v("Gold_Chest_Get_Time", self.Gold_Chest_Get_Time);
    v("Achieve_Kill_By_Skill", self.Achieve_Kill_By_Skill);
    v("Achieve_Kill_Type", self.Achieve_Kill_Type);
    v("Achieve_Produce_Skill", self.Achieve_Produce_Skill);
    v("Achieve_Stage", self.Achieve_Stage);
    v("Achieve_Kill_Get", self.Achieve_Kill_Get);
    v("Achieve_Produce_Get", self.Achieve_Produce_Get);
    v("Achieve_Stage_Get", self.Achieve_Stage_Get);
    v("Achieve_Skill_Upgrade_Get", self.Achieve_Skill_Upgrade_Get);
    v("Skill_Lock", self.Skill_Lock);
    v("Factory_Lines", self.Factory_Lines);
    v("Factory_Lv", self.Factory_Lv);
    v("Factory_Storage_Up_Time", self.Factory_Storage_Up_Time);
    v("Is_Factory_Storage_Up", self.Is_Factory_Storage_Up);
    v("Factory_Efficiency_Up_Time", self.Factory_Efficiency_Up_Time);
    v("Is_Factory_Efficiency_Up", self.Is_Factory_Efficiency_Up);
    v("Last_Save_Time", self.Last_Save_Time);
    v("Sign_In_Index", self.Sign_In_Index);
    v("Sign_In_Time", self.Sign_In_Time);
  }

 private:
  friend void Reset_For_Tests();
  // Adds the new-game entries of one key where they are missing; returns how many were added.
  int32_t Complete_Item(const std::string& key);
  int32_t Complete_Kind(const std::string& key);
  int32_t Complete_Story_Stage(const std::string& key);

  static inline std::unique_ptr<Game_Data> instance;
  static inline Store_Draw store_draw;
};

/*
 * The long Do_Show stores what to show: the item's key, the kind of menu it was opened from, a
 * count and the list to page through. Refresh then draws everything from these, the rules and the
 * saved game. The arrows go through Turn, which looks for the next item that fits the menu and
 * calls the long Do_Show again. Inside Refresh the order matters: the untouched layout is measured
 * first, then the texts are set, then the boxes and the frame take their heights, and last the
 * blocks are placed.
 */
#include "meta/Package_Pop.h"

#include "engine/core/Float_Text.h"

#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "meta/Factory_Mgr.h"
#include "meta/Meta_UI.h"
#include "meta/Shop_Mgr.h"
#include "rules/Define.h"
#include "rules/Insert_Value_Utils.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Utils.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Package_Pop)

namespace {
std::string Term(const std::string& key) { return Localization::Ins().Get(key); }

// Refresh shows the upgrade button and Do_Update accepts a tap by this same test, so the two
// cannot disagree about the rule.
bool Upgrades_Open() { return Game_Data::Ins().Stage_Lock.at(Package_Pop::UPGRADE_STAGE).Unlock_Normal; }
}  // namespace

void Package_Pop::Load_Fields(Layout_Reader& reader) {
  reader.Ref("rank_img", rank_img);
  reader.Ref("icon_img", icon_img);
  reader.Ref("name_txt", name_txt);
  reader.Ref("lv_txt", lv_txt);
  reader.Ref("count_txt", count_txt);
  reader.Ref("title_txt", title_txt);
  reader.Ref("value_txt", value_txt);
  reader.Ref("des_1_txt", des_1_txt);
  reader.Ref("des_2_txt", des_2_txt);
  reader.Node_Ref("btn_obj", btn_obj);
  reader.Node_Ref("left_obj", left_obj);
  reader.Node_Ref("right_obj", right_obj);
  reader.Node_Ref("ability_trans", ability_trans);
  reader.Node_Ref("des_trans", des_trans);
  reader.Ref("close_btn", close_btn);
  button_room = reader.Float("button_room", button_room);
}

void Package_Pop::Awake() {
  if (Button* b = btn_obj->Get_Component<Button>()) b->Add_Listener([this] { Do_Update(); });
  if (Button* b = left_obj->Get_Component<Button>()) b->Add_Listener([this] { Turn_Left(); });
  if (Button* b = right_obj->Get_Component<Button>()) b->Add_Listener([this] { Turn_Right(); });
  close_btn->Add_Listener([this] { Close(); });
}

// Draws the stored item again with its current level and stock, so the long Do_Show must have run
// before to set index.
void Package_Pop::Do_Show() {
  node()->Set_Active(true);
  Refresh();
}

void Package_Pop::Do_Show(const std::string& id, int32_t m_type, int32_t sc,
                          const std::vector<Rule::Skill_Data>& list) {
  node()->Set_Active(true);
  // Copied before sk_list is replaced below, because Turn passes an id that lives inside sk_list.
  index = id;
  menu_type_id = m_type;
  show_count = sc;
  sk_list = list;
  Refresh();
}

void Package_Pop::Init() {
  // Has to run before Refresh changes any height, since the frame and both blocks are measured as
  // the layout left them. A pop-up 500 high with a button_room of 80 gives a frame_height of 420.
  is_init = true;
  // What the layout holds besides the texts: its height with every text empty, less the button.
  frame_height = Rect_Transform::Of(node())->size().y - button_room;
  // Kept from the top edge, which moves as the frame fits its texts.
  ability_pos = Vec2(ability_trans->local_position.x, ability_trans->local_position.y - Top());
  // With the top edge at 250, a block at 100 is kept as -150; once the frame has grown to a top of
  // 300, Refresh starts from 150 and takes off the text heights.
  des_pos = Vec2(des_trans->local_position.x, des_trans->local_position.y - Top());
}

// Empty for an item with neither trait, so callers can append it to a damage figure without
// asking. With both traits, the two coloured terms stand in one pair of brackets with a slash
// between them.
std::string Package_Pop::Get_Damage_Type_String(const Rule::Skill_Data& sd) {
  std::string out;
  if (sd.Is_Always_Hit) out = Define::TEXT_COLOR[0] + Term("UI_Always_Hit") + Define::COLOR_END;
  if (sd.Is_Break_Armor) {
    if (!out.empty()) out += "/";
    out += Define::TEXT_COLOR[1] + Term("UI_Break_Armor") + Define::COLOR_END;
  }
  return out.empty() ? out : "(" + out + ")";
}

// Most figures get a line only when they are not 0; the radius of an Area item and the cooldown
// are written even then.
void Package_Pop::Build_Stats(const Rule::Skill_Data& sd, int32_t level, std::string& titles, std::string& values) {
  using Type = Define::Skill_Target_Type;
  // Levels count from 0, so an item shown as Lv.1 reads entry 0.
  const Rule::Skill_Lv_Power& p = sd.Level_Power.at(level);
  const std::string s = Get_Damage_Type_String(sd);
  titles.clear();
  values.clear();
  // Titles and values go into two texts that pair up by line, so each figure must be added through
  // this helper to keep them level.
  auto line = [&](const char* term, const std::string& value) {
    titles += Term(term) + "\n";
    values += value + "\n";
  };
  // The target type decides the leading figures and how the damage is worded; the effects after
  // the switch are listed for any type.
  switch (sd.Target_Type) {
    case Type::Point:
      if (p.Damage != 0) line("UI_Single_Damage", std::to_string(p.Damage) + s);
      break;
    case Type::Area:
      if (p.Damage != 0) line("UI_Area_Damage", std::to_string(p.Damage) + s);
      line("UI_Area_Radius", std::to_string(p.Radius));
      break;
    case Type::All:
      if (p.Damage != 0) line("UI_All_Damage", std::to_string(p.Damage) + s);
      break;
    case Type::Swallow:
      if (p.Special_Ability != 0) {
        line("UI_Vacuum_Power", Float_Text::Shortest(p.Special_Ability));
        line("UI_Vacuum_Target", Float_Text::Shortest(p.Special_Ability_2));
      }
      break;
    case Type::Player:
      // Damage and preparation time are told only along with a shield, while healing below stands
      // on its own.
      if (p.Shield != 0) {
        line("UI_Protect", std::to_string(p.Shield));
        if (p.Damage != 0) line("UI_Reflect", std::to_string(p.Damage) + s);
        if (p.Shield_Prepair_Time != 0) line("UI_Prepair_Time", Float_Text::Shortest(p.Shield_Prepair_Time) + "s");
      }
      if (p.Recover_Hp != 0) line("UI_Recover_Hp", std::to_string(p.Recover_Hp));
      break;
    default: break;
  }
  if (p.Posion != 0)
    line("UI_Last_Damage",
         Float_Text::Shortest(p.Posion) + "/s(" + Define::TEXT_COLOR[2] + Term("UI_Poison") + Define::COLOR_END + ")");
  if (p.Slow != 0) line("UI_Slow", Utils::Convert_float_To_Percent(p.Slow));
  if (p.Tap_Damage != 0) line("UI_Tap_Damage_Up", Utils::Convert_float_To_Percent(p.Tap_Damage));
  // Both signs share one title; a slowed cooldown is set apart by its colour.
  if (p.Speed_Up_CD > 0) line("UI_CD_Speed_Up", Utils::Convert_float_To_Percent(p.Speed_Up_CD));
  if (p.Speed_Up_CD < 0)
    line("UI_CD_Speed_Up", Define::TEXT_COLOR[3] + Utils::Convert_float_To_Percent(p.Speed_Up_CD) + Define::COLOR_END);
  if (p.Last_Time != 0) line("UI_Last_Time", Float_Text::Shortest(p.Last_Time) + "s");
  // With at least one of the three flags set, the joined text is sure to end in a comma that can
  // be cut.
  if (sd.Can_Awake || sd.Can_Dispel || sd.Can_Mosquito_Mad) {
    std::string special;
    if (sd.Can_Awake) special += Term("UI_Special_Function_Awake") + Term("UI_Comma");
    if (sd.Can_Dispel) special += Term("UI_Special_Function_Dispel") + Term("UI_Comma");
    if (sd.Can_Mosquito_Mad)
      special += Define::TEXT_COLOR[3] + Term("UI_Special_Function_Seduce") + Define::COLOR_END + Term("UI_Comma");
    // The comma after the last one goes; it may be a wide character.
    const std::string comma = Term("UI_Comma");
    // Sizes are in bytes, so a comma of three UTF-8 bytes is cut whole: from 12 bytes, erasing
    // starts at 9. The check keeps the unsigned subtraction from wrapping.
    if (special.size() >= comma.size()) special.erase(special.size() - comma.size());
    line("UI_Special_Function", special);
  }
  // A delay of 0 gets a term of its own instead of a number of seconds.
  line("UI_Cool_Down", sd.Use_Delay == 0 ? Term("UI_None_CD") : Float_Text::Shortest(sd.Use_Delay) + "s");
  // The last newline goes because Refresh sizes the boxes by their text, which should not end in
  // an empty line.
  if (!titles.empty()) titles.pop_back();
  if (!values.empty()) values.pop_back();
}

void Package_Pop::Refresh() {
  if (!is_init) Init();
  const Rule::Skill_Data& sd = Sys_Data::Ins().Skill.at(index);
  const Game_Data& gd = Game_Data::Ins();
  if (const Texture_Manager* tm = Texture_Manager::Ins()) {
    rank_img->Set_Sprite(tm->At(tm->Skill_Rank, 0));
    icon_img->Set_Sprite(tm->Get_Skill_Icon(sd.UI_Key));
  }
  name_txt->Set_Text(Term(sd.Name_Key));
  // A CHEST page tells the count it was given; other pages read the stock from the saved game.
  count_txt->Set_Text(menu_type_id == CHEST ? Term("UI_Chest_Count") + std::to_string(show_count)
                                            : Term("UI_In_Storage") + std::to_string(gd.Skill_Storage.at(index)));
  des_1_txt->Set_Text(Term(sd.Func_Des_Key));
  des_2_txt->Set_Text(Term(sd.Des_Key));

  const int32_t level = gd.Skill_Lv.at(index);
  // A saved level of 8 shows as Lv.9 and may still have the button; from 9 on it reads Lv.Max and
  // the button goes.
  if (level > 8) {
    lv_txt->Set_Text("Lv.Max");
    btn_obj->Set_Active(false);
  } else {
    lv_txt->Set_Text("Lv." + std::to_string(level + 1));
    // Must be settled before the frame is sized below, which adds button_room only while the
    // button is active.
    btn_obj->Set_Active(gd.Skill_Lock.at(index) && menu_type_id != CHEST && Upgrades_Open());
  }
  left_obj->Set_Active(menu_type_id != CHEST);
  right_obj->Set_Active(menu_type_id != CHEST);

  std::string titles, values;
  Build_Stats(sd, level, titles, values);
  title_txt->Set_Text(titles);
  value_txt->Set_Text(values);

  // Each text box takes the height of its lines; the blocks below follow, however many there are,
  // and the frame ends below the last, with room for the upgrade button when it shows.
  for (Text* t : {title_txt, value_txt, des_1_txt, des_2_txt})
    Rect_Transform::Of(t->node())->Set_Height(t->preferred_height());
  // The title column alone speaks for the stats block, as the values pair with it line by line.
  const float stats_h = title_txt->preferred_height();
  const float des_1_h = des_1_txt->preferred_height();
  // With a frame_height of 420, a button_room of 80, stats of 120 and descriptions of 40 and 60,
  // the frame becomes 720 high, or 640 without the button.
  Rect_Transform::Of(node())->Set_Height(frame_height + (btn_obj->active_self() ? button_room : 0.0f) + stats_h +
                                         des_1_h + des_2_txt->preferred_height());
  Rect_Transform::Of(ability_trans)->Sync();
  Rect_Transform::Of(des_trans)->Sync();
  // Top() is asked again here because the new height has moved the top edge. This block drops by
  // the stats' height, the next one by the first description's height as well.
  ability_trans->local_position = Vec3(ability_pos.x, Top() + ability_pos.y - stats_h, ability_trans->local_position.z);
  des_trans->local_position = Vec3(des_pos.x, Top() + des_pos.y - stats_h - des_1_h, des_trans->local_position.z);
}

float Package_Pop::Top() { return Rect_Transform::Of(node())->rect().y_max(); }

// Paging from STORAGE stops only at items in stock; for other menus an item has to be unlocked,
// whatever its stock.
bool Package_Pop::Qualifies(const Rule::Skill_Data& sd) const {
  const Game_Data& gd = Game_Data::Ins();
  if (menu_type_id == STORAGE) return gd.Skill_Storage.at(sd.Index) > 0;
  return gd.Skill_Lock.at(sd.Index);
}

void Package_Pop::Turn(int32_t step) {
  const int32_t n = static_cast<int32_t>(sk_list.size());
  if (n == 0) return;
  // Stays 0 when the shown item is not in the list, so the walk then starts from the first one.
  int32_t at = 0;
  for (int32_t i = 0; i < n; ++i)
    if (sk_list[i].Index == index) at = i;
  const int32_t start = at;
  // Steps at least once and goes round at most once: of 4 items, going left from 0 tries 3, 2 and
  // 1. If none of them qualifies, it ends at the start and shows that item again.
  do { at = (at + step + n) % n; } while (at != start && !Qualifies(sk_list[at]));
  // A copy, so that Do_Show does not assign sk_list from itself.
  const std::vector<Rule::Skill_Data> list = sk_list;
  // The -1 never reaches the screen: only a CHEST page prints the count, and there the arrows are
  // hidden.
  Do_Show(sk_list[at].Index, menu_type_id, -1, list);
}

void Package_Pop::Turn_Left() { Turn(-1); }
void Package_Pop::Turn_Right() { Turn(1); }

void Package_Pop::Do_Update() {
  // Asked again at the tap because the button's state dates from the last Refresh.
  if (!Upgrades_Open()) {
    Meta_UI::Tip_Text(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Warming_Unlock", {"10"}));
    return;
  }
  if (Factory_Mgr* mgr = Factory_Mgr::Ins()) mgr->Open_Upgrade(index);
}

void Package_Pop::Close() {
  // The same pop-up serves the shop's stack and the factory's; it closes through the one it is on.
  Shop_Mgr* shop = Shop_Mgr::Ins();
  // The top is looked at only when the stack holds something. If this pop-up is not the shop's
  // topmost, the factory gets the call.
  if (shop && !shop->active_pop.empty() && shop->active_pop.top() == this) {
    shop->Close_Pop();
  } else if (Factory_Mgr* factory = Factory_Mgr::Ins()) {
    factory->Close_Pop();
  }
}

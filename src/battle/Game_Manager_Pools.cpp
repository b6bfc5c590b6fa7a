// The battle's mosquitoes and effects, each a slot in a list that only grows, put away into a pool
// at death and taken out again, so a long battle makes no new objects; and where each effect is shown.
#include "battle/Game_Manager.h"

#include <memory>

#include "battle/Effect.h"
#include "battle/Mosquito.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "rules/Monster_Data.h"
#include "services/assets/Prefab_Manager.h"
#include "services/config/Engine_Values.h"

namespace {
constexpr const char* MOSQUITO_PREFAB = "Prefabs/Mosquito";
constexpr const char* EFFECT_PREFAB = "Prefabs/Effect";
// Replaces the anchor's own depth, so bottom effects share one depth wherever the anchor lies.
constexpr float BUTTOM_EFFECT_DEPTH = 500;

// The effect's picture sits on a child (its art scale), and drawing reads each node's own layer.
void Set_Layer(Node* node, int32_t layer) {
  node->layer = layer;
  for (const auto& child : node->children()) Set_Layer(child.get(), layer);
}

// Copies a template under `parent` and returns its component T, or nullptr (logged) when either fails.
template <class T>
T* Make_From_Template(Node* parent, const char* path) {
  std::unique_ptr<Node> copy = Prefab_Manager::Ins()->get_inited_obj(path);
  // No log here, as the path is all that is known; the missing component below is reported with
  // it.
  if (!copy) return nullptr;
  T* component = copy->Get_Component<T>();
  if (!component) {
    Log::Error(std::string("Game_Manager: template \"") + path + "\" has no component of the kind it is made for");
    // The copy is still owned here, so returning destroys it and nothing half-made stays in the
    // scene.
    return nullptr;
  }
  // Only ownership moves to the parent, not the node itself, so the component pointer stays good.
  parent->Add_Child(std::move(copy));
  return component;
}
}  // namespace

// ---- the pools ----

void Game_Manager::init_pool() {
  // The lists, the idle indices and the live slots speak of the same slot numbers, so they are
  // emptied together; one left over would point into a list that no longer has that slot.
  mosquito_list.clear();
  idle_mosquito_index = {};
  dead_mosquito_pool.Clear();
  effect_list.clear();
  idle_effect_index = {};
  dead_effect_pool.Clear();
  live_mosquito_slots.Clear();
  live_effect_slots.Clear();
}

// The caller gets the mosquito as its last life left it, and has to set it up and give it a slot.
Mosquito* Game_Manager::Take_Mosquito() {
  Mosquito* mo = dead_mosquito_pool.Take();
  if (!mo) mo = Make_From_Template<Mosquito>(node(), MOSQUITO_PREFAB);
  return mo;
}

void Game_Manager::Mosquito_Die(Mosquito* mo) {
  if (mo->mosquito_data->Is_Command) {
    --Mad_Buff_Count;
    // The madness is shared by all commanders and is lifted once, by the last to die: with two on
    // the field the first death leaves the count at 1 and the pace as it is, the second divides
    // the factor out again.
    if (Mad_Buff_Count <= 0) Attack_Factor /= Define::MOSQUITO_MAD_FACTOR;
  }
  mosquito_list[mo->in_list_id] = nullptr;
  mo->in_list_id = -1;
  // Marks the end of this life, so an effect still following the mosquito ends even when the same
  // object is back on the field before the effect's next turn.
  mo->life.Renew();
  dead_mosquito_pool.Put(mo);
  --total_alive;
}

std::vector<Mosquito*> Game_Manager::Live_Mosquitoes() {
  std::vector<Mosquito*> live;
  // Refresh comes first, so only occupied slots are read and the result holds no nullptr.
  for (const int32_t slot : live_mosquito_slots.Refresh(mosquito_list)) live.push_back(mosquito_list[slot]);
  return live;
}

std::vector<Effect*> Game_Manager::Live_Effects() {
  std::vector<Effect*> live;
  for (const int32_t slot : live_effect_slots.Refresh(effect_list)) live.push_back(effect_list[slot]);
  return live;
}

// ---- effects ----

Effect* Game_Manager::Add_Effect(bool is_break_dark, const Vec3& pos, const Vec3& angle, const Vec3& scale,
                                 const std::string& effect_name, const Rule::Skill_Data* sk,
                                 Define::CallBack end_callback, std::vector<Define::CallBack> event_list) {
  Effect* effect =
      Take_Effect(is_break_dark ? Engine_Values::LAYER_BREAK_DARK : Engine_Values::LAYER_WORLD, pos, angle, scale);
  if (!effect) return nullptr;
  // Take_Effect has already placed the effect and cleared its old target; this replaces the
  // callbacks and item data of its last use.
  effect->Do_Effect(effect_name, sk, std::move(end_callback), std::move(event_list));
  Add_To_Effect_List(effect);
  return effect;
}

Effect* Game_Manager::Add_Buttom_Effect(bool is_break_dark, const Vec3& angle, const Vec3& scale,
                                        const std::string& effect_name, const Rule::Skill_Data* sk,
                                        Define::CallBack end_callback, std::vector<Define::CallBack> event_list) {
  // Without an anchor in the layout the effect appears at the origin.
  const Vec3 anchor = effect_trans ? effect_trans->World_Position() : Vec3();
  return Add_Effect(is_break_dark, Vec3(anchor.x, anchor.y, BUTTOM_EFFECT_DEPTH), angle, scale, effect_name, sk,
                    std::move(end_callback), std::move(event_list));
}

Effect* Game_Manager::Add_Follow_Effect(Mosquito* mo, float scale, const std::string& effect_name,
                                        Define::CallBack end_callback, std::vector<Define::CallBack> event_list) {
  const Node* target = mo->node();
  // The target's place and scale serve only until the first Update_Position, which moves the
  // effect to the world position and applies the scale factor.
  Effect* effect = Take_Effect(Engine_Values::LAYER_WORLD, target->local_position, Vec3(), target->local_scale);
  if (!effect) return nullptr;
  // No item is given, so shake and light events in the clip do nothing.
  effect->Do_Effect(effect_name, nullptr, std::move(end_callback), std::move(event_list));
  // Must come after Take_Effect, which clears the target, and while the mosquito is alive, since
  // its present life is noted here.
  effect->Set_Follow_Target(mo, scale);
  Add_To_Effect_List(effect);
  return effect;
}

Effect* Game_Manager::Add_Light_Effect(const Vec3& pos, const Vec3& angle, const Vec3& scale,
                                       const std::string& effect_name) {
  Effect* effect = Take_Effect(Engine_Values::LAYER_LIGHT, pos, angle, scale);
  if (!effect) return nullptr;
  // With no item behind it, a light's own clip cannot call up another light.
  effect->Do_Effect(effect_name, nullptr, nullptr, {});
  Add_To_Effect_List(effect);
  return effect;
}

// Only takes the effect off the field. The end callback and the release of the full-screen light
// belong to Effect::Effect_End, which calls this on its way.
void Game_Manager::Kill_Effect(Effect* effect) {
  // An effect already in the pool stays there once.
  if (!Live_Slots::Holds(effect_list, effect)) return;
  // The slot is emptied while in_list_id still names it; the next line gives the number up.
  effect_list[effect->in_list_id] = nullptr;
  effect->in_list_id = -1;
  dead_effect_pool.Put(effect);
}

Effect* Game_Manager::Take_Effect(int32_t layer, const Vec3& pos, const Vec3& angle, const Vec3& scale) {
  Effect* effect = dead_effect_pool.Take();
  if (!effect) {
    effect = Make_From_Template<Effect>(node(), EFFECT_PREFAB);
    if (!effect) return nullptr;
  }
  // An effect killed while it followed someone must not follow them into its next life.
  effect->Set_Follow_Target(nullptr, 1);
  Node* n = effect->node();
  // Set on every use, for a pooled effect still has the layer of its last one, perhaps that of a
  // light.
  Set_Layer(n, layer);
  n->local_scale = scale;
  n->local_position = pos;
  n->local_euler = angle;
  return effect;
}

// The last step of adding an effect: from here on Update gives it turns and Kill_Effect accepts
// it.
void Game_Manager::Add_To_Effect_List(Effect* effect) {
  live_effect_slots.Fill(effect_list, idle_effect_index, effect);
}

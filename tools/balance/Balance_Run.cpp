/*
 * Maps each progress state to its short name and its report heading, and a typed name back to the
 * state.
 */
#include "Balance_Run.h"

const char* Balance_Run::State_Name(State state) {
  switch (state) {
    case State::New_Save: return "new";
    case State::Campaign: return "campaign";
    case State::Strong_Save: return "strong";
  }
  return "";
}

// Matches State_Name exactly, so "New" gives nullopt. A state added to the enum must join this
// list too.
std::optional<Balance_Run::State> Balance_Run::Parse_State(const std::string& name) {
  for (State s : {State::New_Save, State::Campaign, State::Strong_Save})
    if (name == State_Name(s)) return s;
  return std::nullopt;
}

const char* Balance_Run::State_Title(State state) {
  switch (state) {
    case State::New_Save: return "New save (the bare hand only)";
    case State::Campaign: return "Campaign progress (the save the campaign player has when it reaches the stage)";
    case State::Strong_Save: return "Strong save (every item at level 5, 1000 of each)";
  }
  return "";
}

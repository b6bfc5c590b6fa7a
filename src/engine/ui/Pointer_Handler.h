#pragma once
// Base of the widgets that take pointer input from Input_Router. A press goes to the nearest handler
// at or above the node hit that wants presses, a drag to the nearest one that wants drags; a drag
// that begins takes the press away from a different press handler, so no click follows. A mouse
// also hovers the nearest press handler under it and turns its wheel over the nearest scroll handler.

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class Node;

struct Pointer_Data {
  int pointer_id = 0;
  Vec2 position;                 // canvas units, origin at the centre, y up
  Vec2 press_position;           // where the press began
  Vec2 delta;                    // since the previous event of this pointer
  Node* press_target = nullptr;  // the raycast target hit by the press
};

class Pointer_Handler : public Component {
 public:
  virtual bool Wants_Press() const { return false; }
  virtual bool Wants_Drag() const { return false; }
  virtual void On_Pointer_Down(const Pointer_Data& data) {}
  // Also called when a drag took the press over.
  virtual void On_Pointer_Up(const Pointer_Data& data) {}
  // Released over the same handler it was pressed on, without a drag in between.
  virtual void On_Click(const Pointer_Data& data) {}
  // The pointer went down over this drag handler; a drag may follow.
  virtual void On_Potential_Drag(const Pointer_Data& data) {}
  virtual void On_Begin_Drag(const Pointer_Data& data) {}
  virtual void On_Drag(const Pointer_Data& data) {}
  virtual void On_End_Drag(const Pointer_Data& data) {}

  // The mouse came over this press handler (or left it); `Shows_Hand` asks for the hand pointer then.
  virtual void On_Pointer_Enter() {}
  virtual void On_Pointer_Exit() {}
  virtual bool Shows_Hand() const { return false; }

  virtual bool Wants_Scroll() const { return false; }
  // Wheel notches turned over this handler (y > 0 away from the player).
  virtual void On_Scroll(const Vec2& notches) {}

  // The confirm key (Enter) goes to the top-most uncovered handler that takes it.
  virtual bool Takes_Submit() const { return false; }
  virtual void On_Submit() {}
};

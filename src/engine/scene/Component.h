#pragma once
// Base of everything that lives on a node: Start before its first frame, Update every frame while
// active, On_Destroy when its node dies. Components update in creation order.

#include <cstdint>

class Node;
class Layout_Reader;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node* node() const { return node_; }
  bool enabled() const { return enabled_; }
  void Set_Enabled(bool enabled);
  // Enabled and on a node that is active in the hierarchy.
  bool Is_Active_And_Enabled() const;
  uint64_t creation_order() const { return creation_order_; }

  // Reads this component's fields from a layout (data/screens, data/templates). References to other
  // nodes and components are requested from the reader and filled once the whole tree exists.
  virtual void Load_Fields(Layout_Reader& reader) {}
  // Right after the component is attached (for layouts: once the whole tree is built and bound).
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void On_Enable() {}
  virtual void On_Disable() {}
  virtual void On_Destroy() {}
  virtual void On_Application_Focus(bool focused) {}

 private:
  friend class Node;
  friend class Component_Runner;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool awake_called_ = false;
  uint64_t creation_order_ = 0;
};

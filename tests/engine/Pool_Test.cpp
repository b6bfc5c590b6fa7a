#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Pool.h"

namespace {
class Token : public Component {};
}  // namespace

// What is put away is switched off and comes back switched on, the last put away first; an empty
// pool hands out nothing, and a cleared one forgets what waited without touching its nodes.
TEST(Pool_Test, Hands_Back_The_Last_Put_Away_First_And_Switches_It_On) {
  Node root("root");
  std::vector<Token*> made;
  for (const char* name : {"a", "b", "c"}) made.push_back(root.Create_Child(name)->Add_Component<Token>());

  Pool<Token> pool;
  EXPECT_EQ(pool.Take(), nullptr) << "nothing waits yet";
  for (Token* t : made) pool.Put(t);
  for (const Token* t : made) EXPECT_FALSE(t->node()->active_self()) << "put away means switched off";
  ASSERT_EQ(pool.size(), 3u);
  EXPECT_EQ(pool.top(), made[2]);

  Token* first = pool.Take();
  EXPECT_EQ(first, made[2]);
  EXPECT_TRUE(first->node()->active_self());
  pool.Put(first);
  EXPECT_EQ(pool.Take(), made[2]) << "the same node again for a burst";
  EXPECT_EQ(pool.Take(), made[1]);

  pool.Clear();
  EXPECT_TRUE(pool.empty());
  EXPECT_EQ(pool.Take(), nullptr);
  EXPECT_FALSE(made[0]->node()->active_self()) << "a cleared pool leaves its nodes as they were";
}

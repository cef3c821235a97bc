// Instantiate's deep copy, prefab templates by path, and messages by name.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/messages.h"
#include "engine/resources.h"

namespace {

// Builds small object trees under a local Engine, copies or messages them, and compares the
// outcome with the original. Pointer holds the references a copy has to redirect and notes in
// Awake whether its target had been redirected by then. Uncopyable has no clone macro, so it shows
// what a copy leaves out, and it also stands for a component with no registered message method.
// Receiver and LoudReceiver record their calls in order for the message test to compare. Prefabs
// and message methods are registered before the Engine is built, objects are created after it.
struct Pointer : Component {
  COMPONENT_CLONE(Pointer)
  GameObject* target = nullptr;
  Handle<GameObject> outside;
  Pointer* peer = nullptr;
  int value = 0;
  int awakes = 0;
  void Awake() override {
    ++awakes;
    // A copy wakes only once every reference points into the copy.
    awokeWithTargetInOwnTree = !target || target->transform()->IsChildOf(transform()->root());
  }
  // Map gives the copy's counterpart for something inside the copied tree and hands back the same
  // reference for something outside it, so no field needs its own test for which case applies. A
  // reference field left out here would go on pointing into the original tree.
  void RemapReferences(const ObjectMap& map) override {
    target = map.Map(target);
    outside = map.Map(outside);
    peer = map.Map(peer);
  }
  bool awokeWithTargetInOwnTree = false;
};

struct Uncopyable : Component {};

struct Receiver : Component {
  COMPONENT_CLONE(Receiver)
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Set(int v) { calls.push_back("Set " + std::to_string(v)); }
};
// For this type "Ping" is registered as Shout, while "Set" has no entry of its own and is found
// through Receiver.
struct LoudReceiver : Receiver {
  void Shout() { calls.push_back("Shout"); }
};

TEST(InstantiateTest, CopiesTheTreeAndPointsReferencesIntoTheCopy) {
  Engine engine;
  GameObject* elsewhere = GameObject::Create("elsewhere");
  GameObject* root = GameObject::Create("root");
  root->transform()->localPosition = {5, 0, 0};
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(root->transform());
  // Written after SetParent, whose default form keeps the world pose and rewrites the local
  // values: done before it, x 1 would become -4 under a root at x 5.
  child->transform()->localPosition = {1, 2, 3};
  GameObject* hidden = GameObject::Create("hidden");
  hidden->transform()->SetParent(child->transform());
  // Switched off before its Pointer is added, so that component never wakes and its copied count
  // of 0 can be told from a wake in the copy.
  hidden->SetActive(false);
  auto* a = root->AddComponent<Pointer>();
  auto* b = child->AddComponent<Pointer>();
  a->target = child;
  a->outside = elsewhere->handle();
  a->peer = b;
  a->value = 7;
  b->peer = a;
  hidden->AddComponent<Pointer>();
  child->AddComponent<Uncopyable>();

  GameObject* copy = GameObject::Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "root");
  EXPECT_EQ(copy->transform()->position(), (Vector3{5, 0, 0}));
  Transform* copiedChild = copy->transform()->Find("child");
  ASSERT_NE(copiedChild, nullptr);
  EXPECT_NE(copiedChild->gameObject(), child);
  EXPECT_EQ(copiedChild->localPosition, (Vector3{1, 2, 3}));
  auto* ca = copy->GetComponent<Pointer>();
  auto* cb = copiedChild->gameObject()->GetComponent<Pointer>();
  EXPECT_EQ(ca->target, copiedChild->gameObject());
  EXPECT_EQ(ca->outside.Get(), elsewhere);  // outside the tree: left as it was
  EXPECT_EQ(ca->peer, cb);
  EXPECT_EQ(cb->peer, ca);
  EXPECT_EQ(ca->value, 7);
  EXPECT_EQ(ca->awakes, 2);  // the field copied from the original, then its own Awake
  EXPECT_TRUE(ca->awokeWithTargetInOwnTree);
  EXPECT_EQ(copiedChild->gameObject()->GetComponent<Uncopyable>(), nullptr);
  // The inactive child is copied inactive and its component has not woken.
  Transform* copiedHidden = copiedChild->Find("hidden");
  ASSERT_NE(copiedHidden, nullptr);
  EXPECT_FALSE(copiedHidden->gameObject()->activeSelf());
  EXPECT_EQ(copiedHidden->gameObject()->GetComponent<Pointer>()->awakes, 0);

  // Under a parent the copy keeps its local values.
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->localPosition = {100, 0, 0};
  GameObject* second = GameObject::Instantiate(child, holder->transform());
  // The child's local (1, 2, 3) is placed under the holder at x 100, which gives x 101. The old
  // root's x of 5 plays no part.
  EXPECT_EQ(second->transform()->position(), (Vector3{101, 2, 3}));
  EXPECT_EQ(second->GetComponent<Pointer>()->peer, a);  // a lies outside the copied subtree

  GameObject::DestroyImmediate(root);
  EXPECT_EQ(GameObject::Instantiate(root), nullptr);
}

TEST(InstantiateTest, PrefabsAreBuiltOncePerEngineByPath) {
  int builds = 0;
  Resources::RegisterPrefab("UI/Panels/Box", [&](GameObject& root) {
    ++builds;
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(root.transform());
    label->AddComponent<Pointer>()->value = 3;
  });
  Resources::RegisterPrefab("UI/Broken", [](GameObject&) { throw std::runtime_error("bad"); });
  Engine engine;
  GameObject* prefab = Resources::Load("UI/Panels/Box");
  ASSERT_NE(prefab, nullptr);
  // The name is the last segment of the path; the builder does not set it.
  EXPECT_EQ(prefab->name(), "Box");
  // The template stays inactive in the hierarchy, which is why its Pointer has not woken and why
  // Find, which skips inactive objects, does not return it.
  EXPECT_FALSE(prefab->activeInHierarchy());
  EXPECT_EQ(Resources::Load("UI/Panels/Box"), prefab);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(prefab->transform()->Find("Label")->gameObject()->GetComponent<Pointer>()->awakes, 0);
  EXPECT_EQ(GameObject::Find("Box"), nullptr);

  GameObject* copy = GameObject::Instantiate(prefab);
  // The copy does not inherit the template's inactive state. Its Pointer starts from the copied
  // count of 0 and wakes once.
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform()->Find("Label")->gameObject()->GetComponent<Pointer>()->awakes, 1);
  EXPECT_EQ(Resources::Load("UI/Missing"), nullptr);
  EXPECT_EQ(Resources::Load("UI/Broken"), nullptr);
  // Taken after the first failed load, so the comparison shows that repeating the failure leaves
  // no further objects behind.
  const size_t before = engine.objectCount();
  EXPECT_EQ(Resources::Load("UI/Broken"), nullptr);
  EXPECT_EQ(engine.objectCount(), before);
}

TEST(MessagesTest, SendsByNameThroughMethodTables) {
  MessageTable::Register("Ping", &Receiver::Ping);
  MessageTable::Register("Set", &Receiver::Set);
  MessageTable::Register("Ping", &LoudReceiver::Shout);  // the subclass's own entry wins
  Engine engine;
  GameObject* o = GameObject::Create("o");
  auto* plain = o->AddComponent<Receiver>();
  auto* loud = o->AddComponent<LoudReceiver>();
  o->AddComponent<Uncopyable>();
  // The result counts the components that have a method of this name: plain and loud, but not
  // Uncopyable.
  EXPECT_EQ(o->SendMessage("Ping"), 2);
  EXPECT_EQ(o->SendMessage("Set", 4), 2);
  // A component is still counted when the argument does not fit its method, so the number returned
  // is no proof that anything ran; the recorded calls below are.
  EXPECT_EQ(o->SendMessage("Set", std::string("four")), 2);  // wrong type: warned, not called
  EXPECT_EQ(o->SendMessage("Nobody"), 0);
  EXPECT_EQ(plain->calls, (std::vector<std::string>{"Ping", "Set 4"}));
  EXPECT_EQ(loud->calls, (std::vector<std::string>{"Shout", "Set 4"}));
}

}  // namespace

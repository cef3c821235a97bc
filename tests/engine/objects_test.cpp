/*
 * Follows objects and components from creation to destruction, with lookups, re-parenting and
 * layers in between. Each test builds its own Engine first, and object counts are read from that
 * one. Marker reports its OnDestroy through a pointer to a counter in the test, which has to stay
 * alive as long as a marker may still use it. The last two tests close the Engine's scope early so
 * that they can check what its teardown did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// Without a counter it does nothing when destroyed, so it can also serve as a plain component.
struct Marker : Component {
  int* destroyed = nullptr;
  void OnDestroy() override {
    if (destroyed) ++*destroyed;
  }
};

TEST(ObjectsTest, DestroyTakesEffectAtEndOfFrameAndHandlesReadNull) {
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  int destroyed = 0;
  parent->AddComponent<Marker>()->destroyed = &destroyed;
  child->AddComponent<Marker>()->destroyed = &destroyed;
  Handle<GameObject> parentHandle = parent->handle();
  Handle<GameObject> childHandle = child->handle();
  Handle<Component> componentHandle = child->GetComponent<Marker>()->handle();

  struct DestroyInUpdate : Component {
    GameObject* target = nullptr;
    bool stillThere = false;
    void Update() override {
      GameObject::Destroy(target);
      // Asked in the same Update, straight after Destroy: the object is still found by name,
      // because removal waits for the end of the frame.
      stillThere = GameObject::Find("parent") != nullptr;
    }
  };
  auto* destroyer = GameObject::Create("destroyer")->AddComponent<DestroyInUpdate>();
  destroyer->target = parent;

  engine.RunFrame();
  EXPECT_TRUE(destroyer->stillThere);
  // One for the parent and one for the child, which was never passed to Destroy but goes with its
  // parent.
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(parentHandle);
  EXPECT_EQ(childHandle.Get(), nullptr);
  EXPECT_FALSE(componentHandle);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  // Only the destroyer is left.
  EXPECT_EQ(engine.objectCount(), 1u);
}

TEST(ObjectsTest, DestroyImmediateAndDestroyingAComponent) {
  Engine engine;
  GameObject* object = GameObject::Create("o");
  int destroyed = 0;
  auto* a = object->AddComponent<Marker>();
  a->destroyed = &destroyed;
  Handle<Component> aHandle = a->handle();
  // Given a component, Destroy removes just that one and leaves its object alive. The handle stays
  // valid until the frame has run.
  GameObject::Destroy(a);
  EXPECT_TRUE(aHandle);
  engine.RunFrame();
  EXPECT_FALSE(aHandle);
  EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(destroyed, 1);

  Handle<GameObject> handle = object->handle();
  GameObject::DestroyImmediate(object);
  // No frame has run since the call, unlike with Destroy above.
  EXPECT_FALSE(handle);
  engine.RunFrame();
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(ObjectsTest, FindByNamePathAndTagSkipsInactive) {
  Engine engine;
  GameObject* first = GameObject::Create("car");
  GameObject* second = GameObject::Create("car");
  // Two active objects share the name and the one created first is returned. Once it is inactive,
  // the second one is.
  EXPECT_EQ(GameObject::Find("car"), first);
  first->SetActive(false);
  EXPECT_EQ(GameObject::Find("car"), second);
  GameObject* wheel = GameObject::Create("wheel");
  wheel->transform()->SetParent(second->transform());
  // A path is followed from parent to child by name, here through the second car because the first
  // is inactive.
  EXPECT_EQ(GameObject::Find("car/wheel"), wheel);
  EXPECT_EQ(second->transform()->Find("wheel"), wheel->transform());
  wheel->SetTag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), wheel);
  EXPECT_EQ(GameObject::Find("nothing"), nullptr);
}

TEST(ObjectsTest, ReparentingKeepsWorldPositionUnlessAskedNot) {
  Engine engine;
  GameObject* parent = GameObject::Create("p");
  parent->transform()->localPosition = {10, 0, 0};
  parent->transform()->localScale = {2, 2, 2};
  GameObject* child = GameObject::Create("c");
  child->transform()->localPosition = {14, 2, 0};
  child->transform()->SetParent(parent->transform());
  EXPECT_EQ(child->transform()->position(), (Vector3{14, 2, 0}));
  // The parent's place is taken off and its scale divided out: (14 - 10) / 2 = 2 and 2 / 2 = 1.
  EXPECT_EQ(child->transform()->localPosition, (Vector3{2, 1, 0}));
  GameObject* other = GameObject::Create("o");
  other->transform()->localPosition = {1, 1, 1};
  other->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(other->transform()->localPosition, (Vector3{1, 1, 1}));
  // A cycle is refused.
  parent->transform()->SetParent(child->transform());
  // The child already sits below this parent, so the call changes nothing and the parent stays a
  // root.
  EXPECT_EQ(parent->transform()->parent(), nullptr);
}

TEST(ObjectsTest, LayerAndClassName) {
  Engine engine;
  GameObject* object = GameObject::Create("o");
  object->SetLayer(8);
  object->SetLayer(32);
  // The layer 32 is refused without touching the 8 set before it.
  EXPECT_EQ(object->layer(), 8);
  EXPECT_EQ(object->AddComponent<Marker>()->ClassName(), "Marker");
}

// Teardown calls OnDestroy on every live component; one that creates objects or components
// then (saving state, say) grows the lists being walked.
TEST(ObjectsTest, OnDestroyThatCreatesObjectsDuringEngineTeardown) {
  struct Spawner : Component {
    int* destroyed = nullptr;
    void OnDestroy() override {
      ++*destroyed;
      for (int i = 0; i < 32; ++i) GameObject::Create("late " + std::to_string(i));
      // Added to an object that is itself being destroyed. This marker must get its own OnDestroy
      // as well, or the final count would stop at 3.
      gameObject()->AddComponent<Marker>()->destroyed = destroyed;
    }
  };
  // Declared outside the Engine's scope, because teardown still writes to it and it is read
  // afterwards.
  int destroyed = 0;
  {
    Engine engine;
    for (int i = 0; i < 3; ++i) {
      GameObject::Create("spawner " + std::to_string(i))->AddComponent<Spawner>()->destroyed =
          &destroyed;
    }
    engine.RunFrame();
  }
  // Each spawner and the marker each one added while being destroyed.
  EXPECT_EQ(destroyed, 6);
}

// A component whose destructor looks an object up by name or path (a screen finding the menu root
// as its owner goes away) runs while teardown frees the objects before it: it finds nothing.
TEST(ObjectsTest, AFinderRunFromADestructorDuringEngineTeardownFindsNothing) {
  struct Finder : Component {
    std::vector<bool>* found = nullptr;
    // Does its lookups in the destructor rather than in OnDestroy, so they happen while the
    // component is being freed. The lists Find walks must cope with objects that are already gone.
    ~Finder() override {
      found->push_back(GameObject::Find("UI Root") != nullptr);
      found->push_back(GameObject::Find("UI Root/MenuRoot") != nullptr);
    }
  };
  // Has to outlive the Engine, since the destructor appends to it during teardown.
  std::vector<bool> found;
  {
    Engine engine;
    GameObject* root = GameObject::Create("UI Root");
    GameObject::Create("MenuRoot")->transform()->SetParent(root->transform(), false);
    for (int i = 0; i < 8; ++i) GameObject::Create("filler " + std::to_string(i));
    GameObject::Create("screen")->AddComponent<Finder>()->found = &found;
    engine.RunFrame();
    // Shows that the path is right while the Engine lives, so the two false results below come
    // from teardown and not from a misspelt name.
    ASSERT_TRUE(GameObject::Find("UI Root/MenuRoot"));
  }
  EXPECT_EQ(found, (std::vector<bool>{false, false}));
}

}  // namespace

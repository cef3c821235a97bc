// Scene objects: a GameObject has a name, tag, layer, active flag, one Transform in a parent/child
// tree, and components that receive the frame loop's callbacks. The engine owns every object;
// game code keeps a Handle, which reads as null once the object is destroyed. Destroy takes effect
// at the end of the frame. Main thread only.
#pragma once

#include <any>
#include <memory>
#include <unordered_map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/coroutine.h"
#include "engine/math.h"

class Engine;
class GameObject;
class Transform;
class Component;
class ObjectMap;

// A weak reference to an engine-owned object or component.
template <class T>
class Handle {
 public:
  Handle() = default;
  explicit Handle(std::weak_ptr<T> ptr) : ptr_(std::move(ptr)) {}
  T* Get() const {
    auto strong = ptr_.lock();
    if (!strong || IsDestroyed(*strong)) return nullptr;
    return strong.get();
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::weak_ptr<T> ptr_;
};

// The pose of an object in the tree: position, rotation and scale relative to its parent.
enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  GameObject* gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  // Re-parents; keeps the world pose (position, rotation, scale as near as it can) unless
  // worldPositionStays is false, which keeps the local values. Null makes a root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Makes every child a root, keeping its world pose.
  void DetachChildren();
  int GetSiblingIndex() const;
  // Child by name, or by path "a/b", including inactive children.
  Transform* Find(const std::string& path) const;
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::one();
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  // Euler angles in degrees (about z, then x, then y), read back in 0..360.
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
  Vector3 lossyScale() const;
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  // Turns so that forward points at the world point, with up as near `worldUp` as it can be.
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
    LookAt(target.position(), worldUp);
  }
  // Turns by Euler angles in degrees, about the object's own axes or the world's.
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);

  // Local point of this object to world, and back (the inverse ignores a zero scale axis).
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Directions: rotation only.
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const {
    return Quaternion::Inverse(rotation()) * world;
  }
  // Vectors: rotation and scale.
  Vector3 TransformVector(Vector3 local) const;
  Vector3 InverseTransformVector(Vector3 world) const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  // Instantiate copies a component through Clone: a copy of its settings, not of its place or
  // life-cycle state. Classes that can be copied override it (COMPONENT_CLONE below); null means
  // the class cannot be copied, and Instantiate leaves it out with an error.
  virtual std::shared_ptr<Component> Clone() const { return nullptr; }
  // After a tree is copied, points references into the original tree at the copy.
  virtual void RemapReferences(const ObjectMap& /*map*/) {}

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // The runtime class name (what the engine would show for the script).
  virtual std::string ClassName() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  // The GUI pass, once a frame after LateUpdate: draw with GUI::Label (engine/gui.h).
  virtual void OnGUI() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Coroutines belong to this component: they stop when its object is destroyed or deactivated.
  CoroutineRef StartCoroutine(Coroutine body, std::string name = "");
  void StopCoroutine(const std::string& name);
  void StopCoroutine(const CoroutineRef& ref);
  void StopAllCoroutines();

  // Runs a closure after a delay in scaled seconds (in the coroutine phase); CancelInvoke stops
  // every pending one of this component.
  void Invoke(std::function<void()> action, float delaySeconds);
  void CancelInvoke();

  Handle<Component> handle() { return Handle<Component>(weak_from_this()); }
  bool destroyed() const { return destroyed_; }
  // Destroyed, or asked to be at the end of this frame.
  bool destroying() const { return destroyed_ || pendingDestroy_; }
  // One line of state for the tree dump; empty shows only the class name.
  virtual std::string DumpState() const { return {}; }

 protected:
  // Copies the settings only; the copy belongs to no object until Instantiate attaches it.
  Component(const Component& other) : std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {}

 private:
  friend class GameObject;
  friend class Engine;
  friend struct ComponentActivation;
  friend bool IsDestroyed(const Component& c) { return c.destroyed_; }

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  std::vector<CoroutineRef> coroutines_;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // Creates an active root object in the current engine.
  static GameObject* Create(const std::string& name = "GameObject");
  // First active object of that name in creation order, or null.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  // Deferred to the end of the frame; the object and its children then get OnDisable/OnDestroy.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  static void DestroyImmediate(GameObject* object);
  // Keeps a root object (and its children) across scene loads.
  static void DontDestroyOnLoad(GameObject* object);
  // Deep copy of a tree with its components and their settings; references between objects of
  // the copied tree point into the copy. The copy keeps the names. Without a parent the copy is a
  // root at the original's world pose; with one it keeps the original's local values under it.
  // Awake and OnEnable of an active copy run inside the call.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

  explicit GameObject(Engine* engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  bool destroyed() const { return destroyed_; }
  bool keptAcrossLoads() const { return keep_; }
  // A template kept by Resources: inactive itself, its copies start active.
  bool isPrefabTemplate() const { return prefabTemplate_; }
  void MarkPrefabTemplate() { prefabTemplate_ = true; }

  // Calls the named method on every component of this object whose class registered it in its
  // method table (engine/messages.h); no receiver is no error. Returns how many received it.
  int SendMessage(const std::string& method, const std::any& argument = {});

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    CollectInChildren<T>(result, includeInactive);
    return result;
  }

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  Handle<GameObject> handle() { return Handle<GameObject>(weak_from_this()); }
  Engine* engine() const { return engine_; }

 private:
  friend class Engine;
  friend class Transform;
  friend bool IsDestroyed(const GameObject& o) { return o.destroyed_; }

  void Attach(std::shared_ptr<Component> component);
  // Runs OnEnable/OnDisable (and the first Awake) after activeInHierarchy may have changed.
  void RefreshActivation(bool wasActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    for (Transform* child : transform_.children_) {
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
  }

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  bool keep_ = false;
  bool prefabTemplate_ = false;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
};

// Where Instantiate put the copy of each object and component of the original tree.
class ObjectMap {
 public:
  // The copy, or the argument itself when it lies outside the copied tree (or is null).
  GameObject* Map(GameObject* original) const;
  Transform* Map(Transform* original) const;
  Component* MapComponent(Component* original) const;
  template <class T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    return dynamic_cast<T*>(MapComponent(original));
  }
  template <class T>
  Handle<T> Map(const Handle<T>& original) const {
    T* mapped = Map(original.Get());
    if (!mapped || mapped == original.Get()) return original;
    return HandleOf(mapped);
  }
  void Add(const GameObject* from, GameObject* to) { objects_[from] = to; }
  void Add(const Component* from, Component* to) { components_[from] = to; }

  template <class T>
  static Handle<T> HandleOf(T* object) {
    if (!object) return {};
    if constexpr (std::is_base_of_v<GameObject, T>) {
      return object->handle();
    } else {
      return Handle<T>(std::weak_ptr<T>(std::static_pointer_cast<T>(object->shared_from_this())));
    }
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

// The T on the object at the path below `root` (inactive objects included); null when there is no
// root, no object at the path or no T on it. Views take their widgets this way once built.
template <class T>
T* FindComponentAtPath(const Transform* root, std::string_view path) {
  Transform* found = root ? root->Find(std::string(path)) : nullptr;
  return found ? found->gameObject()->GetComponent<T>() : nullptr;
}
// The same as a handle (empty for none).
template <class T>
Handle<T> ComponentAtPath(const Transform* root, std::string_view path) {
  return ObjectMap::HandleOf(FindComponentAtPath<T>(root, path));
}
template <class T>
Handle<T> ComponentAtPath(const GameObject* root, std::string_view path) {
  return ComponentAtPath<T>(root ? root->transform() : nullptr, path);
}
// The object at the path below `root` (inactive objects included), or none.
inline Handle<GameObject> ObjectAtPath(const Transform* root, std::string_view path) {
  Transform* found = root ? root->Find(std::string(path)) : nullptr;
  return found ? found->gameObject()->handle() : Handle<GameObject>();
}

// Inside a component class that can be copied by Instantiate (its members copy as values).
#define COMPONENT_CLONE(Class) \
  std::shared_ptr<Component> Clone() const override { return std::make_shared<Class>(*this); }

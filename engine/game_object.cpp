/*
 * Implements the scene tree, the component lifecycle and the object façade over the engine. A
 * transform stores only local values; world values are computed on demand by walking the parent
 * chain, so nothing cached needs invalidating. Activation is derived the same way, from the
 * object's own flag and its ancestors. SetActive and SetParent therefore sample the old state,
 * make their change, then hand the old state to RefreshActivation, which runs the component
 * callbacks down the tree. Creation, lookup, destruction and coroutine stepping are passed on to
 * the engine.
 */
#include "engine/game_object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/log.h"

// ---- Transform -------------------------------------------------------------------------------

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Resolves one path segment per level: "a/b" looks for a child "a", then searches that child for
// "b". Siblings may share a name, so when the first "a" has no "b" the loop goes on to the next
// "a". Inactive children are found too; destroyed ones are skipped.
Transform* Transform::Find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_->destroyed() || child->owner_->name() != first) continue;
    if (slash == std::string::npos) return child;
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::DetachChildren() {
  // Iterates over a copy because SetParent erases each child from children_.
  const std::vector<Transform*> children = children_;
  for (Transform* child : children) child->SetParent(nullptr);
}

// Multiplies scales per axis and ignores rotation, so below a rotated, unevenly scaled parent it
// only approximates the true world scale.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

namespace {
// A zero scale cannot be inverted; dividing by 1 instead keeps infinities and NaN out of the
// inverse transforms, and that axis passes through undivided.
float SafeDivisor(float d) { return d == 0.0f ? 1.0f : d; }
Vector3 DivideSafe(Vector3 v, Vector3 s) {
  return {v.x / SafeDivisor(s.x), v.y / SafeDivisor(s.y), v.z / SafeDivisor(s.z)};
}
}  // namespace

// Scales, rotates, then translates at each level up to the root. With localPosition.x 1,
// localScale.x 2, no rotation and no parent, x = 3 gives 1 + 2 * 3 = 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 inParent = localPosition + localRotation * Vector3::Scale(localScale, local);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, the ancestors first and this level last: in the same
// example, x = 7 gives (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  return DivideSafe(Quaternion::Inverse(localRotation) * (inParent - localPosition), localScale);
}

// Leaves localPosition out at each level, since a direction or offset has no place; scale still
// applies.
Vector3 Transform::TransformVector(Vector3 local) const {
  const Vector3 inParent = localRotation * Vector3::Scale(localScale, local);
  return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformVector(world) : world;
  return DivideSafe(Quaternion::Inverse(localRotation) * inParent, localScale);
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

// The result is stored in the parent's space, so this object's own rotation and scale play no
// part.
void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  localRotation = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  const Vector3 direction = worldPoint - position();
  // A point at the object's own position gives no direction to face, so the rotation stays as it
  // was.
  if (direction.sqrMagnitude() == 0.0f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case below multiplies
    // on the left. Normalizing stops rounding errors from building up over many small turns.
    localRotation = (localRotation * turn).normalized();
  } else {
    SetRotation((turn * rotation()).normalized());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self) {
    localRotation = (localRotation * turn).normalized();
  } else {
    SetRotation((turn * rotation()).normalized());
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so it refuses both self-parenting and a move under a
  // descendant. A cycle would make every walk up the parent chain endless.
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) {
      Debug::LogError("Transform::SetParent would make a cycle; ignored");
      return;
    }
  }
  // World values and the active state depend on the parent chain, so they must be read before
  // parent_ changes.
  const Vector3 world = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = owner_->activeInHierarchy();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetRotation(worldRotation);
    // A world scale of 6 under a parent whose world scale is 2 becomes a local scale of 3.
    localScale = parent_ ? DivideSafe(worldScale, parent_->lossyScale()) : worldScale;
    SetPosition(world);
  }
  // Moving between an active and an inactive parent can change the effective state even though
  // activeSelf_ is untouched.
  owner_->RefreshActivation(wasActive);
}

// ---- Component -------------------------------------------------------------------------------

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // On an inactive object only the flag is stored; ComponentActivation::Wake reads it when the
  // object becomes active.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  if (enabled_ && !onEnableCalled_) {
    // Set before the callback, so that a nested activation change does not call OnEnable a second
    // time.
    onEnableCalled_ = true;
    OnEnable();
  } else if (!enabled_ && onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

std::string Component::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangled;
  // __cxa_demangle allocates its result with malloc, so the caller must free it; on failure the
  // pointer is null, which free accepts.
  std::free(demangled);
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

CoroutineRef Component::StartCoroutine(Coroutine body, std::string name) {
  Engine* engine = gameObject_ ? gameObject_->engine() : Engine::Current();
  if (!engine || destroyed_) return {};
  if (gameObject_ && !gameObject_->activeInHierarchy()) {
    Debug::LogWarning("StartCoroutine on an inactive object is ignored: " + gameObject_->name());
    return {};
  }
  // Forget references to coroutines that have ended.
  std::erase_if(coroutines_, [](const CoroutineRef& ref) { return !ref.IsRunning(); });
  CoroutineRef ref = engine->StartCoroutine(std::move(body), std::move(name), this);
  // The body has already run to its first wait, so one that never waits is finished here and needs
  // no tracking.
  if (ref.IsRunning()) coroutines_.push_back(ref);
  return ref;
}

void Component::StopCoroutine(const std::string& name) {
  for (const auto& ref : coroutines_) {
    if (auto state = ref.state().lock(); state && state->name == name) ref.Stop();
  }
}

void Component::StopCoroutine(const CoroutineRef& ref) { ref.Stop(); }

void Component::StopAllCoroutines() {
  for (const auto& ref : coroutines_) ref.Stop();
  coroutines_.clear();
}

namespace {
// Takes the action by value: the coroutine frame then owns it until the delay has passed.
Coroutine InvokeAfter(std::function<void()> action, double delay) {
  co_await WaitForSeconds(delay);
  action();
}
// The leading control character keeps this name apart from ordinary printable coroutine names. All
// Invokes share it, which is how CancelInvoke stops every pending one of the component.
constexpr const char* kInvokeName = "\x01invoke";
}  // namespace

// Follows StartCoroutine's rules: on an inactive object the call is dropped with a warning, and
// deactivating the object cancels the pending action.
void Component::Invoke(std::function<void()> action, float delaySeconds) {
  StartCoroutine(InvokeAfter(std::move(action), delaySeconds), kInvokeName);
}

void Component::CancelInvoke() { StopCoroutine(kInvokeName); }

// ---- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(Engine* engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) {
  Engine* engine = Engine::Current();
  if (!engine) {
    Debug::LogError("GameObject::Create without an engine");
    return nullptr;
  }
  return engine->CreateGameObject(name);
}

GameObject* GameObject::Find(const std::string& name) {
  Engine* engine = Engine::Current();
  return engine ? engine->Find(name) : nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  Engine* engine = Engine::Current();
  return engine ? engine->FindWithTag(tag) : nullptr;
}

void GameObject::Destroy(GameObject* object) {
  if (object) object->engine_->Destroy(object);
}

void GameObject::Destroy(Component* component) {
  if (component && component->gameObject_) component->gameObject_->engine_->Destroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
  if (object) object->engine_->DestroyImmediate(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The mark goes on the root, so a call on a child marks the top of its tree.
  object->transform_.root()->gameObject()->keep_ = true;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("layer out of range 0..31: " + std::to_string(layer));
    return;
  }
  layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
  if (destroyed_ || !activeSelf_) return false;
  return !transform_.parent_ || transform_.parent_->owner_->activeInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  RefreshActivation(wasActive);
}

// Activation hooks need the component's private flags; they live here as the engine's friends.
struct ComponentActivation {
  // Awake runs once in a component's life, at the first activation, even when the component is
  // disabled; OnEnable runs on each activation while it is enabled.
  static void Wake(Component& c) {
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.enabled_ && !c.onEnableCalled_ && !c.destroyed_) {
      c.onEnableCalled_ = true;
      c.OnEnable();
    }
  }
  // Coroutines stop even for a disabled component, because SetEnabled(false) leaves them running.
  static void Sleep(Component& c) {
    if (c.onEnableCalled_) {
      c.onEnableCalled_ = false;
      c.OnDisable();
    }
    c.StopAllCoroutines();
  }
};

void GameObject::RefreshActivation(bool wasActive) {
  const bool now = activeInHierarchy();
  if (wasActive == now) return;  // nothing below can have changed either
  // Callbacks may add components, so the loop indexes and rereads the size instead of holding
  // iterators; the shared_ptr copy keeps the component alive during its own callback.
  for (size_t i = 0; i < components_.size(); ++i) {
    std::shared_ptr<Component> c = components_[i];
    if (c->destroyed_) continue;
    if (now) ComponentActivation::Wake(*c);
    else ComponentActivation::Sleep(*c);
  }
  for (size_t i = 0; i < transform_.children_.size(); ++i) {
    GameObject* child = transform_.children_[i]->owner_;
    // A child switched off by its own flag was inactive before and stays so, hence its subtree is
    // skipped. Any other child had the same effective state as this object, so wasActive holds for
    // it too.
    if (child->activeSelf_) child->RefreshActivation(wasActive);
  }
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  if (destroyed_) {
    Debug::LogError("AddComponent on a destroyed object: " + name_);
    return;
  }
  // The owner is set before Wake so that Awake can already reach gameObject and transform. On an
  // inactive object Awake waits until RefreshActivation first wakes the component.
  component->gameObject_ = this;
  components_.push_back(component);
  engine_->RegisterComponent(component);
  if (activeInHierarchy()) ComponentActivation::Wake(*component);
}

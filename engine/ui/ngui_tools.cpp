/*
 * Helpers that build and switch parts of the UI tree, convert colours to and from hex text, and
 * record debug lines. Activation recurses through Activate, whereas deactivation touches one flag.
 * The colour functions keep no state; the debug lines live in one process-wide list until cleared.
 */
#include "engine/ui/ngui_tools.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/physics.h"
#include "engine/ui/ui_widget.h"

namespace {
// The toolkit's activation: the object turns on; its children are turned on (each by the same
// rule) only when every one of them is off, so a subtree that keeps some children hidden keeps
// them hidden.
void Activate(Transform* t) {
  t->gameObject()->SetActive(true);
  // The children are all inspected before one is turned on. With A on and B off, both stay as they
  // are; with both off, both are activated and the rule repeats below them.
  const std::vector<Transform*> children = t->children();
  for (Transform* child : children) {
    if (child->gameObject()->activeSelf()) return;
  }
  for (Transform* child : children) Activate(child);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void NGUITools::SetActive(GameObject* object, bool state) {
  if (!object || object->destroyed()) return;
  if (state) {
    Activate(object->transform());
    return;
  }
  // The children keep their own flags, so those that were on make a later activation leave the
  // whole set alone.
  object->SetActive(false);
}

bool NGUITools::GetActive(const GameObject* object) {
  return object && !object->destroyed() && object->activeInHierarchy();
}

GameObject* NGUITools::AddChild(GameObject* parent, const GameObject* prefab) {
  GameObject* child = prefab ? GameObject::Instantiate(prefab) : GameObject::Create("GameObject");
  if (!child) return nullptr;
  if (parent) {
    child->transform()->SetParent(parent->transform(), false);
    child->SetLayer(parent->layer());
  }
  // Overwrites the pose that a prefab copy brought with it, whether or not there is a parent.
  child->transform()->localPosition = {};
  child->transform()->localRotation = Quaternion::identity();
  child->transform()->localScale = Vector3::one();
  return child;
}

BoxCollider* NGUITools::AddWidgetCollider(GameObject* object) {
  if (!object) return nullptr;
  auto* box = object->GetComponent<BoxCollider>();
  if (!box) box = object->AddComponent<BoxCollider>();
  // Measured relative to the object itself, so the result fits the collider's local space. Calling
  // again refits the existing box.
  const Bounds b = NGUIMath::CalculateRelativeWidgetBounds(object->transform(), object->transform());
  box->center = b.center;
  box->size = {b.size().x, b.size().y, 0.0f};
  return box;
}

std::string NGUITools::EncodeColor(Color c) {
  auto byte = [](float f) {
    // Written as a negation so that NaN also becomes 0 and never reaches the cast to int. In
    // range, 0.5 gives 127.5 + 0.5 = 128, printed as "80".
    if (!(f > 0.0f)) return 0;
    if (f >= 1.0f) return 255;
    return static_cast<int>(f * 255.0f + 0.5f);
  };
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buffer;
}

Color NGUITools::ParseColor(std::string_view text, size_t offset) {
  // Longer text is accepted, and an offset of 1 reads "#FF8000" past its first character.
  if (offset + 6 > text.size()) {
    Debug::LogWarning("NGUITools::ParseColor: fewer than six hex digits");
    return Color::black();
  }
  int v[6];
  for (size_t i = 0; i < 6; ++i) {
    v[i] = HexDigit(text[offset + i]);
    if (v[i] < 0) {
      Debug::LogWarning("NGUITools::ParseColor: not a hex digit");
      return Color::black();
    }
  }
  // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
  return {static_cast<float>(v[0] * 16 + v[1]) / 255.0f, static_cast<float>(v[2] * 16 + v[3]) / 255.0f,
          static_cast<float>(v[4] * 16 + v[5]) / 255.0f, 1.0f};
}

namespace {
std::vector<std::string>& DebugLines() {
  static std::vector<std::string> lines;
  return lines;
}
}  // namespace

void NGUIDebug::Log(std::string_view text) { DebugLines().emplace_back(text); }
const std::vector<std::string>& NGUIDebug::Lines() { return DebugLines(); }
void NGUIDebug::Clear() { DebugLines().clear(); }

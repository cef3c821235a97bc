// UIUtilities: the stateless helpers every layer of the user interface uses on the toolkit's
// object tree: activation, sizes and colours of widgets, panel depths and clipping, anchoring,
// placement, textures and prefabs. Every operation that takes a receiver accepts a game object,
// a component on one, or a transform (UIReceiver); a null or destroyed receiver (or widget,
// label, sprite, panel, collider) is ignored, and a query then answers its zero value.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/texture.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_widget.h"

class BoxCollider;
class UIAtlas;
class UILabel;
class UIPanel;
class UISprite;
class UITexture;

// A game object, a component on one, or a transform: resolves to the object, or to nothing when
// the receiver is null or destroyed.
class UIReceiver {
 public:
  UIReceiver(std::nullptr_t) {}
  UIReceiver(GameObject* object);
  UIReceiver(const Component* component);
  UIReceiver(Transform* transform);
  UIReceiver(const Transform* transform);
  template <class T>
  UIReceiver(const Handle<T>& handle) : UIReceiver(handle.Get()) {}

  GameObject* gameObject() const { return object_; }
  Transform* transform() const { return object_ ? object_->transform() : nullptr; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  GameObject* object_ = nullptr;
};

namespace UIUtilities {

// Fixed texts (docs/protocol.md).
inline constexpr std::string_view kEllipsis = "...";
inline constexpr std::string_view kMissingPrefabPrefix = "UIUtilities: no prefab resource at ";
inline constexpr std::string_view kUndecodableImageWarning =
    "UIUtilities.ChangeTexture: the image bytes do not decode: ";

// ---- Activation, hierarchy and components ----------------------------------------------------

// The toolkit's activation (engine/ui/ngui_tools.h: the children are activated only when all are off).
void SetActive(UIReceiver receiver, bool state);
bool IsActive(UIReceiver receiver);
// The object and every descendant, parent before children.
void AssignLayerRecursivly(UIReceiver receiver, int layer);
// Every direct child's object, at the end of the frame or at once.
void DestroyChildren(UIReceiver receiver);
void DestroyChildrenImmediate(UIReceiver receiver);
// The object's own collider and every collider of the active part of the subtree.
void SetAttachedColliderState(UIReceiver receiver, bool enabled);

template <class T>
void SetAttachedComponentState(UIReceiver receiver, bool enabled) {
  GameObject* o = receiver.gameObject();
  if (!o) return;
  if (T* own = o->GetComponent<T>()) own->SetEnabled(enabled);
  for (T* c : o->GetComponentsInChildren<T>(false)) c->SetEnabled(enabled);
}
// The object's own T and every T below it, inactive objects included (destroyed at frame end).
template <class T>
void RemoveAttachedComponents(UIReceiver receiver) {
  GameObject* o = receiver.gameObject();
  if (!o) return;
  for (T* c : o->GetComponentsInChildren<T>(true)) GameObject::Destroy(c);
}
// Every T of the subtree, inactive objects included, in the engine's search order.
template <class T>
std::vector<T*> GetAttachedComponents(UIReceiver receiver) {
  GameObject* o = receiver.gameObject();
  if (!o) return {};
  return o->GetComponentsInChildren<T>(true);
}

void SetBoxColliderSize(UIReceiver receiver, Vector3 size);
// With keepMinEdges the collider's minimum edges stay where they were.
void SetBoxColliderSize(BoxCollider* collider, Vector3 size, bool keepMinEdges = false);
// (width, current height, 0).
void SetBoxColliderWidth(UIReceiver receiver, float width);

// ---- Widgets and labels ----------------------------------------------------------------------

void ChangeSpriteName(UISprite* sprite, const std::string& name, bool makePixelPerfect = false,
                      bool doubleSize = false);
void SetWidgetDimensions(UIWidget* widget, int width, int height);
void SetWidgetDimensions(UIWidget* widget, Vector2 size);
void SetWidgetDimensions(UIReceiver receiver, int width, int height);
void SetWidgetDimensions(UIReceiver receiver, Vector2 size);
void IncrementWidgetDimensions(UIWidget* widget, Vector2 delta);
void IncrementWidgetDimensions(UIReceiver receiver, Vector2 delta);
void SetLabelFontSize(UILabel* label, int size);
void SetLabelFontSize(UIReceiver receiver, int size);
// Fonts are known by name: the font at a resource path is named after its last segment. A label
// that already has that font keeps it.
void SetLabelFont(UILabel* label, const std::string& resourcePath);
// Cuts the text, whole code points at a time, and appends the ellipsis until it prints narrower
// than maxWidth − 1; text that fits the label's width is left alone. The one-argument form uses
// the label's width and leaves resize-freely labels alone.
void TruncateStringWithEllipsis(UILabel* label);
void TruncateStringWithEllipsis(UILabel* label, int maxWidth);
// Shrink to fit within max (never grows), grow to reach min (never shrinks), both keeping the
// aspect ratio; a zero component leaves its axis free and the smaller ratio wins.
void ScaleWidgetToFit(UIWidget* widget, Vector2 maxSize);
void ExpandWidgetToFit(UIWidget* widget, Vector2 minSize);
// Scales so that the height becomes the larger of the size's two components, rounding up.
void ScaleWidgetToFitRatio(UIWidget* widget, Vector2 size);
// The subtree's widget bounds in the receiver's own space, times its local scale.
Vector2 GetRelativeSize(UIReceiver receiver);
Vector2 GetWidgetRelativeSize(UIWidget* widget);
Vector2 GetLabelRelativeSize(UILabel* label);
std::shared_ptr<UIAtlas> GetUIAtlas(UISprite* sprite);
bool DoesAtlasContainSprite(const UIAtlas* atlas, const std::string& name);
inline bool DoesAtlasContainSprite(const std::shared_ptr<UIAtlas>& atlas, const std::string& name) {
  return DoesAtlasContainSprite(atlas.get(), name);
}

// ---- Colour and alpha ------------------------------------------------------------------------

void ColorWidget(UIWidget* widget, Color color);
// Depth first, parent before children; without includeLabels, plain labels keep their colour
// (subclasses of labels are coloured).
void ColorWidgetsRecursively(UIReceiver receiver, Color color, bool includeLabels);
// The object's own widget, else its own panel.
void SetAlpha(UIReceiver receiver, float alpha);
void SetAlpha(UIPanel* panel, float alpha);
void SetAlpha(UIWidget* widget, float alpha);
std::string ColorToRrGgBbString(Color color);
Color RrGgBbStringToColor(std::string_view text);

// ---- Depth -----------------------------------------------------------------------------------

// Every widget of the subtree, inactive objects included.
void IncrementWidgetDepths(UIReceiver receiver, int amount);
void SetWidgetDepth(UIReceiver receiver, int depth);
// Every panel of the subtree, inactive objects included.
void IncrementPanelDepths(UIReceiver receiver, int amount);
// A panel on the object takes depth and its children continue from depth + 1; siblings share.
void SetPanelDepthRecursively(UIReceiver receiver, int depth);
// 0 without panels; else the largest depth of the subtree's panels (negative when all are).
int GetHighestPanelDepth(UIReceiver receiver);

// ---- Panels and clipping ---------------------------------------------------------------------

// The clip region takes the size (the clip offset folded in, then zeroed); with keepMinEdges its
// left and bottom edges stay. A panel that does not clip is left alone.
void SetPanelSize(UIPanel* panel, Vector2 size, bool keepMinEdges = true);
// The object's own panel, else the first active panel below it.
void SetPanelSize(UIReceiver receiver, Vector2 size, bool keepMinEdges = true);
Vector2 GetPanelSize(const UIPanel* panel);
Vector2 GetPanelSize(UIReceiver receiver);
// As wide as the UI screen: region x = width / 2, width = screen width.
void ResizeClippingForPanel(UIPanel* panel);
// Moves the panel so the target sits at the offset in the panel parent's space, keeping the clip
// window on screen; stops springs. Neither flag: nothing at all.
void CenterPanelOnObject(UIPanel* panel, const Transform* target, Vector3 offset, bool horizontal,
                         bool vertical);
// The three-argument form does nothing.
void CenterPanelOnObject(UIPanel* panel, const Transform* target, Vector3 offset);
// Contents move by −amount while the clip window stays; stops springs.
void OffSetPanelBy(UIPanel* panel, Vector2 amount);
void RefreshPanels(UIReceiver receiver);
// Lowers the object's own panel's alpha by 0.01 and restores it, so the toolkit rebuilds it.
void ForceRefreshPanel(UIReceiver receiver);
bool IsWidgetVisibleWithinPanel(const UIPanel* panel, UIReceiver receiver);

// ---- Anchors, stretching and tweens ----------------------------------------------------------

// Anchors come from the whole subtree (inactive included), stretches from its active part.
void RemoveAnchors(UIReceiver receiver);
void RemoveStretch(UIReceiver receiver);
void DisableAnchors(UIReceiver receiver);
void EnableAnchors(UIReceiver receiver);
void DisableStretch(UIReceiver receiver);
void EnableStretch(UIReceiver receiver);
// Every tween of the subtree (inactive included) loses its finish callbacks and is destroyed.
void RemoveAllAnimations(UIReceiver receiver);
// Puts the object at a side of the screen once, with the screen stack's UI camera; nothing
// without one.
void PositionRelativeToScreen(UIReceiver receiver, UIAnchor::Side side);

// ---- Placement -------------------------------------------------------------------------------

// Centres the object's content on its parent's origin.
void CenterObject(UIReceiver receiver, bool horizontal = true, bool vertical = true);
// The target goes beside the reference on the pivot's side, pushed away by the offset; a pivot
// outside 0 to 8 puts it at the reference's local position.
void PositionRelativeToObject(Transform* target, const Transform* reference, UIPivot pivot,
                              Vector2 offset = {});

// ---- Textures, resources and logging ---------------------------------------------------------

// False (and nothing changes) when the path names no texture.
bool ChangeTexture(UITexture* uiTexture, const std::string& resourcePath, bool makePixelPerfect = false);
// Decodes PNG or JPEG bytes into a new texture; bytes that do not decode (or an image over the
// size limits) log a warning and change nothing. True when applied.
bool ChangeTexture(UITexture* uiTexture, std::span<const uint8_t> bytes, bool makePixelPerfect = false);
void ChangeTexture(UITexture* uiTexture, std::shared_ptr<Texture2D> texture, bool makePixelPerfect = false);
void ClearUITexture(UITexture* uiTexture);
// Clears the alpha outside a quarter circle of the radius in each corner. A radius not smaller
// than the texture's width or height changes nothing.
void RoundImageCorners(UITexture* uiTexture, int radius);
// Leaves Alpha8, RGB24, RGBA32, ARGB32, DXT1, DXT5 and BGRA32 alone; compresses any other.
void ForceTextureIntoSafeFormat(Texture2D* texture);
// A copy of the texture at the path, or null.
std::shared_ptr<Texture2D> LoadTexture(const std::string& resourcePath);
GameObject* GetPrefabResource(const std::string& resourcePath);
// A copy of the prefab; a missing one logs one error and gives a new empty object named after
// the path, so the caller always receives an object.
GameObject* InstantiatePrefab(const std::string& resourcePath);
GameObject* InstantiatePrefab(const std::string& resourcePath, const std::string& name,
                              Transform* parent, Vector3 localPosition, Vector3 localScale);
// The engine's unloading of unused assets.
void ReleaseUnusedAssets();
void ShowNGUILog(const std::string& text, int times = 1);

}  // namespace UIUtilities

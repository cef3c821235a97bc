// UIEventButton: the game's button. A component on a toolkit object with an optional title
// label, background sprite and image sprite; it turns the toolkit's touch events (press, click,
// double click) into the game's callbacks and restyles itself per control state with per-state
// titles, colours and sprite names, in the manner of a platform button. Disabling the component
// shows the Disabled look and switches its collider off, so it receives no touches.
// Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "ui/view/ui_animation.h"

class BoxCollider;
class UILabel;
class UISprite;
class UIEventButton;

// The key of the per-state looks. The button keeps looks for 0 to 5; Normal, Disabled and
// Selected have a role, the others are reached only when a caller applies or edits them.
enum class UIControlState : int {
  Normal = 0,
  Highlighted = 1,
  Disabled = 2,
  Selected = 3,
  Application = 4,
  Reserved = 5,
};
inline constexpr int kUIControlStateCount = 6;

// The callback of every button event: it receives the button that raised it.
using UIEventButtonCallback = std::function<void(UIEventButton*)>;

// A multicast button event: subscribers added and removed by the token Add returns. A copy of a
// button starts without subscribers.
class UIEventButtonEvent {
 public:
  using Token = uint64_t;
  UIEventButtonEvent() = default;
  UIEventButtonEvent(const UIEventButtonEvent&) {}
  UIEventButtonEvent& operator=(const UIEventButtonEvent&) {
    subscribers_.clear();
    return *this;
  }
  // A null callback is not added (the token 0 removes nothing).
  Token Add(UIEventButtonCallback callback);
  void Remove(Token token);
  void Clear() { subscribers_.clear(); }
  bool empty() const { return subscribers_.empty(); }
  size_t size() const { return subscribers_.size(); }
  // Calls every subscriber of the moment in subscription order.
  void Invoke(UIEventButton* button) const;

 private:
  std::vector<std::pair<Token, UIEventButtonCallback>> subscribers_;
  Token next_ = 0;
};

class UIEventButton : public Component, public UIEventHandler {
 public:
  // One state's look. An empty image or background name, a title that is absent and a colour
  // equal to kUnsetColor leave that part alone.
  struct UIEventButtonState {
    UIEventButtonState();
    UIEventButtonState(std::optional<std::string> title, std::string image, std::string background);
    UIEventButtonState(std::optional<std::string> title, Color titleColor, std::string image,
                       Color imageColor, std::string background, Color backgroundColor);
    std::optional<std::string> title;
    std::string image;
    std::string background;
    Color titleColor;
    Color titleShadowColor;
    Color imageColor;
    Color backgroundColor;
  };

  // The colour that means "this state does not set it"; never applied.
  static constexpr Color kUnsetColor{0.0f, 0.0f, 0.0f, 0.004f};
  // Selected colours are the normal ones times this, alpha kept.
  static constexpr float kSelectedDarkening = 0.75f;

  COMPONENT_CLONE(UIEventButton)
  UIEventButton() = default;
  // A copy keeps the prefab's settings: parts, flags and context; not its states, subscribers or
  // life-cycle state.
  UIEventButton(const UIEventButton& other);

  // Parts, set on the prefab; each may be absent.
  Handle<UILabel> titleLabel;
  Handle<UISprite> backgroundSprite;
  Handle<UISprite> imageSprite;
  // Prefab switches.
  bool hoverAware = false;
  bool oneEventPerFrame = false;
  bool allowMultiTouch = false;

  UIEventButtonEvent OnClickCallback;
  UIEventButtonEvent OnMouseOverCallback;
  UIEventButtonEvent OnMouseOutCallback;
  UIEventButtonEvent OnPressCallback;
  UIEventButtonEvent OnReleaseCallback;
  UIEventButtonEvent OnDoubleClickCallback;

  // What the button stands for, for its callers.
  std::any ContextData;

  UIControlState ControlState() const { return controlState_; }
  bool initialised() const { return initialised_; }
  BoxCollider* boxCollider() const;

  // Runs once: takes (or adds) the collider and a kinematic rigid body, fills the six states,
  // Normal from the sprites' current colours and Selected from Normal darkened.
  void Initialize();

  // ---- Per-state looks. Setters of a state outside 0 to 5 change nothing (with a warning). ---
  // Reapplies when the state is the current one; an empty table first runs the awake step.
  void SetTitle(std::optional<std::string> title, UIControlState state);
  void SetTitleForAllStates(const std::optional<std::string>& title);
  void SetTitleColor(Color color, UIControlState state);
  void SetTitleColorForAllStates(Color color);
  void SetTitleShadowColor(Color color, UIControlState state);
  void SetImage(const std::string& image, UIControlState state);
  void SetImageForAllStates(const std::string& image);
  void SetImageColorForState(Color color, UIControlState state);
  void SetBackgroundImage(const std::string& background, UIControlState state);
  void SetBackgroundImageForAllStates(const std::string& background);
  void SetBackgroundColorForState(Color color, UIControlState state);
  void SetBackgroundColorForAllStates(Color color);
  // Title, image and background colours of the state; shown only at the next state change.
  void SetButtonColorForState(Color color, UIControlState state);

  // Stored values of a state (absent, empty or kUnsetColor for a state without a look).
  std::optional<std::string> TitleForState(UIControlState state);
  Color TitleColorForState(UIControlState state);
  Color TitleShadowColorFirState(UIControlState state);
  std::string ImageForState(UIControlState state);
  Color ImageColorForState(UIControlState state);
  std::string BackgroundImageForState(UIControlState state);
  Color BackgroundColorForState(UIControlState state);
  std::optional<std::string> CurrenTitle();
  Color CurrenTitleColor();
  Color CurrentTitleShadowColor();
  std::string CurrentImage();
  // The current state's background colour (a colour, not the sprite name).
  Color CurrentBackgroundImage();

  // ---- State and events ------------------------------------------------------------------
  // Records the state and shows its look; a state without an entry is recorded and shows none.
  void ApplyStateToButton(UIControlState state);
  void SetSelected(bool selected);
  // False once a callback has fired this frame with one event per frame on.
  bool CanReact() const { return !(oneEventPerFrame && eventFiredThisFrame_); }
  // With multi-touch off, at most one finger may be down.
  bool IsValidTouch() const;
  // Raises an event with this button (nothing when it has no subscribers).
  void MakeCall(const UIEventButtonEvent& callback);
  void ClearAllButtonEvents();
  virtual std::vector<AnimateAlphaArg> GetAnimateButtonArgs(float alpha);
  virtual void SetAlpha(float alpha);

  // Toolkit events.
  void OnDoubleClick() override;
  void OnClick() override;
  void OnPress(bool pressed) override;
  void OnHover(bool /*hovering*/) override {}

  void Awake() override { Initialize(); }
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { eventFiredThisFrame_ = false; }
  void RemapReferences(const ObjectMap& map) override;
  std::string DumpState() const override;

 private:
  // The state's entry, running Initialize first; null (with a warning) outside 0 to 5.
  UIEventButtonState* Entry(UIControlState state, const char* operation);
  UIEventButtonState* Lookup(UIControlState state);
  // Edits the state's entry, then reapplies when it is the current state.
  template <class Edit>
  void EditState(UIControlState state, const char* operation, bool reapply, Edit edit);
  bool ColorApplies(Color color, Color UIEventButtonState::*field, UIControlState previous) const;

  std::map<UIControlState, UIEventButtonState> states_;
  Handle<BoxCollider> boxCollider_;
  UIControlState controlState_ = UIControlState::Normal;
  bool initialised_ = false;
  bool eventFiredThisFrame_ = false;
};

// Shows the button's title in the player's language: a UILocalize of the key beside its title
// label puts the key's text there each time the label shows. Nothing without a button, a title
// label or a key. Returns the button, so a builder can title a button as it makes it.
UIEventButton* LocalizeTitle(UIEventButton* button, const char* key);
UIEventButton* LocalizeTitle(UIEventButton* button, std::string_view key);

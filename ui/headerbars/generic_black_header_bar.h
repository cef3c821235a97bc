// GenericBlackHeaderBar: the black title bar of the friends, racer, team and search screens: a
// title and subtitle, optional back and close buttons and an optional search field that widens
// over the title while the player types, with a dimming panel behind it. The bar finds its parts
// under fixed child names when it loads. Main thread only.
#pragma once

#include <string>

#include "engine/math.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_event_button.h"

class UIInput;
class UILabel;
class UIPanel;
class UISprite;

class HeaderBarSearchDelegate {
 public:
  virtual ~HeaderBarSearchDelegate() = default;
  virtual void SearchWithString(const std::string& text) = 0;
};

class GenericBlackHeaderBar : public UIView {
 public:
  COMPONENT_CLONE(GenericBlackHeaderBar)
  // Fixed child names and texts (docs/protocol.md).
  static constexpr const char* kTitleGroupName = "TitleGroup";
  static constexpr const char* kSearchGroupName = "SearchGroup";
  static constexpr const char* kTitleLabelName = "TitleLabel";
  static constexpr const char* kSubtitleLabelName = "SubtitleLabel";
  static constexpr const char* kBackContainerName = "BackContainer";
  static constexpr const char* kBackButtonName = "BackButton";
  static constexpr const char* kCloseContainerName = "CloseContainer";
  static constexpr const char* kCloseButtonName = "CloseButton";
  static constexpr const char* kSearchContainerName = "SearchContainer";
  static constexpr const char* kSearchInputName = "SearchInput";
  static constexpr const char* kDimPanelName = "DimPanel";
  static constexpr const char* SearchPlaceholderTextKey = "HEADER_SEARCH_PLACEHOLDER";
  static constexpr float kOpenWidthShare = 0.78f;
  static constexpr float kEditSeconds = 0.35f;
  static constexpr float kDimAlpha = 0.68f;
  static constexpr int kDimDepthRaise = 2;

  Handle<UIInput> SearchInput;
  Handle<UISprite> SearchBackground;
  Handle<UIEventButton> BackButton;
  Handle<UIEventButton> CloseButton;
  Handle<UILabel> TitleLabel;
  Handle<UILabel> SubtitleLabel;
  Handle<UIPanel> DimPanel;
  int DimPanelDepth = 0;
  // Not owned; set by the owning screen.
  HeaderBarSearchDelegate* SearchDelegate = nullptr;

  void GetUIComponents() override;
  virtual void set_ShowSearchBox(bool show);
  virtual bool get_ShowSearchBox() const;
  virtual void set_ShowCloseButton(bool show);
  virtual bool get_ShowCloseButton() const;
  virtual void set_ShowBackButton(bool show);
  virtual bool get_ShowBackButton() const;
  virtual void set_SubtitleString(const std::string& text);
  virtual std::string get_SubtitleString() const;
  virtual void set_TitleString(const std::string& text);
  virtual std::string get_TitleString() const;
  virtual void Initialize(const std::string& title, const std::string& subtitle, bool showBack, bool showSearch);
  virtual void Initialize(const std::string& title, const std::string& subtitle, bool showBack) {
    Initialize(title, subtitle, showBack, false);
  }
  using UIView::Initialize;
  void Awake() override;

  void SetUserInteractionEnabled(bool enabled);
  bool UserInteractionEnabled() const;
  void SetBackButtonCallback(UIEventButtonCallback callback);
  void SetCloseButtonCallback(UIEventButtonCallback callback);
  void SearchForString();
  void OnTextSubmitted();
  void TextFieldDidBeginEditing();
  void TextFieldDidFinishEditing();
  void Update() override;
  void OnDestroy() override;

  bool componentsLoaded() const { return loaded_; }
  bool searchRunning() const { return searching_; }
  Vector2 backContainerSize() const { return backContainerSize_; }
  Vector2 openBackgroundSize() const { return openBackgroundSize_; }
  Vector3 openTextPosition() const { return openTextPosition_; }
  int openTextWidth() const { return openTextWidth_; }

 protected:
  GameObject* BackContainer() const;
  GameObject* CloseContainer() const;
  GameObject* SearchContainer() const;
  // Moves the transform along x by the amount.
  static void MoveX(Transform* transform, float amount);

 private:
  void SetButtonsEnabled(bool enabled);

  bool loaded_ = false;
  bool searching_ = false;
  bool wasSelected_ = false;
  Vector2 backContainerSize_;
  Vector2 closedBackgroundSize_{-1.0f, -1.0f};
  Vector2 openBackgroundSize_{-1.0f, -1.0f};
  Vector3 closedTextPosition_{-1.0f, -1.0f, -1.0f};
  Vector3 openTextPosition_{-1.0f, -1.0f, -1.0f};
  int closedTextWidth_ = -1;
  int openTextWidth_ = -1;
};

// The bar's prefab: the object "HeaderBar" at the top of `parent` (300 up) holding the title
// group (title, subtitle, back button) and the search group (close button, search box) under the
// names the bar looks up, carrying the bar component HeaderBar (the bar or one derived from it).
GameObject* BuildGenericBlackHeaderBarParts(GameObject& parent);
template <class HeaderBar = GenericBlackHeaderBar>
HeaderBar* BuildGenericBlackHeaderBar(GameObject& parent) {
  return BuildGenericBlackHeaderBarParts(parent)->AddComponent<HeaderBar>();
}

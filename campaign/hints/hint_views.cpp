/*
 * Keeps a table of feature hints keyed by id, fills the views that display them, and runs an alert
 * that stops game time while it is up. HintMessageView picks a child prefab by the hint's kind,
 * and its close button goes through CloseHint, which drops the entry unless the race-controls
 * check mark is on. HintsAlertView needs InitializeUI before Show, because Show merely activates
 * the window found there. Either alert button hides the alert first and then runs its callback.
 */
#include "campaign/hints/hint_views.h"

#include <utility>

#include "api/vc_web_requests.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/device_targeting_util.h"
#include "model/extra_login_info.h"
#include "player/user_data_manager.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using AlertHelpers::SetShown;

// The three icons of the table.
constexpr const char* kFirstIcon = "hint_icon_race";
constexpr const char* kSecondIcon = "hint_icon_shift";
constexpr const char* kThirdIcon = "hint_icon_garage";
constexpr float kHintButtonHeight = 56.0f;
constexpr float kOneButtonWidth = 320.0f;
// Half the single button's width: 2 x 160 = 320.
constexpr float kTwoButtonWidth = 160.0f;
// Both buttons of the two-button layout are placed at this world point (as the alert has always
// placed them; nothing shows the alert).
const Vector3 kTwoButtonPoint{-140.0f, -100.0f, 0.0f};
const Vector3 kOneButtonPoint{0.0f, -100.0f, 0.0f};

// Accepts a null child, so callers can pass a Find result directly; a missing child or button
// gives an empty handle. Old handlers are cleared first, so wiring twice still runs one action per
// click.
Handle<UIEventButton> WireButton(Transform* child, std::function<void()> onClick) {
  auto* button = child ? child->gameObject()->GetComponent<UIEventButton>() : nullptr;
  if (!button) return {};
  button->OnClickCallback.Clear();
  button->OnClickCallback.Add([onClick = std::move(onClick)](UIEventButton*) { onClick(); });
  return ObjectMap::HandleOf(button);
}

void SizeButton(UIEventButton& button, float width, Vector3 at) {
  if (UISprite* background = button.backgroundSprite.Get()) background->SetDimensions(width, kHintButtonHeight);
  button.transform()->SetPosition(at);
}

}  // namespace

// ---- Feature-hint table -----------------------------------------------------------------------

HintsManagerFB& HintsManagerFB::SharedInstance() {
  // Built on the first call, so the viewed ids come from the log-in info held at that moment.
  static HintsManagerFB instance;
  return instance;
}

HintsManagerFB::HintsManagerFB() {
  using P = HintFB::HintPrefabType;
  // Keys: the table is made before the language package arrives.
  auto text = [](const char* key) { return std::string(key); };
  // Each row is the id, then trigger, text key, icon and kind. Ids and triggers are different
  // numbers: ids 2 and 7 share trigger 1, while id 5 has trigger 2.
  table_ = {
      {1, {0, text("HINT_FB_1"), kFirstIcon, P::MessageWithIcon}},
      {2, {1, "", "", P::RaceControls}},
      {5, {2, text("HINT_FB_5"), kFirstIcon, P::MessageWithIcon}},
      {6, {3, "", "", P::RaceControls}},
      {7, {1, text("HINT_FB_7"), kSecondIcon, P::MessageWithIcon}},
      {8, {4, text("HINT_FB_8"), kFirstIcon, P::MessageWithIcon}},
      {9, {5, text("HINT_FB_9"), kFirstIcon, P::MessageWithIcon}},
      {10, {6, text("HINT_FB_10"), kThirdIcon, P::MessageWithIcon}},
      {11, {7, "", "", P::Third}},
  };
  // Without log-in info the full table stands. Erasing an id that has no row does nothing.
  if (const auto extra = UserDataManager::SharedInstance().ExtraLoginInfo) {
    for (const int32_t id : extra->HintsViewed) table_.erase(id);
  }
}

// The entry goes at once, without waiting for the server's answer.
void HintsManagerFB::MarkHintAsViewed(int32_t id) {
  VCWebRequests::MarkHintAsReadWithSuccessBlock(id, nullptr, nullptr);
  table_.erase(id);
}

void HintsManagerFB::CloseHint(HintTriggers trigger) {
  if (currentId == 0) return;
  const auto it = table_.find(currentId);
  // With currentId 10, whose trigger is 6, CloseHint(6) goes on, while CloseHint(1) returns here
  // and leaves the view up.
  if (it == table_.end() || it->second.trigger != trigger) return;
  bool keep = false;
  // Read the check mark before the view is destroyed below. A ticked mark keeps the entry in the
  // table and sends nothing to the server.
  if (it->second.prefabType == HintFB::HintPrefabType::RaceControls && currentView) {
    if (auto* controls = currentView->GetComponent<HintRaceControlsView>()) keep = controls->IsChecked();
  }
  // This erases the entry that the iterator points to, so the iterator must not be used after it.
  if (!keep) MarkHintAsViewed(currentId);
  if (currentView && !currentView->destroyed()) GameObject::Destroy(currentView);
  currentView = nullptr;
  currentId = 0;
}

// ---- Views ------------------------------------------------------------------------------------

void HintIconMessageView::ConfigureForHint(const std::string& text, const std::string& icon) {
  if (Transform* t = transform()->Find(kLabelName)) {
    if (auto* label = t->gameObject()->GetComponent<UILabel>()) label->SetText(text);
  }
  if (Transform* t = transform()->Find(kIconName)) {
    if (auto* sprite = t->gameObject()->GetComponent<UISprite>()) {
      // On a low-memory device "hint_icon_race" becomes "hint_icon_race_low", so a new icon needs
      // a sprite under both names.
      sprite->SetSpriteName(DeviceTargetingUtil::DeviceHasLowMemory() ? icon + kLowMemorySuffix : icon);
    }
  }
}

void HintRaceControlsView::Start() {
  // The handler holds a handle and not a plain pointer, so a click that arrives after the view is
  // gone does nothing.
  WireButton(transform()->Find(kShowAgainButtonName), [self = ObjectMap::HandleOf(this)] {
    if (auto* view = self.Get()) view->OnShowAgainButton();
  });
}

void HintRaceControlsView::OnShowAgainButton() {
  if (Transform* mark = transform()->Find(kCheckMarkName)) {
    mark->gameObject()->SetActive(!mark->gameObject()->activeSelf());
  }
}

bool HintRaceControlsView::IsChecked() const {
  Transform* mark = transform()->Find(kCheckMarkName);
  // Looks at the whole hierarchy, so a ticked mark under an inactive parent counts as unchecked.
  return mark && mark->gameObject()->activeInHierarchy();
}

void HintMessageView::Start() {
  WireButton(transform()->Find(kCloseButtonName), [self = ObjectMap::HandleOf(this)] {
    if (auto* view = self.Get()) view->OnCloseButton();
  });
}

void HintMessageView::ConfigureViewWithHint(const HintFB& hint) {
  // Only RaceControls is singled out; the Third kind therefore gets the icon prefab too.
  const bool controls = hint.prefabType == HintFB::HintPrefabType::RaceControls;
  GameObject* prefab = Resources::Load(controls ? kRaceControlsPrefab : kIconMessagePrefab);
  if (!prefab) return;
  GameObject* child = GameObject::Instantiate(prefab, transform());
  if (!child) return;
  child->SetActive(true);
  if (!controls) {
    if (auto* view = child->GetComponent<HintIconMessageView>()) view->ConfigureForHint(Localization::Get(hint.text), hint.icon);
  }
}

void HintMessageView::OnCloseButton() {
  HintsManagerFB::SharedInstance().CloseHint(kCloseTrigger);
  // CloseHint may already have destroyed this object if it was the current view, hence the check.
  if (!gameObject()->destroyed()) GameObject::Destroy(gameObject());
}

// ---- The hints' alert -------------------------------------------------------------------------

HintsAlertView::HintsAlertView(const std::string& message, const std::string& okTitle,
                               std::function<void()> ok)
    : HintsAlertView(message, okTitle, "", std::move(ok), nullptr) {}

// Only stores its arguments; no engine object exists until InitializeUI.
HintsAlertView::HintsAlertView(const std::string& message, const std::string& okTitle,
                               const std::string& cancelTitle, std::function<void()> ok,
                               std::function<void()> cancel)
    : message_(message),
      okTitle_(okTitle),
      cancelTitle_(cancelTitle),
      ok_(std::move(ok)),
      cancel_(std::move(cancel)) {}

HintsAlertView::~HintsAlertView() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  // The alert owns its view. Hide clears the pointer, so a hidden alert destroys nothing here.
  if (view && !view->destroyed()) GameObject::Destroy(view);
}

void HintsAlertView::InitializeUI() {
  GameObject* prefab = Resources::Load(kPrefabPath);
  if (!prefab) return;
  view = GameObject::Instantiate(prefab);
  if (!view) return;
  view->SetActive(true);
  Transform* panel = view->transform()->Find(kPanelName);
  if (!panel) return;
  window = panel->gameObject();
  for (Transform* child : panel->children()) {
    const std::string& name = child->gameObject()->name();
    // A null path means the child itself, as the message needs; the buttons look up a nested
    // label.
    auto label = [child](const char* path) -> UILabel* {
      Transform* t = path ? child->Find(path) : child;
      return t ? t->gameObject()->GetComponent<UILabel>() : nullptr;
    };
    if (name == kMessageName) {
      if (UILabel* l = label(nullptr)) {
        labelMsg = ObjectMap::HandleOf(l);
        l->SetText(message_);
      }
    } else if (name == kOkName) {
      // The handler keeps a plain pointer to this alert, so the alert must outlive any click on
      // its buttons.
      buttonOK = WireButton(child, [this] { AlertViewSubmit(); });
      if (UILabel* l = label(kButtonLabelName)) l->SetText(okTitle_);
      if (UIEventButton* b = buttonOK.Get()) {
        // An empty cancel title selects the one-button layout: 320 wide at x 0, against 160 wide
        // at x -140 with two buttons.
        const bool one = cancelTitle_.empty();
        SizeButton(*b, one ? kOneButtonWidth : kTwoButtonWidth, one ? kOneButtonPoint : kTwoButtonPoint);
      }
      child->gameObject()->SetActive(true);
    } else if (name == kCancelName) {
      buttonCancel = WireButton(child, [this] { AlertViewCancel(); });
      if (UILabel* l = label(kButtonLabelName)) l->SetText(cancelTitle_);
      const bool shown = !cancelTitle_.empty();
      if (UIEventButton* b = buttonCancel.Get(); b && shown) SizeButton(*b, kTwoButtonWidth, kTwoButtonPoint);
      child->gameObject()->SetActive(shown);
    }
  }
}

void HintsAlertView::Show() {
  // Stops scaled game time until Hide sets the scale to 1.
  Time::SetTimeScale(0.0f);
  if (window) window->SetActive(true);
}

void HintsAlertView::Hide() {
  Time::SetTimeScale(1.0f);
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (window) window->SetActive(false);
  if (view && !view->destroyed()) GameObject::Destroy(view);
  view = nullptr;
  window = nullptr;
}

void HintsAlertView::AlertViewSubmit() {
  // Copied to a local so the function survives if it deletes this alert. Hide comes before the
  // call because the callback may show another alert; hiding afterwards would restart the time
  // that one had stopped.
  const auto run = ok_;
  Hide();
  if (run) run();
}

void HintsAlertView::AlertViewCancel() {
  const auto run = cancel_;
  Hide();
  // The one-button constructor stores a null cancel function, and calling an empty std::function
  // throws.
  if (run) run();
}

void LicenseCollectGemsView::Show() {
  if (View) View->SetActive(true);
}

void LicenseCollectGemsView::Hide() {
  if (View) View->SetActive(false);
  // Lets go of the object without destroying it, so a later Show does nothing until View is set
  // again.
  View = nullptr;
}

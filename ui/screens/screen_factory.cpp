// NavigationCommander: the class-name factory, popups, the simple spinner and the queries of the
// current screen.
#include "ui/navigation_commander.h"

#include <algorithm>
#include <cctype>

#include "foundation/juv_log.h"
#include "foundation/string_x.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_queries.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_utilities.h"

const std::string& NavigationCommander::GetPrefabPathFromClassName(std::string_view className) const {
  return ScreenRegistry::SharedInstance().GetPrefabPathFromClassName(className);
}

// AddRow refuses a row with an empty path, so an empty answer can only mean that the name has no
// row.
bool NavigationCommander::IsControlleOrView(std::string_view className) const {
  return !GetPrefabPathFromClassName(className).empty();
}

bool NavigationCommander::IsControllerOrViewActive(const std::string& tag) const {
  GameObject* found = GameObject::FindWithTag(tag);
  // A missing object and an inactive one both answer false. activeSelf is the object's own flag,
  // so an inactive parent does not change the result.
  return found && found->activeSelf();
}

GameObject* NavigationCommander::InstantiateScreen(const std::string& className) {
  if (!uiRoot_) FindRoot();
  const std::string& path = GetPrefabPathFromClassName(className);
  if (path.empty()) return nullptr;
  const std::string fullPath = std::string(ScreenRegistry::kPrefabPathPrefix) + path;
  Transform* menu = GetMenuRoot();
  if (!Resources::HasPrefab(fullPath)) {
    // One error from the prefab loader; the empty object keeps the path's name.
    GameObject* empty = UIUtilities::InstantiatePrefab(fullPath);
    empty->transform()->SetParent(menu, true);
    return empty;
  }
  // Only this copy is upper-cased, to name the new object: a request for "ShopView" makes an
  // object called "SHOPVIEW" while look-ups keep using className.
  std::string upper = className;
  // The lambda takes unsigned char because std::toupper is undefined for negative values, which
  // bytes above 127 would be where char is signed.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return UIUtilities::InstantiatePrefab(fullPath, upper, menu, Vector3::zero(), Vector3::one());
}

// Checks the name before building, so an unknown class logs an error here. A prefab that carries
// no UIView answers null without a message from this method.
UIView* NavigationCommander::UIViewFromClassName(const std::string& className) {
  if (!IsControlleOrView(className)) {
    JUVLog::Error(kFactoryMissPrefix + className + kFactoryMissSuffix);
    return nullptr;
  }
  GameObject* made = InstantiateScreen(className);
  UIView* view = made ? made->GetComponent<UIView>() : nullptr;
  if (!view) return nullptr;
  if (auto* overlay = dynamic_cast<JUVBaseOverlayView*>(view)) {
    // Stores the spelling used at registration, not the caller's: asking for "shopview" when the
    // row says "ShopView" stores "ShopView".
    overlay->ScreenClassName = ScreenRegistry::SharedInstance().RegisteredClassName(className);
  }
  view->GetUIComponents();
  return view;
}

// Logs nothing itself when the class has no row; the load and push methods report the null through
// LogMiss.
UIViewController* NavigationCommander::UIViewControllerFromClassName(const std::string& className) {
  GameObject* made = InstantiateScreen(className);
  UIViewController* controller = made ? made->GetComponent<UIViewController>() : nullptr;
  if (!controller) return nullptr;
  if (auto* screen = dynamic_cast<JUVBaseController*>(controller)) {
    screen->ScreenClassName = ScreenRegistry::SharedInstance().RegisteredClassName(className);
  }
  controller->GetUIComponents();
  return controller;
}

// ---- Popups and the simple spinner -------------------------------------------------------------

void NavigationCommander::AddToManagedPopups(AbstractPopup* popup) {
  if (!popup) return;
  std::erase_if(managedPopups_, [](const Handle<AbstractPopup>& h) { return !h; });
  for (const Handle<AbstractPopup>& h : managedPopups_) {
    if (h.Get() == popup) return;
  }
  managedPopups_.push_back(ObjectMap::HandleOf(popup));
}

void NavigationCommander::RemoveFromManagedPopups(AbstractPopup* popup) {
  // Dead handles go in the same pass, so a null popup simply prunes the list.
  std::erase_if(managedPopups_, [popup](const Handle<AbstractPopup>& h) {
    AbstractPopup* p = h.Get();
    return !p || p == popup;
  });
}

std::vector<AbstractPopup*> NavigationCommander::ManagedPopups() const {
  std::vector<AbstractPopup*> open;
  for (const Handle<AbstractPopup>& h : managedPopups_) {
    if (AbstractPopup* p = h.Get()) open.push_back(p);
  }
  return open;
}

void NavigationCommander::CloseAllOpenPopups() {
  // Loops over the copy that ManagedPopups returns, so a popup that removes itself from
  // managedPopups_ while closing cannot invalidate the iteration.
  for (AbstractPopup* popup : ManagedPopups()) popup->ClosePopup();
}

int NavigationCommander::GetDepthToIncrementPopupPanel() const {
  const std::vector<AbstractPopup*> open = ManagedPopups();
  if (open.empty()) return 0;
  // Measures the most recently added live popup: a highest panel depth of 1400 there gives 1001.
  // Without an open popup the increment is 0.
  return UIUtilities::GetHighestPanelDepth(open.back()->transform()) - 399;
}

void NavigationCommander::ShowSimpleLoadingSpinner() {
  // Must come first: simpleSpinner_ holds one handle, and once it is overwritten the previous
  // spinner could no longer be hidden through it.
  HideSimpleLoadingSpinner();
  UIView* spinner = UIViewFromClassName(kActivityViewClassName);
  // Assigned before the null check, so a failed creation does not leave the handle on the previous
  // spinner.
  simpleSpinner_ = ObjectMap::HandleOf(spinner);
  if (!spinner) return;
  if (auto& show = ScreenQueries::Get().ShowSpinner) {
    show(*spinner);
  } else {
    spinner->Show();
  }
}

void NavigationCommander::HideSimpleLoadingSpinner() {
  // The handle is not cleared, so calling this again hides the same view again as long as it still
  // exists.
  if (UIView* spinner = simpleSpinner_.Get()) spinner->Hide();
}

// ---- Queries -----------------------------------------------------------------------------------

bool NavigationCommander::IsScreen(const JUVBaseOverlayView* overlay, std::string_view className) {
  if (!overlay) return false;
  return StringX::EqualsIgnoringAsciiCase(overlay->ScreenClassName, className);
}

// The tests run from the outermost layer inwards: an open modal blocks hints, then an empty main
// stack, then a loading overlay still showing on the top item. Only after these does the item's
// own overlay decide.
bool NavigationCommander::ViewCanHandleHint(int action) {
  if (modalStack_ && modalStack_->Count() > 0) return false;
  if (!mainStack_ || mainStack_->Count() == 0) return false;
  const NavigationItem& top = *mainStack_->LastItem();
  if (JUVBaseOverlayView* loading = top.LoadingOverlayView.Get(); loading && !loading->IsHidden()) {
    return false;
  }
  JUVBaseOverlayView* overlay = top.OverlayView.Get();
  if (!overlay) return false;
  return static_cast<HintsManagerDelegate*>(overlay)->CanDisplayHint(action);
}

bool NavigationCommander::IsUserClaimingACar() {
  JUVBaseOverlayView* overlay = CurrentOverlayView();
  if (!IsScreen(overlay, kDealershipViewClassName)) return false;
  const auto& state = ScreenQueries::Get().DealershipClaimState;
  if (!state) return false;
  const int claim = state(*overlay);
  // Just 1 and 2 count as claiming; the -1 reported before the manager initialises gives false.
  return claim == 1 || claim == 2;
}

JUVBaseController* NavigationCommander::CurrentController() const {
  JUVBaseNavigationController* navigation = AppDelegateUI::Current().NavigationController.Get();
  return navigation ? dynamic_cast<JUVBaseController*>(navigation->TopViewController()) : nullptr;
}

// Can be null while the modal stack still has items, because the top item's handle may no longer
// resolve. CurrentModalControllerClassName needs only the item and still answers then.
UIViewController* NavigationCommander::CurrentModalController() const {
  if (!modalStack_ || modalStack_->Count() == 0) return nullptr;
  return modalStack_->LastItem()->Controller.Get();
}

std::string NavigationCommander::CurrentModalControllerClassName() const {
  if (!modalStack_ || modalStack_->Count() == 0) return "";
  return modalStack_->LastItem()->ClassName;
}

std::string NavigationCommander::CurrentControllerClassName() const {
  if (!mainStack_ || mainStack_->Count() == 0) return "";
  // Scene items are stored with an empty class name, so "" means either an empty stack or a scene
  // on top.
  return mainStack_->LastItem()->ClassName;
}

JUVBaseOverlayView* NavigationCommander::CurrentOverlayView() const {
  return dynamic_cast<JUVBaseOverlayView*>(AppDelegateUI::Current().get_OverlayView());
}

UnityScene NavigationCommander::CurrentScene() const {
  // A live modal controller takes precedence over the main stack. Modal items added by
  // InsertClassName carry kNone, so while one is on top the main stack's scene is not reported.
  if (CurrentModalController()) return modalStack_->LastItem()->Scene;
  if (mainStack_ && mainStack_->Count() > 0) return mainStack_->LastItem()->Scene;
  return UnityScenes::kNone;
}

void NavigationCommander::SetCurrentItemShouldDisplayNavigationBar(bool show) {
  // Changes the flag stored in the top main item; the bar on screen is not touched here.
  if (mainStack_ && mainStack_->Count() > 0) mainStack_->LastItem()->ShouldDisplayNavigationBar = show;
}

UINavigationController* NavigationCommander::ModalNavigationController() const {
  if (!modalWindow_) return nullptr;
  return dynamic_cast<UINavigationController*>(modalWindow_->RootViewController.Get());
}

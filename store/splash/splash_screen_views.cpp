/*
 * Runs a modal carousel of splash pages: news images, a daily log-in bonus and a starter-pack
 * offer. The carousel takes its nodes from the splash manager, lets each node create its own cell,
 * sets the cells one screen width apart and gives itself to each as cellDelegate, so that a page
 * can close the whole carousel through CellClose. The component handles must be filled before
 * Initialize builds the pages. Banners and hints are held from Initialize until CellClose or
 * OnDestroy releases them. Page images come from the start-up texture map if it has them,
 * otherwise from the image cache through a delegate that the cell keeps and withdraws when it is
 * destroyed.
 */
#include "store/splash/splash_screen_views.h"

#include <algorithm>
#include <cstdio>

#include "model/model_math.h"
#include "api/vc_web_requests.h"
#include "app/splash/vc_splash_screen_manager.h"
#include "dealership/boosts/mechanic_boost_manager.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/error_message_manager.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/list_extension.h"
#include "foundation/text_format.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_list_rules.h"
#include "player/user_data_manager.h"
#include "social/notification_commander.h"
#include "store/screens/currency_screens.h"
#include "store/store_screen_parts.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/hints_service.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/view/page_control.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using StoreScreenParts::Text;

using StoreScreenParts::Nav;

using StoreScreenParts::Wire;

using StoreScreenParts::SetShown;

// Does nothing while there is no current navigation bar, so callers need no check of their own.
void SetTopBarShown(bool shown) {
  if (auto* bar = NavigationBarUpgraded::Current()) {
    if (shown) {
      bar->ShowBarWithAnimation(false);
    } else {
      bar->HideBarWithAnimation(false);
    }
  }
}

void SetBannersQueued(bool queued) {
  if (NotificationCommander* banners = NotificationCommander::SharedInstance()) banners->SetShouldQueue(queued);
}

// A one-button alert without a callback, shown with animation.
void ShowAlert(const std::string& title, const std::string& message, const std::string& button) {
  // If the alert view cannot be created, the message is dropped without a log entry.
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle(title, message, button, "", AlertCallback{}, AlertCallback{});
  alert->ShowWithAnimation(true);
}

// The texture the start-up preloading kept for a page image, if any.
std::shared_ptr<Texture2D> PreloadedTexture(const std::string& path, int32_t version) {
  // The versioned cache key is tried before the bare path, so an image stored for exactly this
  // version wins over one stored by name alone.
  auto& textures = JUVSplashScreenView::splashTextures();
  auto it = textures.find(ImageCacheManager::Key(path, version));
  if (it == textures.end()) it = textures.find(path);
  return it == textures.end() ? nullptr : it->second;
}

// Asks the image cache for a page image whose name passes the cache's rules; false (nothing
// asked) otherwise.
bool RequestImage(ISplashScreenItem& page, const std::string& url, const ImageCacheManager::GetImageDoneDelegate& done,
                  int32_t cacheMode) {
  const std::optional<std::string> path = page.ImageFilePath();
  // The order of these tests matters: *path is read only once !path has ruled out an empty
  // optional.
  if (!path || url.empty() || !ImageCacheManager::IsStorableName(*path) || !VCSplashScreenManager::IsPlainFileName(*path)) {
    JUVLog::Warning("Splash screens: a page image without a usable name is not requested: " + path.value_or(""));
    return false;
  }
  ImageCacheManager::Instance().GetImage(*path, page.ImageVersion(), url, done, cacheMode, false);
  return true;
}

// Shows the page image the start-up preloading kept, or asks the image cache for it: the
// delegate the cell keeps while it waits (null when nothing was asked).
template <class Cell>
ImageCacheManager::GetImageDoneDelegate LoadPageImage(Cell* cell, void (Cell::*show)(const std::shared_ptr<Texture2D>&),
                                                      ISplashScreenItem& page, const std::string& url, int32_t cacheMode) {
  // On a hit, show runs inside this call, before the caller gets its result. Whatever show reads,
  // such as the cell's imageURL, must therefore be set before LoadPageImage is called.
  if (auto texture = PreloadedTexture(page.ImageFilePath().value_or(""), page.ImageVersion())) {
    (cell->*show)(texture);
    return nullptr;
  }
  // The reply can arrive after the cell is gone, so the callback holds a handle and resolves it on
  // arrival instead of keeping the raw pointer.
  const Handle<Cell> self = ObjectMap::HandleOf(cell);
  auto done = std::make_shared<ImageCacheManager::GetImageDone>([self, show](ImageCacheManager::ImageCacheData& data) {
    Cell* alive = self.Get();
    if (alive && data.texture) (alive->*show)(data.texture);
  });
  // The pointer returned is the one given to the cache, since the cell later passes it to
  // RemoveRequest.
  return RequestImage(page, url, done, cacheMode) ? done : nullptr;
}

// Width is the fixed side. A widget 600 wide is first made 600 x 600, and ApplyAspect then runs
// with the width-based mode already set. The callers pass the image URL as the material name.
void PutTexture(UITexture* widget, const std::shared_ptr<Texture2D>& texture, const std::string& name) {
  widget->mainTexture = texture;
  widget->material = name;
  widget->keepAspectRatio = UIAspect::BasedOnWidth;
  widget->SetDimensions(static_cast<float>(widget->width()), static_cast<float>(widget->width()));
  widget->ApplyAspect();
}

// Emptying the handle matters as much as dropping the texture: an image callback that still
// arrives afterwards finds no widget and returns early.
void ClearTexture(Handle<UITexture>& handle) {
  if (UITexture* widget = handle.Get()) {
    widget->mainTexture.reset();
    widget->material.clear();
  }
  handle = {};
}

}  // namespace

// ---- The carousel -------------------------------------------------------------------------------

std::map<std::string, std::shared_ptr<Texture2D>>& JUVSplashScreenView::splashTextures() {
  // This is a reference to the manager's own map, not a copy, so the clear() in CellClose empties
  // it for the manager as well.
  return VCSplashScreenManager::LoadedTextures();
}

void JUVSplashScreenView::GetUIComponents() {
  Transform* root = transform();
  scrollView = ComponentAtPath<UIScrollView>(root, SplashTexts::ScrollViewName);
  Transform* scroll = root->Find(SplashTexts::ScrollViewName);
  pageGrid = ObjectAtPath(scroll, SplashTexts::PageGridName);
  centerOnChild = ComponentAtPath<UICenterOnChild>(scroll, SplashTexts::PageGridName);
  pageAreaPanel = ComponentAtPath<UIPanel>(root, SplashTexts::PageAreaName);
  Transform* area = root->Find(SplashTexts::PageAreaName);
  if (area) {
    // At most the first two children, in hierarchy order, are taken as the widgets that
    // ResizePanels adjusts. The page control and the arrow buttons are looked up by name below.
    for (int i = 0; i < area->childCount() && i < 2; ++i) {
      pageAreaWidgets[static_cast<size_t>(i)] = ObjectMap::HandleOf(area->GetChild(i)->gameObject()->GetComponent<UIWidget>());
    }
  }
  pageControl = ComponentAtPath<PageControl>(area, SplashTexts::PageControlName);
  nextButton = ComponentAtPath<UIEventButton>(area, SplashTexts::NextButtonName);
  previousButton = ComponentAtPath<UIEventButton>(area, SplashTexts::PreviousButtonName);
}

// The hold on banners and hints is taken first and recorded in initialized_, which tells OnDestroy
// that there is something to release. The centring callback is set before the pages are built,
// because building them already centres page 0.
void JUVSplashScreenView::Initialize() {
  SetBannersQueued(true);
  Hints::Get().SupressHints();
  initialized_ = true;
  splashNodes = VCSplashScreenManager::GetNewsSplashScreens();
  if (UICenterOnChild* center = centerOnChild.Get()) {
    const Handle<JUVSplashScreenView> self = ObjectMap::HandleOf(this);
    center->onFinished = [self] {
      if (JUVSplashScreenView* view = self.Get()) view->OnSplashScreenCentered();
    };
  }
  // With no pages in the grid yet, this call sizes the panels and returns before the repositioning
  // part. PopulateSplashScreens then places the pages itself.
  ResizePanels();
  PopulateSplashScreens();
  Wire(nextButton.Get(), [this] { PageToNextScreen(); });
  Wire(previousButton.Get(), [this] { PageToPreviousScreen(); });
  // The lambda holds a bare this, so the subscription is kept in resize_ and given up at the start
  // of OnDestroy.
  resize_ = Nav().AddOnScreenResized([this] { ResizePanels(); });
}

void JUVSplashScreenView::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  UIPanel* scroll = scrollView.Get() ? scrollView.Get()->gameObject()->GetComponent<UIPanel>() : nullptr;
  // The page area goes one level above the scroll panel, for example 5 over 4, so the dots and
  // arrows are drawn over the pages and not behind them.
  if (UIPanel* area = pageAreaPanel.Get(); area && scroll) area->depth = scroll->depth + 1;
}

// Releases the hold only if Initialize took it and CellClose has not given it back, so each hold
// is matched by one release. Unlike CellClose, this path reports no viewed pages, purges no images
// and posts no closed notification.
void JUVSplashScreenView::OnDestroy() {
  resize_ = {};
  // Left without a close (Back, a reload): banners and hints must not stay held.
  if (initialized_ && !closed_) {
    closed_ = true;
    Hints::Get().ResumeHints();
    SetBannersQueued(false);
  }
  JUVBaseModalController::OnDestroy();
}

void JUVSplashScreenView::ResizePanels() {
  const Vector2 screen = Nav().GetScreenDimensions();
  if (UIScrollView* scroll = scrollView.Get()) {
    if (auto* panel = scroll->gameObject()->GetComponent<UIPanel>()) {
      // The scroll area takes the full width and seven eighths of the height: a 1920 x 1080 screen
      // gives 1920 x 945. The clip offset is reset along with the size, and Recenter at the end
      // brings the current page back into view.
      UIUtilities::SetPanelSize(panel, {screen.x, screen.y * 0.875f});
      panel->clipOffset = {};
    }
  }
  for (const auto& handle : pageAreaWidgets) {
    if (UIWidget* widget = handle.Get()) widget->SetDimensions(static_cast<float>(ModelMath::TruncateToInt32(screen.y)), widget->height());
  }
  GameObject* grid = pageGrid.Get();
  if (!grid || grid->transform()->childCount() == 0) return;
  Transform* gridTransform = grid->transform();
  UICenterOnChild* center = centerOnChild.Get();
  GameObject* centred = center ? center->centeredObject() : nullptr;
  // The centred page keeps its x and the others are laid out around it, so the player stays on the
  // same page after a resize. With nothing centred, the first child is the fixed point and m stays
  // 0.
  Transform* reference = centred ? centred->transform() : gridTransform->GetChild(0);
  const float x0 = reference->localPosition.x;
  int m = 0;
  for (int i = 0; i < gridTransform->childCount(); ++i) {
    if (centred && gridTransform->GetChild(i) == centred->transform()) m = i;
  }
  for (int i = 0; i < gridTransform->childCount(); ++i) {
    Transform* child = gridTransform->GetChild(i);
    Vector3 at = child->localPosition;
    // Each page sits a whole number of screen widths from the reference. With x0 = 2880, m = 1 and
    // a width of 1920, child 0 goes to 960, child 1 stays at 2880 and child 2 goes to 4800.
    at.x = x0 - screen.x * static_cast<float>(m - i);
    child->localPosition = at;
  }
  if (center) center->Recenter();
}

void JUVSplashScreenView::PopulateSplashScreens() {
  const float w = Nav().GetScreenDimensions().x;
  GameObject* grid = pageGrid.Get();
  for (size_t i = 0; i < splashNodes.size(); ++i) {
    JUVBaseSplashScreenCellView* cell = splashNodes[i]->CreateView(this);
    if (!cell || !grid) continue;
    Transform* t = cell->transform();
    t->SetParent(grid->transform(), false);
    char name[16];
    // The name carries the node's index, and CenteredPage parses it back out of the centred
    // object. A changed name format must still begin with that number.
    std::snprintf(name, sizeof name, SplashTexts::PageNameFormat, static_cast<int>(i));
    cell->gameObject()->SetName(name);
    // Pages are placed by their middle: with a width of 1920 they land at 960, 2880 and 4800.
    // ResizePanels keeps the same spacing of one width.
    t->localPosition = {w * static_cast<float>(i) + w / 2.0f, 0.0f, 0.0f};
    // The delegate is set before the next two calls because ConfigureView already starts real
    // work, such as claiming the daily bonus or requesting an image.
    cell->cellDelegate = this;
    cell->Initialize();
    cell->ConfigureView(splashNodes[i], gameObject());
    pageObjects.push_back(cell->gameObject()->handle());
  }
  if (PageControl* dots = pageControl.Get()) {
    dots->SetNumberOfPages(static_cast<int>(splashNodes.size()));
    dots->SetCurrentPage(0);
  }
  // Page 0 comes to the centre at once.
  if (UICenterOnChild* center = centerOnChild.Get(); center && !pageObjects.empty()) {
    if (GameObject* first = pageObjects.front().Get()) center->CenterOn(first->transform());
  }
  // The first page is marked here directly, without waiting for the centring callback. If there
  // are no nodes, the range check in MarkNewsScreenAsViewed makes this a no-op.
  MarkNewsScreenAsViewed(0);
}

void JUVSplashScreenView::OnSplashScreensRepositioned() {
  GameObject* grid = pageGrid.Get();
  UILayoutGroup* layout = grid ? grid->GetComponent<UILayoutGroup>() : nullptr;
  // The callbacks are cleared before Reposition is called, so that this second layout pass does
  // not lead back into this method.
  if (layout) layout->onReposition.clear();
  if (UIScrollView* scroll = scrollView.Get()) scroll->UpdateScrollbars(true);
  if (layout) layout->Reposition();
}

// Reads the page index from the start of the centred object's name, so "2" gives 2. The result is
// also 0 when nothing is centred or the name has no leading number, so callers cannot tell those
// cases from the first page.
int JUVSplashScreenView::CenteredPage() const {
  UICenterOnChild* center = centerOnChild.Get();
  GameObject* centred = center ? center->centeredObject() : nullptr;
  if (!centred) return 0;
  int page = 0;
  return std::sscanf(centred->name().c_str(), "%d", &page) == 1 ? page : 0;
}

// Runs when centring finishes, whether it was started by a swipe or by an arrow button, so the
// dots and the viewed flag are updated in one place.
void JUVSplashScreenView::OnSplashScreenCentered() {
  const int page = CenteredPage();
  if (PageControl* dots = pageControl.Get()) dots->SetCurrentPage(page);
  MarkNewsScreenAsViewed(page);
}

// Sets the flag that CellClose later reads when it collects the pages to report. An index out of
// range or an empty node is ignored.
void JUVSplashScreenView::MarkNewsScreenAsViewed(int page) {
  if (page < 0 || page >= static_cast<int>(splashNodes.size()) || !splashNodes[static_cast<size_t>(page)]) return;
  if (const auto screen = splashNodes[static_cast<size_t>(page)]->GetSplashScreen()) screen->SetHasBeenViewed(true);
}

void JUVSplashScreenView::PageToNextScreen() {
  UICenterOnChild* center = centerOnChild.Get();
  if (!center) return;
  // Recentring first makes the centred object match what is in view now, so the step is counted
  // from the right page even after a partial drag.
  center->Recenter();
  const int current = CenteredPage();
  // There is no wrap-around: with three pages and current = 2, the test 3 >= 3 ends the call.
  if (current + 1 >= static_cast<int>(pageObjects.size())) return;
  if (GameObject* next = pageObjects[static_cast<size_t>(current + 1)].Get()) center->CenterOn(next->transform());
}

void JUVSplashScreenView::PageToPreviousScreen() {
  UICenterOnChild* center = centerOnChild.Get();
  if (!center) return;
  center->Recenter();
  const int current = CenteredPage();
  // Stops at the first page. The upper bound keeps current - 1 a valid index: with three pages, a
  // current of 3 would still give index 2.
  if (current <= 0 || current > static_cast<int>(pageObjects.size())) return;
  if (GameObject* previous = pageObjects[static_cast<size_t>(current - 1)].Get()) {
    center->CenterOn(previous->transform());
  }
}

// Closes the carousel for whichever page asked. closed_ is set before anything else, so a second
// call sends no second report and OnDestroy does not release banners and hints again.
void JUVSplashScreenView::CellClose() {
  if (closed_) return;
  closed_ = true;
  std::vector<std::string> viewed;
  for (const auto& node : splashNodes) {
    const auto screen = node ? node->GetSplashScreen() : nullptr;
    if (!screen) continue;
    // A page is reported only if it requires it, has been viewed and has a non-empty ID. The image
    // purge below does not depend on this and applies to each page that has an image path.
    if (screen->RequiresUA() && screen->HasBeenViewed()) {
      if (const auto id = screen->ViewedID(); id && !id->empty()) viewed.push_back(*id);
    }
    if (const auto path = screen->ImageFilePath(); path && ImageCacheManager::HasInstance()) {
      ImageCacheManager::Instance().CachePurge(*path, screen->ImageVersion());
    }
  }
  // All IDs go out in one request, and none is sent for an empty list. No callbacks are passed, so
  // closing neither waits for the reply nor reacts to a failure.
  if (!viewed.empty()) VCWebRequests::ViewSplashScreensWithSuccessBlock(viewed, nullptr, nullptr);
  splashTextures().clear();
  Hints::Get().ResumeHints();
  SetBannersQueued(false);
  // Hints and banners are already released when observers hear of the close, and the base class
  // closes the view last.
  NSNotificationCenter::DefaultCenter().PostNotification(SplashTexts::ClosedNotification);
  JUVBaseModalController::OnClose();
}

// ---- News page ----------------------------------------------------------------------------------

void JUVSplashScreenCellView::GetUIComponents() {
  Transform* root = transform();
  imageTexture = ComponentAtPath<UITexture>(root, SplashTexts::ImageName);
  loadingIndicator = ObjectAtPath(root, SplashTexts::LoadingIndicatorName);
  closeButton = ComponentAtPath<UIEventButton>(root, SplashTexts::CloseButtonName);
  Wire(closeButton.Get(), [this] { OnClick(); });
}

void JUVSplashScreenCellView::ConfigureView(const std::shared_ptr<ISplashScreenNode>& pageNode, GameObject* parent) {
  node = pageNode;
  // The indicator has to be switched on before the image is loaded: a preloaded texture reaches
  // SetImageTexture within this method, and that call switches it off again.
  SetShown(loadingIndicator.Get(), true);
  const auto screen = node ? node->GetSplashScreen() : nullptr;
  parentObject = parent ? parent->handle() : Handle<GameObject>{};
  if (!screen) return;
  // Set before LoadPageImage, because SetImageTexture uses it as the material name and may run
  // during that call.
  imageURL = screen->ImageURLWithVersion().value_or("");
  imageLoaded_ = LoadPageImage(this, &JUVSplashScreenCellView::SetImageTexture, *screen, imageURL,
                               ImageCacheManager::DontKeep);
}

void JUVSplashScreenCellView::SetImageTexture(const std::shared_ptr<Texture2D>& texture) {
  UITexture* widget = imageTexture.Get();
  if (!widget) return;
  PutTexture(widget, texture, imageURL);
  SetShown(loadingIndicator.Get(), false);
}

void JUVSplashScreenCellView::OnDestroy() {
  ClearTexture(imageTexture);
  // imageLoaded_ is null when the texture was preloaded or no request was made, and then there is
  // nothing to withdraw.
  if (imageLoaded_ && ImageCacheManager::HasInstance()) ImageCacheManager::Instance().RemoveRequest(imageLoaded_);
  imageLoaded_.reset();
}

// ---- Daily log-in bonus page --------------------------------------------------------------------

void JUVDailyLoginBonusCellView::ConfigureView(const std::shared_ptr<ISplashScreenNode>& node, GameObject* /*parent*/) {
  const auto bonusNode = std::dynamic_pointer_cast<DailyLoginBonusNode>(node);
  if (!bonusNode) {
    JUVLog::Error("JUVDailyLoginBonusCellView: the page is not a daily log-in bonus");
    return;
  }
  ClaimBonus(*bonusNode);
  SetLoginBonuses(bonusNode->GetAllLoginBonuses());
  const auto& today = bonusNode->GetLoginBonus();
  if (!today) JUVLog::Error("JUVDailyLoginBonusCellView: no bonus for today");
  Transform* root = transform();
  todayMarker = ObjectAtPath(root, SplashTexts::TodayMarkerName);
  closeButton = ComponentAtPath<UIEventButton>(root, SplashTexts::CloseButtonName);
  Wire(closeButton.Get(), [this] { PushCloseButton(); });
  Transform* chart = root->Find(SplashTexts::ChartName);
  // Cell names and array slots count from 0 while bonus days count from 1, so the cell with suffix
  // 0 belongs to day 1.
  for (int i = 0; i < kDays; ++i) {
    const std::string name = SplashTexts::DayCellPrefix + std::to_string(i);
    Transform* cellRoot = chart ? chart->Find(name) : nullptr;
    DayCell& cell = dayCells[static_cast<size_t>(i)];
    // Resetting the slot first means that configuring again leaves no handles from an earlier
    // pass, and a day whose root is missing keeps empty ones.
    cell = {};
    if (!cellRoot) continue;
    cell.root = cellRoot->gameObject()->handle();
    cell.cashIcon = ObjectAtPath(cellRoot, SplashTexts::CashIconName);
    cell.gemIcon = ObjectAtPath(cellRoot, SplashTexts::GemIconName);
    cell.rewardImageObject = ObjectAtPath(cellRoot, SplashTexts::RewardImageName);
    cell.rewardImage = ComponentAtPath<UITexture>(cellRoot, SplashTexts::RewardImageName);
    cell.quantityLabel = ComponentAtPath<UILabel>(cellRoot, SplashTexts::QuantityLabelName);
    cell.frameObject = ObjectAtPath(cellRoot, SplashTexts::FrameName);
    cell.anchorObject = ObjectAtPath(cellRoot, SplashTexts::AnchorName);
  }
  SetupChart();
  // Needs the chart to be filled already. Without a bonus for today this step is skipped, so no
  // day is dimmed and the marker stays where it was.
  if (today) SetupChartWithCurrentLoginDay(today->Day());
}

// Sends the claim as soon as the page is configured, not when the player closes it. The callbacks
// hold the bonus and nothing of the cell, so the reward is still credited if the page is gone
// before the reply comes.
void JUVDailyLoginBonusCellView::ClaimBonus(const DailyLoginBonusNode& node) {
  const std::shared_ptr<DailyLoginBonus> bonus = node.GetLoginBonus();
  if (!bonus) return;
  bonus->SetHasBeenViewed(true);
  VCWebRequests::ClaimDailyLoginBonus(
      bonus->Day(),
      [bonus](const nlohmann::ordered_json& /*reply*/) {
        UserDataManager& store = UserDataManager::SharedInstance();
        // This comes before the user check, so the log-in info is updated even when nobody is
        // signed in any more.
        if (store.ExtraLoginInfo) store.ExtraLoginInfo->DailyLoginBonus = -1;
        const auto user = store.SignedInUser();
        if (!user) return;
        // The local balance changes only after the server has accepted the claim. Type 0 adds to
        // coins and type 1 to points, so 500 coins and a quantity of 200 give 700. Other types
        // leave both balances alone.
        if (bonus->RewardType() == 0) user->SetCoins(user->Coins() + bonus->Quantity());
        if (bonus->RewardType() == 1) user->SetPoints(user->Points() + bonus->Quantity());
      },
      [](const Error& error) {
        JUVLog::Warning("JUVDailyLoginBonusCellView: the claim failed: " + error.ToString());
        ShowAlert(Text(SplashTexts::BonusFailedTitleKey), Text(SplashTexts::BonusFailedMessageKey), Text(JUVAlertView::kConfirmCaptionKey));
      });
}

// Null entries are dropped here, which lets the comparator and GetDailyLoginBonusForDay
// dereference without checks. The sort is stable, so if two bonuses share a day, the one received
// first is the one the lookup returns.
void JUVDailyLoginBonusCellView::SetLoginBonuses(const std::vector<std::shared_ptr<DailyLoginBonus>>& bonuses) {
  loginBonuses.clear();
  for (const auto& bonus : bonuses) {
    if (bonus) loginBonuses.push_back(bonus);
  }
  std::stable_sort(loginBonuses.begin(), loginBonuses.end(),
                   [](const auto& a, const auto& b) { return a->Day() < b->Day(); });
}

std::shared_ptr<DailyLoginBonus> JUVDailyLoginBonusCellView::GetDailyLoginBonusForDay(int day) const {
  for (const auto& bonus : loginBonuses) {
    if (bonus->Day() == day) return bonus;
  }
  return nullptr;
}

void JUVDailyLoginBonusCellView::SetupChart() {
  for (int day = 1; day <= kDays; ++day) {
    const auto bonus = GetDailyLoginBonusForDay(day);
    if (!bonus) {
      // The day keeps the prefab's look; the later ones are still set up.
      JUVLog::Error("JUVDailyLoginBonusCellView: no bonus for day " + std::to_string(day));
      continue;
    }
    // Days start at 1 and slots at 0: day 3 fills dayCells[2].
    DayCell& cell = dayCells[static_cast<size_t>(day - 1)];
    // The types match those in ClaimBonus: 0 shows the cash icon, 1 the gem icon.
    if (bonus->RewardType() == 0) {
      SetShown(cell.cashIcon.Get(), true);
      SetShown(cell.gemIcon.Get(), false);
    } else if (bonus->RewardType() == 1) {
      SetShown(cell.cashIcon.Get(), false);
      SetShown(cell.gemIcon.Get(), true);
    } else {
      return;
    }
    if (UILabel* label = cell.quantityLabel.Get()) label->SetText(std::to_string(bonus->Quantity()));
  }
}

void JUVDailyLoginBonusCellView::SetupChartWithCurrentLoginDay(int day) {
  if (day < 1 || day > kDays) return;
  const auto dim = [](GameObject* object) {
    if (!object) return;
    if (auto* widget = object->GetComponent<UIWidget>()) widget->SetAlpha(kLaterDayAlpha);
  };
  // Today's slot is day - 1, so starting at day begins with tomorrow. On day 3, slots 3 and up are
  // dimmed and slots 0 to 2 keep their look. On the last day the loop does not run.
  for (int i = day; i < kDays; ++i) {
    DayCell& cell = dayCells[static_cast<size_t>(i)];
    SetShown(cell.rewardImageObject.Get(), false);
    dim(cell.cashIcon.Get());
    dim(cell.gemIcon.Get());
    if (UILabel* label = cell.quantityLabel.Get()) label->SetAlpha(kLaterDayAlpha);
    if (UITexture* image = cell.rewardImage.Get()) image->SetAlpha(kLaterDayAlpha);
    dim(cell.frameObject.Get());
    dim(cell.anchorObject.Get());
  }
  GameObject* marker = todayMarker.Get();
  GameObject* anchor = dayCells[static_cast<size_t>(day - 1)].anchorObject.Get();
  if (!marker || !anchor) return;
  // World positions are used because the marker and the anchor sit under different parents. Only x
  // is taken over, so the marker keeps its own height and depth.
  Vector3 at = marker->transform()->position();
  at.x = anchor->transform()->position().x;
  marker->transform()->SetPosition(at);
}

void JUVDailyLoginBonusCellView::PushCloseButton() {
  // Without a delegate nothing happens at all: the top bar comes back only together with the
  // close.
  if (!cellDelegate) return;
  cellDelegate->CellClose();
  SetTopBarShown(true);
}

// ---- Starter-pack page --------------------------------------------------------------------------

void StarterPackCellView::GetUIComponents() {
  Transform* root = transform();
  packImage = ComponentAtPath<UITexture>(root, SplashTexts::PackImageName);
  buttonGroup = ObjectAtPath(root, SplashTexts::ButtonGroupName);
  Transform* buttons = root->Find(SplashTexts::ButtonGroupName);
  purchaseButton = ComponentAtPath<JUVActionPriceButton>(buttons, SplashTexts::PurchaseButtonName);
  fullPriceButton = ComponentAtPath<JUVActionPriceButton>(buttons, SplashTexts::FullPriceButtonName);
  timeLabel = ComponentAtPath<UILabel>(root, SplashTexts::TimeLabelName);
  closeButton = ComponentAtPath<UIEventButton>(root, SplashTexts::CloseButtonName);
  Wire(closeButton.Get(), [this] { OnClick(); });
  Wire(purchaseButton.Get(), [this] { OnPurchase(); });
  resize_ = Nav().AddOnScreenResized([this] { ResizeStartPackButtons(); });
}

void StarterPackCellView::Initialize() {
  // Removing the observer first keeps a repeated Initialize from registering the cell twice.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, CurrencyScreenTexts::ClosedNotification);
  NSNotificationCenter::DefaultCenter().AddObserver<&StarterPackCellView::OnCurrencyClose>(
      this, CurrencyScreenTexts::ClosedNotification);
}

// OnPurchase can send the player to the currency screens; when those close, the top bar is hidden
// again.
void StarterPackCellView::OnCurrencyClose(const NSNotification& /*notification*/) { SetTopBarShown(false); }

void StarterPackCellView::ConfigureView(const std::shared_ptr<ISplashScreenNode>& node, GameObject* /*parent*/) {
  const auto page = node ? node->GetSplashScreen() : nullptr;
  starterPack = std::dynamic_pointer_cast<StarterPack>(page);
  // A page of another type, or none, hides the purchase button, and no timer or image request is
  // started.
  if (!starterPack) {
    JUVLog::Error("StarterPackCellView: the page is not a starter pack");
    SetShown(purchaseButton.Get() ? purchaseButton.Get()->gameObject() : nullptr, false);
    return;
  }
  const auto setPrice = [](JUVActionPriceButton* button, int32_t price) {
    if (!button) return;
    if (auto* label = dynamic_cast<UILabel*>(button->AccessoryA.Get())) label->SetText(std::to_string(price));
  };
  setPrice(fullPriceButton.Get(), starterPack->OriginalPrice);
  setPrice(purchaseButton.Get(), starterPack->DiscountPrice);
  if (JUVActionPriceButton* button = purchaseButton.Get()) button->SetTitleForAllStates(Text(SplashTexts::BuyCaptionKey));
  // The lambda holds a bare this, so the timer must not outlive the cell; OnDestroy deletes it.
  countdownTimer = UnityTimer::StartTimer([this] { UpdateRemainingTime(); }, 1000, 1000);
  imageURL = starterPack->ImageURLWithVersion().value_or("");
  imageLoaded_ = LoadPageImage(this, &StarterPackCellView::SetStarterPackTexture, *starterPack, imageURL,
                               ImageCacheManager::MemoryAndDisk);
}

void StarterPackCellView::UpdateRemainingTime() {
  if (!starterPack) return;
  // Time left is the end date minus the game clock: an end of 1000 at time 940 leaves 60. The
  // label is written before the timer is deleted, so it also shows the final value.
  const double remaining = static_cast<double>(starterPack->EndDate) - GameTimer::SharedInstance().GetTime();
  if (UILabel* label = timeLabel.Get()) label->SetText(GameTimer::ConvertTimeToString(remaining));
  if (remaining <= 0) countdownTimer.Delete();
}

void StarterPackCellView::OnPurchase() {
  // An open confirmation is taken down first, so pressing the button again replaces it and does
  // not stack a second one.
  if (JUVAlertView* open = confirmationAlert.Get()) open->HideWithAnimation(false);
  confirmationAlert = {};
  if (!starterPack) return;
  // An end date of 0 or less skips this test. Otherwise the end itself counts as over: with 1000,
  // a press at 999.5 goes on and one at 1000 is refused.
  if (starterPack->EndDate > 0 && GameTimer::SharedInstance().GetTime() >= static_cast<double>(starterPack->EndDate)) {
    ShowAlert("", Text(SplashTexts::OfferEndedKey), Text(JUVAlertView::kConfirmCaptionKey));
    return;
  }
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  // A balance equal to the price is enough: 300 points buy a pack at 300, 299 do not. Having no
  // signed-in user is handled like having too few points.
  if (!user || user->Points() < starterPack->DiscountPrice) {
    auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
    if (alert) {
      alert->InitWithTitle("", Text(SplashTexts::NotEnoughGemsKey), Text(SplashTexts::GetGemsKey), Text(SplashTexts::CloseKey),
                           [](bool) {
                             NavigationData data = NavigationData::object();
                             data[CurrencyScreenTexts::ShowBackKey] = true;
                             data[CurrencyScreenTexts::ShowCloseKey] = false;
                             data[SplashTexts::FromStarterPackKey] = true;
                             Nav().PushControllerWithClassNameAction(CurrencyScreenTexts::HubClassName, data, false);
                           },
                           AlertCallback{});
      alert->ShowWithAnimation(true);
    }
    // Posted whether or not the alert could be created, so observers hear of each refused
    // purchase.
    NSNotificationCenter::DefaultCenter().PostNotification(
        SplashTexts::NotEnoughCurrencyNotification, nlohmann::ordered_json{{SplashTexts::NotEnoughCurrencyKey, SplashTexts::NotEnoughCurrencyValue}});
    return;
  }
  auto* content = Nav().UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
  if (content) {
    content->InitWithFrame(FormatPlaceholders(Text(SplashTexts::ConfirmKey), {starterPack->Name, std::to_string(starterPack->DiscountPrice)}),
                           std::to_string(starterPack->DiscountPrice), true);
  }
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  // The alert is a separate view and may be answered after this cell is gone; the handle then
  // resolves to null and nothing is bought.
  const Handle<StarterPackCellView> self = ObjectMap::HandleOf(this);
  alert->InitWithTitle("", content, Text(SplashTexts::ConfirmBuyKey), Text(SplashTexts::ConfirmCancelKey),
                       [self](bool) {
                         if (StarterPackCellView* cell = self.Get()) cell->Buy();
                       },
                       AlertCallback{});
  confirmationAlert = ObjectMap::HandleOf(alert);
  alert->ShowWithAnimation(true);
}

void StarterPackCellView::Buy() {
  confirmationAlert = {};
  // OnDestroy resets the member, so the callbacks share ownership of the pack and can still read
  // its price, ID and items when the reply comes.
  const std::shared_ptr<StarterPack> pack = starterPack;
  if (!pack) return;
  // Hidden while the request is running so that it cannot be pressed twice. The error callback
  // shows it again; after a success the carousel closes instead.
  if (JUVActionPriceButton* button = purchaseButton.Get()) button->gameObject()->SetActive(false);
  const Handle<StarterPackCellView> self = ObjectMap::HandleOf(this);
  VCWebRequests::BuyStarterPack(
      pack->StarterPackID,
      [self, pack](const std::shared_ptr<UserCar>& car) {
        // Everything up to the close works on user data and the pack, not on the cell, so the
        // purchase is booked even if the page has been destroyed meanwhile.
        UserDataManager& store = UserDataManager::SharedInstance();
        const auto user = store.SignedInUser();
        if (car && user) {
          user->SetPoints(user->Points() - pack->DiscountPrice);
          BusinessExtension::AddCarsObject(*user, car);
          user->LastUserCarID = car->UserCarID;
          pack->State = StarterPackState::Bought;
          // The log-in info may hold a different object for the same pack. It is matched by ID and
          // given the same state, so both agree that the pack is bought.
          if (store.ExtraLoginInfo && store.ExtraLoginInfo->StarterPack &&
              store.ExtraLoginInfo->StarterPack->StarterPackID == pack->StarterPackID) {
            store.ExtraLoginInfo->StarterPack->State = pack->State;
          }
          NSNotificationCenter::DefaultCenter().PostNotification(SplashTexts::StarterPackPurchasedNotification);
          bool boosts = false;
          // A pack without an item list is treated as one with an empty list. Quantities add up
          // over the boost items: two items of 3 and 2 raise the user's boosts by 5.
          for (const auto& item : pack->StarterPackItems.value_or(std::vector<std::shared_ptr<StarterPackItem>>{})) {
            if (!item || item->ItemType != Item::AwardableEnum::Boosts) continue;
            if (item->Quantity <= 0) {
              JUVLog::Warning("StarterPackCellView: a boost item without a positive quantity is skipped");
              continue;
            }
            boosts = true;
            user->SetBoostLeft(user->BoostLeft() + item->Quantity);
          }
          // Done once after the loop, and only if boosts were added while the toggle was off.
          if (boosts && !user->BoostToggleOn()) MechanicBoostManager::SharedInstance().ToggleBoost(true, nullptr, nullptr);
        }
        // The close comes last, after all balances are updated, because it may take this cell down
        // with it.
        if (StarterPackCellView* cell = self.Get(); cell && cell->cellDelegate) cell->cellDelegate->CellClose();
      },
      [self](const Error& error) {
        // The player sees the message for the error code even if the page is gone; the button is
        // restored only if the cell still exists.
        const ErrorMessage message = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(error.IntValue());
        ShowAlert("", message.Message, Text(SplashTexts::CloseKey));
        StarterPackCellView* cell = self.Get();
        if (JUVActionPriceButton* button = cell ? cell->purchaseButton.Get() : nullptr) button->gameObject()->SetActive(true);
      });
}

void StarterPackCellView::SetStarterPackTexture(const std::shared_ptr<Texture2D>& texture) {
  UITexture* widget = packImage.Get();
  if (!widget) return;
  PutTexture(widget, texture, imageURL);
  ResizeStartPackButtons();
}

// Relates the screen's aspect ratio to 16:9. A 1920 x 1080 screen gives 1.0 and 1024 x 768 gives
// 0.75, so narrower screens get smaller buttons. A height of zero or less returns 1, which avoids
// the division.
float StarterPackCellView::CalculatePurchaseButtonScale() {
  const Vector2 screen = Nav().GetScreenDimensions();
  if (screen.y <= 0.0f) return 1.0f;
  return (screen.x / screen.y) / 1.7777778f;
}

void StarterPackCellView::ResizeStartPackButtons() {
  const float scale = CalculatePurchaseButtonScale();
  if (GameObject* group = buttonGroup.Get()) group->transform()->localScale = {scale, scale, 1.0f};
}

// The timer and the resize subscription hold a bare this, and the notification centre has this
// cell as an observer, so all three are released here. A purchase reply still under way has its
// own reference to the pack.
void StarterPackCellView::OnDestroy() {
  ClearTexture(packImage);
  countdownTimer.Delete();
  resize_ = {};
  starterPack.reset();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (imageLoaded_ && ImageCacheManager::HasInstance()) ImageCacheManager::Instance().RemoveRequest(imageLoaded_);
  imageLoaded_.reset();
}

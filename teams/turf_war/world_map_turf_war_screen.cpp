/*
 * Carries what the turf-war screens inherit: reading the manager and back action from the
 * navigation data, leaving by the back button and fitting a list to the screen. LoadCommonData
 * stores the back action and CallBackAction empties it on use; OnBack and ViewWillDisappear both
 * go through CallBackAction, so whichever comes first uses it up. FollowScreenSize starts the
 * resize path, in which ResizeList sets the clip region and listWidth_ and then tells the subclass
 * through ListResized.
 */
#include "teams/turf_war/world_map_turf_war_screen.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "api/socket/vc_socket_services.h"
#include "campaign/goals/goals_texts.h"
#include "campaign/goals/goals_view.h"
#include "campaign/worldmap/world_map_texts.h"
#include "engine/ui/ui_sprite.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/world_map_turf_war_screen_texts.h"

namespace {

namespace K = WorldMapTexts;

}  // namespace

WorldMapTurfWarScreen::~WorldMapTurfWarScreen() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

void WorldMapTurfWarScreen::LoadCommonData(const NavigationData& data) {
  manager_ = data.Object<VCTurfWarManager>(K::TurfWarManagerDataKey);
  if (!manager_) {
    // The world map hands its turf-war manager through the interface the map holds; the store's
    // managers live for the process.
    if (const auto source = data.Object<VCTurfWarLoginSource>(K::TurfWarManagerDataKey)) {
      VCTurfWarManager* manager = VCTurfWarEventStore::SharedInstance().GetTurfWarManager(source->EventType());
      // Aliasing an empty shared_ptr gives a pointer with no owner, so releasing manager_ does not
      // delete the store's manager. A null manager still tests as false.
      manager_ = std::shared_ptr<VCTurfWarManager>(std::shared_ptr<void>(), manager);
    }
  }
  // The second test skips a callback object that is present but holds no function.
  if (const auto back = data.Object<GoalsView::CloseCallback>(GoalsTexts::CloseCallbackKey); back && *back) {
    backAction_ = *back;
  }
}

void WorldMapTurfWarScreen::FindBackButton() {
  BackButton = ComponentAtPath<UIEventButton>(transform(), WorldMapTurfWarScreenTexts::kBackButton);
  if (UIEventButton* b = BackButton.Get()) {
    // Cleared first so that finding the button again does not stack a second back handler.
    b->OnClickCallback.Clear();
    // The callback keeps a handle instead of this, so a click after the screen is gone finds null
    // and does nothing.
    const Handle<WorldMapTurfWarScreen> self = ObjectMap::HandleOf(this);
    b->OnClickCallback.Add([self](UIEventButton* sender) {
      if (WorldMapTurfWarScreen* screen = self.Get()) screen->OnBack(sender);
    });
  }
}

void WorldMapTurfWarScreen::FollowScreenSize(Handle<UIPanel> panel) {
  listPanel_ = panel;
  ResizeList();
  // The weak pointer expires with the screen, and this is touched only after lock succeeds. A
  // cloned screen gets its own alive_, since the copy constructor does not copy it.
  resizeToken_ = NavigationCommander::SharedInstance().AddOnScreenResized([alive = std::weak_ptr<bool>(alive_), this] {
    if (alive.lock()) ResizeList();
  });
}

void WorldMapTurfWarScreen::ResizeList() {
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  const float w = screen.x - WorldMapTurfWarScreenTexts::kPanelWidthInset;
  const float h = screen.y - WorldMapTurfWarScreenTexts::kPanelHeightInset;
  // A NaN would pass through the clamp below, and converting it to int is undefined.
  if (std::isnan(w) || std::isnan(h)) return;
  // The region is centre x, centre y, width, height. A width of 800 and height of 400 give {400,
  // -200, 800, 400}, which keeps the top left corner at the panel's origin.
  if (UIPanel* panel = listPanel_.Get()) panel->baseClipRegion = {w / 2.0f, -h / 2.0f, w, h};
  // Limiting the value to half the int range keeps the float-to-int conversion in range even after
  // float rounding.
  listWidth_ = static_cast<int>(std::clamp(w, static_cast<float>(std::numeric_limits<int>::min() / 2),
                                           static_cast<float>(std::numeric_limits<int>::max() / 2)));
  ListResized();
}

void WorldMapTurfWarScreen::CallBackAction(Component* sender) {
  // Taken first: an action that pops a screen reaches ViewWillDisappear with nothing left to call.
  BackAction action = std::move(backAction_);
  backAction_ = nullptr;
  if (action) action(sender);
}

void WorldMapTurfWarScreen::OnBack() { OnBack(BackButton.Get()); }

void WorldMapTurfWarScreen::OnBack(Component* sender) {
  CallBackAction(sender);
  JUVBaseModalController::OnBack();
}

void WorldMapTurfWarScreen::ViewWillDisappear(bool animated) {
  JUVBaseModalController::ViewWillDisappear(animated);
  CallBackAction(nullptr);
}

void WorldMapTurfWarScreen::OnDestroy() {
  resizeToken_.Reset();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  JUVBaseModalController::OnDestroy();
}

std::string WorldMapTurfWarScreen::DateText(double seconds) {
  return TurfWarScreenParts::DateText(seconds, WorldMapTurfWarScreenTexts::kDateFormat);
}

/*
 * Sets the UI root's virtual height from the screen's shape at start and again on each resize
 * event, then has the layouts refreshed some frames later.
 */
#include "ui/view/adjust_screen_height_by_ratio.h"

#include <cmath>

#include "engine/system_info.h"
#include "engine/ui/ui_root.h"
#include "foundation/juv_log.h"
#include "ui/navigation_commander.h"

void AdjustScreenHeightByAspectRatio::Awake() {
  ResizeHeight();
  UICamera::RaiseScreenResize();
  resize_ = UICamera::AddScreenResizeListener([this] { ResizeHeight(); });
}

void AdjustScreenHeightByAspectRatio::ResizeHeight() {
  const int width = Screen::width();
  const int height = Screen::height();
  // This also ends the cycle: RefreshUI raises the resize event, which calls back here, and the
  // unchanged size stops it.
  if (width == lastScreenWidth && height == lastScreenHeight) return;
  lastScreenWidth = width;
  lastScreenHeight = height;
  int wanted = kOtherHeight;
  if (height > 0) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // 1024x768 gives 1.3333 and so 720; 1920x1080 gives 1.778 and so 640. Portrait 768x1024 gives
    // 0.75, also 640.
    if (std::fabs(aspect - 4.0f / 3.0f) < kFourThreeTolerance) wanted = kFourThreeHeight;
  } else {
    JUVLog::Warning("AdjustScreenHeightByAspectRatio: the screen has no height; 640 is used");
  }
  if (auto* root = gameObject()->GetComponent<UIRoot>(); root && root->manualHeight != wanted) {
    root->manualHeight = wanted;
  }
  StartRefreshProcess();
}

void AdjustScreenHeightByAspectRatio::StartRefreshProcess() { StartCoroutine(RefreshUI(), "RefreshUI"); }

Coroutine AdjustScreenHeightByAspectRatio::RefreshUI() {
  for (int i = 0; i < kRefreshFrames; ++i) co_await NextFrame();
  NavigationCommander::SharedInstance().InvalidateScreenDimensions();
  UICamera::RaiseScreenResize();
}

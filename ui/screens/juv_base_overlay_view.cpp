/*
 * Slides and fades the two groups of an overlay screen, and turns hex text into colours. Push and
 * pop share Animate, which places the groups at their start and tweens them to rest; when the
 * tween ends, the caller's block runs and RefreshPending makes LateUpdate refresh both panels. The
 * colour functions stand apart: ColorWithHexString normalises the text and picks digit positions,
 * and ColorComponentFrom converts each component.
 */
#include "ui/screens/juv_base_overlay_view.h"

#include <algorithm>
#include <vector>

#include "engine/ui/ui_tweener.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

void JUVBaseOverlayView::GetUIComponents() {
  // A group that is already set is kept. A child that is not found leaves its handle empty, and
  // Animate then skips that group.
  if (!AnimatedGroup) {
    if (Transform* t = transform()->Find(kAnimatedGroupName)) AnimatedGroup = t->gameObject()->handle();
  }
  if (!ExtremeAnimatedGroup) {
    if (Transform* t = transform()->Find(kExtremeAnimatedGroupName)) {
      ExtremeAnimatedGroup = t->gameObject()->handle();
    }
  }
}

void JUVBaseOverlayView::Show() {
  UIUtilities::SetActive(gameObject(), true);
  // AddCarBar does not lay the bar out, so it is done here, once the overlay is active.
  if (UIView* bar = carBar_.Get()) bar->LayoutSubviews();
}

void JUVBaseOverlayView::LateUpdate() {
  if (!RefreshPending) return;
  UIUtilities::ForceRefreshPanel(AnimatedGroup);
  UIUtilities::ForceRefreshPanel(ExtremeAnimatedGroup);
  RefreshPending = false;
}

void JUVBaseOverlayView::PerformPushWithCompletionBlock(CompletionBlock block) {
  DoPushAnimation(AnimatedGroup ? AnimatedGroup->transform() : nullptr,
                  ExtremeAnimatedGroup ? ExtremeAnimatedGroup->transform() : nullptr, std::move(block));
}

void JUVBaseOverlayView::PerformPopWithCompletionBlock(CompletionBlock block) {
  Animate(AnimatedGroup ? AnimatedGroup->transform() : nullptr,
          ExtremeAnimatedGroup ? ExtremeAnimatedGroup->transform() : nullptr, false, std::move(block));
}

void JUVBaseOverlayView::DoPushAnimation(Transform* from, Transform* to, CompletionBlock block) {
  Animate(from, to, true, std::move(block));
}

void JUVBaseOverlayView::Animate(Transform* one, Transform* two, bool push, CompletionBlock block) {
  const float halfWidth = NavigationCommander::SharedInstance().GetScreenDimensions().x / 2.0f;
  std::vector<AnimateAlphaArg> alphas;
  std::vector<AnimateTransformArg> positions;
  auto place = [&](Transform* t, bool first) {
    if (!t) return;
    UIUtilities::DisableAnchors(t);
    Rest& known = first ? restOne_ : restTwo_;
    const auto* moving = t->gameObject()->GetComponent<TweenPosition>();
    // Guards against a push or pop that interrupts a running one. If a group resting at 0 is
    // caught at 150, reading its position now would make 150 the new rest; while the same
    // transform's position tween is enabled, the remembered 0 is used instead.
    if (known.group != t || !moving || !moving->enabled()) known = {t, t->localPosition};
    const Vector3 rest = known.position;
    const float width = first ? 0.0f : UIUtilities::GetRelativeSize(t).x;
    // Group one starts just outside half the screen width on a push and just inside it on a pop,
    // whatever its rest x. Group two, with width 300, rest x 200 and a half width of 480, starts
    // at 500 on a push and at 180 on a pop.
    float x;
    if (push) {
      x = first ? halfWidth + kEdgeOffset : rest.x + width;
    } else {
      x = first ? halfWidth - kEdgeOffset : halfWidth - width;
    }
    t->localPosition = {x, rest.y, rest.z};
    UIUtilities::SetAlpha(t, 0.0f);
    alphas.emplace_back(t, 1.0f);
    positions.emplace_back(t, rest);
  };
  place(one, true);
  place(two, false);
  // With no group to animate the block still runs, at once and with true, so a caller waiting for
  // completion is not left hanging.
  if (alphas.empty()) {
    if (block) block(true);
    return;
  }
  // The overlay may be destroyed before the tween ends, or by the block itself, so the callback
  // holds a handle and resolves it only after the block has run.
  Handle<JUVBaseOverlayView> self = ObjectMap::HandleOf(this);
  UIView::AnimateWithDurations(kEntrySeconds, 0.0f, UITweenMethod::EaseOut, alphas, positions, {}, {},
                               [self, block = std::move(block)](bool finished) {
                                 if (block) block(finished);
                                 if (JUVBaseOverlayView* view = self.Get()) view->RefreshPending = true;
                               });
}

void JUVBaseOverlayView::OnBack() {
  InterfaceSounds::Get().PlayInterfaceSoundBackwards();
  NavigationCommander::SharedInstance().PerformPop();
}

void JUVBaseOverlayView::AddCarBar() {
  if (carBar_) return;
  UIView* bar = NavigationCommander::SharedInstance().UIViewFromClassName(NavigationCommander::kCarBarClassName);
  if (!bar) return;
  bar->Initialize();
  bar->transform()->SetParent(transform(), true);
  carBar_ = ObjectMap::HandleOf(bar);
}

namespace UIColorHexString {

namespace {
// Returns -1 for a non-hex character, since 0 is a valid digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

// Yields 0 to 1 from one or two digits. A single digit is doubled: "F" reads as FF, 255 / 255 = 1,
// while "80" gives 128 / 255, about 0.5. A start past the end or a non-hex digit gives 0 for this
// component alone.
float ColorComponentFrom(std::string_view text, size_t start, size_t length) {
  if (start >= text.size()) return 0.0f;
  std::string_view digits = text.substr(start, length);
  const char hi = digits.empty() ? '0' : digits[0];
  const char lo = digits.size() >= 2 ? digits[1] : hi;
  const int a = HexDigit(hi);
  const int b = HexDigit(lo);
  if (a < 0 || b < 0) return 0.0f;
  return static_cast<float>(a * 16 + b) / 255.0f;
}

Color ColorWithHexString(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // The marker is dropped wherever it occurs, not just at the front. The empty check matters: an
    // empty marker would match at every position without advancing i, and the loop would never
    // end.
    if (!kMarker.empty() && text.substr(i, kMarker.size()) == kMarker) {
      i += kMarker.size();
      continue;
    }
    const char c = text[i++];
    clean.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
  }
  Color color{0, 0, 0, 1};
  auto read = [&](size_t r, size_t g, size_t b, size_t length) {
    color.r = ColorComponentFrom(clean, r, length);
    color.g = ColorComponentFrom(clean, g, length);
    color.b = ColorComponentFrom(clean, b, length);
  };
  // The length is counted after markers are removed. Four and eight characters skip the leading
  // one or two, and alpha stays 1: "80FF0000" reads FF, 00, 00 and gives opaque red. Other lengths
  // leave opaque black.
  switch (clean.size()) {
    case 3: read(0, 1, 2, 1); break;
    case 4: read(1, 2, 3, 1); break;
    case 6: read(0, 2, 4, 2); break;
    case 8: read(2, 4, 6, 2); break;
    default: break;
  }
  return color;
}

}  // namespace UIColorHexString

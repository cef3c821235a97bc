// RacerScrollViewController: the modal list of racers the player raced recently, under a title
// and optional subtitle, with a header search box that filters them by name on the device (no
// minimum length, no server call). Opened by class name with the racers (a list of RecentRacer
// objects), title and subtitle under the keys of social/profile/profile_texts.h; a list of
// another type counts as none. Each row opens its racer's profile. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "ui/headerbars/generic_black_header_bar.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/screens/juv_base_controller.h"

class RecentRacer;
class UIScrollTabs;

class RacerScrollViewController : public JUVBaseModalController,
                                  public HeaderBarSearchDelegate,
                                  public IUIScrollCyclerDataSource {
 public:
  COMPONENT_CLONE(RacerScrollViewController)
  using Racers = std::vector<std::shared_ptr<RecentRacer>>;

  std::string title;
  std::string subtitle;
  Handle<GenericBlackHeaderBar> headerBar;
  Handle<UIScrollCycler> listCycler;
  Handle<UIScrollTabs> scrollTabs;
  std::optional<Racers> allRacers;
  std::optional<Racers> shownRacers;

  RacerScrollViewController() = default;
  RacerScrollViewController(const RacerScrollViewController& other);

  void GetUIComponents() override;
  void LoadWithData(const NavigationData& data) override;
  void ViewDidLoad() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void SearchWithString(const std::string& text) override;
  Racers FilterRecentRacers(const std::string& text) const;
  void CheckToShowScrollTabs();
  void ResizePanels();

  int NumberOfViews() override;
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;

  void InitiWithTitle(const std::string& newTitle, const std::string& newSubtitle) {
    title = newTitle;
    subtitle = newSubtitle;
  }

 private:
  UIResizeToken resizeToken_;
};

// A social screen's list panel sized to the screen's width (its height kept), and its scroll
// tabs to the screen's height less the top and bottom bars.
void ResizeSocialList(UIScrollCycler* list, UIScrollTabs* tabs);

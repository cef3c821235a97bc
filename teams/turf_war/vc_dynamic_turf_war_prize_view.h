// VCDynamicTurfWarPrizeView: the popup that lists what a player won in a finished turf-war event
// after a claim: the event's icon and name, the final rank with its medal, and one entry per
// reward in a recycling list (a reward car gives one per feature; cash and gems show their
// amount; other items their picture or text). The turf-war manager places it over the menu root;
// OK destroys it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "model/inventory_item.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/view/ui_view.h"

class DownloadableImageView;
class TurfWarEventIconView;
class UIEventButton;
class UIGrid;
class UILabel;
class UISprite;

class VCDynamicTurfWarPrizeView : public UIView, public IUIScrollCyclerDataSource, public ITurfWarPrizePopupView {
 public:
  COMPONENT_CLONE(VCDynamicTurfWarPrizeView)
  // One line of the popup.
  struct DynamicTurfWarPrizeEntry {
    std::string Name;
    std::string ImageFileName;
    std::string Description;
    int32_t ImageVersion = 0;
    // 1 gems, 0 cash.
    int32_t Currency = 0;
    int32_t Amount = 0;
    // The asset base address followed by the image file name.
    std::string entryImageURL() const;
  };

  Handle<TurfWarEventIconView> EventIcon;
  Handle<UILabel> EventNameLabel;
  Handle<UILabel> RankLabel;
  Handle<UISprite> Medal;
  Handle<UIScrollCycler> List;
  Handle<UIGrid> Grid;
  Handle<UIEventButton> OKButton;

  void GetUIComponents() override;
  void ConfigureForTurfWar(const std::shared_ptr<TurfWarEvent>& event, const std::shared_ptr<EventRewards>& rewards,
                           int64_t rank) override;
  void AddListable(const IInventoryItemListable& item);
  void OnOKButtonClicked();

  int NumberOfViews() override;
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;

  const std::vector<DynamicTurfWarPrizeEntry>& Entries() const { return entries_; }

 private:
  std::vector<DynamicTurfWarPrizeEntry> entries_;
  GameObject* entryResourceObj_ = nullptr;
};

// One entry's line: its name, a picture or a description, or a currency amount.
class VCDynamicTurfWarPrizeEntryView : public UIView {
 public:
  COMPONENT_CLONE(VCDynamicTurfWarPrizeEntryView)
  Handle<UILabel> NameLabel;
  Handle<DownloadableImageView> Image;
  Handle<GameObject> CurrencyGroup;
  Handle<UISprite> CurrencySprite;
  Handle<UILabel> AmountLabel;
  Handle<UILabel> DescriptionLabel;

  void GetUIComponents() override;
  void ConfigureWithReward(VCDynamicTurfWarPrizeView& popup, const VCDynamicTurfWarPrizeView::DynamicTurfWarPrizeEntry& entry);
};

// The popup's prefab under the path the manager loads, and its entry's (once).
void RegisterTurfWarPrizePopup();

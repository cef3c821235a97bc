/*
 * Turns a finished event's payloads into listables, the listables into plain entries, and draws
 * the entries as rows of a recycling list. GetUIComponents must run before ConfigureForTurfWar,
 * since it resolves the handles and attaches this object as the list's data source; configuring
 * ends by asking the list to reload. The list calls back through NumberOfViews, CreateView and
 * ConfigureViewAtIndex, which read the entries AddListable stored. The prefab builders at the end
 * must be registered before the popup or a row is loaded.
 */
#include "teams/turf_war/vc_dynamic_turf_war_prize_view.h"

#include <algorithm>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "model/turf_war.h"
#include "player/session_data_manager.h"
#include "teams/turf_war/event_rewards.h"
#include "teams/turf_war/turf_war_event_icon_view.h"
#include "teams/turf_war/turf_war_leaderboard_texts.h"
#include "teams/turf_war/turf_war_map_texts.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/turf_war_text_helpers.h"
#include "teams/turf_war/vc_leaderboard_rewards_manager.h"
#include "teams/turf_war/vc_turf_war_leaderboard_cells.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_event_button.h"

namespace {

namespace L = TurfWarLeaderboardTexts;
using PrizeEntry = VCDynamicTurfWarPrizeView::DynamicTurfWarPrizeEntry;

using TurfWarScreenParts::SetText;
using TurfWarScreenParts::SetActive;

}  // namespace

// Nothing is put between the two parts, so the base must already end in its separator. The row
// view checks the file name before it asks for this address.
std::string PrizeEntry::entryImageURL() const {
  return SessionDataManager::SharedInstance().assetBaseURLString + ImageFileName;
}

// ---- Popup ---------------------------------------------------------------------------------------

void VCDynamicTurfWarPrizeView::GetUIComponents() {
  Transform* root = transform();
  EventIcon = ComponentAtPath<TurfWarEventIconView>(root, TurfWarPrizePopupTexts::kEventIcon);
  EventNameLabel = ComponentAtPath<UILabel>(root, TurfWarPrizePopupTexts::kEventName);
  RankLabel = ComponentAtPath<UILabel>(root, TurfWarPrizePopupTexts::kRank);
  Medal = ComponentAtPath<UISprite>(root, TurfWarPrizePopupTexts::kMedal);
  List = ComponentAtPath<UIScrollCycler>(root, TurfWarPrizePopupTexts::kList);
  Grid = ComponentAtPath<UIGrid>(root, TurfWarPrizePopupTexts::kGrid);
  OKButton = ComponentAtPath<UIEventButton>(root, TurfWarPrizePopupTexts::kOKButton);
  if (UIScrollCycler* list = List.Get()) {
    list->DataSourceDelegate = this;
    list->Initialize();
  }
  // Old callbacks are cleared first, so a second call does not leave two OK handlers. The callback
  // holds a handle instead of a raw pointer and does nothing once the popup is destroyed.
  if (UIEventButton* ok = OKButton.Get()) {
    ok->ClearAllButtonEvents();
    Handle<VCDynamicTurfWarPrizeView> self = ObjectMap::HandleOf(this);
    ok->OnClickCallback.Add([self](UIEventButton*) {
      if (auto* popup = self.Get()) popup->OnOKButtonClicked();
    });
  }
}

void VCDynamicTurfWarPrizeView::ConfigureForTurfWar(const std::shared_ptr<TurfWarEvent>& event,
                                                    const std::shared_ptr<EventRewards>& rewards, int64_t rank) {
  // Only the first city counts; it gives both the icon and the perk's ID. With no event or no
  // cities it is null, and a missing city passes on the ID 0 below.
  const std::shared_ptr<TurfWarCity> city =
      event && event->TurfWarCities && !event->TurfWarCities->empty() ? event->TurfWarCities->front() : nullptr;
  if (TurfWarEventIconView* icon = EventIcon.Get()) {
    if (event && event->Type == TurfWarEventType::RacerShowdown) {
      icon->SetRacerShowdownIcon();
    } else if (city) {
      icon->SetTurfWarCityIcon(city->CampaignOrder);
    }
  }
  SetText(EventNameLabel, event ? event->Name.value_or("") : std::string());
  SetText(RankLabel, TurfWarTextHelpers::Grouped(rank));
  if (UISprite* medal = Medal.Get()) {
    // Rank 0 or 4 hides the medal, ranks 1 to 3 show it. The widget is switched either way, so the
    // state the prefab starts with does not matter.
    const bool shown = rank >= 1 && rank <= 3;
    SetActive(medal->gameObject(), shown);
    if (shown) medal->SetSpriteName(rank == 1 ? L::kFirstMedalSprite : TurfWarMedalSpriteForRank(rank));
  }
  if (rewards && event) {
    // A first-place team also lists the city's perk.
    for (const auto& item : VCLeaderboardRewardsManager::GetListablesFromPayloadListIncludePerks(
             rewards->EventRewardPayloadList, event->Type, city ? city->TurfWarCityID : 0, rank)) {
      if (item) AddListable(*item);
    }
  }
  // The reload comes after the entries are filled, because NumberOfViews reports their count. The
  // grid is only flagged here and lays itself out later.
  if (UIScrollCycler* list = List.Get()) list->ReloadData();
  if (UIGrid* grid = Grid.Get()) grid->repositionNow = true;
}

// Turns one listable into entries appended in order. The fields chosen here steer
// ConfigureWithReward: an amount of 1 or more makes a currency row, otherwise a description makes
// a text row, and an entry with neither is a picture row.
void VCDynamicTurfWarPrizeView::AddListable(const IInventoryItemListable& item) {
  switch (item.EnumID()) {
    case Item::AwardableEnum::RewardCar: {
      const auto* car = dynamic_cast<const IInventoryItemTurfWarRewardCarListable*>(&item);
      if (!car) {
        JUVLog::Warning("VCDynamicTurfWarPrizeView: a reward car that lists no car; left out");
        return;
      }
      const std::pair<std::string, std::string> features[] = {
          {car->Feature1(), car->Image1()}, {car->Feature2(), car->Image2()}, {car->Feature3(), car->Image3()}};
      // With the feature texts "A", "" and "C" the car gives two entries, the first and the third,
      // each with its own picture. An empty first text still gives a row, so a listed car does not
      // vanish from the popup.
      for (size_t i = 0; i < std::size(features); ++i) {
        // The first feature always has its line; the others when they have a text.
        if (i > 0 && features[i].first.empty()) continue;
        entries_.push_back({features[i].first, TurfWarPrizePopupTexts::kRewardImagePrefix + features[i].second, "", 0, 0, 0});
      }
      return;
    }
    case Item::AwardableEnum::Gems:
    case Item::AwardableEnum::Cash:
      // Name, picture and description stay empty, so the row shows just the sprite and the amount.
      // 250 gems become currency 1, amount 250.
      entries_.push_back({"", "", "", 0, item.EnumID() == Item::AwardableEnum::Gems ? 1 : 0, item.ListedQuantity()});
      return;
    case Item::AwardableEnum::MysteryBoxTokens:
      // Tokens put their count into the name, grouped as in 1,500, and leave Amount at 0 so that
      // the row does not become a currency row. The picture name is used as listed, without the
      // prefix that other items get.
      entries_.push_back({item.ListingDescription() + TurfWarPrizePopupTexts::kTokenSeparator +
                              TurfWarTextHelpers::Grouped(item.ListedQuantity()) + TurfWarPrizePopupTexts::kTokenSuffix,
                          item.ListingImageFileName(), "", item.ListingImageVersion(), 0, 0});
      return;
    case Item::AwardableEnum::Perk:
      entries_.push_back({item.ListingName(), "", item.ListingDescription(), item.ListingImageVersion(), 0, 0});
      return;
    default: {
      const std::string description = item.ListingDescription();
      // The description is preferred as the line's text and the name is the fallback. It goes into
      // Name, not Description, because a filled Description would hide the picture.
      entries_.push_back({description.empty() ? item.ListingName() : description,
                          TurfWarPrizePopupTexts::kItemImagePrefix + item.ListingImageFileName(), "", item.ListingImageVersion(), 0, 0});
      return;
    }
  }
}

void VCDynamicTurfWarPrizeView::OnOKButtonClicked() { GameObject::Destroy(gameObject()); }

int VCDynamicTurfWarPrizeView::NumberOfViews() { return static_cast<int>(entries_.size()); }

Transform* VCDynamicTurfWarPrizeView::CreateView() {
  // The prefab is loaded once and reused for later rows; a failed load leaves the pointer null, so
  // the next call tries again.
  if (!entryResourceObj_) entryResourceObj_ = Resources::Load(TurfWarPrizePopupTexts::kEntryPrefab);
  UIGrid* grid = Grid.Get();
  if (!entryResourceObj_ || !grid) {
    JUVLog::Warning(std::string("VCDynamicTurfWarPrizeView: no entry prefab at ") + TurfWarPrizePopupTexts::kEntryPrefab);
    return nullptr;
  }
  GameObject* made = GameObject::Instantiate(entryResourceObj_, grid->transform());
  made->transform()->localPosition = Vector3::zero();
  made->transform()->localScale = Vector3::one();
  if (auto* view = made->GetComponent<VCDynamicTurfWarPrizeEntryView>()) view->GetUIComponents();
  return made->transform();
}

void VCDynamicTurfWarPrizeView::ConfigureViewAtIndex(int index, Transform* view) {
  if (!view || index < 0 || index >= NumberOfViews()) return;
  if (auto* row = view->gameObject()->GetComponent<VCDynamicTurfWarPrizeEntryView>()) {
    row->ConfigureWithReward(*this, entries_[static_cast<size_t>(index)]);
  }
}

// ---- PrizeEntry ---------------------------------------------------------------------------------

void VCDynamicTurfWarPrizeEntryView::GetUIComponents() {
  Transform* root = transform();
  NameLabel = ComponentAtPath<UILabel>(root, TurfWarPrizePopupTexts::kEntryName);
  Image = ComponentAtPath<DownloadableImageView>(root, TurfWarPrizePopupTexts::kEntryImage);
  Transform* currency = root->Find(TurfWarPrizePopupTexts::kEntryCurrency);
  CurrencyGroup = currency ? currency->gameObject()->handle() : Handle<GameObject>();
  CurrencySprite = ComponentAtPath<UISprite>(root, TurfWarPrizePopupTexts::kEntryCurrencySprite);
  AmountLabel = ComponentAtPath<UILabel>(root, TurfWarPrizePopupTexts::kEntryAmount);
  DescriptionLabel = ComponentAtPath<UILabel>(root, TurfWarPrizePopupTexts::kEntryDescription);
}

void VCDynamicTurfWarPrizeEntryView::ConfigureWithReward(VCDynamicTurfWarPrizeView& /*popup*/, const PrizeEntry& entry) {
  SetText(NameLabel, entry.Name);
  DownloadableImageView* image = Image.Get();
  // Rows are recycled, so a request made for the entry shown before is dropped first; otherwise
  // its picture could arrive over the new entry.
  if (image) image->RemovePendingRequests();
  // Each branch sets the currency group, the image and the description again, because a recycled
  // row still has the last entry's settings. The amount label sits under the currency group in the
  // prefab and is hidden with it.
  if (entry.Amount < 1) {
    SetActive(CurrencyGroup.Get(), false);
    if (entry.Description.empty()) {
      SetText(DescriptionLabel, "");
      if (!image) return;
      // The name is appended to the asset base, so one such as "../a.png" is refused; an empty
      // name is refused too and leaves the row with its name text only.
      if (!TurfWarTextHelpers::IsPlainFileName(entry.ImageFileName)) {
        JUVLog::Warning("VCDynamicTurfWarPrizeEntryView: the picture name \"" + entry.ImageFileName +
                        "\" is not a plain file name; no picture");
        SetActive(image->gameObject(), false);
        return;
      }
      SetActive(image->gameObject(), true);
      image->DownloadImage(entry.ImageFileName, entry.entryImageURL(), entry.ImageVersion);
    } else {
      SetText(DescriptionLabel, entry.Description);
      if (image) SetActive(image->gameObject(), false);
    }
    return;
  }
  SetActive(CurrencyGroup.Get(), true);
  if (image) SetActive(image->gameObject(), false);
  if (UISprite* sprite = CurrencySprite.Get()) {
    // 1 picks the gem sprite and every other value the cash sprite; both need a low-memory variant
    // under the suffixed name.
    std::string name = entry.Currency == 1 ? L::kGemSprite : L::kCashSprite;
    if (DeviceTargetingUtil::DeviceHasLowMemory()) name += L::kLowMemorySpriteSuffix;
    sprite->SetSpriteName(name);
  }
  SetText(AmountLabel, TurfWarTextHelpers::Grouped(entry.Amount));
  SetText(DescriptionLabel, "");
}

// ---- Prefabs -------------------------------------------------------------------------------------

namespace {

namespace P = PrefabParts;
// Base of the popup's draw order: the background sits at 40, its labels and the OK button at 41,
// the loading spinner and the row contents at 42.
constexpr int kPrizePopupDepth = 40;
constexpr float kEntryWidth = 480.0f;
constexpr float kEntryHeight = 70.0f;

void BuildPopup(GameObject& root) {
  root.AddComponent<VCDynamicTurfWarPrizeView>();
  P::Blocker(root, "Dim", 0.6f);
  P::Sprite(root, "Background", "turf_war_prize_popup", 600.0f, 500.0f, kPrizePopupDepth);
  GameObject* icon = P::Child(root, TurfWarPrizePopupTexts::kEventIcon, {-220.0f, 200.0f, 0.0f});
  auto* iconView = icon->AddComponent<TurfWarEventIconView>();
  auto* texture = P::Child(*icon, "Texture")->AddComponent<UITexture>();
  texture->SetDimensions(80.0f, 80.0f);
  texture->depth = kPrizePopupDepth + 1;
  iconView->texture = ObjectMap::HandleOf(texture);
  iconView->loadingIndicator = P::Sprite(*icon, "Loading", "spinner", 32.0f, 32.0f, kPrizePopupDepth + 2)->gameObject()->handle();
  P::Label(root, TurfWarPrizePopupTexts::kEventName, 360.0f, 36.0f, kPrizePopupDepth + 1, {20.0f, 210.0f, 0.0f});
  P::Label(root, TurfWarPrizePopupTexts::kRank, 120.0f, 36.0f, kPrizePopupDepth + 1, {20.0f, 170.0f, 0.0f});
  P::Sprite(root, TurfWarPrizePopupTexts::kMedal, L::kFirstMedalSprite, 40.0f, 40.0f, kPrizePopupDepth + 1, {-60.0f, 170.0f, 0.0f})
      ->gameObject()
      ->SetActive(false);
  // The list starts at the left edge, x -240, and the clip region's centre is 240 further right,
  // so the window is centred at x 0. It reaches from y 120 down to -180 and shows a little over
  // four rows of 70.
  GameObject* list = P::Child(root, TurfWarPrizePopupTexts::kList, {-kEntryWidth / 2.0f, 120.0f, 0.0f});
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  panel->baseClipRegion = {kEntryWidth / 2.0f, -150.0f, kEntryWidth, 300.0f};
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  list->AddComponent<UIScrollCycler>();
  auto* grid = P::Child(*list, "Grid")->AddComponent<UIGrid>();
  grid->arrangement = UIGrid::Arrangement::Vertical;
  grid->cellWidth = kEntryWidth;
  grid->cellHeight = kEntryHeight;
  P::Button(root, TurfWarPrizePopupTexts::kOKButton, "button_green", 200.0f, 60.0f, kPrizePopupDepth + 1, {0.0f, -210.0f, 0.0f}, true);
}

void BuildEntry(GameObject& root) {
  auto* face = root.AddComponent<UIWidget>();
  face->SetDimensions(kEntryWidth, kEntryHeight);
  root.AddComponent<VCDynamicTurfWarPrizeEntryView>();
  P::Label(root, TurfWarPrizePopupTexts::kEntryName, 300.0f, 30.0f, kPrizePopupDepth + 2, {40.0f, 0.0f, 0.0f});
  GameObject* image = P::Child(root, TurfWarPrizePopupTexts::kEntryImage, {-180.0f, 0.0f, 0.0f});
  auto* view = image->AddComponent<DownloadableImageView>();
  auto* texture = P::Child(*image, "Texture")->AddComponent<UITexture>();
  texture->SetDimensions(64.0f, 64.0f);
  texture->depth = kPrizePopupDepth + 2;
  view->texture = ObjectMap::HandleOf(texture);
  view->maxWidth = 64.0f;
  view->maxHeight = 64.0f;
  // The group shares the image's place, as ConfigureWithReward shows at most one of the two.
  GameObject* currency = P::Child(root, TurfWarPrizePopupTexts::kEntryCurrency, {-180.0f, 0.0f, 0.0f});
  P::Sprite(*currency, "Sprite", L::kCashSprite, 40.0f, 40.0f, kPrizePopupDepth + 2);
  P::Label(*currency, "Amount", 120.0f, 30.0f, kPrizePopupDepth + 2, {80.0f, 0.0f, 0.0f});
  P::Label(root, TurfWarPrizePopupTexts::kEntryDescription, 300.0f, 24.0f, kPrizePopupDepth + 2, {40.0f, -24.0f, 0.0f});
}

}  // namespace

void RegisterTurfWarPrizePopup() {
  static bool done = false;
  if (done) return;
  done = true;
  Resources::RegisterPrefab(VCTurfWarManager::kPrizePopupPrefabPath, BuildPopup);
  Resources::RegisterPrefab(TurfWarPrizePopupTexts::kEntryPrefab, BuildEntry);
}

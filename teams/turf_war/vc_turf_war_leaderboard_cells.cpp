/*
 * Builds the rows of the turf-war leader board and prize board, and the prefabs they are copied
 * from. RegisterTurfWarLeaderboardCells hands the builder functions at the end to Resources, and
 * the factory's constructor loads the prize-board prefabs by the same paths, so registration has
 * to come first. For a prize tier the factory copies a table cell, fills its left side with the
 * rank and title and its right side with one or more cells per reward, and stores the finished
 * view on the node. Ranking rows are filled separately by SetUpRankingCell. The builders leave
 * medals and highlights switched off, and the filling code switches them on.
 */
#include "teams/turf_war/vc_turf_war_leaderboard_cells.h"

#include <string>

#include "dealership/inventory/inventory_cells.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "model/inventory_item.h"
#include "model/leaderboard.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "teams/turf_war/turf_war_leaderboard_texts.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/turf_war_text_helpers.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/display/image_views.h"

namespace {

using TurfWarScreenParts::SetText;
using TurfWarScreenParts::SetActive;
// Moves the part to x, keeping its y and z.
void MoveToX(Transform* part, float x) {
  if (!part) return;
  Vector3 at = part->localPosition;
  at.x = x;
  part->localPosition = at;
}
// A null component goes on as a null transform and is dropped by the overload above, so callers
// may pass a missing label straight in.
void MoveToX(Component* part, float x) { MoveToX(part ? part->transform() : nullptr, x); }

}  // namespace

// Null does not mean that there is no medal: rank 1 also gives null, because the prefabs are built
// with the first-place sprite. Callers must check for ranks 1 to 3 themselves, as ShowMedal does.
const char* TurfWarMedalSpriteForRank(int64_t rank) {
  if (rank == 2) return TurfWarLeaderboardTexts::kSecondMedalSprite;
  if (rank == 3) return TurfWarLeaderboardTexts::kThirdMedalSprite;
  return nullptr;
}

namespace {

// Rank 1 shows the prefab's medal, 2 and 3 their own; any other rank leaves it hidden. True when
// a medal shows.
bool ShowMedal(UISprite* medal, int64_t rank) {
  // This switches a medal on but never off, so it relies on BuildTrophyCell and BuildRankingCell
  // having hidden it and on the cell being freshly made.
  if (!medal || rank < 1 || rank > 3) return false;
  if (const char* sprite = TurfWarMedalSpriteForRank(rank)) medal->SetSpriteName(sprite);
  SetActive(medal, true);
  return true;
}

}  // namespace

// ---- Cell views ----------------------------------------------------------------------------------

void VCTurfWarLeaderboardTableCellView::RemapReferences(const ObjectMap& map) {
  // The base class remaps its own references first, then each handle held by this view goes
  // through the map. A handle added to the class needs a line here too, or it keeps pointing at
  // the object it named before; the same goes for the other overrides below.
  UIView::RemapReferences(map);
  Widget = map.Map(Widget);
  LeftContainer = map.Map(LeftContainer);
  RightContainer = map.Map(RightContainer);
}

void VCTurfWarLeaderboardTrophyCellView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  Medal = map.Map(Medal);
  RankLabel = map.Map(RankLabel);
  TitleLabel = map.Map(TitleLabel);
}

void VCTurfWarLeaderboardTextCellView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  Label = map.Map(Label);
}

void VCTurfWarLeaderboardFeatureCellView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  Label = map.Map(Label);
  NamedImage = map.Map(NamedImage);
  DownloadedImage = map.Map(DownloadedImage);
  ItemImage = map.Map(ItemImage);
}

void VCTurfWarLeaderboardFeatureCellView::ShowOnly(const Component* shown) {
  // The three views have different types, so the casts give the list one element type and let each
  // be compared with the shown one by address. Passing null switches off each picture that exists.
  for (Component* picture : {static_cast<Component*>(NamedImage.Get()), static_cast<Component*>(DownloadedImage.Get()),
                             static_cast<Component*>(ItemImage.Get())}) {
    SetActive(picture, picture == shown);
  }
}

void VCTurfWarLeaderboardFeatureCellView::ShowNamedImage(const std::string& name) {
  AvatarImageView* view = NamedImage.Get();
  // The choice is made before the null check, so if this view is missing the other two are still
  // hidden and the cell shows its text without a wrong picture. The two methods below follow the
  // same order.
  ShowOnly(view);
  if (view) view->SetImageName(name, 0, view->AvatarTexture.Get(), TorvikConstants::UserImageType::StockCarByName);
}

void VCTurfWarLeaderboardFeatureCellView::ShowDownloadedImage(const std::string& path, int32_t version) {
  MysteryBoxImageView* view = DownloadedImage.Get();
  ShowOnly(view);
  if (view) view->LoadImage(path, version, nullptr);
}

void VCTurfWarLeaderboardFeatureCellView::ShowItemImage(std::shared_ptr<const IInventoryItemMysteryBoxListable> item) {
  InventoryItemImageView* view = ItemImage.Get();
  ShowOnly(view);
  if (view) view->ConfigWithInventoryItem(std::move(item), "", nullptr);
}

void VCTurfWarLeaderboardGemPointsCellView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  AmountLabel = map.Map(AmountLabel);
  CurrencySprite = map.Map(CurrencySprite);
}

void VCTurfWarLeaderboardGemPointsCellView::set_currencyType(int32_t type) {
  // An unchanged type returns early and leaves the sprite alone, so until the first change the
  // cell shows the cash sprite given by BuildGemPointsCell.
  if (type == currencyType_) return;
  currencyType_ = type;
  UISprite* sprite = CurrencySprite.Get();
  if (!sprite) return;
  // Type 1 means gems and every other value cash. On devices with low memory the suffix is added
  // to either name, so both sprites need a variant under the longer name.
  std::string name = type == 1 ? TurfWarLeaderboardTexts::kGemSprite : TurfWarLeaderboardTexts::kCashSprite;
  if (DeviceTargetingUtil::DeviceHasLowMemory()) name += TurfWarLeaderboardTexts::kLowMemorySpriteSuffix;
  sprite->SetSpriteName(name);
}

void VCTurfWarLeaderboardTableRankingViewCell::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  Widget = map.Map(Widget);
  TeamNameLabel = map.Map(TeamNameLabel);
  RankLabel = map.Map(RankLabel);
  Medal = map.Map(Medal);
  ScoreLabel = map.Map(ScoreLabel);
  ScoreColumn = map.Map(ScoreColumn);
  Highlight = map.Map(Highlight);
}

CGRect VCTurfWarLeaderboardTableRankingViewCell::get_Frame() const {
  // The size comes from the same constants as BuildRankingCell uses, not from the widget, so a
  // change to the row size has to be made in those constants.
  return CGRect(0, 0, TurfWarLeaderboardTexts::kRankingCellWidth, TurfWarLeaderboardTexts::kRankingCellHeight);
}

void VCTurfWarLeaderboardTableRankingViewCell::SetUpRankingCell(const std::string& teamID, const std::string& teamName,
                                                                int32_t rank, int64_t score, float width) {
  SetText(TeamNameLabel, teamName);
  SetText(RankLabel, TurfWarTextHelpers::Grouped(rank));
  SetText(ScoreLabel, TurfWarTextHelpers::Grouped(score));
  // Ranks 1 to 3 keep the label positions of the prefab, which leave room for the medal. From rank
  // 4 on, or when the medal is missing, both labels move to the x meant for rows without one.
  if (!ShowMedal(Medal.Get(), rank)) {
    MoveToX(TeamNameLabel.Get(), TurfWarLeaderboardTexts::kNoMedalLabelX);
    MoveToX(RankLabel.Get(), TurfWarLeaderboardTexts::kNoMedalLabelX);
  }
  // The column is placed at a share of the width passed in, which replaces the fixed 600 from the
  // prefab. The score label is a child of the column and moves along with it.
  if (GameObject* column = ScoreColumn.Get()) MoveToX(column->transform(), width * TurfWarLeaderboardTexts::kScoreColumnShare);
  // The player's own row is found by team id and not by name, so another team with the same name
  // is not highlighted.
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  const std::optional<std::string> own = user ? user->TeamID() : std::nullopt;
  // A player without a team (no id or an empty one) has no line of their own.
  if (GameObject* highlight = Highlight.Get()) highlight->SetActive(own && !own->empty() && *own == teamID);
}

// ---- Prize-tier factory --------------------------------------------------------------------------

VCTurfWarLeaderboardTableItemDisplayFactory::VCTurfWarLeaderboardTableItemDisplayFactory() {
  // A missing prefab is logged once here and kept as null. Make then returns null for it and the
  // callers leave that cell out, so one missing prefab does not stop the rest of the row.
  const auto load = [](const char* path) {
    GameObject* prefab = Resources::Load(path);
    if (!prefab) JUVLog::Warning(std::string("VCTurfWarLeaderboardTableItemDisplayFactory: no prefab at ") + path);
    return prefab;
  };
  tableCell_ = load(TurfWarLeaderboardTexts::kTableCellPrefab);
  trophyCell_ = load(TurfWarLeaderboardTexts::kTrophyCellPrefab);
  textCell_ = load(TurfWarLeaderboardTexts::kTextCellPrefab);
  featureCell_ = load(TurfWarLeaderboardTexts::kFeatureCellPrefab);
  gemPointsCell_ = load(TurfWarLeaderboardTexts::kGemPointsCellPrefab);
}

template <class View>
View* VCTurfWarLeaderboardTableItemDisplayFactory::Make(GameObject* prefab, UITable* into) const {
  if (!prefab) return nullptr;
  // Without a table the copy gets no parent; the outer table cell is made that way and is left for
  // the caller to place.
  GameObject* made = GameObject::Instantiate(prefab, into ? into->transform() : nullptr);
  // Position and scale are reset so that the copy starts at its parent's origin in normal size,
  // whatever the prefab's root had; Reposition() later arranges the cells inside a table.
  made->transform()->localPosition = Vector3::zero();
  made->transform()->localScale = Vector3::one();
  // This can be null even though the copy was made, namely when the prefab's root has no such
  // view, so callers check the result.
  return made->GetComponent<View>();
}

void VCTurfWarLeaderboardTableItemDisplayFactory::AddReward(
    const std::shared_ptr<IInventoryItemMysteryBoxListable>& reward, UITable& right) const {
  // The caller has already checked the reward for null. The reference is enough for reading, but
  // the shared pointer is still needed by the default case, which passes it on to the image view.
  const IInventoryItemMysteryBoxListable& item = *reward;
  // Makes a picture cell with its caption and returns it, or null without the prefab; each case
  // then picks the kind of picture to show.
  const auto feature = [&](const std::string& text) {
    auto* cell = Make<VCTurfWarLeaderboardFeatureCellView>(featureCell_, &right);
    if (cell) SetText(cell->Label, text);
    return cell;
  };
  switch (item.EnumID()) {
    case Item::AwardableEnum::RewardCar: {
      // The enum value alone does not prove the type, so the cast is made on a pointer, which
      // gives null on a mismatch where a cast on the reference would throw.
      const auto* car = dynamic_cast<const IInventoryItemTurfWarRewardCarListable*>(&item);
      if (!car) {
        JUVLog::Warning("VCTurfWarLeaderboardTableItemDisplayFactory: a reward car that lists no car; left out");
        return;
      }
      // The first feature gets a cell even if its text is empty, while the second and third need
      // text. Each is checked on its own: with texts for features 1 and 3 and none for 2, two
      // cells are made.
      if (auto* cell = feature(car->Feature1())) cell->ShowNamedImage(car->Image1());
      if (!car->Feature2().empty()) {
        if (auto* cell = feature(car->Feature2())) cell->ShowNamedImage(car->Image2());
      }
      if (!car->Feature3().empty()) {
        if (auto* cell = feature(car->Feature3())) cell->ShowNamedImage(car->Image3());
      }
      return;
    }
    case Item::AwardableEnum::Cash:
    case Item::AwardableEnum::Gems: {
      auto* cell = Make<VCTurfWarLeaderboardGemPointsCellView>(gemPointsCell_, &right);
      if (!cell) return;
      // The numbers are those of set_currencyType, where 1 selects the gem sprite and 0 the cash
      // sprite.
      cell->set_currencyType(item.EnumID() == Item::AwardableEnum::Gems ? 1 : 0);
      SetText(cell->AmountLabel, std::to_string(item.ListedQuantity()));
      return;
    }
    case Item::AwardableEnum::MysteryBoxTokens: {
      // Tokens have no separate amount label, so the quantity is joined to the description:
      // separator and suffix come from the constants and enclose the number.
      const std::string text = item.ListingDescription() + TurfWarLeaderboardTexts::kTokenSeparator + std::to_string(item.ListedQuantity()) +
                               TurfWarLeaderboardTexts::kTokenSuffix;
      if (auto* cell = feature(text)) cell->ShowDownloadedImage(item.ListingImageFileName(), item.ListingImageVersion());
      return;
    }
    default: {
      auto* cell = feature(item.ListingDescription());
      // The shared pointer is passed here and not the reference, so that the image view can share
      // ownership of the item.
      if (cell) cell->ShowItemImage(reward);
      return;
    }
  }
}

Handle<UIView> VCTurfWarLeaderboardTableItemDisplayFactory::CreateTableCellWithNodeForCity(
    ILeaderboardRewardListItemNode& node, VCTurfWarManager* manager, const TurfWarCity& city) {
  // A tier is built once and then reused from its node. Later changes to the rewards, the city or
  // the manager therefore do not show until the node's display view is cleared.
  if (node.DisplayView()) return node.DisplayView();
  auto* cell = Make<VCTurfWarLeaderboardTableCellView>(tableCell_, nullptr);
  // Nothing is stored on the node in this case, so the next call tries again.
  if (!cell) return {};
  UITable* left = cell->LeftContainer.Get();
  UITable* right = cell->RightContainer.Get();
  const bool showdown = manager && manager->EventType() == TurfWarEventType::RacerShowdown;
  const std::shared_ptr<LeaderboardTier>& tier = node.LeaderboardTier();
  // A missing tier counts as 0 to 0, which makes it a single rank labelled 0 and without a medal,
  // since ShowMedal accepts ranks 1 to 3.
  const int64_t min = tier ? tier->Min : 0;
  const int64_t max = tier ? tier->Max : 0;
  const bool single = min == max;
  if (auto* trophy = Make<VCTurfWarLeaderboardTrophyCellView>(trophyCell_, left)) {
    // A tier from 2 to 2 shows the label 2 with the second-place medal and a single-rank title. A
    // tier from 4 to 10 shows both numbers with the separator between them, a range title and no
    // medal, and so does a tier from 1 to 3.
    if (single) {
      SetText(trophy->RankLabel, std::to_string(min));
      ShowMedal(trophy->Medal.Get(), min);
    } else {
      SetText(trophy->RankLabel, std::to_string(min) + TurfWarLeaderboardTexts::kRangeSeparator + std::to_string(max));
    }
    const char* title = single ? (showdown ? TurfWarLeaderboardTexts::SingleShowdownTitleKey : TurfWarLeaderboardTexts::SingleTeamTitleKey)
                               : (showdown ? TurfWarLeaderboardTexts::RangeShowdownTitleKey : TurfWarLeaderboardTexts::RangeTeamTitleKey);
    SetText(trophy->TitleLabel, Localization::Get(title));
  }
  // The perk and city lines belong to the tier that starts at rank 1 in the team event, whether it
  // covers one rank or several; a showdown tier does not get them.
  if (manager && manager->EventType() == TurfWarEventType::TurfWar && min == 1) {
    // The values are held as strings owned by the array, because value_or returns a temporary. A
    // missing perk or city name becomes an empty text, so the line is still added with an empty
    // placeholder.
    const std::pair<const char*, std::string> lines[] = {{TurfWarLeaderboardTexts::PerkLineKey, city.PerkDescription.value_or("")},
                                                         {TurfWarLeaderboardTexts::CityLineKey, city.Name.value_or("")}};
    for (const auto& [key, value] : lines) {
      if (auto* text = Make<VCTurfWarLeaderboardTextCellView>(textCell_, left)) {
        SetText(text->Label, FormatPlaceholders(Localization::Get(key), {value}));
      }
    }
  }
  if (right) {
    for (const auto& reward : node.LeaderboardTierRewards()) {
      if (reward && reward->RewardItem) AddReward(reward->RewardItem, *right);
    }
  }
  // The tables are arranged after the last cell was added, since cells made by Make start out at
  // the same origin.
  for (UITable* container : {left, right}) {
    if (container) container->Reposition();
  }
  // The frame is taken from the widget of the copy, 714 by 120 as BuildTableCell sets it.
  if (UIWidget* widget = cell->Widget.Get()) cell->SetFrame(CGRect(0, 0, widget->width(), widget->height()));
  Handle<UIView> made = ObjectMap::HandleOf(static_cast<UIView*>(cell));
  // Storing the handle is what makes the early return at the top work on the next call.
  node.SetDisplayView(made);
  return made;
}

std::shared_ptr<ILeaderboardRewardListItemDisplayFactory> TurfWarLeaderboardDisplayFactoryMaker::MakeDisplayFactory() {
  // Each call makes a new factory, and its constructor looks up the five prefabs again.
  return std::make_shared<VCTurfWarLeaderboardTableItemDisplayFactory>();
}

// ---- Prefabs -------------------------------------------------------------------------------------

namespace {

namespace P = PrefabParts;
// The base layer of the cells: highlight and item background lie at 20, pictures and most labels
// at 21, and the item quantity at 22, above its picture.
constexpr int kCellDepth = 20;
constexpr float kTierCellWidth = 714.0f;
constexpr float kTierCellHeight = 120.0f;
constexpr float kSmallCellWidth = 160.0f;
constexpr float kSmallCellHeight = 90.0f;
// Used both as the size of the texture and as the limit for loaded images, so the two stay in
// step.
constexpr float kPicture = 64.0f;

// Gives the prefab's root its size. With the default top-left pivot the children are placed from
// that corner, with x going right and y going negative downwards, which explains the negative
// offsets in the builders.
UIWidget* Face(GameObject& root, float w, float h, UIPivot pivot = UIPivot::TopLeft) {
  auto* widget = root.AddComponent<UIWidget>();
  widget->pivot = pivot;
  widget->SetDimensions(w, h);
  return widget;
}

UITable* Row(GameObject& parent, const char* name, Vector3 at) {
  auto* table = P::Child(parent, name, at)->AddComponent<UITable>();
  table->columns = 0;
  table->padding = {4.0f, 0.0f};
  return table;
}

// Works for views that have the members texture, maxWidth and maxHeight. AvatarImageView names its
// members differently, so BuildFeatureCell sets that one up by hand.
template <class V>
V* TexturedView(GameObject& parent, const char* name, Vector3 at = {}) {
  GameObject* o = P::Child(parent, name, at);
  auto* view = o->AddComponent<V>();
  auto* texture = P::Child(*o, "Texture")->AddComponent<UITexture>();
  texture->SetDimensions(kPicture, kPicture);
  texture->depth = kCellDepth + 1;
  view->texture = ObjectMap::HandleOf(texture);
  view->maxWidth = kPicture;
  view->maxHeight = kPicture;
  return view;
}

void BuildTableCell(GameObject& root) {
  auto* cell = root.AddComponent<VCTurfWarLeaderboardTableCellView>();
  cell->Widget = ObjectMap::HandleOf(Face(root, kTierCellWidth, kTierCellHeight));
  // The left table starts at x 10 and the right one at 300, which gives the rank side 290 units
  // and leaves 414 of the 714 for the rewards.
  cell->LeftContainer = ObjectMap::HandleOf(Row(root, TurfWarLeaderboardTexts::kLeftContainer, {10.0f, -10.0f, 0.0f}));
  cell->RightContainer = ObjectMap::HandleOf(Row(root, TurfWarLeaderboardTexts::kRightContainer, {300.0f, -10.0f, 0.0f}));
}

void BuildTrophyCell(GameObject& root) {
  Face(root, kSmallCellWidth, kSmallCellHeight);
  auto* cell = root.AddComponent<VCTurfWarLeaderboardTrophyCellView>();
  // Built with the first-place sprite and then hidden; ShowMedal relies on both, because it
  // changes the sprite for ranks 2 and 3 and merely switches the medal on for rank 1.
  UISprite* medal = P::Sprite(root, TurfWarLeaderboardTexts::kMedal, TurfWarLeaderboardTexts::kFirstMedalSprite, 40.0f, 40.0f, kCellDepth + 1, {20.0f, -20.0f, 0.0f});
  medal->gameObject()->SetActive(false);
  cell->Medal = ObjectMap::HandleOf(medal);
  cell->RankLabel = ObjectMap::HandleOf(P::Label(root, TurfWarLeaderboardTexts::kRank, 100.0f, 30.0f, kCellDepth + 1, {80.0f, -20.0f, 0.0f}));
  cell->TitleLabel = ObjectMap::HandleOf(P::Label(root, TurfWarLeaderboardTexts::kTitle, 150.0f, 24.0f, kCellDepth + 1, {80.0f, -55.0f, 0.0f}));
}

void BuildTextCell(GameObject& root) {
  Face(root, kSmallCellWidth, 24.0f);
  auto* cell = root.AddComponent<VCTurfWarLeaderboardTextCellView>();
  cell->Label = ObjectMap::HandleOf(P::Label(root, TurfWarLeaderboardTexts::kLabel, kSmallCellWidth, 24.0f, kCellDepth + 1));
}

void BuildFeatureCell(GameObject& root) {
  Face(root, kSmallCellWidth, kSmallCellHeight);
  auto* cell = root.AddComponent<VCTurfWarLeaderboardFeatureCellView>();
  cell->Label = ObjectMap::HandleOf(P::Label(root, TurfWarLeaderboardTexts::kLabel, kSmallCellWidth, 24.0f, kCellDepth + 1, {80.0f, -75.0f, 0.0f}));
  // The three picture views share one spot at the horizontal middle of the 160-wide cell. They
  // would cover each other if more than one were active, so the filling code goes through
  // ShowOnly.
  GameObject* named = P::Child(root, TurfWarLeaderboardTexts::kNamedImage, {80.0f, -32.0f, 0.0f});
  auto* avatar = named->AddComponent<AvatarImageView>();
  auto* texture = P::Child(*named, "Texture")->AddComponent<UITexture>();
  texture->SetDimensions(kPicture, kPicture);
  texture->depth = kCellDepth + 1;
  avatar->AvatarTexture = ObjectMap::HandleOf(texture);
  avatar->MaxImageSize = {kPicture, kPicture};
  cell->NamedImage = ObjectMap::HandleOf(avatar);
  cell->DownloadedImage = ObjectMap::HandleOf(TexturedView<MysteryBoxImageView>(root, TurfWarLeaderboardTexts::kDownloadedImage, {80.0f, -32.0f, 0.0f}));
  auto* item = TexturedView<InventoryItemImageView>(root, TurfWarLeaderboardTexts::kItemImage, {80.0f, -32.0f, 0.0f});
  item->Overlay = ObjectMap::HandleOf(TexturedView<DownloadableImageViewWithCallback>(*item->gameObject(), "Overlay"));
  // The background lies one layer below the item's texture and starts hidden and without a sprite
  // name; the image view gets it by handle, like the overlay and the quantity label.
  UISprite* background = P::Sprite(*item->gameObject(), "Background", "", kPicture, kPicture, kCellDepth);
  background->gameObject()->SetActive(false);
  item->BackgroundSprite = ObjectMap::HandleOf(background);
  item->QuantityLabel = ObjectMap::HandleOf(P::Label(*item->gameObject(), "Quantity", kPicture, 20.0f, kCellDepth + 2));
  cell->ItemImage = ObjectMap::HandleOf(item);
}

void BuildGemPointsCell(GameObject& root) {
  Face(root, kSmallCellWidth, kSmallCellHeight);
  auto* cell = root.AddComponent<VCTurfWarLeaderboardGemPointsCellView>();
  cell->AmountLabel = ObjectMap::HandleOf(P::Label(root, TurfWarLeaderboardTexts::kAmount, 100.0f, 30.0f, kCellDepth + 1, {100.0f, -45.0f, 0.0f}));
  cell->CurrencySprite = ObjectMap::HandleOf(P::Sprite(root, TurfWarLeaderboardTexts::kCurrency, TurfWarLeaderboardTexts::kCashSprite, 40.0f, 40.0f, kCellDepth + 1, {30.0f, -45.0f, 0.0f}));
}

void BuildRankingCell(GameObject& root) {
  auto* cell = root.AddComponent<VCTurfWarLeaderboardTableRankingViewCell>();
  cell->Widget = ObjectMap::HandleOf(Face(root, TurfWarLeaderboardTexts::kRankingCellWidth, TurfWarLeaderboardTexts::kRankingCellHeight));
  // Half the width to the right and half the height down puts the highlight's origin in the middle
  // of the row, whose own origin is the top-left corner.
  UISprite* highlight = P::Sprite(root, TurfWarLeaderboardTexts::kHighlight, "turf_war_own_team", TurfWarLeaderboardTexts::kRankingCellWidth, TurfWarLeaderboardTexts::kRankingCellHeight,
                                  kCellDepth, {TurfWarLeaderboardTexts::kRankingCellWidth / 2.0f, -TurfWarLeaderboardTexts::kRankingCellHeight / 2.0f, 0.0f});
  // Hidden until SetUpRankingCell finds that the row belongs to the player's team.
  highlight->gameObject()->SetActive(false);
  cell->Highlight = highlight->gameObject()->handle();
  UISprite* medal = P::Sprite(root, TurfWarLeaderboardTexts::kMedal, TurfWarLeaderboardTexts::kFirstMedalSprite, 32.0f, 32.0f, kCellDepth + 1, {20.0f, -20.0f, 0.0f});
  medal->gameObject()->SetActive(false);
  cell->Medal = ObjectMap::HandleOf(medal);
  cell->RankLabel = ObjectMap::HandleOf(P::Label(root, TurfWarLeaderboardTexts::kRank, 60.0f, 30.0f, kCellDepth + 1, {48.0f, -20.0f, 0.0f}));
  cell->TeamNameLabel = ObjectMap::HandleOf(P::Label(root, TurfWarLeaderboardTexts::kTeamName, 400.0f, 30.0f, kCellDepth + 1, {48.0f, -20.0f, 0.0f}));
  // The 600 is a starting value that SetUpRankingCell replaces with one based on the list's width;
  // y and z stay as set here.
  GameObject* column = P::Child(root, TurfWarLeaderboardTexts::kScoreColumn, {600.0f, -20.0f, 0.0f});
  cell->ScoreColumn = column->handle();
  cell->ScoreLabel = ObjectMap::HandleOf(P::Label(*column, "Score", 120.0f, 30.0f, kCellDepth + 1));
}

void BuildSeparator(GameObject& root) {
  // The separator is a bare sprite as wide as a ranking row and 2 units high; it has no view
  // class, so there is nothing to fill in.
  auto* line = root.AddComponent<UISprite>();
  line->SetSpriteName("turf_war_separator");
  line->pivot = UIPivot::TopLeft;
  line->SetDimensions(TurfWarLeaderboardTexts::kRankingCellWidth, 2.0f);
  line->depth = kCellDepth;
}

}  // namespace

void RegisterTurfWarLeaderboardCells() {
  // The flag makes repeated calls harmless: the first registers the seven builders and later ones
  // return at once. It is a plain bool without locking, so calls must come from one thread.
  static bool done = false;
  if (done) return;
  done = true;
  Resources::RegisterPrefab(TurfWarLeaderboardTexts::kTableCellPrefab, BuildTableCell);
  Resources::RegisterPrefab(TurfWarLeaderboardTexts::kTrophyCellPrefab, BuildTrophyCell);
  Resources::RegisterPrefab(TurfWarLeaderboardTexts::kTextCellPrefab, BuildTextCell);
  Resources::RegisterPrefab(TurfWarLeaderboardTexts::kFeatureCellPrefab, BuildFeatureCell);
  Resources::RegisterPrefab(TurfWarLeaderboardTexts::kGemPointsCellPrefab, BuildGemPointsCell);
  Resources::RegisterPrefab(TurfWarLeaderboardTexts::kRankingCellPrefab, BuildRankingCell);
  Resources::RegisterPrefab(TurfWarLeaderboardTexts::kSeparatorPrefab, BuildSeparator);
}

/*
 * Shows a map with city markers above a strip of leg tabs, and builds the prefabs these views are
 * loaded from. GetUIComponents must run first, as it resolves the handles and city anchors that
 * LayoutSubviews fills from the data source. A map layout rebuilds the markers and lays out the
 * tab strip, whose content follows from the focused leg, the clock and numeric event, status and
 * eligibility codes. Marker and action button clicks go out to delegates, while a tab click moves
 * the focus and lays the strip out again. RegisterTurfWarMapViews supplies the names that the tabs
 * and markers are created by.
 */
#include "teams/turf_war/vc_turf_war_map_views.h"

#include <string>

#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/turf_war_text_helpers.h"
#include "teams/turf_war/vc_turf_war_countdown_views.h"
#include "teams/turf_war/vc_turf_war_view.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/display/image_views.h"
#include "ui/headerbars/juv_tab_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace TurfWarMapViewTexts {
// Classes and prefabs.
inline constexpr const char* kOverlayClass = "VCTurfWarView";
inline constexpr const char* kOverlayPrefab = "TurfWar/VCTurfWarView";
// The class constants are lookup names, not just labels: the map asks NavigationCommander for a
// marker by this string, so it has to equal the name of the row added in RegisterTurfWarMapViews.
inline constexpr const char* kLiveMarkerClass = "VCTurfWarLiveAccessoryView";
inline constexpr const char* kLiveMarkerPrefab = "TurfWar/Map/VCTurfWarLiveAccessoryView";
inline constexpr const char* kTeamMarkerClass = "VCTurfWarTeamAccessoryView";
inline constexpr const char* kTeamMarkerPrefab = "TurfWar/Map/VCTurfWarTeamAccessoryView";
inline constexpr const char* kTabItemPrefab = "TurfWar/Map/TabItem";
// Map parts: the city node is the prefix and the raw key, the anchors its children, stored under
// the raw key and the anchor's name.
inline constexpr const char* kHeader = "Header";
inline constexpr const char* kFooter = "Footer";
inline constexpr const char* kCountdown = "EventTimer";
inline constexpr const char* kCityPrefix = "Cities/City_";
inline constexpr const char* kLiveAnchor = "LiveAnchor";
inline constexpr const char* kOwnedAnchor = "OwnedAnchor";
inline constexpr const char* kUnownedAnchor = "UnownedAnchor";
// Tab strip parts.
inline constexpr const char* kTable = "Tabs";
// These paths are read twice, by BuildTabView when it creates the nodes and by
// VCTurfWarTabView::GetUIComponents when it finds them. A path that ends in a child such as Label,
// Name, Icon or Background must also match the literal name given to that child in the builder.
inline constexpr const char* kContent = "Content";
inline constexpr const char* kBackground = "Content/Background";
inline constexpr const char* kLegPanel = "Content/Left/Leg";
inline constexpr const char* kLegName = "Content/Left/Leg/Name";
inline constexpr const char* kLegIcon = "Content/Left/Leg/Icon";
inline constexpr const char* kPrizeIcon = "Content/Left/Prize";
inline constexpr const char* kSecondPanel = "Content/Right/Second";
inline constexpr const char* kTimeLeft = "Content/Right/TimeLeft";
inline constexpr const char* kStatusPanel = "Content/Right/Status";
inline constexpr const char* kMessagePanel = "Content/Right/Message";
inline constexpr const char* kMessageLabel = "Content/Right/Message/Label";
inline constexpr const char* kThirdPanel = "Content/Right/Third";
inline constexpr const char* kIneligibleButton = "Content/Right/Ineligible";
inline constexpr const char* kJoinTeamButton = "Content/Right/JoinTeam";
inline constexpr const char* kRaceButton = "Content/Right/Race";
inline constexpr const char* kClaimButton = "Content/Right/Claim";
inline constexpr const char* kTabDate = "Date";
// Pads the tab index to two digits: index 3 gives "03" and index 12 gives "12".
inline constexpr const char* kTabNameFormat = "%02d";
// The leg's LogoID is appended to this, so a LogoID of 4 selects the sprite "turf_war_leg_4".
inline constexpr const char* kLegIconPrefix = "turf_war_leg_";
inline constexpr const char* kDateFormat = "%m/%d";
// Texts.
inline constexpr const char* LiveKey = "TURF_WAR_MAP_LIVE";                 // "Live"
inline constexpr const char* CalculatingKey = "TURF_WAR_MAP_CALCULATING";   // "Calculating"
inline constexpr const char* ClaimKey = "TURF_WAR_MAP_CLAIM";               // "Claim"
inline constexpr const char* FinalKey = "TURF_WAR_MAP_FINAL";               // "Final"
inline constexpr const char* RankCaptionKey = "TURF_WAR_MAP_RANK";          // "Rank"
inline constexpr const char* PastLegKey = "TURF_WAR_TAB_PAST_LEG";          // "Leg over"
inline constexpr const char* FutureLegKey = "TURF_WAR_TAB_FUTURE_LEG";      // "Coming soon"
inline constexpr const char* CheckingCarKey = "TURF_WAR_TAB_CHECKING_CAR";  // "Checking your car"
inline constexpr const char* CalculatingResultsKey = "TURF_WAR_TAB_CALCULATING";
}  // namespace TurfWarMapViewTexts

namespace {

using TurfWarScreenParts::SetActive;
using TurfWarScreenParts::SetText;

// Makes handler the button's single click callback. The lambda holds a handle to the view instead
// of a raw pointer, so a click that arrives after the view is gone finds nothing to call. The
// button is resolved here and now, so its handle must be filled in before this is called; an empty
// one is skipped without a message.
template <class S>
void Connect(const Handle<UIEventButton>& button, Handle<S> self, void (S::*handler)(UIEventButton*)) {
  UIEventButton* b = button.Get();
  if (!b) return;
  // Clearing first lets a view be bound more than once. Without it a second GetUIComponents would
  // make one click run the handler twice.
  b->OnClickCallback.Clear();
  b->OnClickCallback.Add([self, handler](UIEventButton* sender) {
    if (S* view = self.Get()) (view->*handler)(sender);
  });
}

double Now() { return GameTimer::SharedInstance().GetTime(); }
// The start counts as inside and the end as outside, so when one leg ends at the moment the next
// starts, only the later one is current.
bool IsCurrent(const TurfWarEventLeg& leg) { return leg.StartDate <= Now() && Now() < leg.EndDate; }

// Tints the sprite if the handle still resolves; a part that is absent from the prefab is passed
// over.
void SetColor(const Handle<UISprite>& sprite, Color color) {
  if (UISprite* s = sprite.Get()) s->color = color;
}

}  // namespace

// ---- Cities --------------------------------------------------------------------------------------

VCTurfWarWorldMapAccessoryHelper& VCTurfWarWorldMapAccessoryHelper::SharedInstance() {
  static VCTurfWarWorldMapAccessoryHelper helper;
  return helper;
}

// Bounds test shared by the three name getters. It logs the failing operation with the bad index,
// and the getters then return an empty string. They test before they index, so a negative index is
// never cast to size_t and used.
bool VCTurfWarWorldMapAccessoryHelper::Check(int index, const char* operation) const {
  if (index >= 0 && index < NumberOfCitiesSupported()) return true;
  JUVLog::Error(std::string("VCTurfWarWorldMapAccessoryHelper.") + operation + ": no city at index " +
                std::to_string(index));
  return false;
}

std::string VCTurfWarWorldMapAccessoryHelper::CityNameRawForAccessoryViewIndex(int index) const {
  return Check(index, "CityNameRawForAccessoryViewIndex") ? raw_[static_cast<size_t>(index)] : std::string();
}

std::string VCTurfWarWorldMapAccessoryHelper::CityNameEnglishForAccessoryViewIndex(int index) const {
  return Check(index, "CityNameEnglishForAccessoryViewIndex") ? english_[static_cast<size_t>(index)] : std::string();
}

// The raw name is also the localization key, so the displayed title follows the language while the
// raw and English names stay fixed as identifiers.
std::string VCTurfWarWorldMapAccessoryHelper::CityForAccessoryViewIndex(int index) const {
  return Check(index, "CityForAccessoryViewIndex") ? Localization::Get(raw_[static_cast<size_t>(index)])
                                                   : std::string();
}

// ---- Tab strip -----------------------------------------------------------------------------------

void VCTurfWarTabView::GetUIComponents() {
  Table = ComponentAtPath<UITable>(transform(), TurfWarMapViewTexts::kTable);
  ContentRoot = ObjectAtPath(transform(), TurfWarMapViewTexts::kContent);
  Background = ComponentAtPath<UISprite>(transform(), TurfWarMapViewTexts::kBackground);
  LegPanel = ObjectAtPath(transform(), TurfWarMapViewTexts::kLegPanel);
  LegName = ComponentAtPath<UILabel>(transform(), TurfWarMapViewTexts::kLegName);
  LegIcon = ComponentAtPath<UISprite>(transform(), TurfWarMapViewTexts::kLegIcon);
  PrizeIcon = ComponentAtPath<VCTurfWarPrizeIconView>(transform(), TurfWarMapViewTexts::kPrizeIcon);
  SecondPanel = ObjectAtPath(transform(), TurfWarMapViewTexts::kSecondPanel);
  TimeLeft = ComponentAtPath<VCTurfWarTimeLeftView>(transform(), TurfWarMapViewTexts::kTimeLeft);
  StatusPanel = ObjectAtPath(transform(), TurfWarMapViewTexts::kStatusPanel);
  MessagePanel = ObjectAtPath(transform(), TurfWarMapViewTexts::kMessagePanel);
  MessageLabel = ComponentAtPath<UILabel>(transform(), TurfWarMapViewTexts::kMessageLabel);
  ThirdPanel = ObjectAtPath(transform(), TurfWarMapViewTexts::kThirdPanel);
  IneligibleButton = ComponentAtPath<UIEventButton>(transform(), TurfWarMapViewTexts::kIneligibleButton);
  JoinTeamButton = ComponentAtPath<UIEventButton>(transform(), TurfWarMapViewTexts::kJoinTeamButton);
  RaceButton = ComponentAtPath<UIEventButton>(transform(), TurfWarMapViewTexts::kRaceButton);
  ClaimButton = ComponentAtPath<UIEventButton>(transform(), TurfWarMapViewTexts::kClaimButton);
  // Wiring comes after the lookups because Connect resolves each button at once and would skip one
  // whose handle was still empty.
  const Handle<VCTurfWarTabView> self = ObjectMap::HandleOf(this);
  Connect(RaceButton, self, &VCTurfWarTabView::OnRaceClicked);
  Connect(ClaimButton, self, &VCTurfWarTabView::OnClaimClicked);
  Connect(IneligibleButton, self, &VCTurfWarTabView::OnInEligibleCarClicked);
  Connect(JoinTeamButton, self, &VCTurfWarTabView::OnJoinTeamClicked);
}

// Second half of the time-left placement begun in ShowCurrentContent, which activates the view and
// records what it belongs next to. The move happens once, on a later Update, and then both the
// flag and the reference are dropped. While the reference is empty nothing moves and the flag
// stays up.
void VCTurfWarTabView::Update() {
  if (!repositionPending_ || !PendingReference) return;
  if (VCTurfWarTimeLeftView* timeLeft = TimeLeft.Get()) {
    UIUtilities::PositionRelativeToObject(timeLeft->transform(), PendingReference->transform(), UIPivot::Left);
  }
  repositionPending_ = false;
  PendingReference = {};
}

// Entry point for each refresh of the strip, also after a tab click. A negative focus index means
// no tab has been chosen yet, and the first leg takes the focus as soon as legs exist. Without a
// data source the count is 0, so no tab is touched and LayoutContent hides the panels.
void VCTurfWarTabView::LayoutSubviews() {
  const int count = DataSource ? DataSource->NumberOfLegs() : 0;
  if (FocusViewItemIndex < 0 && count > 0) {
    for (const auto& item : TabItems) {
      if (JUVTabItemView* tab = item.Get()) tab->Focus = false;
    }
    FocusViewItemIndex = 0;
  }
  LayoutTabs(count);
  LayoutContent();
}

// Creates the tabs that are missing, then refreshes the first count of them. Existing items are
// reused: with 3 items and a count of 5, only indexes 3 and 4 are instantiated. If the table or
// the prefab can't be found, no items are made, but those already there are still refreshed.
void VCTurfWarTabView::LayoutTabs(int count) {
  UITable* table = Table.Get();
  GameObject* prefab = Resources::HasPrefab(TurfWarMapViewTexts::kTabItemPrefab) ? Resources::Load(TurfWarMapViewTexts::kTabItemPrefab) : nullptr;
  const Handle<VCTurfWarTabView> self = ObjectMap::HandleOf(this);
  for (int i = static_cast<int>(TabItems.size()); i < count && table && prefab; ++i) {
    GameObject* made = GameObject::Instantiate(prefab, table->transform());
    char name[16];
    std::snprintf(name, sizeof name, TurfWarMapViewTexts::kTabNameFormat, i);
    made->SetName(name);
    made->transform()->localScale = Vector3::one();
    made->transform()->localPosition = Vector3::zero();
    auto* item = made->GetComponent<JUVTabItemView>();
    if (auto* button = made->GetComponent<UIEventButton>()) {
      button->SetBackgroundColorForState(Color::white(), UIControlState::Normal);
      button->SetBackgroundColorForState(Color::white(), UIControlState::Selected);
      Connect(ObjectMap::HandleOf(button), self, &VCTurfWarTabView::TabItemViewClicked);
    }
    // TabItemViewClicked reads this index back to learn which leg was pressed, so it must equal
    // the item's place in TabItems.
    if (item) item->TabViewIndex = i;
    // Pushed even when the prefab carries no tab component. Skipping the entry would shift later
    // items away from their leg index, and the creation loop would count wrongly next time.
    TabItems.push_back(ObjectMap::HandleOf(item));
  }
  for (int i = 0; i < count && i < static_cast<int>(TabItems.size()); ++i) {
    if (JUVTabItemView* item = TabItems[static_cast<size_t>(i)].Get()) ConfigureTab(*item, i, count);
  }
  // New items all start at local position zero, so the table is asked to arrange its children
  // again.
  if (table) table->repositionNow = true;
}

// Sets the date, focus and colour of one tab. DataSource is used unchecked, which holds because
// LayoutTabs gets a count above 0 only when there is one. A null leg leaves the tab as it was.
void VCTurfWarTabView::ConfigureTab(JUVTabItemView& item, int index, int count) {
  const auto leg = DataSource->LegAtIndex(index);
  if (!leg) return;
  item.Focus = index == FocusViewItemIndex;
  SetText(ComponentAtPath<UILabel>(item.transform(), TurfWarMapViewTexts::kTabDate), TurfWarScreenParts::DateText(leg->StartDate, TurfWarMapViewTexts::kDateFormat));
  const int32_t state = DataSource->EventState();
  // The last leg goes on counting as live in event states 2 and 3, after its own dates have run
  // out. With 3 legs in state 2, tab 2 is live whatever the clock says, while tab 1 is live only
  // between its dates.
  const bool live = IsCurrent(*leg) || (index == count - 1 && (state == 2 || state == 3));
  // Focus is tested first, so an unfocused tab is grey even when its leg is live. Light blue needs
  // both focus and a live leg.
  const Color color = !item.Focus ? kGrey : live ? kLightBlue : Color::white();
  if (auto* sprite = item.gameObject()->GetComponent<UISprite>()) sprite->color = color;
}

// Moves the focus to the pressed tab and refreshes the whole strip. A null sender, or one without
// a tab component, keeps the old index, and ConfigureTab then restores the focus flag that the
// loop has just cleared.
void VCTurfWarTabView::TabItemViewClicked(UIEventButton* sender) {
  for (const auto& item : TabItems) {
    if (JUVTabItemView* tab = item.Get()) tab->Focus = false;
  }
  auto* pressed = sender ? sender->gameObject()->GetComponent<JUVTabItemView>() : nullptr;
  if (pressed) FocusViewItemIndex = pressed->TabViewIndex;
  LayoutSubviews();
}

// Finds the right-hand panel that is active now, or null if there is none. The list has to hold
// the same panels as the one in ShowRight. The time-left view is left out because it appears
// beside a panel and does not take its place.
GameObject* VCTurfWarTabView::ShownRightPanel() const {
  const auto group = [](const Handle<UIEventButton>& b) { return b ? b->gameObject() : nullptr; };
  for (GameObject* panel : {SecondPanel.Get(), StatusPanel.Get(), MessagePanel.Get(), ThirdPanel.Get(),
                            group(IneligibleButton), group(JoinTeamButton), group(RaceButton), group(ClaimButton)}) {
    if (panel && panel->activeSelf()) return panel;
  }
  return nullptr;
}

// Keeps the right side exclusive: the panel passed in is switched on and the others off, and
// nullptr hides those that exist. The time-left view goes off as well, so a caller that wants it
// must activate it after this call.
void VCTurfWarTabView::ShowRight(GameObject* shown) {
  const auto group = [](const Handle<UIEventButton>& b) { return b ? b->gameObject() : nullptr; };
  for (GameObject* panel : {SecondPanel.Get(), StatusPanel.Get(), MessagePanel.Get(), ThirdPanel.Get(),
                            group(IneligibleButton), group(JoinTeamButton), group(RaceButton), group(ClaimButton)}) {
    SetActive(panel, panel == shown);
  }
  SetActive(TimeLeft.Get(), false);
}

// The leg panel and the prize icon share the left side, so one is hidden before the other is
// shown. A leg without a name gets an empty label, which clears the text of the leg shown before.
void VCTurfWarTabView::ShowLegPanel(const TurfWarEventLeg& leg) {
  SetActive(PrizeIcon.Get(), false);
  SetActive(LegPanel, true);
  SetText(LegName, leg.Name.value_or(""));
  if (UISprite* icon = LegIcon.Get()) icon->SetSpriteName(TurfWarMapViewTexts::kLegIconPrefix + std::to_string(leg.LogoID));
}

// Takes fresh copies of the eligibility, status and team values, then picks one of three outcomes:
// nothing when there is no leg, full content for the current leg, or a short message for the
// others. The copies must be taken before ShowCurrentContent runs, since it decides from them.
void VCTurfWarTabView::LayoutContent() {
  // The value 1 is neither of the two that ShowCurrentContent singles out (0 and 2), so without a
  // data source the car counts as no obstacle.
  eligibility_ = 1;
  const auto leg = DataSource && FocusViewItemIndex >= 0 ? DataSource->LegAtIndex(FocusViewItemIndex) : nullptr;
  // The fallback state has no effect on the choice below, because without a data source leg is
  // null and the method returns before state is read.
  const int32_t state = DataSource ? DataSource->EventState() : 2;
  if (DataSource) {
    eligibility_ = DataSource->CarEligibility();
    status_ = DataSource->StatusForEvent(leg ? leg->TurfWarEventID : 0);
    legValue_ = FocusViewItemIndex >= 0 ? DataSource->LegValueAtIndex(FocusViewItemIndex) : 0;
    notOnTeam_ = !DataSource->IsUserOnTeam();
  }
  if (!leg) {
    SetColor(Background, Color::white());
    ShowRight(nullptr);
    SetActive(LegPanel, false);
    SetActive(PrizeIcon.Get(), false);
    return;
  }
  const int count = DataSource->NumberOfLegs();
  // Outside state 1 the last leg gets the full content even when its dates are over. With 3 legs
  // in state 3, focusing index 2 can offer the claim button; in state 1 the same leg must be
  // within its dates.
  if (IsCurrent(*leg) || (FocusViewItemIndex == count - 1 && state != 1)) {
    ShowCurrentContent(*leg);
  } else {
    // A leg whose end equals the current time counts as past, in line with IsCurrent, which leaves
    // the end out.
    ShowSideContent(*leg, !(leg->EndDate > Now()));
  }
}

void VCTurfWarTabView::ShowSideContent(const TurfWarEventLeg& leg, bool past) {
  SetColor(Background, Color::white());
  ShowRight(MessagePanel.Get());
  SetText(MessageLabel, Localization::Get(past ? TurfWarMapViewTexts::PastLegKey : TurfWarMapViewTexts::FutureLegKey));
  ShowLegPanel(leg);
  // Must follow ShowLegPanel, which makes the panel visible and sets the sprite. The same icon
  // serves the current leg too, which is why ShowCurrentContent puts it back to full white.
  SetColor(LegIcon, kFadedWhite);
}

// Chooses the right-hand side in two passes. The first picks a panel in order of priority: no
// team, status 1, then car checks and racing while state is 1, then state 3. The second applies
// only when status_ is not 0; it replaces the panel in states 2 and 3 and otherwise adds the time
// left. On a team in state 1 with eligibility 1, status 0 gives the race button alone and status 2
// gives the race button with the time left beside it.
void VCTurfWarTabView::ShowCurrentContent(const TurfWarEventLeg& leg) {
  const int32_t state = DataSource->EventState();
  const bool running = state == 1;
  SetColor(Background, kLightBlue);
  const auto button = [](const Handle<UIEventButton>& b) { return b ? b->gameObject() : nullptr; };
  GameObject* chosen = nullptr;
  if (notOnTeam_) {
    chosen = button(JoinTeamButton);
  } else if (status_ == 1) {
    chosen = StatusPanel.Get();
  } else if (eligibility_ == 0 && running) {
    chosen = button(IneligibleButton);
    // OnInEligibleCarClicked disables this button when it is pressed, so it has to be enabled
    // again each time it is offered.
    if (UIEventButton* b = IneligibleButton.Get()) b->SetEnabled(true);
  } else if (eligibility_ == 2 && running) {
    chosen = MessagePanel.Get();
    SetText(MessageLabel, Localization::Get(TurfWarMapViewTexts::CheckingCarKey));
  } else if (running) {
    chosen = button(RaceButton);
  } else if (state == 3) {
    // On a team in state 3, status 0 leads to the claim button and other values to the status
    // panel.
    chosen = status_ != 0 ? StatusPanel.Get() : button(ClaimButton);
  }
  // In state 2 with status 0 and a team, nothing has been chosen and this call empties the right
  // side.
  ShowRight(chosen);
  if (status_ != 0) {
    // Overrides the first pass. With status 1 in state 2, the status panel chosen above gives way
    // to the calculating message, though joining a team still comes first.
    if (state == 2) {
      if (notOnTeam_) {
        ShowRight(button(JoinTeamButton));
      } else {
        ShowRight(MessagePanel.Get());
        SetText(MessageLabel, Localization::Get(TurfWarMapViewTexts::CalculatingResultsKey));
      }
    } else if (state == 3) {
      ShowRight(notOnTeam_ ? button(JoinTeamButton) : StatusPanel.Get());
    } else if (VCTurfWarTimeLeftView* timeLeft = TimeLeft.Get()) {
      SetActive(SecondPanel, false);
      // Has to come after ShowRight, which switched the time-left view off.
      SetActive(timeLeft, true);
      timeLeft->InitWithTurfWarEventLeg(leg);
      // Only recorded here; Update does the placing. When no panel was chosen the handle is empty
      // and Update leaves the view where it is.
      PendingReference = chosen ? chosen->handle() : Handle<GameObject>();
      repositionPending_ = true;
    }
  }
  // In state 1 the left side names the leg; in the other states it shows the prize icon.
  if (running) {
    ShowLegPanel(leg);
    SetColor(LegIcon, Color::white());
  } else {
    SetActive(LegPanel, false);
    SetActive(PrizeIcon.Get(), true);
  }
}

void VCTurfWarTabView::OnRaceClicked(UIEventButton* /*sender*/) {
  if (TheDelegate) TheDelegate->RaceClicked();
}
void VCTurfWarTabView::OnClaimClicked(UIEventButton* /*sender*/) {
  if (TheDelegate) TheDelegate->ClaimClicked();
}
void VCTurfWarTabView::OnJoinTeamClicked(UIEventButton* /*sender*/) {
  if (TheDelegate) TheDelegate->JoinTeamClicked();
}
void VCTurfWarTabView::OnInEligibleCarClicked(UIEventButton* sender) {
  // Returning before the button is disabled keeps it usable when nobody is there to handle the
  // click.
  if (!TheDelegate) return;
  // Disabled before the delegate is told, so a second press can't start the same request again.
  // The button goes along as an argument, and the next layout that offers it enables it once more.
  if (sender) sender->SetEnabled(false);
  TheDelegate->IneligibleCarClicked(sender);
}

// ---- Map -----------------------------------------------------------------------------------------

void VCTurfWarWorldMapHeaderView::GetUIComponents() {
  TitleLabel = ComponentAtPath<UILabel>(transform(), "Title");
  SubtitleLabel = ComponentAtPath<UILabel>(transform(), "Subtitle");
}
void VCTurfWarWorldMapHeaderView::InitWithTitle(const std::string& title, const std::string& subtitle) {
  SetTitle(title);
  SetSubtitle(subtitle);
}
// The label itself is the storage for the title, so without a label this returns an empty string
// and SetTitle has nothing to keep the text in.
std::string VCTurfWarWorldMapHeaderView::Title() const { return TitleLabel ? TitleLabel->text() : std::string(); }
void VCTurfWarWorldMapHeaderView::SetTitle(const std::string& title) { SetText(TitleLabel, title); }
std::string VCTurfWarWorldMapHeaderView::Subtitle() const {
  return SubtitleLabel ? SubtitleLabel->text() : std::string();
}
void VCTurfWarWorldMapHeaderView::SetSubtitle(const std::string& subtitle) { SetText(SubtitleLabel, subtitle); }

void VCTurfWarWorldMapFooterView::GetUIComponents() {
  TabView = ComponentAtPath<VCTurfWarTabView>(transform(), "TabView");
  // The tab strip is bound from here, so binding the map reaches it by way of the footer. Without
  // this its buttons would have no handlers.
  if (VCTurfWarTabView* tabs = TabView.Get()) tabs->GetUIComponents();
}
void VCTurfWarWorldMapFooterView::LayoutSubviews() {
  if (VCTurfWarTabView* tabs = TabView.Get()) tabs->LayoutSubviews();
}

void VCTurfWarLiveAccessoryView::GetUIComponents() {
  Button = ComponentAtPath<UIEventButton>(transform(), "Button");
  Avatar = ComponentAtPath<AvatarImageView>(transform(), "Avatar");
  CityTitle = ComponentAtPath<UILabel>(transform(), "CityTitle");
  Status = ComponentAtPath<UILabel>(transform(), "Status");
  Rank = ComponentAtPath<UILabel>(transform(), "Rank");
  RankCaption = ComponentAtPath<UILabel>(transform(), "RankCaption");
}

void VCTurfWarLiveAccessoryView::InitWithCity(const std::string& cityKey, const std::string& cityTitle,
                                              const std::string& rankText, int32_t state, int32_t claimState) {
  VCTurfWarAccessoryView::InitWithCity(cityKey);
  SetText(CityTitle, cityTitle);
  SetText(Rank, rankText);
  SetText(RankCaption, Localization::Get(TurfWarMapViewTexts::RankCaptionKey));
  // State 2 reads as calculating. State 3 reads as claim while claimState is 0 and as final
  // otherwise, so state 3 with claimState 1 gives "Final". Other states fall through to live.
  const char* status = state == 2                     ? TurfWarMapViewTexts::CalculatingKey
                       : state == 3 && claimState == 0 ? TurfWarMapViewTexts::ClaimKey
                       : state == 3                    ? TurfWarMapViewTexts::FinalKey
                                                       : TurfWarMapViewTexts::LiveKey;
  SetText(Status, Localization::Get(status));
}

void VCTurfWarTeamAccessoryView::GetUIComponents() {
  Button = ComponentAtPath<UIEventButton>(transform(), "Button");
  Avatar = ComponentAtPath<AvatarImageView>(transform(), "Avatar");
  CityTitle = ComponentAtPath<UILabel>(transform(), "CityTitle");
  Owner = ComponentAtPath<UILabel>(transform(), "Owner");
}

void VCTurfWarTeamAccessoryView::InitWithCity(const std::string& cityKey, const std::string& cityTitle,
                                              const std::string& teamName) {
  VCTurfWarAccessoryView::InitWithCity(cityKey);
  SetText(CityTitle, cityTitle);
  SetText(Owner, teamName);
  // An empty team name means the city has no owner, so the picture is switched off while the rest
  // of the marker stays. CreateTeamAccessoryView picks the unowned anchor by the same test.
  if (teamName.empty() && Avatar) {
    if (UITexture* image = Avatar->AvatarTexture.Get()) image->SetEnabled(false);
  }
}

void VCTurfWarWorldMapView::GetUIComponents() {
  Header = ComponentAtPath<VCTurfWarWorldMapHeaderView>(transform(), TurfWarMapViewTexts::kHeader);
  Footer = ComponentAtPath<VCTurfWarWorldMapFooterView>(transform(), TurfWarMapViewTexts::kFooter);
  Countdown = ComponentAtPath<VCTurfWarEventTimerView>(transform(), TurfWarMapViewTexts::kCountdown);
  if (VCTurfWarWorldMapHeaderView* header = Header.Get()) header->GetUIComponents();
  if (VCTurfWarWorldMapFooterView* footer = Footer.Get()) footer->GetUIComponents();
  // Emptied so that binding again can't leave handles from an earlier pass in the map.
  Anchors.clear();
  const auto& cities = VCTurfWarWorldMapAccessoryHelper::SharedInstance();
  for (int i = 0; i < cities.NumberOfCitiesSupported(); ++i) {
    const std::string raw = cities.CityNameRawForAccessoryViewIndex(i);
    Transform* city = transform()->Find(TurfWarMapViewTexts::kCityPrefix + raw);
    // A city without a node in the prefab gets no anchors. Its marker is still created later, and
    // Attach then leaves it under the parent it already has.
    if (!city) continue;
    for (const char* anchor : {TurfWarMapViewTexts::kLiveAnchor, TurfWarMapViewTexts::kOwnedAnchor, TurfWarMapViewTexts::kUnownedAnchor}) {
      if (Transform* found = city->Find(anchor)) Anchors[raw + anchor] = found->gameObject()->handle();
    }
  }
}

// Destroys the markers this view created and leaves the header, footer and countdown alone.
// Handles that no longer resolve are skipped, so it can be called repeatedly or on an empty list.
void VCTurfWarWorldMapView::RemoveAllChildrenViews() {
  for (const auto& marker : Markers) {
    if (VCTurfWarAccessoryView* view = marker.Get()) GameObject::Destroy(view->gameObject());
  }
  Markers.clear();
}

void VCTurfWarWorldMapView::OnDestroy() { RemoveAllChildrenViews(); }

// Throws the old markers away and builds new ones, since a city may change between the live and
// team kinds from one layout to the next. With no data source the map ends up without markers.
void VCTurfWarWorldMapView::LayoutSubviews() {
  RemoveAllChildrenViews();
  if (!DataSource) return;
  if (VCTurfWarWorldMapHeaderView* header = Header.Get()) {
    header->InitWithTitle(DataSource->TitleForMap(*this), DataSource->SubtitleForMap(*this));
  }
  // The countdown keeps the manager it was given: the map has none to hand it.
  if (VCTurfWarWorldMapFooterView* footer = Footer.Get()) footer->LayoutSubviews();
  const auto& cities = VCTurfWarWorldMapAccessoryHelper::SharedInstance();
  for (int i = 0; i < cities.NumberOfCitiesSupported(); ++i) {
    // Three names are at work: the English one is the key for the data source and the marker, the
    // localized one is only displayed, and the raw one finds the anchor.
    const std::string english = cities.CityNameEnglishForAccessoryViewIndex(i);
    const std::string title = cities.CityForAccessoryViewIndex(i);
    const int32_t state = DataSource->EventStateForCity(*this, english);
    // State 0 gives the team marker with the city's owner; other states give the live marker with
    // rank and status.
    if (state != 0) {
      const int32_t claim = DataSource->PrizeClaimState(*this);
      const std::string rank = TurfWarTextHelpers::Grouped(DataSource->TeamRankForCity(*this, english));
      DataSource->ValueForCity(*this, english);
      CreateLiveAccessoryView(i, english, title, rank, state, claim);
    } else {
      CreateTeamAccessoryView(i, english, title, DataSource->TeamNameForCity(*this, english));
    }
  }
}

// Puts the marker on its anchor, wires its click and records it for removal. The marker's Button
// handle must be resolved by now, because Connect skips an empty one. A marker without an anchor
// is recorded too, so the next layout still destroys it.
void VCTurfWarWorldMapView::Attach(VCTurfWarAccessoryView& marker, const std::string& anchorKey) {
  const auto anchor = Anchors.find(anchorKey);
  if (anchor != Anchors.end() && anchor->second) marker.transform()->SetParent(anchor->second->transform(), false);
  // Local values are relative to the parent, so they are reset after SetParent; this lands the
  // marker exactly on the anchor at normal scale.
  marker.transform()->localPosition = Vector3::zero();
  marker.transform()->localScale = Vector3::one();
  const Handle<VCTurfWarWorldMapView> self = ObjectMap::HandleOf(this);
  Connect(marker.Button, self, &VCTurfWarWorldMapView::AccessoryClicked);
  Markers.push_back(ObjectMap::HandleOf(&marker));
}

void VCTurfWarWorldMapView::CreateLiveAccessoryView(int index, const std::string& cityKey,
                                                    const std::string& cityTitle, const std::string& rankText,
                                                    int32_t state, int32_t claimState) {
  auto* marker = NavigationCommander::SharedInstance().UIViewFromClassName<VCTurfWarLiveAccessoryView>(
      TurfWarMapViewTexts::kLiveMarkerClass);
  // If the view can't be created this city goes without a marker, and the caller's loop carries on
  // with the next one.
  if (!marker) return;
  const std::string raw = VCTurfWarWorldMapAccessoryHelper::SharedInstance().CityNameRawForAccessoryViewIndex(index);
  Attach(*marker, raw + TurfWarMapViewTexts::kLiveAnchor);
  marker->InitWithCity(cityKey, cityTitle, rankText, state, claimState);
  // The avatar comes last, once the marker is in place and has its texts. The data source may
  // receive a null avatar if the handle doesn't resolve.
  if (DataSource) DataSource->ConfigureLiveAvatar(*this, cityKey, marker->Avatar.Get());
}

void VCTurfWarWorldMapView::CreateTeamAccessoryView(int index, const std::string& cityKey,
                                                    const std::string& cityTitle, const std::string& teamName) {
  auto* marker = NavigationCommander::SharedInstance().UIViewFromClassName<VCTurfWarTeamAccessoryView>(
      TurfWarMapViewTexts::kTeamMarkerClass);
  if (!marker) return;
  const std::string raw = VCTurfWarWorldMapAccessoryHelper::SharedInstance().CityNameRawForAccessoryViewIndex(index);
  // With a team name the marker sits on the owned anchor, without one on the unowned anchor. Both
  // were stored under the raw name followed by the anchor name.
  Attach(*marker, raw + (teamName.empty() ? TurfWarMapViewTexts::kUnownedAnchor : TurfWarMapViewTexts::kOwnedAnchor));
  marker->InitWithCity(cityKey, cityTitle, teamName);
  if (DataSource) DataSource->ConfigureTeamAvatar(*this, cityKey, marker->Avatar.Get());
}

void VCTurfWarWorldMapView::AccessoryClicked(UIEventButton* sender) {
  Transform* at = sender ? sender->transform() : nullptr;
  VCTurfWarAccessoryView* marker = nullptr;
  // The button is a child of the marker's root, so the search climbs from the button through its
  // parents until it meets a marker. If it reaches the top without one, the click is ignored.
  for (; at && !marker; at = at->parent()) marker = at->gameObject()->GetComponent<VCTurfWarAccessoryView>();
  if (marker && Delegate) Delegate->CityAccessorySelected(marker->CityKey);
}

// ---- Prefabs -------------------------------------------------------------------------------------

namespace {

namespace P = PrefabParts;
// Base drawing depth for these prefabs. The tab content background lies one below it at 13, texts
// and pictures one above at 15, and the message label at 16 so that it stays over its neighbours.
constexpr int kMapDepth = 14;

AvatarImageView* Avatar(GameObject& parent) {
  GameObject* object = P::Child(parent, "Avatar", {0.0f, 40.0f, 0.0f});
  auto* avatar = object->AddComponent<AvatarImageView>();
  auto* texture = P::Child(*object, "Texture")->AddComponent<UITexture>();
  texture->SetDimensions(48.0f, 48.0f);
  texture->depth = kMapDepth + 1;
  // Set while building because VCTurfWarTeamAccessoryView::InitWithCity reaches the picture
  // through this handle to switch it off.
  avatar->AvatarTexture = ObjectMap::HandleOf(texture);
  return avatar;
}

// The child names must equal those looked up in VCTurfWarLiveAccessoryView::GetUIComponents. A
// renamed child would leave its handle empty and its text unset.
void BuildLiveMarker(GameObject& root) {
  root.AddComponent<VCTurfWarLiveAccessoryView>();
  P::Button(root, "Button", "turf_war_marker_live", 120.0f, 80.0f, kMapDepth);
  Avatar(root);
  P::Label(root, "CityTitle", 160.0f, 24.0f, kMapDepth + 1, {0.0f, -50.0f, 0.0f});
  P::Label(root, "Status", 120.0f, 20.0f, kMapDepth + 1, {0.0f, 10.0f, 0.0f});
  P::Label(root, "Rank", 60.0f, 20.0f, kMapDepth + 1, {30.0f, -10.0f, 0.0f});
  P::Label(root, "RankCaption", 60.0f, 20.0f, kMapDepth + 1, {-30.0f, -10.0f, 0.0f});
}

void BuildTeamMarker(GameObject& root) {
  root.AddComponent<VCTurfWarTeamAccessoryView>();
  P::Button(root, "Button", "turf_war_marker_team", 120.0f, 80.0f, kMapDepth);
  Avatar(root);
  P::Label(root, "CityTitle", 160.0f, 24.0f, kMapDepth + 1, {0.0f, -50.0f, 0.0f});
  P::Label(root, "Owner", 160.0f, 20.0f, kMapDepth + 1, {0.0f, -10.0f, 0.0f});
}

// The sprite, button and tab component sit together on the root, because LayoutTabs and
// ConfigureTab fetch them from the instantiated object itself. The collider has the sprite's size,
// so the whole tab takes clicks.
void BuildTabItem(GameObject& root) {
  auto* sprite = root.AddComponent<UISprite>();
  sprite->SetSpriteName("turf_war_tab");
  sprite->SetDimensions(120.0f, 44.0f);
  sprite->depth = kMapDepth;
  root.AddComponent<BoxCollider>()->size = {120.0f, 44.0f, 0.0f};
  root.AddComponent<UIEventButton>()->backgroundSprite = ObjectMap::HandleOf(sprite);
  root.AddComponent<JUVTabItemView>();
  P::Label(root, TurfWarMapViewTexts::kTabDate, 110.0f, 30.0f, kMapDepth + 1);
}

void Panel(GameObject& root, const char* path, bool label) {
  GameObject* panel = TurfWarScreenParts::At(root, path, {220.0f, 0.0f, 0.0f}, false);
  if (label) P::Label(*panel, "Label", 260.0f, 40.0f, kMapDepth + 2);
}

// Sprite, collider and button share the node at path. ShowRight toggles the button's own object,
// so the three appear and vanish together.
void MapAction(GameObject& root, const char* path, const char* sprite) {
  GameObject* parent = TurfWarScreenParts::At(root, path, {220.0f, 0.0f, 0.0f}, false);
  auto* s = parent->AddComponent<UISprite>();
  s->SetSpriteName(sprite);
  s->SetDimensions(200.0f, 50.0f);
  s->depth = kMapDepth + 1;
  parent->AddComponent<BoxCollider>()->size = {200.0f, 50.0f, 0.0f};
  parent->AddComponent<UIEventButton>()->backgroundSprite = ObjectMap::HandleOf(s);
}

// The right-hand panels and buttons are all placed at x 220, and the leg panel and prize icon both
// at x -200. They may overlap because ShowRight and the left-side switching show one at a time.
// The time-left view starts at 220 too, until Update moves it beside the chosen panel.
void BuildTabView(GameObject& root) {
  root.AddComponent<VCTurfWarTabView>();
  auto* table = P::Child(root, TurfWarMapViewTexts::kTable, {-300.0f, 60.0f, 0.0f})->AddComponent<UITable>();
  table->columns = 0;
  GameObject* content = P::Child(root, TurfWarMapViewTexts::kContent);
  P::Sprite(*content, "Background", "turf_war_tab_content", 700.0f, 100.0f, kMapDepth - 1);
  GameObject* leg = TurfWarScreenParts::At(root, TurfWarMapViewTexts::kLegPanel, {-200.0f, 0.0f, 0.0f}, false);
  P::Label(*leg, "Name", 200.0f, 30.0f, kMapDepth + 1);
  P::Sprite(*leg, "Icon", "turf_war_leg_0", 60.0f, 40.0f, kMapDepth + 1, {-140.0f, 0.0f, 0.0f});
  GameObject* prize = TurfWarScreenParts::At(root, TurfWarMapViewTexts::kPrizeIcon, {-200.0f, 0.0f, 0.0f}, false);
  prize->AddComponent<VCTurfWarPrizeIconView>();
  Panel(root, TurfWarMapViewTexts::kSecondPanel, false);
  GameObject* timeLeft = TurfWarScreenParts::At(root, TurfWarMapViewTexts::kTimeLeft, {220.0f, 0.0f, 0.0f}, false);
  timeLeft->AddComponent<VCTurfWarTimeLeftView>();
  Panel(root, TurfWarMapViewTexts::kStatusPanel, false);
  // The only panel built with a label, which is the one that kMessageLabel points to.
  Panel(root, TurfWarMapViewTexts::kMessagePanel, true);
  Panel(root, TurfWarMapViewTexts::kThirdPanel, false);
  MapAction(root, TurfWarMapViewTexts::kIneligibleButton, "button_red");
  MapAction(root, TurfWarMapViewTexts::kJoinTeamButton, "button_green");
  MapAction(root, TurfWarMapViewTexts::kRaceButton, "button_green");
  MapAction(root, TurfWarMapViewTexts::kClaimButton, "button_gold");
}

void BuildMapView(GameObject& root) {
  root.AddComponent<VCTurfWarWorldMapView>();
  GameObject* header = P::Child(root, TurfWarMapViewTexts::kHeader, {0.0f, 280.0f, 0.0f});
  header->AddComponent<VCTurfWarWorldMapHeaderView>();
  P::Label(*header, "Title", 500.0f, 40.0f, kMapDepth + 1);
  P::Label(*header, "Subtitle", 500.0f, 30.0f, kMapDepth + 1, {0.0f, -36.0f, 0.0f});
  GameObject* footer = P::Child(root, TurfWarMapViewTexts::kFooter, {0.0f, -260.0f, 0.0f});
  footer->AddComponent<VCTurfWarWorldMapFooterView>();
  GameObject* tabs = P::Child(*footer, "TabView");
  BuildTabView(*tabs);
  GameObject* timer = P::Child(root, TurfWarMapViewTexts::kCountdown, {400.0f, 280.0f, 0.0f});
  timer->AddComponent<VCTurfWarEventTimerView>();
  // The label names come from the timer class, so builder and view can't drift apart.
  P::Label(*timer, VCTurfWarEventTimerView::kTitleLabelName, 200.0f, 24.0f, kMapDepth + 1);
  P::Label(*timer, VCTurfWarEventTimerView::kValueLabelName, 200.0f, 24.0f, kMapDepth + 1, {0.0f, -26.0f, 0.0f});
  const auto& cities = VCTurfWarWorldMapAccessoryHelper::SharedInstance();
  for (int i = 0; i < cities.NumberOfCitiesSupported(); ++i) {
    // Each city stands 160 to the right of the one before, with odd indexes raised by 40: index 0
    // is at (-400, 0), index 1 at (-240, 40) and index 2 at (-80, 0).
    const Vector3 at{-400.0f + 160.0f * static_cast<float>(i), 40.0f * static_cast<float>(i % 2), 0.0f};
    // Built from the same prefix and raw name that VCTurfWarWorldMapView::GetUIComponents searches
    // for, so a city added to the helper gets its node and anchors here without further changes.
    GameObject* city = TurfWarScreenParts::At(root, TurfWarMapViewTexts::kCityPrefix + cities.CityNameRawForAccessoryViewIndex(i), at);
    P::Child(*city, TurfWarMapViewTexts::kLiveAnchor, {0.0f, 30.0f, 0.0f});
    P::Child(*city, TurfWarMapViewTexts::kOwnedAnchor);
    P::Child(*city, TurfWarMapViewTexts::kUnownedAnchor, {0.0f, -30.0f, 0.0f});
  }
}

void BuildOverlay(GameObject& root) {
  root.AddComponent<VCTurfWarView>();
  P::Child(root, JUVBaseOverlayView::kAnimatedGroupName);
}

}  // namespace

// Makes the prefabs and screen classes known by name, and has to run before the views are laid
// out: LayoutTabs makes no tabs while its prefab is unregistered. The static flag turns later
// calls into no-ops, so rows aren't added twice.
void RegisterTurfWarMapViews() {
  static bool done = false;
  if (done) return;
  done = true;
  Resources::RegisterPrefab(TurfWarMapViewTexts::kTabItemPrefab, BuildTabItem);
  Resources::RegisterPrefab(kTurfWarTabViewPrefab, BuildTabView);
  Resources::RegisterPrefab(kTurfWarWorldMapViewPrefab, BuildMapView);
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // Markers and the overlay go through the screen registry with a class name as well as a prefab
  // path, since the map requests its markers by class name.
  registry.AddRow(TurfWarMapViewTexts::kLiveMarkerClass, TurfWarMapViewTexts::kLiveMarkerPrefab, BuildLiveMarker);
  registry.AddRow(TurfWarMapViewTexts::kTeamMarkerClass, TurfWarMapViewTexts::kTeamMarkerPrefab, BuildTeamMarker);
  registry.AddRow(TurfWarMapViewTexts::kOverlayClass, TurfWarMapViewTexts::kOverlayPrefab, BuildOverlay);
}

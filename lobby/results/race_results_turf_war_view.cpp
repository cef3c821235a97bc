/*
 * Shows the points a race earned in the turf-war event and, when the signed-in player has won a
 * pink-slip race, lets them keep the won car or trade it in for more points. LoadWithData supplies
 * the results and the optional next step, GetUIComponents wires the buttons and sets the hidden
 * start state, and Show then picks the layout, so both must run before Show. Keep and Trade open
 * small popups that report back through callbacks; keeping leads straight on, while a trade-in
 * goes through UserDataManager and then reveals the total and Next. Popup and request callbacks
 * can arrive after the screen has gone, so they check a life token before touching it. The
 * builders at the end create the three screens in code and are registered under the class names
 * the navigation asks for.
 */
#include "lobby/results/race_results_turf_war_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "api/socket/vc_socket_services.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/error.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/results/results_format.h"
#include "lobby/results/results_texts.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"
#include "model/model_services.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/turf_war.h"
#include "player/user_data_manager.h"
#include "race/race_results_services.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

constexpr const char* kTurfWarScreen = "RaceResultsTurfWarView";

// Finds a button by name under root and makes action its only click handler. Clearing first means
// a second GetUIComponents run does not make one tap fire twice. A missing button is skipped
// silently, so a name that does not match the prefab shows up only as a button that does nothing.
void Subscribe(Transform* root, const char* name, std::function<void()> action) {
  Handle<UIEventButton> button = ComponentAtPath<UIEventButton>(root, name);
  if (UIEventButton* b = button.Get()) {
    b->ClearAllButtonEvents();
    b->OnClickCallback.Add([action = std::move(action)](UIEventButton*) { action(); });
  }
}

using LobbyScreenParts::ShowPart;

using LobbyScreenParts::Text;

// Looked up afresh at each use instead of being stored, because the lobby can be absent; the
// result is then null and callers must check it.
VCTurfWarLoginSource* TurfWarManager() {
  RaceChallengeLobby* lobby = RaceChallengeManager::SharedInstance().raceLobbyView();
  return lobby ? lobby->TurfWarManager() : nullptr;
}

// Only the first city of an event counts on this screen. A null event, a missing list and an empty
// list all give null, which callers treat as having no city.
std::shared_ptr<TurfWarCity> FirstCity(const std::shared_ptr<TurfWarEvent>& event) {
  if (!event || !event->TurfWarCities || event->TurfWarCities->empty()) return nullptr;
  return event->TurfWarCities->front();
}

// Works byte by byte. The lambda takes unsigned char because toupper has undefined behaviour for
// negative values, which a plain char can hold for non-ASCII bytes.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Cuts toward zero, so 12.9 gives 12 and -12.9 gives -12. Converting NaN, infinity or a float
// outside the int range is undefined in C++, hence the 0 for non-finite input and the clamp to two
// billion either way, which still fits 32 bits.
int Truncate(float value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, -2.0e9f, 2.0e9f));
}

}  // namespace

// ---- The popups ------------------------------------------------------------------------------------

void TurfWarKeepCarView::GetUIComponents() {
  carImage_ = ComponentAtPath<CarImageView>(transform(), kCarImageName);
  Subscribe(transform(), kKeepButtonName, [this] { OnKeepClicked(); });
  Subscribe(transform(), kCancelButtonName, [this] { OnCancelClicked(); });
}

// Stores the callbacks and shows the car. The picture is set only if GetUIComponents has already
// found the image view; otherwise just the callbacks are kept. Either callback may be null, and
// its button then merely closes the popup.
void TurfWarKeepCarView::Initialize(int32_t carId, int32_t bodyColorId, Choice keep, Choice cancel) {
  keep_ = std::move(keep);
  cancel_ = std::move(cancel);
  if (CarImageView* image = carImage_.Get()) {
    image->SetStockCarID(carId, bodyColorId, TorvikConstants::UserImageIndex::Image2, true, -1);
  }
}

// The callback is copied to a local first, so that after Destroy no member of this popup is read.
// The popup is also dismissed before the callback runs, so a screen change made by the callback
// does not start with the popup still in use.
void TurfWarKeepCarView::OnKeepClicked() {
  Choice keep = keep_;
  GameObject::Destroy(gameObject());
  if (keep) keep(true);
}

void TurfWarKeepCarView::OnCancelClicked() {
  Choice cancel = cancel_;
  GameObject::Destroy(gameObject());
  if (cancel) cancel(true);
}

void TurfWarTradeInCarView::GetUIComponents() {
  carImage_ = ComponentAtPath<CarImageView>(transform(), kCarImageName);
  eventPoints_ = ComponentAtPath<UILabel>(transform(), kEventPointsLabelName);
  Subscribe(transform(), kTradeInButtonName, [this] { OnTradeInClicked(); });
  Subscribe(transform(), kCancelButtonName, [this] { OnCancelClicked(); });
}

// Like the keep popup, but it also shows the points offered and passes imageValue on to the
// picture, where the keep popup passes a fixed -1. The labels must have been found by
// GetUIComponents before this call.
void TurfWarTradeInCarView::Initialize(int32_t carId, int32_t bodyColorId, int32_t imageValue, int32_t eventPoints,
                                       Choice tradeIn, Choice cancel) {
  tradeIn_ = std::move(tradeIn);
  cancel_ = std::move(cancel);
  if (UILabel* label = eventPoints_.Get()) label->SetText(ResultsFormat::Amount(eventPoints));
  if (CarImageView* image = carImage_.Get()) {
    image->SetStockCarID(carId, bodyColorId, TorvikConstants::UserImageIndex::Image2, true, imageValue);
  }
}

// Same order as in the keep popup: copy the callback, destroy, then call the copy.
void TurfWarTradeInCarView::OnTradeInClicked() {
  Choice tradeIn = tradeIn_;
  GameObject::Destroy(gameObject());
  if (tradeIn) tradeIn(true);
}

void TurfWarTradeInCarView::OnCancelClicked() {
  Choice cancel = cancel_;
  GameObject::Destroy(gameObject());
  if (cancel) cancel(true);
}

// ---- The results view --------------------------------------------------------------------------------

void RaceResultsTurfWarView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  TitleLabel = map.Map(TitleLabel);
  CityIcon = map.Map(CityIcon);
  EventPointsLabel = map.Map(EventPointsLabel);
  PinkSlipValueLabel = map.Map(PinkSlipValueLabel);
  ChoiceGroup = map.Map(ChoiceGroup);
  ChoiceCompanionGroup = map.Map(ChoiceCompanionGroup);
  TotalLabel = map.Map(TotalLabel);
  PinkSlipGroup = map.Map(PinkSlipGroup);
  WonCarLabel = map.Map(WonCarLabel);
  WidthReference = map.Map(WidthReference);
  WonCarLineGroup = map.Map(WonCarLineGroup);
  KeepButton = map.Map(KeepButton);
  TradeButton = map.Map(TradeButton);
  NextButton = map.Map(NextButton);
}

JUVActivityView* RaceResultsTurfWarView::ActivityView() const { return activity_.Get(); }

// Wires the three buttons and sets the hidden start state. It must come before Show, which turns
// the pink-slip group back on for a won car; run afterwards, it would hide that group again.
void RaceResultsTurfWarView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  const auto wire = [](const Handle<UIEventButton>& handle, std::function<void()> action) {
    if (UIEventButton* b = handle.Get()) {
      b->ClearAllButtonEvents();
      b->OnClickCallback.Add([action = std::move(action)](UIEventButton*) { action(); });
    }
  };
  wire(KeepButton, [this] { OnKeep(); });
  wire(TradeButton, [this] { OnTrade(); });
  wire(NextButton, [this] { OnNext(); });
  ShowPart(PinkSlipGroup.Get(), false);
  // The total is hidden through its parent, so whatever shares that group disappears with it. It
  // stays hidden until a trade-in has succeeded.
  if (UILabel* total = TotalLabel.Get()) {
    if (Transform* parent = total->transform()->parent()) parent->gameObject()->SetActive(false);
  }
}

// Either value may come back null: Show then offers only Next, and OnNext falls back to the
// lobby's state machine.
void RaceResultsTurfWarView::LoadWithData(const NavigationData& data) {
  results_ = RaceResultsData::ReadResults(data, kTurfWarScreen);
  nextBlock_ = RaceResultsData::ReadNextBlock(data, kTurfWarScreen);
}

// Dropping the life token first makes callbacks still held by a popup, an alert or a running
// request see the screen as gone and return before they use this.
void RaceResultsTurfWarView::OnDestroy() {
  life_.Drop();
  JUVBaseOverlayView::OnDestroy();
}

// The title is settled before the results are checked, so it is right even when there are none.
// After that there are three layouts: no results, a won pink slip with the keep-or-trade choice,
// and everything else with Next.
void RaceResultsTurfWarView::Show() {
  JUVBaseOverlayView::Show();
  VCTurfWarLoginSource* manager = TurfWarManager();
  const std::shared_ptr<TurfWarEvent> event = manager ? manager->CurrentTurfWarEvent() : nullptr;
  const std::shared_ptr<TurfWarCity> city = FirstCity(event);
  UILabel* title = TitleLabel.Get();
  // The city name and icon need a running event of the TurfWar type with at least one city. Both
  // branches set the icon, text and position, so a repeated Show leaves nothing over from the
  // previous one.
  if (!city || !manager || manager->EventType() != TurfWarEventType::TurfWar) {
    ShowPart(CityIcon.Get(), false);
    if (title) {
      title->SetText(Text(ResultsTexts::TurfWarEventTitleKey));
      title->transform()->localPosition = kTitleWithoutCity;
    }
  } else {
    ShowPart(CityIcon.Get(), true);
    if (title) {
      title->SetText(FormatPlaceholders(Text(ResultsTexts::TurfWarCityFormatKey), {Upper(city->Name.value_or(""))}));
      title->transform()->localPosition = kTitleWithCity;
    }
  }
  if (!results_) {
    JUVLog::Error(std::string(kTurfWarScreen) + ": no race results; only Next is offered");
    ShowPart(ChoiceGroup ? ChoiceGroup->gameObject() : nullptr, false);
    ShowPart(ChoiceCompanionGroup.Get(), false);
    return;
  }
  if (UILabel* points = EventPointsLabel.Get()) points->SetText(ResultsFormat::Amount(results_->EventPoints));
  const std::optional<std::string> me = ServiceSlot<RaceResultsPlayerInfo>::Get().SignedInUserID();
  // A missing winner or a player who is not signed in counts as not won, so the car choice is
  // never offered without a matching user ID.
  const bool won = results_->Winner && me && results_->Winner->UserID == *me;
  if (results_->WasPinkSlip && won) {
    ShowPart(PinkSlipGroup.Get(), true);
    ShowPart(WonCarLineGroup.Get(), true);
    const std::string loser = results_->Loser ? results_->Loser->NickName.value_or("") : "";
    if (UILabel* label = WonCarLabel.Get()) label->SetText(FormatPlaceholders(Text(ResultsTexts::TurfWarWonCarFormatKey), {loser}));
    if (UILabel* value = PinkSlipValueLabel.Get()) {
      value->SetText(ResultsFormat::Amount(results_->EventPointsForPinkSlippedCar));
      value->color = Color::white();
    }
    ShowPart(ChoiceGroup ? ChoiceGroup->gameObject() : nullptr, true);
    ShowPart(ChoiceCompanionGroup.Get(), true);
    // With Next hidden the player has to decide about the car first. This blocks the back key too,
    // because Update reacts only while Next is active.
    ShowPart(NextButton ? NextButton->gameObject() : nullptr, false);
    // The total is filled in while its group is still hidden, and includes the car's points.
    CalculateTotalValue(true);
    AdjustCampaignLabelWidth();
    // Open: without a current event, its city or the race to name, there is nothing to trade in
    // against, so only Keep stays.
    const std::shared_ptr<SSRace> race = RaceChallengeManager::SharedInstance().challengeCurrentRace();
    if (!event || !city || !race || !race->RaceID || race->RaceID->empty()) {
      JUVLog::Warning(std::string(kTurfWarScreen) + ": no current event, city or race; the trade-in is switched off");
      DisableTrade();
    }
    return;
  }
  // No car was won. The pink-slip group stays hidden from GetUIComponents, but the value label
  // sits outside it and shows the no-pink-slip text in the choice widget's colour, which can be
  // read although that widget is now hidden.
  ShowPart(ChoiceGroup ? ChoiceGroup->gameObject() : nullptr, false);
  if (UILabel* value = PinkSlipValueLabel.Get()) {
    value->SetText(Text(ResultsTexts::TurfWarNoPinkSlipKey));
    if (UIWidget* choice = ChoiceGroup.Get()) value->color = choice->color;
  }
  ShowPart(ChoiceCompanionGroup.Get(), false);
  AdjustCampaignLabelWidth();
}

// The back key acts as Next when it is released, and only while Next is really visible, counting
// its parents. During the keep-or-trade choice it therefore does nothing.
void RaceResultsTurfWarView::Update() {
  UIEventButton* next = NextButton.Get();
  if (Input::Current() && Input::Current()->GetKeyUp(KeyCode::Escape) && next && next->gameObject()->activeInHierarchy()) {
    OnNext();
  }
}

// Widens to 64 bits before adding: two amounts of 2,000,000,000 give 4,000,000,000, which a 32-bit
// int cannot hold. A double still represents that sum exactly.
void RaceResultsTurfWarView::CalculateTotalValue(bool withPinkSlip) {
  if (!results_) return;
  const int64_t total = static_cast<int64_t>(results_->EventPoints) +
                        (withPinkSlip ? static_cast<int64_t>(results_->EventPointsForPinkSlippedCar) : 0);
  if (UILabel* label = TotalLabel.Get()) label->SetText(ResultsFormat::Amount(static_cast<double>(total)));
}

// Gives the won-car label the room left on the screen: screen width minus the label's local x, the
// reference's width and the margin. On a 1280 wide screen with the label at x -300 and a reference
// 100 wide, that is 1280 + 300 - 100 = 1480, less kLabelWidthMargin. A negative result becomes 0,
// and a missing reference counts as width 0.
void RaceResultsTurfWarView::AdjustCampaignLabelWidth() {
  UILabel* label = WonCarLabel.Get();
  if (!label) return;
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  const Vector2 reference = WidthReference ? UIUtilities::GetRelativeSize(WidthReference->transform()) : Vector2{};
  const int width = Truncate(screen.x) - Truncate(label->transform()->localPosition.x) - Truncate(reference.x) -
                    kLabelWidthMargin;
  label->SetWidth(static_cast<float>(std::max(width, 0)));
}

void RaceResultsTurfWarView::DisableTrade() {
  if (UIEventButton* trade = TradeButton.Get()) trade->SetEnabled(false);
}

// Asks for confirmation before leading on. Confirming runs OnNext; cancelling has no callback, so
// the popup closes and the choice stays open. Without a car in the results nothing happens.
void RaceResultsTurfWarView::OnKeep() {
  if (!results_ || !results_->SsUserCar) return;
  auto* keep = NavigationCommander::SharedInstance().UIViewFromClassName<TurfWarKeepCarView>(ResultsTexts::KeepCarViewClassName);
  if (!keep) {
    JUVLog::Error(std::string(kTurfWarScreen) + ": the keep popup could not be made");
    return;
  }
  // The popup is an object of its own and may outlive this screen, so the callback captures the
  // token beside this and tests it first.
  std::weak_ptr<bool> alive = life_.Watch();
  keep->Initialize(results_->SsUserCar->CarID, results_->SsUserCar->BodyColorID,
                   [this, alive](bool) {
                     if (ResultsLife::Alive(alive)) OnNext();
                   },
                   nullptr);
  keep->Show();
}

// Opens the trade-in popup while the event or its grace period lasts, and otherwise reports that
// the time is over. The event is fetched again here because it may have ended since Show.
void RaceResultsTurfWarView::OnTrade() {
  if (!results_ || !results_->SsUserCar) return;
  if (UIEventButton* trade = TradeButton.Get(); trade && !trade->enabled()) return;
  VCTurfWarLoginSource* manager = TurfWarManager();
  const std::shared_ptr<TurfWarEvent> event = manager ? manager->CurrentTurfWarEvent() : nullptr;
  if (!event) {
    JUVLog::Warning(std::string(kTurfWarScreen) + ": no current turf-war event; the trade-in is switched off");
    DisableTrade();
    return;
  }
  const double grace = static_cast<double>(StaticDataManager::SharedInstance().GameSettings().TurfWarEventGracePeriodInMinutes);
  // Seconds left until the end of the grace period, which the settings give in minutes. With
  // EndDate 10000 and 5 minutes of grace the limit is 10300: at 10200 there are 100 left and the
  // popup opens, at 10301 the result is -1 and the alert appears. Exactly 0 is still in time.
  const double remaining = event->EndDate + grace * 60.0 - GameTimer::SharedInstance().GetTime();
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  std::weak_ptr<bool> alive = life_.Watch();
  if (remaining >= 0.0) {
    auto* popup = navigation.UIViewFromClassName<TurfWarTradeInCarView>(ResultsTexts::TradeInCarViewClassName);
    if (!popup) {
      JUVLog::Error(std::string(kTurfWarScreen) + ": the trade-in popup could not be made");
      return;
    }
    // The callback holds the event that was just checked, so the trade-in names that one even if
    // the manager has moved on to another by the time the player confirms.
    popup->Initialize(results_->SsUserCar->CarID, results_->SsUserCar->BodyColorID, results_->SsUserCar->WrapID,
                      results_->EventPointsForPinkSlippedCar,
                      [this, alive, event](bool) {
                        if (ResultsLife::Alive(alive)) TradeIn(event);
                      },
                      nullptr);
    popup->Show();
    return;
  }
  auto* alert = navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) {
    DisableTrade();
    return;
  }
  // Passed for both of the alert's callbacks, so the trade-in is switched off whichever one closes
  // it. If the alert cannot be made, that happens at once.
  const auto disable = [this, alive](bool) {
    if (ResultsLife::Alive(alive)) DisableTrade();
  };
  alert->InitWithTitle(Text(ResultsTexts::TradeInFailedTitleKey), Text(ResultsTexts::TradeInExpiredKey), Text(ResultsTexts::OkKey), "", disable, disable);
  alert->ShowWithAnimation(false);
}

// Sends the trade-in and shows a waiting view until the answer comes. It relies on OnTrade having
// checked that results_ and the event are set. The button changes wait for success, so a failed
// request leaves the choice as it was.
void RaceResultsTurfWarView::TradeIn(const std::shared_ptr<TurfWarEvent>& event) {
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  if (auto* activity = navigation.UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName)) {
    activity->InitWithTitle(Text(ResultsTexts::TradingInKey), "", false);
    activity->Show();
    // Kept as a handle so that the answer, which comes later, can still find the waiting view, or
    // find nothing if it has been destroyed meanwhile.
    activity_ = ObjectMap::HandleOf(activity);
  }
  const std::shared_ptr<TurfWarCity> city = FirstCity(event);
  const std::shared_ptr<SSRace> race = RaceChallengeManager::SharedInstance().challengeCurrentRace();
  std::weak_ptr<bool> alive = life_.Watch();
  const auto hideActivity = [this] {
    if (JUVActivityView* activity = activity_.Get()) activity->Hide();
    activity_ = {};
  };
  // A missing city is sent as 0 and a missing race as no ID; the request is made in either case.
  UserDataManager::SharedInstance().GetEventPointsForUserCardID(
      results_->PinkSlippedUserCarID, event->TurfWarEventID, city ? city->TurfWarCityID : 0,
      race ? race->RaceID : std::nullopt,
      [this, alive, hideActivity](bool) {
        // Must stay the first statement, since hideActivity and the lines after it use members of
        // the screen.
        if (!ResultsLife::Alive(alive)) return;
        hideActivity();
        ShowPart(PinkSlipGroup.Get(), false);
        ShowPart(WonCarLineGroup.Get(), false);
        // The decision is made, so Next comes back, and with it the back key.
        ShowPart(NextButton ? NextButton->gameObject() : nullptr, true);
        if (UILabel* total = TotalLabel.Get()) {
          total->gameObject()->SetActive(true);
          // The parent has to be activated as well, because GetUIComponents hid the total by
          // switching off that parent.
          if (Transform* parent = total->transform()->parent()) parent->gameObject()->SetActive(true);
        }
        ShowPart(ChoiceGroup ? ChoiceGroup->gameObject() : nullptr, false);
        CalculateTotalValue(true);
        AdjustCampaignLabelWidth();
      },
      [this, alive, hideActivity](const Error& error) {
        // On failure only the waiting view goes away and the error is shown. Keep and Trade
        // remain, so the player can try again or keep the car.
        if (!ResultsLife::Alive(alive)) return;
        hideActivity();
        auto* alert =
            NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
        if (!alert) return;
        alert->InitWithTitle(Text(ResultsTexts::TradeInFailedTitleKey), error.LocalizedDescription(), Text(ResultsTexts::OkKey), "",
                             AlertCallback(), AlertCallback());
        alert->ShowWithAnimation(true);
      });
}

// The next step handed over with the navigation data takes precedence; without one the lobby
// manager is moved to its next state.
void RaceResultsTurfWarView::OnNext() {
  // Once per screen: the button and the back key in one frame, or a double tap, lead on once.
  if (nextDone_) return;
  // Set before the next step runs, so a call that comes back here from inside it also stops at the
  // check above.
  nextDone_ = true;
  InterfaceSounds::Get().PlayInterfaceSound();
  if (nextBlock_ && *nextBlock_) {
    (*nextBlock_)();
    return;
  }
  RaceChallengeLobby* lobby = RaceChallengeManager::SharedInstance().raceLobbyView();
  if (lobby && lobby->LobbyManager()) {
    lobby->LobbyManager()->SetState(std::make_shared<RaceLobbyDCInterstitialCheckState>());
  } else {
    JUVLog::Error(std::string(kTurfWarScreen) + ": no next block and no lobby manager to go on with");
  }
}

// ---- Prefabs -------------------------------------------------------------------------------------------

namespace {

// Creates a child object at a position relative to its parent.
GameObject* Node(GameObject& parent, const std::string& name, Vector3 at = {}) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetParent(parent.transform(), false);
  o->transform()->localPosition = at;
  return o;
}

UILabel* TextLabel(GameObject& parent, const std::string& name, float w, Vector3 at = {}) {
  auto* label = Node(parent, name, at)->AddComponent<UILabel>();
  label->SetDimensions(w, 30.0f);
  label->depth = 5;
  return label;
}

// A button that says what it does: its title is the text of the key.
UIEventButton* PressButton(GameObject& parent, const std::string& name, Vector3 at, const char* titleKey) {
  GameObject* o = Node(parent, name, at);
  auto* background = o->AddComponent<UISprite>();
  background->SetSpriteName("results_button");
  background->SetDimensions(140.0f, 50.0f);
  background->depth = 6;
  o->AddComponent<BoxCollider>()->size = {140.0f, 50.0f, 0.0f};
  auto* button = o->AddComponent<UIEventButton>();
  button->backgroundSprite = ObjectMap::HandleOf(background);
  UILabel* title = TextLabel(*o, "Title", 130.0f);
  title->depth = 7;
  button->titleLabel = ObjectMap::HandleOf(title);
  return LocalizeTitle(button, titleKey);
}

// The object carries the name under which both popups look up their CarImageView, and the texture
// handle gives that view something to draw into.
void CarPicture(GameObject& parent) {
  GameObject* o = Node(parent, TurfWarKeepCarView::kCarImageName, {0.0f, 60.0f, 0.0f});
  auto* view = o->AddComponent<CarImageView>();
  auto* texture = Node(*o, "Texture")->AddComponent<UITexture>();
  texture->SetDimensions(240.0f, 120.0f);
  view->texture = ObjectMap::HandleOf(texture);
}

// Shared base of both popups. The collider covers the same 4000 by 4000 area as the dim, so taps
// beside the buttons land on it and not on the screen below.
void PopupFrame(GameObject& root) {
  root.AddComponent<UIPanel>()->depth = 400;
  auto* dim = Node(root, "Dim")->AddComponent<UISprite>();
  dim->SetSpriteName("alert_dim");
  dim->SetDimensions(4000.0f, 4000.0f);
  dim->gameObject()->AddComponent<BoxCollider>()->size = {4000.0f, 4000.0f, 0.0f};
  CarPicture(root);
}

// The child names are the constants that GetUIComponents searches for. Change them only through
// those constants, or the button loses its action.
void BuildKeepCarView(GameObject& root) {
  PopupFrame(root);
  root.AddComponent<TurfWarKeepCarView>();
  PressButton(root, TurfWarKeepCarView::kCancelButtonName, {-90.0f, -80.0f, 0.0f}, ResultsTexts::CancelButtonKey);
  PressButton(root, TurfWarKeepCarView::kKeepButtonName, {90.0f, -80.0f, 0.0f}, ResultsTexts::KeepCarButtonKey);
}

void BuildTradeInCarView(GameObject& root) {
  PopupFrame(root);
  root.AddComponent<TurfWarTradeInCarView>();
  TextLabel(root, TurfWarTradeInCarView::kEventPointsLabelName, 200.0f, {0.0f, -20.0f, 0.0f});
  PressButton(root, TurfWarTradeInCarView::kCancelButtonName, {-90.0f, -80.0f, 0.0f}, ResultsTexts::CancelButtonKey);
  PressButton(root, TurfWarTradeInCarView::kTradeInButtonName, {90.0f, -80.0f, 0.0f}, ResultsTexts::TradeInCarButtonKey);
}

// Builds the results screen and fills the handles that the view works with. The parent chosen for
// each part matters, because Show and TradeIn switch whole groups on and off.
void BuildTurfWarView(GameObject& root) {
  AddOverlayGroups(root);
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<RaceResultsTurfWarView>();
  view->TitleLabel = ObjectMap::HandleOf(TextLabel(root, "Title", 400.0f, RaceResultsTurfWarView::kTitleWithoutCity));
  view->CityIcon = Node(root, "CityIcon", {-341.0f, 7.0f, 0.0f})->handle();
  view->EventPointsLabel = ObjectMap::HandleOf(TextLabel(root, "EventPoints", 150.0f, {200.0f, 7.0f, 0.0f}));
  GameObject* pinkSlip = Node(root, "PinkSlip", {0.0f, -80.0f, 0.0f});
  view->PinkSlipGroup = pinkSlip->handle();
  // Placed under root, not in the pink-slip group, so that it can show the no-pink-slip text while
  // that group is hidden.
  view->PinkSlipValueLabel = ObjectMap::HandleOf(TextLabel(root, "PinkSlipValue", 200.0f, {200.0f, -80.0f, 0.0f}));
  GameObject* line = Node(*pinkSlip, "WonCarLine");
  view->WonCarLineGroup = line->handle();
  view->WonCarLabel = ObjectMap::HandleOf(TextLabel(*line, "WonCar", 400.0f, {-300.0f, 0.0f, 0.0f}));
  view->WidthReference = Node(*line, "WidthReference", {300.0f, 0.0f, 0.0f})->handle();
  // A widget and not a bare node, because Show borrows its colour for the no-pink-slip text. Keep
  // and Trade are its children and so appear and vanish together with it.
  auto* choice = Node(root, "Choice", {0.0f, -200.0f, 0.0f})->AddComponent<UIWidget>();
  choice->color = Color{0.9f, 0.8f, 0.2f, 1.0f};
  view->ChoiceGroup = ObjectMap::HandleOf(choice);
  view->KeepButton = ObjectMap::HandleOf(PressButton(*choice->gameObject(), "Keep", {-100.0f, 0.0f, 0.0f}, ResultsTexts::KeepCarButtonKey));
  view->TradeButton = ObjectMap::HandleOf(PressButton(*choice->gameObject(), "Trade", {100.0f, 0.0f, 0.0f}, ResultsTexts::TradeInCarButtonKey));
  view->ChoiceCompanionGroup = Node(root, "ChoiceCompanion", {0.0f, -150.0f, 0.0f})->handle();
  // The total needs a group of its own: GetUIComponents deactivates the label's parent, and with
  // the label directly under root that would switch off the whole screen.
  GameObject* total = Node(root, "TotalGroup", {200.0f, -250.0f, 0.0f});
  view->TotalLabel = ObjectMap::HandleOf(TextLabel(*total, "Total", 150.0f));
  // Outside the choice group, since Next is shown when the choice is hidden and the other way
  // round.
  view->NextButton = ObjectMap::HandleOf(PressButton(root, "Next", {400.0f, -300.0f, 0.0f}, ResultsTexts::NextButtonKey));
}

}  // namespace

// Must run before these screens are opened. OnKeep and OnTrade request their popups by the same
// class-name constants, so a row and its request have to change together.
void RegisterTurfWarResultsScreens(ScreenRegistry& registry) {
  registry.AddRow(ResultsTexts::TurfWarViewClassName, "Results/RaceResultsTurfWarView", BuildTurfWarView);
  registry.AddRow(ResultsTexts::KeepCarViewClassName, "Results/TurfWarKeepCarView", BuildKeepCarView);
  registry.AddRow(ResultsTexts::TradeInCarViewClassName, "Results/TurfWarTradeInCarView", BuildTradeInCarView);
}

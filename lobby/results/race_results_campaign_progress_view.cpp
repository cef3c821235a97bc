/*
 * Draws the tournament standing from the results of a finished race and decides where the player
 * goes next. LoadWithData stores the results and the preview flag, Show picks one of two drawing
 * paths from them, and OnNext reads the lastRound_, hasPrizeCar_ and prizeCarIDs_ values that path
 * left behind. ShowNormal also has side effects: it runs the requisite check on rounds and
 * collects a won one. Its last step, DoAnimation, relies on the segment handle and target size set
 * earlier in the same call.
 */
#include "lobby/results/race_results_campaign_progress_view.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/input.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "foundation/torvik_constants.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/results/campaign_results_texts.h"
#include "lobby/results/campaign_round_results.h"
#include "lobby/results/results_format.h"
#include "lobby/results/results_share.h"
#include "lobby/results/results_texts.h"
#include "lobby/room/lobby_widgets.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/mission.h"
#include "model/mission_award.h"
#include "model/model_services.h"
#include "model/ss_user.h"
#include "model/user_mission.h"
#include "player/user_data_manager.h"
#include "race/post_race_services.h"
#include "race/race_results_services.h"
#include "staticdata/static_data_manager.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

namespace C = CampaignResultsTexts;

namespace {

constexpr const char* kCampaignProgressScreen = "RaceResultsCampaignProgressView";

using LobbyWidgets::SetLabel;

void SetSprite(const Handle<UISprite>& sprite, const char* name) {
  if (UISprite* s = sprite.Get()) UIUtilities::ChangeSpriteName(s, name);
}

using LobbyScreenParts::ShowPart;

// Gives null past the end of the list, so a tournament with more rounds than the prefab has dots
// or segments just draws fewer of them.
template <class T>
const Handle<T>* At(const std::vector<Handle<T>>& list, size_t i) {
  return i < list.size() ? &list[i] : nullptr;
}

// False when the race has no winner or nobody is signed in, so neither case can lead to a
// collected round.
bool PlayerWon(const RaceResults& results) {
  const std::optional<std::string> me = ServiceSlot<RaceResultsPlayerInfo>::Get().SignedInUserID();
  return results.Winner && me && results.Winner->UserID == *me;
}

}  // namespace

void RaceResultsCampaignProgressView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  LastCompletedDot = map.Map(LastCompletedDot);
  LastCompletedSegment = map.Map(LastCompletedSegment);
  for (auto& dot : RoundDots) dot = map.Map(dot);
  for (auto& segment : BarSegments) segment = map.Map(segment);
  HeaderLabel = map.Map(HeaderLabel);
  ClassColorWidget = map.Map(ClassColorWidget);
  TournamentNumberLabel = map.Map(TournamentNumberLabel);
  TournamentTitleLabel = map.Map(TournamentTitleLabel);
  RoundCoinsLabel = map.Map(RoundCoinsLabel);
  PrizeTextLabel = map.Map(PrizeTextLabel);
  DialogBox = map.Map(DialogBox);
  DialogLabel = map.Map(DialogLabel);
  NextButton = map.Map(NextButton);
  PreviewHiddenA = map.Map(PreviewHiddenA);
  PreviewHiddenB = map.Map(PreviewHiddenB);
}

void RaceResultsCampaignProgressView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  if (UIEventButton* next = NextButton.Get()) next->OnReleaseCallback.Add([this](UIEventButton*) { OnNext(); });
}

// Must run before Show, which branches on both members set here. Only a real boolean counts as the
// preview flag: a 1 or a "true" string is logged and leaves preview_ as it was.
void RaceResultsCampaignProgressView::LoadWithData(const NavigationData& data) {
  results_ = RaceResultsData::ReadResults(data, kCampaignProgressScreen);
  if (data.is_object() && data.contains(C::PreviewKey)) {
    const auto& entry = data[C::PreviewKey];
    if (entry.is_boolean()) {
      preview_ = entry.get<bool>();
    } else {
      JUVLog::Error(std::string(kCampaignProgressScreen) + ": the preview entry is not a boolean; the screen shows the results");
    }
  }
}

void RaceResultsCampaignProgressView::Show() {
  JUVBaseOverlayView::Show();
  if (preview_) return ShowPreview();
  if (!results_) {
    JUVLog::Error(std::string(kCampaignProgressScreen) + ": no race results; the screen keeps its prefab");
    return;
  }
  ShowNormal();
}

void RaceResultsCampaignProgressView::ShowPreview() {
  for (const auto& dot : RoundDots) {
    SetSprite(dot, C::CompletedRoundSprite);
    if (UISprite* s = dot.Get()) s->SetEnabled(false);
  }
  SetLabel(HeaderLabel, Localization::Get(C::PreviewHeaderKey));
  SetLabel(TournamentNumberLabel, Localization::Get(C::PreviewTournamentKey));
  SetLabel(TournamentTitleLabel, Localization::Get(C::PreviewTitleKey));
  UIUtilities::ColorWidget(ClassColorWidget.Get(), TorvikConstants::Palette().front());
  ShowPart(PreviewHiddenA, false);
  ShowPart(PreviewHiddenB, false);
  SetLabel(PrizeTextLabel, "");
  // These three members steer OnNext: with the last round and a prize car both set, Next leads to
  // the claim for the fixed cars.
  prizeCarIDs_.assign(C::PreviewPrizeCarIDs.begin(), C::PreviewPrizeCarIDs.end());
  lastRound_ = true;
  hasPrizeCar_ = true;
}

void RaceResultsCampaignProgressView::ShowNormal() {
  UserDataManager& store = UserDataManager::SharedInstance();
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  PostRaceMissions& missions = ServiceSlot<PostRaceMissions>::Get();
  const std::shared_ptr<CarClass> carClass =
      catalogue.GetCarClassWithClassID(ServiceSlot<RaceResultsPlayerInfo>::Get().CurrentCarClassID());
  // A mission id of 0 counts as no tournament; the round list is then empty and the steps that
  // index it are skipped.
  const std::shared_ptr<UserMission> tournamentRow = store.CurrentTournament();
  tournamentMission_ = tournamentRow && tournamentRow->MissionID != 0
                           ? catalogue.GetMissionWithMissionID(tournamentRow->MissionID)
                           : nullptr;
  const MissionList rounds = tournamentMission_
                                 ? catalogue.GetAllRoundsForTournamentWithMissionID(tournamentMission_->MissionID())
                                 : MissionList{};
  if (!tournamentMission_) JUVLog::Warning(std::string(kCampaignProgressScreen) + ": no current tournament; no rounds are shown");
  const int32_t currentRound = results_->CurrentRound;

  // The round markers and the bar up to the round after the one just raced.
  std::shared_ptr<Mission> justRaced = rounds.empty() ? nullptr : rounds.back();
  // Walks the rounds in list order until the one after the race. With CurrentRound 2 and OrderBy
  // values 1 to 5, indexes 0 and 1 are drawn as completed, index 2 gets the marker, and justRaced
  // becomes rounds[1]. With CurrentRound 5 nothing matches, so all five are completed and
  // justRaced keeps its starting value, the last round.
  for (size_t i = 0; i < rounds.size(); ++i) {
    const std::shared_ptr<Mission>& round = rounds[i];
    if (!round) continue;
    // Sits before the break test, so the next round's requisites are checked too, but not those of
    // rounds beyond it.
    if (const auto row = store.GetUserMissionWithMissionID(round->MissionID())) missions.FindCompletedRequisites(row);
    const Handle<UISprite>* dot = At(RoundDots, i);
    if (round->OrderBy() - 1 == currentRound) {
      if (dot) SetSprite(*dot, C::RoundMarkerSprite);
      // A match at index 0 has no predecessor, and i - 1 would wrap around as an unsigned value,
      // so the round itself is used.
      justRaced = rounds[i == 0 ? 0 : i - 1];
      break;
    }
    if (dot) {
      SetSprite(*dot, C::CompletedRoundSprite);
      LastCompletedDot = *dot;
    }
    if (const Handle<UISprite>* segment = At(BarSegments, i)) {
      if (UISprite* s = segment->Get()) s->SetEnabled(true);
      LastCompletedSegment = *segment;
    }
  }
  // The newest completed dot goes back to the marker look for now; DoAnimation gives it the
  // completed sprite when the segment has finished moving.
  SetSprite(LastCompletedDot, C::RoundMarkerSprite);
  if (UISprite* segment = LastCompletedSegment.Get()) {
    // The full size must be read before the segment is resized, since DoAnimation returns to it. A
    // 40 by 8 segment starts at 200 by 40 and ends at 40 by 8 again.
    segmentTargetSize_ = {static_cast<float>(segment->width()), static_cast<float>(segment->height()), 1.0f};
    segment->SetDimensions(segmentTargetSize_.x * kSegmentStartFactor, segmentTargetSize_.y * kSegmentStartFactor);
  }

  lastRound_ = currentRound == kLastRound;
  const bool won = PlayerWon(*results_);
  // The emptiness test also protects the clamp, whose upper bound would otherwise fall below its
  // lower one. CurrentRound counts from 1, so round 2 of five collects index 1; 0 is held at index
  // 0 and 7 at index 4.
  if (won && results_->WinnerRaceCarState == kWinnerFinishedState && !rounds.empty()) {
    CampaignRoundResults::CollectWonRound(rounds[static_cast<size_t>(std::clamp(currentRound - 1, 0, static_cast<int32_t>(rounds.size()) - 1))]);
  }

  if (lastRound_) {
    SetLabel(HeaderLabel, Localization::Get(C::TournamentCompleteKey));
  } else {
    SetLabel(HeaderLabel, FormatPlaceholders(Localization::Get(won ? C::RoundWonFormatKey : C::RoundLostFormatKey),
                                             {std::to_string(currentRound)}));
  }
  if (carClass) {
    const auto& colours = TorvikConstants::Palette();
    // SortOrder counts from 1, so a value of 1 takes colour 0. A value of 0 gives -1 and is
    // rejected, as is one beyond the palette, and the widget then keeps its colour.
    const int32_t index = carClass->SortOrder() - 1;
    if (index >= 0 && static_cast<size_t>(index) < colours.size()) {
      UIUtilities::ColorWidget(ClassColorWidget.Get(), colours[static_cast<size_t>(index)]);
    }
  }
  if (tournamentMission_) {
    SetLabel(TournamentNumberLabel, FormatPlaceholders(Localization::Get(C::TournamentFormatKey),
                                                       {std::to_string(tournamentMission_->OrderBy())}));
    SetLabel(TournamentTitleLabel, CarViewTexts::UpperCase(tournamentMission_->Title()));
  }

  hasPrizeCar_ = false;
  std::shared_ptr<CarClass> prizeClass;
  if (lastRound_ && tournamentMission_) {
    for (const auto& award : tournamentMission_->MissionAwards()) {
      // The exact type is compared, so an award class derived from CarMissionAward would not
      // count. Of several car awards the last one sets both the class and the car ids.
      if (!award || typeid(*award) != typeid(CarMissionAward)) continue;
      hasPrizeCar_ = true;
      // Cleared for each award so that one without details does not inherit the class of an
      // earlier one; the prize text is then empty although hasPrizeCar_ stays true.
      prizeClass = nullptr;
      if (!award->Details().empty()) {
        const std::shared_ptr<Car> car = catalogue.CarByCarID(award->Details().front());
        prizeClass = car ? BusinessExtension::CarBusinessExtension::CarClass(*car) : carClass;
      }
      prizeCarIDs_ = award->Details();
    }
  } else if (!lastRound_ && !results_->CampaignDialog.empty()) {
    ShowPart(DialogBox, true);
    SetLabel(DialogLabel, results_->CampaignDialog);
  }

  int64_t coins = 0;
  if (justRaced) {
    for (const auto& award : justRaced->MissionAwards()) {
      // Only coin awards add up: awards of 100 and 250 show 350, and without a round the label
      // shows the amount for 0.
      if (award && typeid(*award) == typeid(CoinMissionAward)) coins += award->Value();
    }
  }
  SetLabel(RoundCoinsLabel, ResultsFormat::Amount(static_cast<double>(coins)));

  if (lastRound_ && hasPrizeCar_) {
    ShowPart(DialogLabel, false);
    SetLabel(PrizeTextLabel, prizeClass ? FormatPlaceholders(Localization::Get(C::PrizeFormatKey),
                                                             {CarViewTexts::UpperCase(prizeClass->Name())})
                                        : std::string());
  } else {
    SetLabel(PrizeTextLabel, "");
  }
  DoAnimation();
}

void RaceResultsCampaignProgressView::DoAnimation() {
  UISprite* segment = LastCompletedSegment.Get();
  if (!segment) return;
  // The callback holds a raw this and may run after the view is gone, so it tests this watch
  // before touching a member.
  const std::weak_ptr<bool> alive = life_.Watch();
  UIView::AnimateWithDurationScale(kSegmentSeconds, 0.0f, UITweenMethod::Linear,
                                   AnimateTransformArg(segment->transform(), segmentTargetSize_),
                                   [this, alive](bool finished) {
                                     if (!ResultsLife::Alive(alive)) return;
                                     if (UISprite* s = LastCompletedSegment.Get()) {
                                       // Sets the exact size even when the animation was cut
                                       // short, while the dot changes only after a full run.
                                       s->SetDimensions(segmentTargetSize_.x, segmentTargetSize_.y);
                                     }
                                     if (finished) SetSprite(LastCompletedDot, C::CompletedRoundSprite);
                                   });
}

void RaceResultsCampaignProgressView::Update() {
  if (Input::Current() && Input::Current()->GetKeyUp(KeyCode::Escape)) OnNext();
}

void RaceResultsCampaignProgressView::OnDestroy() {
  // Dropped before the base class tears down, so an animation callback arriving during or after
  // that does nothing.
  life_.Drop();
  JUVBaseOverlayView::OnDestroy();
}

void RaceResultsCampaignProgressView::OnNext() {
  // Once per screen: the button and the back key in one frame lead on once.
  if (nextDone_) return;
  nextDone_ = true;
  InterfaceSounds::Get().PlayInterfaceSound();
  const RaceLocationType location = results_ ? results_->raceLocationType : RaceLocationType::Campaign;
  if (location == RaceLocationType::Room || (lastRound_ && hasPrizeCar_)) return OpenPrizeClaim();
  RaceChallengeLobby* lobby = ResultsShare::Lobby();
  if (!lobby || !lobby->LobbyManager()) {
    JUVLog::Error(std::string(kCampaignProgressScreen) + ": no lobby manager to go on with");
    return;
  }
  lobby->LobbyManager()->SetState(std::make_shared<RaceLobbyCampInterstitialCheckState>());
}

void RaceResultsCampaignProgressView::OpenPrizeClaim() {
  CampaignRoundResults::OpenPrizeClaim(prizeCarIDs_, tournamentMission_ ? std::optional(tournamentMission_->MissionID())
                                                                       : std::nullopt,
                                       kCampaignProgressScreen);
}

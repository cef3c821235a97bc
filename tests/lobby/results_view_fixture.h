// The race results view, the winnings overlay, the sponsor bonus and the chicken-out results in
// the results' UI world (tests/lobby/results_fixture.h) with the sound manager awake: results
// records are generated from a race of the player against another racer and its race record, as
// the race manager generates them.
#pragma once

#include <functional>
#include <memory>

#include "car/sound/juv_sound_manager.h"
#include "lobby/results/race_results_chicken_out_view.h"
#include "lobby/results/race_results_sponsor_bonus_view.h"
#include "lobby/results/race_results_view.h"
#include "lobby/results/results_view_prefabs.h"
#include "lobby/results/results_view_texts.h"
#include "race/race_results_helper.h"
#include "tests/car/sound_fixture.h"
#include "tests/lobby/results_fixture.h"
#include "tests/race/race_results_fixture.h"

namespace resultstest {

class ResultsViewTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    RegisterRaceResultsViewScreens();
    soundtest::RegisterSoundClips();
    if (!JUVSoundManager::SharedInstance()) GameObject::Create("SoundManager")->AddComponent<JUVSoundManager>();
    engine->RunFrame();
    sound = JUVSoundManager::SharedInstance();
    ASSERT_NE(sound, nullptr);
  }

  // Edits the race and its record before the results are generated from them.
  using RaceEdit = std::function<void(race_results_test::FakePlayableRace&, SSRace&)>;
  std::shared_ptr<RaceResults> Generate(bool playerWon, RaceLocationType location, const RaceEdit& edit = {}) {
    race_results_test::FakePlayableRace race;
    race.player.LineState = RaceCarLineState::Finished;
    race.player.ElapsedTime = playerWon ? 10.5 : 11.0;
    race.player.ReactionTime = playerWon ? 0.25 : 0.3;
    race.player.TrapSpeed = 114.25;
    race.player.SixtyFeetTime = 1.8;
    race.opponent.LineState = RaceCarLineState::Finished;
    race.opponent.ElapsedTime = playerWon ? 11.0 : 10.5;
    race.opponent.ReactionTime = playerWon ? 0.3 : 0.25;
    race.opponent.TrapSpeed = 110.5;
    race.opponent.SixtyFeetTime = 1.9;
    race.winner = playerWon ? static_cast<RaceCarModel*>(&race.player) : &race.opponent;
    race.loser = playerWon ? static_cast<RaceCarModel*>(&race.opponent) : &race.player;
    SSRace record;
    record.RaceID = "race-1";
    record.ChallengeUser = Racer(kMe, "Me", 70);
    record.BeingChallengedUser = Racer(kThem, "Them", 80);
    record.ChallengeSSUserCar = record.ChallengeUser->SsUserCar;
    record.BeingChallengedSSUserCar = record.BeingChallengedUser->SsUserCar;
    record.Winner = playerWon ? kMe : kThem;
    record.Loser = playerWon ? kThem : kMe;
    if (edit) edit(race, record);
    return std::make_shared<RaceResults>(RaceResultsHelper::GenerateRaceResults(race, record, location, nullptr));
  }

  RaceResultsView* PushResultsView(const std::shared_ptr<RaceResults>& results, std::shared_ptr<NextBlock> next = nullptr) {
    auto* view = nav().UIViewFromClassName<RaceResultsView>(ResultsViewTexts::RaceResultsViewClassName);
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->InitWithResults(results, raceManager, kRaceScene, std::move(next));
    nav().PushUnityControllerWithScene(kRaceScene, false, view, nullptr);
    return view;
  }

  // Between the cases of one test: the stack emptied and its screens destroyed, so that a path
  // finds the next case's screen (the leg timer is kept out of them).
  void ClearScreens() {
    if (lobby.timer) lobby.timer->transform()->SetParent(nullptr, false);
    nav().ResetStacks();
    if (Transform* menu = nav().GetMenuRoot()) {
      for (Transform* child : menu->children()) {
        if (child->gameObject()->GetComponent<JUVBaseOverlayView>()) GameObject::Destroy(child->gameObject());
      }
    }
    engine->RunFrame();
  }

  bool CountUpSoundPlaying() {
    JUVAudioSource* source = sound->interfaceCategory().Find("CountUp");
    return source && source->source() && source->source()->isPlaying();
  }

  JUVSoundManager* sound = nullptr;
};

}  // namespace resultstest

#include "app/unity/steps/race_track_opening_script.h"

#include "app/unity/steps/scene_step_texts.h"

void RaceTrackOpeningScript::Start() {
  StartCoroutine(WaitForAnimation());
}

Coroutine RaceTrackOpeningScript::WaitForAnimation() {
  co_await WaitForSeconds(SceneStepTexts::OpeningSeconds);
  // Copied: the callback may replace or drop this script.
  const auto callback = callback_;
  if (callback) callback(std::string(SceneStepTexts::OpeningDoneText));
}

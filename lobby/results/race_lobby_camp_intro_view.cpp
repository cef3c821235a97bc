/*
 * Fills the panel with the computer racer's line for the current campaign round and lets a key
 * press stand in for its button. GetUIComponents must find the widgets before Initialize runs,
 * because Initialize writes into the dialog label; Update then only polls the key.
 */
#include "lobby/results/race_lobby_camp_intro_view.h"

#include <string>

#include "engine/input.h"
#include "foundation/juv_log.h"
#include "model/mission.h"
#include "model/user_mission.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_library_manager.h"

namespace {

// A missing child or widget logs a warning and goes on to HandleOf as null, which is why later
// code tests each Get() before use.
template <class T>
Handle<T> ChildComponent(GameObject& root, const char* name) {
  Transform* child = root.transform()->Find(name);
  T* component = child ? child->gameObject()->GetComponent<T>() : nullptr;
  if (!component) {
    JUVLog::Warning(std::string("RaceLobbyCampIntroView: no ") + name + " child with its widget");
  }
  return ObjectMap::HandleOf(component);
}

}  // namespace

void RaceLobbyCampIntroView::GetUIComponents() {
  skip_ = ChildComponent<UIEventButton>(*gameObject(), kSkipChildName);
  dialog_ = ChildComponent<UILabel>(*gameObject(), kDialogChildName);
  Initialize();
}

void RaceLobbyCampIntroView::Initialize() {
  const std::shared_ptr<UserMission> round = UserDataManager::SharedInstance().CurrentRound();
  if (!round) return;
  aiRacer_ = StaticDataLibraryManager::SharedInstance().MissionAIRacerLibrary().GetMissionAIRacerByMissionID(
      round->MissionID);
  if (!aiRacer_) {
    JUVLog::Warning("RaceLobbyCampIntroView: the current round has no computer racer; the dialog stays empty");
    return;
  }
  if (UILabel* label = dialog_.Get()) label->SetText(aiRacer_->Dialog());
}

void RaceLobbyCampIntroView::Update() {
  if (!Input::Current() || !Input::Current()->GetKeyUp(KeyCode::Escape)) return;
  if (UIEventButton* skip = skip_.Get()) skip->OnClick();
}

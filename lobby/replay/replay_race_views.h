// The two views of a replayed race of the room: the intro card that shows both racers and their
// cars for five seconds before the replay, and the header strip that names both racers with a
// blinking marker while it runs. The first racer is the race's challenger, the second the racer
// challenged. A tap on the avatar of a racer other than the signed-in player opens that racer's
// details. Both are made by class name and live for one replay. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "foundation/unity_timer.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class SSRace;
class SSUser;
class UILabel;

// One racer's part of either view: avatar, name and (the intro's only) car.
struct SpectatorRacerWidgets {
  Handle<AvatarImageView> Avatar;
  Handle<UILabel> NameLabel;
  Handle<UILabel> CarLabel;
  void Remap(const ObjectMap& map);
};

// Who a racer is on the views.
struct SpectatorRacerInfo {
  std::string NickName;
  std::string UserID;
  int32_t ImgVersion = 0;
};

class SpectatorRaceIntroView : public UIView {
 public:
  COMPONENT_CLONE(SpectatorRaceIntroView)
  static constexpr int kIntroMs = 5000;

  SpectatorRaceIntroView() = default;
  // A copy (the prefab's clone) takes the widgets, never a running intro.
  SpectatorRaceIntroView(const SpectatorRaceIntroView& other);

  void Init(const std::string& firstNickName, const std::string& firstUserID, int32_t firstImgVersion,
            const std::string& firstCarYear, const std::string& firstCarMake,
            const std::string& firstCarModel, const std::string& secondNickName,
            const std::string& secondUserID, int32_t secondImgVersion,
            const std::string& secondCarYear, const std::string& secondCarMake,
            const std::string& secondCarModel, std::function<void()> completion,
            const std::shared_ptr<SSRace>& race);
  // Starts the five seconds after which the completion runs.
  void DoAnimation();
  // The intro's end: the completion, once, while the intro timer is set; otherwise nothing.
  void IntroComplete();
  // Cancels the intro: the timer goes and the completion is forgotten.
  void CleanUp() override;
  void Dealloc() { CleanUp(); }
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  bool IntroRunning() const { return static_cast<bool>(introTimer_); }

  SpectatorRacerWidgets First;
  Handle<GameObject> VersusWidget;
  SpectatorRacerWidgets Second;

 private:
  std::function<void()> completion_;
  UnityTimerToken introTimer_;
};

class SpectatorRaceHeaderView : public UIView {
 public:
  COMPONENT_CLONE(SpectatorRaceHeaderView)
  static constexpr int kBlinkMs = 500;

  SpectatorRaceHeaderView() = default;
  SpectatorRaceHeaderView(const SpectatorRaceHeaderView& other);

  void Init(const std::string& firstNickName, const std::string& firstUserID, int32_t firstImgVersion,
            const std::string& secondNickName, const std::string& secondUserID,
            int32_t secondImgVersion, const std::shared_ptr<SSRace>& race);
  // The marker switches on and off every half second, the first switch half a second from now.
  virtual void StartTriangleBlink();
  void BlinkTriangle();
  // Stops the blinking.
  void CleanUp() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  bool Blinking() const { return static_cast<bool>(BlinkingTimerTriangle); }

  SpectatorRacerWidgets First;
  Handle<GameObject> VersusWidget;
  SpectatorRacerWidgets Second;
  Handle<GameObject> BlinkingTriangle;
  UnityTimerToken BlinkingTimerTriangle;
};

namespace SpectatorRaceViews {
// Year, make and model joined by the separator; nothing for a missing label.
void FillCarLabelsWithCarYearCarMakeCarModelCarLabel1(const std::string& year,
                                                       const std::string& make,
                                                       const std::string& model, UILabel* label);
}  // namespace SpectatorRaceViews

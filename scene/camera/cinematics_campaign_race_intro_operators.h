// The four shots of a campaign race's intro that move only the camera: each places the camera,
// then plays one sequence (a fade from black, one camera move, mostly a fade to black just before
// its end) whose move ends by posting CamOperatorSequenceCompleteNotification, and keeps the
// camera at its end pose until it is replaced. The campaign racing direction plays the first two;
// the other two are complete shots that a direction can list. Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "engine/hotween.h"
#include "engine/math.h"
#include "scene/camera/abstract_cinematics_cam_operator.h"

// What the four intro shots share: one plan each, played the same way.
class CinematicsCampaignRaceIntroShot : public AbstractCinematicsCamOperator {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  struct Plan {
    Vector3 startPosition{};
    Vector3 startAngles{};
    // A black screen before the sequence.
    bool blackFirst = false;
    // A curved path for the move (starting at the start position), or a straight move.
    std::vector<Vector3> path{};
    Vector3 endPosition{};
    // The rotation of the move, or none to keep the start rotation.
    std::optional<Vector3> endAngles{};
    float duration = 0.0f;
    EaseType ease = EaseType::Linear;
    // When the fade to black starts, or none for a shot that ends on a visible picture.
    std::optional<float> fadeOutAt{};
    // Without a camera: the fades only (and no completion), instead of an error and nothing.
    bool fadesWithoutCamera = false;
  };

 protected:
  // Places the camera and plays the plan's sequence. Without a camera: an error and nothing,
  // unless the plan keeps its fades.
  void PlayPlan(const Plan& plan);
};

// Cranes down from 3.86 m to 0.46 m to the right of and behind the start line, after a black
// screen; 5 s.
class CinematicsCampaignRaceIntroOperator1 : public CinematicsCampaignRaceIntroShot {
 public:
  CAM_OPERATOR_CLASS(CinematicsCampaignRaceIntroOperator1)
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};

// Dollies low in front of the cars from left to right along a curve, turning from yaw 239 to
// 260; 4 s. Without a camera only the fades run and the shot never completes.
class CinematicsCampaignRaceIntroOperator2 : public CinematicsCampaignRaceIntroShot {
 public:
  CAM_OPERATOR_CLASS(CinematicsCampaignRaceIntroOperator2)
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};

// Tracks sideways, low, just in front of the line and looking back at it; 4 s.
class CinematicsCampaignRaceIntroOperator3 : public CinematicsCampaignRaceIntroShot {
 public:
  CAM_OPERATOR_CLASS(CinematicsCampaignRaceIntroOperator3)
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};

// Pushes in and tilts down from the right; 4 s, ending on a visible picture (no fade out).
class CinematicsCampaignRaceIntroOperator4 : public CinematicsCampaignRaceIntroShot {
 public:
  CAM_OPERATOR_CLASS(CinematicsCampaignRaceIntroOperator4)
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};

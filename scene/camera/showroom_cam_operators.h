// The showroom's timed shots around a car standing at the origin, nose towards +z: each starts
// at a fixed pose and drifts slowly (constants in docs/protocol.md). With the aerial crane they
// make the showroom sequence. Main thread only.
#pragma once

#include "scene/camera/drifting_timed_cam_operator.h"

// Beside the car on its right, looking across it, gliding towards the nose.
class SideCamOperator : public DriftingTimedCamOperator {
 public:
  CAM_OPERATOR_CLASS(SideCamOperator)
  SideCamOperator()
      : DriftingTimedCamOperator({4.6f, 0.9f, -0.6f}, {4.0f, 270.0f, 0.0f}, {0.0f, 0.0f, 0.12f}) {}
};

// Behind the trunk, low, sliding to the left.
class TrunkCamOperator : public DriftingTimedCamOperator {
 public:
  CAM_OPERATOR_CLASS(TrunkCamOperator)
  TrunkCamOperator()
      : DriftingTimedCamOperator({0.6f, 0.8f, -4.8f}, {6.0f, 0.0f, 0.0f}, {-0.1f, 0.0f, 0.0f}) {}
};

// At the front right corner, pushing in towards the car.
class FrontCornerPushCamOperator : public DriftingTimedCamOperator {
 public:
  CAM_OPERATOR_CLASS(FrontCornerPushCamOperator)
  FrontCornerPushCamOperator()
      : DriftingTimedCamOperator({3.4f, 1.0f, 4.0f}, {8.0f, 220.0f, 0.0f},
                                 {-0.07f, -0.01f, -0.08f}) {}
};

// At the front left corner, sliding along the nose.
class FrontCornerCamOperator : public DriftingTimedCamOperator {
 public:
  CAM_OPERATOR_CLASS(FrontCornerCamOperator)
  FrontCornerCamOperator()
      : DriftingTimedCamOperator({-3.3f, 0.7f, 3.6f}, {4.0f, 137.0f, 0.0f}, {0.1f, 0.0f, 0.0f}) {}
};

// Low at the rear left quarter panel, rising slowly.
class QuarterPanelCamOperator : public DriftingTimedCamOperator {
 public:
  CAM_OPERATOR_CLASS(QuarterPanelCamOperator)
  QuarterPanelCamOperator()
      : DriftingTimedCamOperator({-2.6f, 0.45f, -2.4f}, {2.0f, 45.0f, 0.0f}, {0.0f, 0.04f, 0.05f}) {
  }
};

// In front of the grille, low, backing away.
class GrillCamOperator : public DriftingTimedCamOperator {
 public:
  CAM_OPERATOR_CLASS(GrillCamOperator)
  GrillCamOperator()
      : DriftingTimedCamOperator({0.0f, 0.55f, 3.4f}, {3.0f, 180.0f, 0.0f}, {0.0f, 0.0f, 0.08f}) {}
};

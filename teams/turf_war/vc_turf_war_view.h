// The turf-war overlay screen: what it shows comes from its layout (its registry row and prefab
// are made with the map views'). Main thread only.
#pragma once

#include "engine/game_object.h"
#include "ui/screens/juv_base_overlay_view.h"

class VCTurfWarView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(VCTurfWarView)
};

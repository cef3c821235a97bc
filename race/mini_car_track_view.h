// MiniCarTrackView: two miniature cars on a drawn quarter-mile track, placed by the distance each
// car has run. Main thread only.
#pragma once

#include <cstdint>

#include "engine/game_object.h"

class UISprite;

class MiniCarTrackView : public Component {
 public:
  COMPONENT_CLONE(MiniCarTrackView)
  // Car 1; any other car number is car 2.
  Handle<UISprite> Position1Car;
  Handle<UISprite> Position2Car;

  // x = 382 × d ÷ 1320 + 17, and 30 more once the car has crossed 1320 ft; y is kept, z is 0. A
  // distance that is not finite counts as 0.
  void UpdateMiniCarPosition(int32_t car, double distanceFt);
  // Both cars centre-pivoted at the origin.
  void ResetMiniCarPositions();
  void HideCar2();
  // The car's start moved by a head start counted in car widths.
  void SetHeadStartForCarID(int32_t car, int32_t headStart);

  void RemapReferences(const ObjectMap& map) override;

 private:
  UISprite* Car(int32_t car) const;
};

// NOSUsageView: the fill of the HUD's nitrous gauge. The fraction of nitrous left picks one of 28
// fill steps of the gauge's filled sprite, from 0.03 up to just under 0.6. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/game_object.h"

class UISprite;

class NOSUsageView : public Component {
 public:
  COMPONENT_CLONE(NOSUsageView)
  // The name of the fill sprite's child, looked up at Awake when no sprite is set.
  static constexpr const char* kFillChildName = "NosFill";
  static constexpr int32_t kStepCount = 27;
  static constexpr int32_t kFillCount = 28;

  Handle<UISprite> fillSprite;

  double NosRemaining() const { return nosRemaining_; }
  // A value that is not finite counts as 0; the fill index is held within the table.
  void SetNosRemaining(double fraction);
  // Shows the smallest fill.
  void TimerWentOff() { SetNosRemaining(-0.01); }

  // 28 before the first update.
  int32_t CurrentFillIndex() const { return fillIndex_; }
  const std::array<float, kFillCount>& FillTable() const { return fillTable_; }

  void Awake() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  void FillTableOnce();

  double nosRemaining_ = 0.0;
  int32_t fillIndex_ = kFillCount;
  std::array<float, kFillCount> fillTable_{};
  bool tableFilled_ = false;
};

/*
 * Gives a queued operation its default behaviour, in which cancelling is simply completing early
 * and a reported failure has no effect.
 */
#include "car/sprite/car_sprite_abstract_operation.h"

void CarSpriteAbstractOperation::OperationFailed(const std::string& /*message*/) {}

void CarSpriteAbstractOperation::Cancel(bool force) {
  if (cancellable || force) Complete();
}

void CarSpriteAbstractOperation::Complete() {
  if (OperationComplete.hasListeners()) OperationComplete.Raise(this);
}

void CarSpriteAbstractOperation::Execute() {}

/*
 * Backs a level's two guarded reads: its holder, initialised on demand, and its record, replaced
 * by an empty one when absent.
 */
#include "model/level.h"

#include "foundation/juv_log.h"

std::shared_ptr<Levels> Level::Levels() const {
  if (levels_ && !levels_->IsInitialised()) levels_->Init();
  return levels_;
}

const MiniDataTypes::MiniLevel& Level::Record() const {
  if (!record_) {
    // Static, because the caller receives a reference that must outlive this call.
    static const MiniDataTypes::MiniLevel empty;
    JUVLog::Error("Level: read of a level made without a record");
    return empty;
  }
  return *record_;
}

/*
 * Gives the getters their record, or a shared default one when none was supplied.
 */
#include "model/unity_asset.h"

#include "foundation/juv_log.h"

const MiniDataTypes::MiniUnityAsset& UnityAsset::Record() const {
  if (!record_) {
    // Static because the text getters return references into it.
    static const MiniDataTypes::MiniUnityAsset empty;
    JUVLog::Error("UnityAsset: read of an asset made without a record");
    return empty;
  }
  return *record_;
}

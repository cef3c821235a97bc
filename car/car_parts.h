// What the car's sources (assets, sound, sprites) share in their code: a text made from a
// string_view, the frame's time, pi, a hierarchy's transforms, a download's error, and a fitted
// part's asset name. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "car/assets/asset_to_download.h"
#include "car/sprite/car_fitting_texts.h"
#include "engine/bundle_transfer.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace CarParts {

inline constexpr float kPi = 3.1415927f;

inline std::string Text(std::string_view text) { return std::string(text); }

inline float FrameTime() { return Time::deltaTime(); }

// The root and everything under it, depth first.
inline void CollectTransforms(Transform* root, std::vector<Transform*>& out) {
  if (!root) return;
  out.push_back(root);
  for (Transform* child : root->children()) CollectTransforms(child, out);
}

// Empty without a download.
inline std::string DownloadError(const AssetToDownload& job) {
  return job.download ? job.download->error() : std::string();
}

// "<category>_<id>", the name of a fitted part's asset.
inline std::string FittedName(int32_t categoryId, int32_t id) {
  return std::to_string(categoryId) + std::string(CarFittingTexts::PartNameSeparator) + std::to_string(id);
}

}  // namespace CarParts

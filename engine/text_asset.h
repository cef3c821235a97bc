// A text asset: the bytes of a text file shipped with the game (resources) or in a bundle,
// readable as text. Shared like every asset; main thread only.
#pragma once

#include <string>

#include "engine/asset.h"

class TextAsset : public Asset {
 public:
  ASSET_CLONE(TextAsset)
  TextAsset() = default;
  TextAsset(std::string assetName, std::string bytes) : bytes_(std::move(bytes)) {
    name = std::move(assetName);
  }
  const std::string& text() const { return bytes_; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// TestBlit: the tool scenes' render-to-texture check: at start it blits its source texture through
// its material into a temporary 128 x 128 target, reads the target back into a new texture and
// shows that in the object's UITexture. Main thread only.
#pragma once

#include <memory>

#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/texture.h"

class TestBlit : public Component {
 public:
  COMPONENT_CLONE(TestBlit)
  static constexpr int32_t kSize = 128;
  void Start() override;

  std::shared_ptr<Texture2D> sourceTexture;
  std::shared_ptr<Material> blitMaterial;
};

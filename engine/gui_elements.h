// The legacy screen-space GUI elements: a GUI texture (a texture drawn in a pixel rectangle) and a
// GUI text. Nothing is drawn headless; the values are kept for whoever reads them. Main thread
// only.
#pragma once

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/texture.h"

class GUITexture : public Component {
 public:
  COMPONENT_CLONE(GUITexture)
  // Null shows nothing.
  std::shared_ptr<Texture2D> texture;
  Rect pixelInset;
};

class GUIText : public Component {
 public:
  COMPONENT_CLONE(GUIText)
  std::string text;
};

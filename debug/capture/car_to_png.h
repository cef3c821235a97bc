// CarToPNG: the content tool that photographs the car of a tool scene from preset angles and
// writes each picture as a PNG with a transparent background under the data folder. A picture is
// two renders of one framing: the car as it looks, then with its marked parts in the mask
// material on white; the darker a mask pixel, the more opaque the picture's pixel. The car's
// rotation, its marked parts' materials and its material set are put back after every picture.
// A car without its steerable wheels or car sprite, a missing camera or mask material, a file
// name that would leave the pictures' folder, or a file that cannot be written: an error is
// logged and no file is written. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/texture.h"

class CarSprite;

class CarToPNG : public Component {
 public:
  COMPONENT_CLONE(CarToPNG)
  CarToPNG() = default;

  // The front quarter and then the steered quarter view, into two files.
  Coroutine saveToPNG(std::string name);
  // Renders and writes one picture.
  Coroutine generateImage(std::string name, std::string view);
  // Frames the car for the view and gives the camera a fresh target of the picture's size.
  void positionCamera(const std::string& view);
  // Sets the two steerable wheels' local rotation for the view.
  void turnWheels(GameObject* carObject, const std::string& view);

  // The picture's pixels: the colour render's red, green and blue with alpha 255 minus the mask's
  // red, where an alpha of 127 or less becomes 0. Both lists are of one size (else empty).
  static std::vector<Color32> CombineMask(const std::vector<Color32>& colour,
                                          const std::vector<Color32>& mask);
  // The file name for a view: the default name gets the join and the view; any other name has
  // every placeholder replaced by the view. Empty when the result is not a plain file name
  // (empty, a separator, "." or "..", a control character).
  static std::string FileNameFor(const std::string& name, const std::string& view);
  // Where a picture of that file name goes: <data folder>/<sub-folder>/<file name>.png.
  static std::string PathFor(const std::string& fileName);

  Handle<GameObject> car;
  std::shared_ptr<Material> maskMaterial;
  Handle<Component> captureCamera;
  int32_t imageWidth = 480;
  int32_t imageHeight = 320;
  Vector3 wheelRotation;
  // The path of the last picture written, empty when the last one failed.
  std::string lastWrittenPath;

 private:
  Camera* camera() const;
  // The renders of the current framing, read back as 32-bit colours.
  std::vector<Color32> RenderPixels(TextureFormat format);
  // Logs why the capture cannot run; true when it can.
  bool CanCapture(CarSprite*& sprite) const;
};

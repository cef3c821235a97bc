/*
 * Each capture coroutine gives up one frame and finishes without touching the scene, so a caller
 * can wait on it like on a real one. The set-up record has two constructors that differ in how the
 * camera is described: by loose values, or by an existing Camera.
 */
#include "debug/capture/content_capture.h"

Coroutine ContentTestScripts::CaptureAllContent() {
  // The wait is also what makes this body a coroutine; without it the function would have to
  // return a Coroutine object itself.
  co_await NextFrame();
}

Coroutine ContentTestScripts::CaptureSelectedCarID(std::string /*id*/) {
  co_await NextFrame();
}

Coroutine ContentTestScripts::CaptureSelectedPartID(std::string /*id*/) {
  co_await NextFrame();
}

Coroutine ContentTestScripts::CaptureSelectedWheelID(std::string /*id*/) {
  co_await NextFrame();
}

// Render size copies picture size, so 480 by 320 is also rendered at 480 by 320.
CaptureCameraSetupData::CaptureCameraSetupData(int32_t width, int32_t height,
                                               Quaternion cameraRotation, float fov,
                                               Vector3 cameraPosition, bool ortho, float orthoSize,
                                               bool alpha, CaptureCameraBG bg, int32_t cameraLayer)
    : imageWidth(width),
      imageHeight(height),
      renderWidth(width),
      renderHeight(height),
      rotation(cameraRotation),
      fieldOfView(fov),
      position(cameraPosition),
      orthographic(ortho),
      orthographicSize(orthoSize),
      transparent(alpha),
      background(bg),
      layer(cameraLayer) {}

// Takes a separate render size and stores the camera as a plain pointer, so the record does not
// own it.
CaptureCameraSetupData::CaptureCameraSetupData(int32_t width, int32_t height, int32_t targetWidth,
                                               int32_t targetHeight, Camera* captureCamera,
                                               bool alpha, bool crop, CaptureCameraBG bg,
                                               int32_t cameraLayer)
    : camera(captureCamera),
      imageWidth(width),
      imageHeight(height),
      renderWidth(targetWidth),
      renderHeight(targetHeight),
      transparent(alpha),
      cropped(crop),
      background(bg),
      layer(cameraLayer) {}

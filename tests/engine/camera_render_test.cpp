// Camera renders into a target: the clear colour, the flat rectangles of the renderers it sees,
// far over near; the orthographic projection and a fixed aspect; cameras without a target or
// with settings that give no picture draw nothing and do not crash.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/render_texture.h"
#include "engine/system_info.h"
#include "tests/support/engine_log_capture.h"

namespace {

constexpr Color32 kWhite{255, 255, 255, 255};

// A box renderer of one colour at the position.
Renderer* Box(const std::string& name, Vector3 position, Vector3 size, Color colour, int layer = 0) {
  GameObject* object = GameObject::Create(name);
  object->transform()->localPosition = position;
  object->SetLayer(layer);
  object->AddComponent<MeshFilter>()->SetMesh(std::make_shared<Mesh>(name, Bounds({}, size)));
  auto* renderer = object->AddComponent<MeshRenderer>();
  auto material = std::make_shared<Material>();
  material->SetColor(Material::kColorProperty, colour);
  renderer->SetSharedMaterial(material);
  return renderer;
}

// An orthographic camera at z = -10 looking along +z, half height 5, onto a 100 by 100 target: a
// world unit is 10 pixels and the world origin is the target's centre.
Camera* OrthographicCamera() {
  Camera* camera = GameObject::Create("Capture")->AddComponent<Camera>();
  camera->transform()->localPosition = {0.0f, 0.0f, -10.0f};
  camera->orthographic = true;
  camera->orthographicSize = 5.0f;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::white();
  camera->targetTexture = std::make_shared<RenderTexture>(100, 100, 24);
  return camera;
}

TEST(CameraRenderTest, RenderersFillTheirScreenRectanglesFarOverNear) {
  Engine engine;
  Screen::SetResolution(640, 480);
  Camera* camera = OrthographicCamera();
  EXPECT_EQ(camera->pixelWidth(), 100) << "the target's size, not the screen's";
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
  Box("far", {0.0f, 0.0f, 5.0f}, {4.0f, 2.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
  Box("near", {1.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
  Box("hidden layer", {-3.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, 9);
  Box("switched off", {3.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f})->SetEnabled(false);
  Box("inactive", {3.0f, -3.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f})->gameObject()->SetActive(false);
  camera->cullingMask = ~(1 << 9);
  camera->Render();

  const RenderTexture& target = *camera->targetTexture;
  struct Probe {
    int x, y;
    Color32 colour;
  };
  const Probe probes[] = {
      {50, 50, {0, 0, 255, 255}},   // the near box over the far one
      {30, 50, {255, 0, 0, 255}},   // the far box's left part: x 30..70, y 40..60
      {29, 50, kWhite},             // just outside it
      {30, 40, {255, 0, 0, 255}},   // its lowest row
      {30, 60, kWhite},             // its top edge is not covered
      {69, 50, {0, 0, 255, 255}},   // the near box: x 50..70
      {30, 80, kWhite},             // the box on a layer the camera does not see
      {80, 80, kWhite},             // the disabled renderer
      {80, 20, kWhite},             // the inactive object
  };
  for (const Probe& p : probes) EXPECT_EQ(target.GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;

  // A camera that does not clear draws over what is there.
  camera->clearFlags = CameraClearFlags::Depth;
  camera->targetTexture->SetPixel(5, 5, {1, 2, 3, 4});
  camera->Render();
  EXPECT_EQ(target.GetPixel(5, 5), (Color32{1, 2, 3, 4}));
}

TEST(CameraRenderTest, PerspectiveRendersLeaveOutWhatIsBehindOrTooFar) {
  Engine engine;
  Camera* camera = GameObject::Create("Capture")->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::white();
  camera->fieldOfView = 90.0f;
  camera->farClipPlane = 50.0f;
  camera->targetTexture = std::make_shared<RenderTexture>(64, 32, 0);
  camera->SetAspect(2.0f);
  Box("ahead", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
  Box("behind", {0.0f, 0.0f, -5.0f}, {40.0f, 40.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
  Box("across the near plane", {0.0f, 0.0f, 0.0f}, {40.0f, 40.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
  Box("past the far plane", {0.0f, 0.0f, 60.0f}, {400.0f, 400.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
  camera->Render();
  // At distance 10 the view is 20 high and 40 wide: the 2 by 2 box covers 3.2 by 3.2 pixels.
  const RenderTexture& target = *camera->targetTexture;
  EXPECT_EQ(target.GetPixel(32, 16), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(target.GetPixel(30, 14), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(target.GetPixel(34, 18), kWhite);
  EXPECT_EQ(target.GetPixel(0, 0), kWhite);
  EXPECT_EQ(target.GetPixel(63, 31), kWhite);
}

TEST(CameraRenderTest, OrthographicPointsDoNotShrinkWithDistance) {
  Engine engine;
  Camera* camera = OrthographicCamera();
  for (float z : {-10.0f, 0.0f, 5.0f, 500.0f}) {
    const Vector3 viewport = camera->WorldToViewportPoint({2.5f, -5.0f, z});
    EXPECT_NEAR(viewport.x, 0.75f, 1e-5f);
    EXPECT_NEAR(viewport.y, 0.0f, 1e-5f);
    const Vector3 back = camera->ViewportToWorldPoint(viewport);
    EXPECT_NEAR(back.x, 2.5f, 1e-4f);
    EXPECT_NEAR(back.y, -5.0f, 1e-4f);
  }
}

TEST(CameraRenderTest, AspectAndDegenerateCamerasAreHandled) {
  Engine engine;
  Screen::SetResolution(300, 100);
  Camera* camera = GameObject::Create("Capture")->AddComponent<Camera>();
  EXPECT_FLOAT_EQ(camera->aspect(), 3.0f);
  camera->SetAspect(1.5f);
  {
    testsupport::EngineLogCapture log;
    camera->SetAspect(0.0f);
    camera->SetAspect(std::numeric_limits<float>::quiet_NaN());
    camera->SetAspect(std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.lines.size(), 3u);
  }
  EXPECT_FLOAT_EQ(camera->aspect(), 1.5f);
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->aspect(), 3.0f);

  Box("box", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, Color::white());
  camera->Render();  // no target: nothing to draw into
  camera->targetTexture = std::make_shared<RenderTexture>(0, 0, 0);
  camera->Render();
  camera->targetTexture = std::make_shared<RenderTexture>(8, 8, 0);
  camera->fieldOfView = 0.0f;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color{0.0f, 0.0f, 0.0f, 0.0f};
  camera->Render();
  EXPECT_EQ(camera->targetTexture->GetPixel(4, 4), (Color32{0, 0, 0, 0})) << "a zero field of view sees nothing";
}

// A viewport wholly off the target, or a renderer at a position that is not a number, paints no
// pixel of the renderer's colour.
TEST(CameraRenderTest, OffTargetViewportsAndNonFinitePositionsPaintNothing) {
  Engine engine;
  const Color red{1.0f, 0.0f, 0.0f, 1.0f};
  const auto redPixels = [](const RenderTexture& target) {
    int count = 0;
    for (int y = 0; y < target.height(); ++y) {
      for (int x = 0; x < target.width(); ++x) count += target.GetPixel(x, y) == Color32{255, 0, 0, 255};
    }
    return count;
  };
  Camera* camera = OrthographicCamera();
  Box("box", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, red);
  camera->rect = Rect{-3.0f, -3.0f, 1.0f, 1.0f};
  camera->Render();
  EXPECT_EQ(redPixels(*camera->targetTexture), 0);

  camera->rect = Rect{0.0f, 0.0f, 1.0f, 1.0f};
  camera->Render();
  ASSERT_GT(redPixels(*camera->targetTexture), 0) << "the box is seen";
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Box("lost", {nan, nan, 0.0f}, {2.0f, 2.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
  camera->Render();
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      ASSERT_NE(camera->targetTexture->GetPixel(x, y), (Color32{0, 255, 0, 255})) << x << "," << y;
    }
  }
}

}  // namespace

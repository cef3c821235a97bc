// The render-to-texture check: a 2 x 2 source blitted into the 128 x 128 target and read back
// lands in the UITexture scaled up nearest neighbour, and the temporary target is returned.
#include <gtest/gtest.h>

#include "debug/tools/test_blit.h"
#include "engine/engine.h"
#include "engine/render_texture.h"
#include "engine/ui/ui_sprite.h"

namespace {

TEST(TestBlitTest, TheSourceComesBackScaledIntoTheUITexture) {
  Engine engine;
  auto source = std::make_shared<Texture2D>(2, 2);
  source->SetPixel(0, 0, {255, 0, 0, 255});
  source->SetPixel(1, 0, {0, 255, 0, 255});
  source->SetPixel(0, 1, {0, 0, 255, 255});
  source->SetPixel(1, 1, {255, 255, 255, 128});
  GameObject* object = GameObject::Create("Blit");
  object->SetActive(false);
  auto* shown = object->AddComponent<UITexture>();
  auto* blit = object->AddComponent<TestBlit>();
  blit->sourceTexture = source;
  blit->blitMaterial = std::make_shared<Material>();
  object->SetActive(true);
  engine.RunFrames(1);
  ASSERT_NE(shown->mainTexture, nullptr);
  const Texture2D& copy = *shown->mainTexture;
  EXPECT_EQ(copy.width(), 128);
  EXPECT_EQ(copy.height(), 128);
  EXPECT_EQ(copy.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(copy.GetPixel(63, 63), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(copy.GetPixel(64, 0), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(copy.GetPixel(0, 127), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(copy.GetPixel(127, 127), (Color32{255, 255, 255, 128}));
  EXPECT_EQ(copy.applyCount(), 1);
  EXPECT_EQ(RenderTexture::TemporaryInUseCount(), 0);
  EXPECT_EQ(RenderTexture::active(), nullptr);
}

}  // namespace

/*
 * Does its work once, in Start, in a fixed order: the target stays active until its pixels are
 * read back, and is deactivated before it is released.
 */
#include "debug/tools/test_blit.h"

#include "engine/log.h"
#include "engine/math.h"
#include "engine/render_texture.h"
#include "engine/ui/ui_sprite.h"

void TestBlit::Start() {
  if (!blitMaterial) {
    Debug::LogWarning("TestBlit: no material; nothing is blitted");
    return;
  }
  blitMaterial->SetMainTexture(sourceTexture);
  std::shared_ptr<RenderTexture> target = RenderTexture::GetTemporary(kSize, kSize);
  RenderTexture::SetActive(target);
  Graphics::Blit(blitMaterial->mainTexture().get(), target.get(), blitMaterial.get());
  auto copy = std::make_shared<Texture2D>(target->width(), target->height());
  const Rect whole{0.0f, 0.0f, static_cast<float>(target->width()), static_cast<float>(target->height())};
  // ReadPixels is given no source; it depends on the target made active above.
  copy->ReadPixels(whole, 0, 0);
  copy->Apply();
  RenderTexture::SetActive(nullptr);
  RenderTexture::ReleaseTemporary(target);
  if (auto* shown = gameObject()->GetComponent<UITexture>()) shown->mainTexture = copy;
}

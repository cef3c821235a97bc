/*
 * Atlases are built from JSON here, and widgets take their pixel sizes from atlas sprites or
 * textures. Building is all or nothing: the first malformed entry logs an error and gives null, so
 * no partly filled atlas gets out. Sprite lookups go through the replacement chain, so setting a
 * replacement redirects the sprites that share the atlas. The sprite setters mark the widget as
 * changed only when the stored value differs.
 */
#include "engine/ui/ui_sprite.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/bounded_json.h"
#include "engine/dump_format.h"
#include "engine/log.h"

std::shared_ptr<UIAtlas> UIAtlas::FromDescription(std::string_view json) {
  // Depth is checked on the raw text, before the parser has to handle the nesting.
  if (const auto deep = BoundedJson::DepthError(json, "atlas description")) {
    Debug::LogError(*deep);
    return nullptr;
  }
  // The false argument turns parse exceptions off; bad text comes back as a discarded value,
  // tested next.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Debug::LogError("atlas description is not a JSON object");
    return nullptr;
  }
  if (!doc.contains("name") || !doc["name"].is_string()) {
    Debug::LogError("atlas description has no name");
    return nullptr;
  }
  auto atlas = std::make_shared<UIAtlas>(doc["name"].get<std::string>());
  // A missing list counts as empty and gives an atlas without sprites. The const reference keeps
  // the returned temporary alive.
  const auto& sprites = doc.value("sprites", nlohmann::json::array());
  if (!sprites.is_array()) {
    Debug::LogError("atlas '" + atlas->name_ + "': sprites is not a list");
    return nullptr;
  }
  for (const auto& s : sprites) {
    // The null default is not a number, so a missing width or height fails the same test as one of
    // the wrong type.
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
        !s.value("width", nlohmann::json()).is_number() ||
        !s.value("height", nlohmann::json()).is_number()) {
      Debug::LogError("atlas '" + atlas->name_ + "': a sprite needs a name, width and height");
      return nullptr;
    }
    UISpriteData data;
    data.name = s["name"].get<std::string>();
    // A negative size becomes 0.
    data.width = std::max(0, Mathf::ToIntClamped(s["width"].get<float>()));
    data.height = std::max(0, Mathf::ToIntClamped(s["height"].get<float>()));
    if (s.contains("border")) {
      const auto& b = s["border"];
      if (!b.is_array() || b.size() != 4 || !b[0].is_number() || !b[1].is_number() ||
          !b[2].is_number() || !b[3].is_number()) {
        Debug::LogError("atlas '" + atlas->name_ + "': border of '" + data.name +
                        "' needs four numbers");
        return nullptr;
      }
      data.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
    // The key is read before the assignment moves data's contents. A repeated name replaces the
    // earlier sprite.
    atlas->sprites_[data.name] = std::move(data);
  }
  return atlas;
}

const UIAtlas& UIAtlas::active() const {
  const UIAtlas* a = this;
  // Two atlases that replace each other would loop for ever; the limit ends the walk after 16
  // steps.
  for (int i = 0; i < 16 && a->replacement; ++i) a = a->replacement.get();
  return *a;
}

const UISpriteData* UIAtlas::GetSprite(const std::string& sprite) const {
  // With a replacement set, this atlas's own sprites are not consulted, even for a name the
  // replacement lacks. The pointer refers into the map, so it lasts no longer than that entry.
  const UIAtlas& a = active();
  const auto it = a.sprites_.find(sprite);
  return it == a.sprites_.end() ? nullptr : &it->second;
}

void UISprite::SetSpriteName(std::string name) {
  if (name == spriteName_) return;
  spriteName_ = std::move(name);
  MarkAsChanged();
}

void UISprite::SetFillAmount(float amount) {
  // NaN is caught first because std::clamp would hand it through.
  const float clamped = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  if (clamped == fillAmount_) return;
  fillAmount_ = clamped;
  MarkAsChanged();
}

const UISpriteData* UISprite::GetAtlasSprite() const {
  return atlas ? atlas->GetSprite(spriteName_) : nullptr;
}

void UISprite::MakePixelPerfect() {
  if (const UISpriteData* data = GetAtlasSprite()) {
    SetDimensions(static_cast<float>(data->width), static_cast<float>(data->height));
  } else if (!spriteName_.empty()) {
    Debug::LogWarning("UISprite '" + spriteName_ + "' is not in its atlas; size kept");
  }
}

std::string UISprite::DumpState() const {
  std::string s = WidgetState() + " sprite=" + (spriteName_.empty() ? "-" : spriteName_);
  if (atlas) s += " atlas=" + atlas->name();
  if (type == UISpriteType::Filled) s += " fill=" + DumpFormat::Number(fillAmount_);
  if (flip != UISpriteFlip::Nothing) s += " flip=" + std::to_string(static_cast<int>(flip));
  return s;
}

void UITexture::MakePixelPerfect() {
  if (!mainTexture) return;
  SetDimensions(static_cast<float>(mainTexture->width()), static_cast<float>(mainTexture->height()));
}

void UITexture::ApplyAspect() {
  // Zero sizes are refused before the divisions. A 200x100 texture has ratio 2: a locked width of
  // 300 sets height 150, and a locked height of 50 sets width 100.
  if (!mainTexture || mainTexture->width() <= 0 || mainTexture->height() <= 0) return;
  const float ratio = static_cast<float>(mainTexture->width()) / static_cast<float>(mainTexture->height());
  if (keepAspectRatio == UIAspect::BasedOnWidth) {
    SetHeight(static_cast<float>(width()) / ratio);
  } else if (keepAspectRatio == UIAspect::BasedOnHeight) {
    SetWidth(static_cast<float>(height()) * ratio);
  }
}

std::string UITexture::DumpState() const {
  std::string s = WidgetState();
  if (mainTexture) {
    s += " texture=" + (mainTexture->name.empty() ? std::string("-") : mainTexture->name) + " " +
         std::to_string(mainTexture->width()) + "x" + std::to_string(mainTexture->height());
  }
  if (!material.empty()) s += " material=" + material;
  return s;
}

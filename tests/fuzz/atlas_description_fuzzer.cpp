// Atlas descriptions from bundles. An atlas that reads holds every sprite the text lists, sized
// as a sprite can be; written out as a description again, it reads as the same atlas.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/ui/ui_sprite.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const std::string_view text = fuzz::Text(data, size);
  const std::shared_ptr<UIAtlas> atlas = UIAtlas::FromDescription(text);
  if (!atlas) return 0;
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  nlohmann::json written = {{"name", atlas->name()}, {"sprites", nlohmann::json::array()}};
  for (const auto& listed : doc.value("sprites", nlohmann::json::array())) {
    const UISpriteData* sprite = atlas->GetSprite(listed["name"].get<std::string>());
    fuzz::Check(sprite && sprite->width >= 0 && sprite->height >= 0, "a listed sprite is missing");
    const Vector4& b = sprite->border;
    written["sprites"].push_back({{"name", sprite->name},
                                  {"width", sprite->width},
                                  {"height", sprite->height},
                                  {"border", {b.x, b.y, b.z, b.w}}});
  }
  // A border past the floats' range reads as infinite, which JSON cannot hold.
  const std::string again = written.dump();
  if (again.find("null") != std::string::npos) return 0;
  const std::shared_ptr<UIAtlas> reread = UIAtlas::FromDescription(again);
  fuzz::Check(reread && reread->name() == atlas->name(), "the atlas written out is refused");
  for (const auto& listed : written["sprites"]) {
    const UISpriteData* first = atlas->GetSprite(listed["name"].get<std::string>());
    const UISpriteData* second = reread->GetSprite(listed["name"].get<std::string>());
    fuzz::Check(second && second->width == first->width && second->height == first->height &&
                    second->border.x == first->border.x && second->border.y == first->border.y &&
                    second->border.z == first->border.z && second->border.w == first->border.w,
                "a sprite written out reads otherwise");
  }
  return 0;
}

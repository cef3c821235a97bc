#include "model/extra_login_info.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "foundation/dictionary_extension.h"
#include "foundation/image_suffix_extension.h"
#include "foundation/juv_log.h"
#include "model/model_services.h"

namespace {

using Json = nlohmann::ordered_json;

std::string WithVersion(const std::string& address, int32_t version) {
  return address + ImageSuffixExtension::GetImageSuffix(true) + std::string(LoginExtrasTexts::VersionSeparator) +
         std::to_string(version);
}

std::string FilePathFrom(const std::string& address, std::string_view marker) {
  const std::size_t at = address.find(marker);
  const std::string name = at == std::string::npos ? address : address.substr(at);
  return name + ImageSuffixExtension::GetImageSuffix(true) + std::string(LoginExtrasTexts::ImageFileExtension);
}

Error ParseError(std::string message) {
  return Error(std::string(StarterPackErrorDomain), -1, Json{{"description", std::move(message)}});
}

// A 32-bit integer stored as a JSON integer under the key, or an error naming the key.
std::optional<int32_t> StrictInt(const Json& item, std::string_view key, std::optional<Error>& error) {
  const auto it = item.find(key);
  if (it != item.end() && it->is_number_integer()) {
    if (it->is_number_unsigned()) {
      const auto value = it->get<uint64_t>();
      if (value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        return static_cast<int32_t>(value);
      }
    } else {
      const auto value = it->get<int64_t>();
      if (value >= std::numeric_limits<int32_t>::min() &&
          value <= std::numeric_limits<int32_t>::max()) {
        return static_cast<int32_t>(value);
      }
    }
  }
  error = ParseError("starter pack item: " + std::string(key) + " is not a 32-bit integer");
  return std::nullopt;
}

}  // namespace

std::optional<std::string> NewsSplashScreen::ImageURLWithVersion() {
  return WithVersion(image, imgVersion);
}

std::optional<std::string> NewsSplashScreen::ImageFilePath() const {
  return FilePathFrom(image, LoginExtrasTexts::SplashFileMarker);
}

std::shared_ptr<StarterPackItem> StarterPackItem::DictionaryToObject(const Json& item,
                                                                     std::optional<Error>& error) {
  if (!item.is_object()) {
    error = ParseError("starter pack item is not a dictionary");
    return nullptr;
  }
  auto result = std::make_shared<StarterPackItem>();
  const auto id = StrictInt(item, LoginExtrasTexts::StarterPackItemIDKey, error);
  if (!id) return nullptr;
  const auto packId = StrictInt(item, LoginExtrasTexts::StarterPackIDKey, error);
  if (!packId) return nullptr;
  const auto itemId = StrictInt(item, LoginExtrasTexts::ItemIDKey, error);
  if (!itemId) return nullptr;
  const auto quantity = StrictInt(item, LoginExtrasTexts::QuantityKey, error);
  if (!quantity) return nullptr;
  const auto type = item.find(LoginExtrasTexts::ItemTypeKey);
  std::optional<Item::AwardableEnum> kind;
  if (type != item.end() && type->is_string()) {
    kind = Item::ParseAwardable(type->get<std::string>());
  }
  if (!kind) {
    error = ParseError("starter pack item: itemType names no award kind");
    return nullptr;
  }
  result->StarterPackItemID = *id;
  result->StarterPackID = *packId;
  result->ItemID = *itemId;
  result->Quantity = *quantity;
  result->ItemType = *kind;
  return result;
}

std::shared_ptr<StarterPack> StarterPack::DictionaryToObject(const Json* dictionary,
                                                             std::optional<Error>& error) {
  error.reset();
  if (dictionary == nullptr || !dictionary->is_object()) return nullptr;
  const auto entry = dictionary->find(LoginExtrasTexts::StarterPackKey);
  if (entry == dictionary->end()) return nullptr;
  if (!entry->is_object()) {
    error = ParseError("starter pack entry is not a dictionary");
    return nullptr;
  }
  const Json& inner = *entry;
  auto pack = std::make_shared<StarterPack>();
  pack->StarterPackID = DictionaryExtension::GetInt(inner, LoginExtrasTexts::StarterPackIDKey);
  pack->OriginalPrice = DictionaryExtension::GetInt(inner, LoginExtrasTexts::OriginalPriceKey);
  pack->DiscountPrice = DictionaryExtension::GetInt(inner, LoginExtrasTexts::DiscountPriceKey);
  pack->Name = DictionaryExtension::GetString(inner, LoginExtrasTexts::NameKey).value_or("");
  pack->DisplayLocation = DictionaryExtension::GetBool(*dictionary, LoginExtrasTexts::DisplayLocationKey);
  if (dictionary->contains(LoginExtrasTexts::EndDateKey)) {
    pack->EndDate = DictionaryExtension::GetDate(*dictionary, LoginExtrasTexts::EndDateKey);
  }
  pack->ImageURL = ServiceSlot<AssetPathService>::Get().AssetBaseURL() +
                   DictionaryExtension::GetString(inner, LoginExtrasTexts::ImageKey).value_or("");
  if (const auto items = DictionaryExtension::GetArray<Json>(inner, LoginExtrasTexts::ItemsKey)) {
    std::vector<std::shared_ptr<StarterPackItem>> list;
    list.reserve(items->size());
    for (const Json& item : *items) {
      auto parsed = StarterPackItem::DictionaryToObject(item, error);
      if (!parsed) return nullptr;
      list.push_back(std::move(parsed));
    }
    pack->StarterPackItems = std::move(list);
  }
  return pack;
}

bool StarterPack::CanAfford() const {
  return ServiceSlot<PlayerService>::Get().Points() >= DiscountPrice;
}

std::optional<std::string> StarterPack::ImageURLWithVersion() {
  const std::size_t extension = ImageURL.find(LoginExtrasTexts::ImageFileExtension);
  if (extension != std::string::npos) {
    ImageURL.erase(extension);
    JUVLog::Error("StarterPack image address carried its file extension; cut to " + ImageURL);
  }
  return WithVersion(ImageURL, ImageVersion());
}

std::optional<std::string> StarterPack::ImageFilePath() const {
  return FilePathFrom(ImageURL, LoginExtrasTexts::StarterPackKey);
}

double ExtraLoginInfo::SanityCheckedAbRushCostMultiplier() const {
  // NaN compares false, so it falls to 1.0 as well.
  return AbRushCostMultiplier > 0.0 ? AbRushCostMultiplier : 1.0;
}

std::shared_ptr<VideoAdReward> ExtraLoginInfo::VideoAdRewardForPayoutType(
    ::VideoPayoutType type) const {
  for (const auto& reward : VideoAdRewards) {
    if (reward && reward->VideoPayoutType == type) return reward;
  }
  return nullptr;
}

std::shared_ptr<::Item> EventRewardPayload::ItemFromDictionary(
    const nlohmann::ordered_json& dictionary, std::string* failure) {
  const auto fail = [&](std::string reason) -> std::shared_ptr<::Item> {
    JUVLog::Warning("EventRewardPayload: " + reason);
    if (failure) *failure = std::move(reason);
    return nullptr;
  };
  if (!dictionary.is_object()) return fail("the item is no dictionary");
  const auto kind = dictionary.find(kItemTypeKey);
  if (kind == dictionary.end()) return fail("the item has no kind");
  if (!kind->is_string()) return fail("the item's kind " + kind->dump() + " is no text");
  const std::optional<::Item::AwardableEnum> type = ::Item::ParseAwardable(kind->get<std::string>());
  if (!type) return fail("the item's kind '" + kind->get<std::string>() + "' names no kind");
  auto item = std::make_shared<::Item>();
  item->SetItemType(*type);
  item->SetReferenceID(DictionaryExtension::GetInt(dictionary, kReferenceIDKey));
  item->Quantity = DictionaryExtension::GetInt(dictionary, kQuantityKey);
  return item;
}

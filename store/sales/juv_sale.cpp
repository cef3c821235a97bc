/*
 * Turns server dictionaries into sale records and defines when two sales count as the same.
 * SaleWithDictionary reads the entries through IntEntry, stops at the first format error, and only
 * then decides whether the record is worth keeping. The search tokens are sales made up for
 * lookups, of which only the kind and the item ID matter, the same two fields that Equals and Hash
 * use.
 */
#include "store/sales/juv_sale.h"

#include <functional>
#include <limits>

using Json = nlohmann::ordered_json;

void JUVSale::InitWithSaleID(std::string saleID, JUVSaleItemType itemType, int32_t itemID, int32_t value,
                             int32_t endDate, JUVSaleType saleType, JUVSaleItemState state, bool showPopup) {
  SaleID = std::move(saleID);
  ItemType = itemType;
  ItemID = itemID;
  Value = value;
  EndDate = endDate;
  SaleType = saleType;
  State = state;
  ShowPopup = showPopup;
}

std::shared_ptr<JUVSale> JUVSale::SaleWithSaleID(std::string saleID, JUVSaleItemType itemType, int32_t itemID,
                                                 int32_t value, int32_t endDate, JUVSaleType saleType,
                                                 JUVSaleItemState state, bool showPopup) {
  auto sale = std::make_shared<JUVSale>();
  sale->InitWithSaleID(std::move(saleID), itemType, itemID, value, endDate, saleType, state, showPopup);
  return sale;
}

namespace {

// A 32-bit integer entry; the error text otherwise.
std::optional<int32_t> IntEntry(const Json& dictionary, const char* key, bool required, std::string& error) {
  const auto it = dictionary.find(key);
  if (it == dictionary.end()) {
    if (required) error = std::string("a sale lacks its ") + key;
    return std::nullopt;
  }
  if (!it->is_number_integer()) {
    error = std::string("a sale's ") + key + " is not a whole number";
    return std::nullopt;
  }
  // An unsigned number above the signed 64-bit maximum would turn negative when read as signed. It
  // is capped at that maximum instead, so the range check below still rejects it, as it does
  // 3000000000.
  const int64_t value = it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())
                            ? std::numeric_limits<int64_t>::max()
                            : it->get<int64_t>();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    error = std::string("a sale's ") + key + " is beyond 32 bits";
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

}  // namespace

JUVSale::Parsed JUVSale::SaleWithDictionary(const Json& dictionary) {
  if (!dictionary.is_object()) return {};
  std::string error;
  const auto id = dictionary.find(kSaleIDKey);
  if (id == dictionary.end()) return {nullptr, std::string("a sale lacks its ") + kSaleIDKey};
  if (!id->is_null() && !id->is_string()) return {nullptr, std::string("a sale's ") + kSaleIDKey + " is not a text"};
  const auto itemType = IntEntry(dictionary, kItemTypeKey, true, error);
  if (!error.empty()) return {nullptr, error};
  const auto saleType = IntEntry(dictionary, kSaleTypeKey, true, error);
  if (!error.empty()) return {nullptr, error};
  const auto itemId = IntEntry(dictionary, kItemIDKey, true, error);
  if (!error.empty()) return {nullptr, error};
  const auto value = IntEntry(dictionary, kValueKey, true, error);
  if (!error.empty()) return {nullptr, error};
  const auto state = IntEntry(dictionary, kStateKey, true, error);
  if (!error.empty()) return {nullptr, error};
  const auto endDate = IntEntry(dictionary, kEndDateKey, false, error);
  if (!error.empty()) return {nullptr, error};
  const auto showPopup = IntEntry(dictionary, kShowPopupKey, true, error);
  if (!error.empty()) return {nullptr, error};
  const std::string saleId = id->is_string() ? id->get<std::string>() : std::string();
  // Comes after the format checks on purpose: a record with value 0 and a malformed state is an
  // error, not a skipped record. The required optionals can be read here because an absent one has
  // already returned.
  if (saleId.empty() || *value == 0) return {};
  // A missing end date becomes 0, which the sales manager reads as a sale that does not run out.
  return {SaleWithSaleID(saleId, static_cast<JUVSaleItemType>(*itemType), *itemId, *value, endDate.value_or(0),
                         *saleType, static_cast<JUVSaleItemState>(*state), *showPopup != 0),
          std::nullopt};
}

// The value of 0 would make SaleWithDictionary skip such a record, so a token cannot be mistaken
// for a parsed sale.
std::shared_ptr<JUVSale> JUVSale::SearchTokenForCarID(int32_t carID) {
  return SaleWithSaleID(kSearchTokenID, JUVSaleItemType::Car, carID, 0, 0, 0, JUVSaleItemState::Active, false);
}

std::shared_ptr<JUVSale> JUVSale::SearchTokenForCurrencyPackageID(int32_t packageID) {
  return SaleWithSaleID(kSearchTokenID, JUVSaleItemType::CurrencyPackage, packageID, 0, 0, 0,
                        JUVSaleItemState::Active, false);
}

bool JUVSale::Equals(const JUVSale& other) const {
  return this == &other || (ItemType == other.ItemType && ItemID == other.ItemID);
}

// Uses only what Equals compares, so equal sales hash alike. Kinds other than car and currency
// share the empty text: two of them with item ID 12 collide, and Equals still tells them apart.
size_t JUVSale::Hash() const {
  const char* type = ItemType == JUVSaleItemType::Car               ? kCarHashText
                     : ItemType == JUVSaleItemType::CurrencyPackage ? kCurrencyHashText
                                                                     : "";
  return std::hash<std::string>{}(type) ^ std::hash<std::string>{}(std::to_string(ItemID));
}

// JUVSale: a sale record as it is read from the server's sale dictionaries (IJUVSale, in model/,
// is what every folder reads). Two sales are equal when they are of the same kind of item and the
// same item; the id, value, dates and state do not count. Plain values; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "model/juv_sale.h"

class JUVSale : public IJUVSale {
 public:
  // The sale dictionary's keys (the id's is the socket frames' id key).
  static constexpr const char* kSaleIDKey = "id";
  static constexpr const char* kItemTypeKey = "itemType";
  static constexpr const char* kSaleTypeKey = "saleType";
  static constexpr const char* kItemIDKey = "itemID";
  static constexpr const char* kValueKey = "value";
  static constexpr const char* kStateKey = "state";
  static constexpr const char* kEndDateKey = "endDate";
  static constexpr const char* kShowPopupKey = "showPopup";
  // The search tokens' id and the hash's type texts.
  static constexpr const char* kSearchTokenID = "search-token";
  static constexpr const char* kCarHashText = "car";
  static constexpr const char* kCurrencyHashText = "currency";

  void InitWithSaleID(std::string saleID, JUVSaleItemType itemType, int32_t itemID, int32_t value,
                      int32_t endDate, JUVSaleType saleType, JUVSaleItemState state, bool showPopup);
  static std::shared_ptr<JUVSale> SaleWithSaleID(std::string saleID, JUVSaleItemType itemType, int32_t itemID,
                                                 int32_t value, int32_t endDate, JUVSaleType saleType,
                                                 JUVSaleItemState state, bool showPopup);

  // What one dictionary makes: a sale, nothing (no id, or value 0: skipped), or a format error
  // (a required entry missing, an id that is no text or null... see below, a number entry that
  // is not a 32-bit integer).
  struct Parsed {
    std::shared_ptr<JUVSale> sale;
    std::optional<std::string> error;
  };
  // A null or non-object value makes nothing. A null id is no sale (skipped), not an error.
  static Parsed SaleWithDictionary(const nlohmann::ordered_json& dictionary);

  static std::shared_ptr<JUVSale> SearchTokenForCarID(int32_t carID);
  static std::shared_ptr<JUVSale> SearchTokenForCurrencyPackageID(int32_t packageID);

  bool Equals(const JUVSale& other) const;
  bool operator==(const JUVSale& other) const { return Equals(other); }
  size_t Hash() const;
};

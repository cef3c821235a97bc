// A sale the game server runs on a car (a price cut), a real-money currency package (a currency
// bonus) or a mystery box (a price cut): the record the store's sales manager keeps and posts
// (CarSaleAddedNotification carries a std::shared_ptr<IJUVSale>). Plain values; main thread only.
#pragma once

#include <cstdint>
#include <string>

class IJUVSale {
 public:
  // 0 car, 1 currency package, 2 mystery box; other values are kept with the cars.
  enum class JUVSaleItemType : int32_t { Car = 0, CurrencyPackage = 1, MysteryBox = 2 };
  // 0 the sale runs; any other value withdraws the sale of the same item.
  enum class JUVSaleItemState : int32_t { Active = 0, Withdrawn = 1 };
  // The kind of sale; 32 is a currency sale whose end is extended by a grace period.
  using JUVSaleType = int32_t;
  static constexpr JUVSaleType kGraceSaleType = 32;

  virtual ~IJUVSale() = default;

  std::string SaleID;
  JUVSaleItemType ItemType = JUVSaleItemType::Car;
  JUVSaleType SaleType = 0;
  int32_t ItemID = 0;
  int32_t Value = 0;
  int32_t EndDate = 0;  // server seconds; 0 runs without end
  JUVSaleItemState State = JUVSaleItemState::Active;
  bool ShowPopup = false;
};

/*
 * Shows one package in a reusable cell. Initialize wires the tap to the owner's callback, and
 * ConfigureCurrencyCell, which may run many times on the same cell, binds a package and works out
 * icon, amount, badge and price from the package, its running sale and the store's product. The
 * bound package is kept so that the owner can read it from the tapped cell.
 */
#include "store/screens/currency_cell_view.h"

#include <algorithm>
#include <cmath>

#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/utilities.h"
#include "model/store_catalogue_records.h"
#include "store/app_store_connector.h"
#include "store/sales/juv_sales_manager.h"
#include "store/screens/currency_screen_parts.h"
#include "store/screens/currency_screen_texts.h"
#include "store/store_screen_parts.h"

namespace {

using CurrencyScreenParts::BadgeText;
using StoreScreenParts::SetShown;
using StoreScreenParts::Text;

}  // namespace

void CurrencyCellView::Initialize(SelectCallback onSelect) {
  onSelect_ = std::move(onSelect);
  Initialize();
}

void CurrencyCellView::Initialize() {
  GetUIComponents();
  if (UIEventButton* button = CellButton.Get()) {
    // Taking out the earlier handler first keeps a repeated Initialize from reporting one tap
    // twice.
    button->OnClickCallback.Remove(token_);
    token_ = button->OnClickCallback.Add([this](UIEventButton*) { OnCellSelect(); });
  }
}

void CurrencyCellView::OnCellSelect() {
  if (onSelect_) onSelect_(this);
}

void CurrencyCellView::SetCurrenyIcon(UITexture* texture, const std::string& name) {
  if (!texture) return;
  const bool low = DeviceTargetingUtil::DeviceHasLowMemory();
  const std::string path = std::string(CurrencyScreenTexts::IconFolder) + (low ? CurrencyScreenTexts::LowMemoryIconFolder : CurrencyScreenTexts::NormalIconFolder) + name;
  texture->mainTexture = Resources::Load<Texture2D>(path);
  // Must come before the doubling below, because it sets the size from the texture. The low-memory
  // icons are registered at half the side: a 128 icon is 64 there, becomes a 64 widget here and is
  // then doubled back to 128, so the layout is the same on both kinds of device.
  texture->MakePixelPerfect();
  if (low) texture->SetDimensions(texture->width() * 2.0f, texture->height() * 2.0f);
}

void CurrencyCellView::ConfigureCurrencyCell(const std::shared_ptr<OrderPackage>& package, int index) {
  package_ = package;
  // A null package leaves the old picture and texts in place, but the cell no longer holds a
  // package, so BuyCurrencyController ignores a tap on it.
  if (!package) return;
  // A package with no points is a cash package, and its amount is then taken from Coins.
  const bool cash = package->Points < 1;
  // Icons are numbered from 1 and indexes from 0, so index 0 takes icon 1. Indexes past the last
  // icon share that one, which keeps the name within the registered set.
  const std::string icon = std::string(cash ? CurrencyScreenTexts::CashIconPrefix : CurrencyScreenTexts::GemIconPrefix) +
                           std::to_string(std::min(index, CurrencyScreenTexts::IconsPerCurrency - 1) + 1);
  double amount = cash ? package->Coins : package->Points;
  if (UISprite* sprite = CurrencySprite.Get()) sprite->SetSpriteName(cash ? CurrencyScreenTexts::CashSprite : CurrencyScreenTexts::GemSprite);
  SetCurrenyIcon(Icon.Get(), icon);
  const std::shared_ptr<IJUVSale> sale = JUVSalesManager::Instance().SaleForCurrencyPackageID(package->OrderPackageID());
  SetShown(SaleBadge.Get(), sale != nullptr);
  // Value is a percentage added on top: 25 turns 1000 into 1250, and 50 turns 99 into 148.5, shown
  // as 148.
  if (sale) {
    if (UILabel* label = SaleLabel.Get()) label->SetText(BadgeText(sale->Value));
    // The cell shows the whole part; the grant takes the ceiling.
    amount = std::trunc(amount * ((sale->Value + 100.0) / 100.0));
  }
  if (UILabel* label = AmountLabel.Get()) label->SetText(UtilityFunctions::FormatNumber(static_cast<int64_t>(amount)));
  // This text stays when the store has no product for the package's identifier.
  std::string price = Text(CurrencyScreenTexts::DefaultPriceKey);
  if (const StoreKitProduct* product = AppStoreConnector::SharedInstance().GetStorePurchaseItemByProductID(
          AppStoreConnector::ProductIdentifierOf(*package))) {
    price = product->formattedPrice;
  }
  if (UILabel* label = PriceLabel.Get()) label->SetText(price);
}

void CurrencyCellView::OnDestroy() {
  // Lets go of the cell's share of the icon texture.
  if (UITexture* texture = Icon.Get()) texture->mainTexture.reset();
}

void CurrencyCellView::RemapReferences(const ObjectMap& map) {
  CellButton = map.Map(CellButton);
  Icon = map.Map(Icon);
  AmountLabel = map.Map(AmountLabel);
  CurrencySprite = map.Map(CurrencySprite);
  SaleBadge = map.Map(SaleBadge);
  SaleLabel = map.Map(SaleLabel);
  PriceLabel = map.Map(PriceLabel);
}

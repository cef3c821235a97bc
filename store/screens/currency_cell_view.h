// One real-money package of a currency in the package list: its icon, amount (with a running
// sale's bonus), sale badge and store price; a tap selects it. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_event_button.h"

class OrderPackage;
class UILabel;
class UISprite;
class UITexture;

class CurrencyCellView : public UIView {
 public:
  COMPONENT_CLONE(CurrencyCellView)
  using SelectCallback = std::function<void(CurrencyCellView*)>;

  Handle<UIEventButton> CellButton;
  Handle<UITexture> Icon;
  Handle<UILabel> AmountLabel;
  Handle<UISprite> CurrencySprite;
  Handle<GameObject> SaleBadge;
  Handle<UILabel> SaleLabel;
  Handle<UILabel> PriceLabel;

  using UIView::Initialize;
  void Initialize(SelectCallback onSelect);
  void Initialize() override;
  void GetUIComponents() override {}
  void OnCellSelect();
  void ConfigureCurrencyCell(const std::shared_ptr<OrderPackage>& package, int index);
  std::shared_ptr<OrderPackage> GetCellPackage() const { return package_; }
  // The texture of the icon folder (low-memory sub-folder on such devices) as the widget's, at its
  // pixel size (doubled on low-memory devices).
  static void SetCurrenyIcon(UITexture* texture, const std::string& name);
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  SelectCallback onSelect_;
  std::shared_ptr<OrderPackage> package_;
  UIEventButtonEvent::Token token_ = 0;
};

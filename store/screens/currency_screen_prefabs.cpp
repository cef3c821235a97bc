// The prefabs of the currency screens and their cell, built in code (there are no asset files),
// and the icon textures they load.
#include <string>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "store/screens/currency_screens.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"

namespace {

// One size for the cell's widget and its collider; the list's clip region is derived from the
// height.
constexpr float kCellWidth = 220.0f, kCellHeight = 300.0f;

GameObject* CurrencyChild(GameObject& parent, const std::string& name, Vector3 at = {}, bool active = true) {
  GameObject* child = GameObject::Create(name);
  child->transform()->SetParent(parent.transform(), false);
  // Written after the parent is set, so the position is relative to the parent.
  child->transform()->localPosition = at;
  child->SetActive(active);
  return child;
}

template <class W>
W* CurrencyWidget(GameObject& parent, const std::string& name, float w, float h, Vector3 at = {}, bool active = true) {
  // W has to be a component with SetDimensions, such as a label, sprite or texture. An inactive
  // object still gets its component and size, so hidden parts are complete before they are first
  // shown.
  auto* widget = CurrencyChild(parent, name, at, active)->template AddComponent<W>();
  widget->SetDimensions(w, h);
  return widget;
}

UILabel* CurrencyLabel(GameObject& parent, const std::string& name, float w, Vector3 at = {}) {
  return CurrencyWidget<UILabel>(parent, name, w, 30.0f, at);
}

UIEventButton* CurrencyButton(GameObject& parent, const std::string& name, float w, float h, Vector3 at = {}) {
  UISprite* sprite = CurrencyWidget<UISprite>(parent, name, w, h, at);
  sprite->SetSpriteName("store_button");
  // The collider has the sprite's size and sits on the same object as the button, so the area that
  // takes taps matches what is drawn.
  sprite->gameObject()->AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  auto* button = sprite->gameObject()->AddComponent<UIEventButton>();
  button->backgroundSprite = ObjectMap::HandleOf(sprite);
  // The caption is 10 narrower than the button, which leaves 5 free on each side: 230 on a button
  // of 240.
  button->titleLabel = ObjectMap::HandleOf(CurrencyLabel(*sprite->gameObject(), "Caption", w - 10.0f));
  return button;
}

// A sale badge under a button: hidden until a sale shows it.
GameObject* Badge(GameObject& parent, Handle<UILabel>* label) {
  GameObject* badge = CurrencyChild(parent, "SaleBadge", {60.0f, 60.0f, 0.0f}, false);
  CurrencyWidget<UISprite>(*badge, "Background", 80.0f, 40.0f)->SetSpriteName("store_sale_badge");
  // The label's handle goes back through the pointer. The mystery box passes null and gets a badge
  // without a label.
  if (label) *label = ObjectMap::HandleOf(CurrencyLabel(*badge, "SaleLabel", 80.0f));
  return badge;
}

// Adds the controller first and then fills its handles as each child is made. CurrencyController
// looks nothing up by name, so a handle left unset here stays empty and its widget is passed over.
void BuildHub(GameObject& root) {
  auto* hub = root.AddComponent<CurrencyController>();
  hub->CloseButton = ObjectMap::HandleOf(CurrencyButton(root, "CloseButton", 60.0f, 60.0f, {450.0f, 300.0f, 0.0f}));
  hub->BackButton = ObjectMap::HandleOf(CurrencyButton(root, "BackButton", 60.0f, 60.0f, {-450.0f, 300.0f, 0.0f}));
  // Three large buttons over the two small ones; the table lays them out, the hub centres it.
  GameObject* table = CurrencyChild(root, "ButtonTable");
  auto* layout = table->AddComponent<UITable>();
  // Five buttons in three columns make a row of three and a row of two. TableRepositioned reads
  // this count and the padding when it centres the table, so a change here moves the table too.
  layout->columns = 3;
  layout->padding = {10.0f, 10.0f};
  hub->ButtonTable = ObjectMap::HandleOf(layout);
  // Centres 260 apart with buttons 240 wide leave gaps of 20, which equals the table's padding of
  // 10 on both sides.
  UIEventButton* cash = CurrencyButton(*table, "BuyCash", 240.0f, 240.0f, {-260.0f, 60.0f, 0.0f});
  UIEventButton* gems = CurrencyButton(*table, "BuyGems", 240.0f, 240.0f, {0.0f, 60.0f, 0.0f});
  UIEventButton* box = CurrencyButton(*table, "MysteryBox", 240.0f, 240.0f, {260.0f, 60.0f, 0.0f});
  hub->BuyCashButton = ObjectMap::HandleOf(cash);
  hub->BuyGemsButton = ObjectMap::HandleOf(gems);
  hub->MysteryBoxButton = ObjectMap::HandleOf(box);
  hub->WatchVideoButton = ObjectMap::HandleOf(CurrencyButton(*table, "WatchVideo", 240.0f, 80.0f, {-130.0f, -180.0f, 0.0f}));
  hub->SpecialOffersButton =
      ObjectMap::HandleOf(CurrencyButton(*table, "SpecialOffers", 240.0f, 80.0f, {130.0f, -180.0f, 0.0f}));
  // The buy buttons use the same text keys as the title of the list they open.
  LocalizeTitle(cash, CurrencyScreenTexts::CashTitleKey);
  LocalizeTitle(gems, CurrencyScreenTexts::GemTitleKey);
  LocalizeTitle(box, CurrencyScreenTexts::MysteryBoxButtonKey);
  LocalizeTitle(hub->WatchVideoButton.Get(), CurrencyScreenTexts::WatchVideoButtonKey);
  LocalizeTitle(hub->SpecialOffersButton.Get(), CurrencyScreenTexts::SpecialOffersButtonKey);
  // One call yields both parts: the return value is the badge object to show or hide, and the
  // label's handle is written into the hub.
  hub->CashBadge = Badge(*cash->gameObject(), &hub->CashBadgeLabel)->handle();
  hub->GemBadge = Badge(*gems->gameObject(), &hub->GemBadgeLabel)->handle();
  hub->MysteryBoxBadge = Badge(*box->gameObject(), nullptr)->handle();
  // The size is a starting value; SetCurrenyIcon later sets the widget to the loaded texture's
  // pixel size.
  hub->CashIcon = ObjectMap::HandleOf(CurrencyWidget<UITexture>(*cash->gameObject(), "Icon", 100.0f, 100.0f));
  hub->GemIcon = ObjectMap::HandleOf(CurrencyWidget<UITexture>(*gems->gameObject(), "Icon", 100.0f, 100.0f));
  hub->MysteryBoxIcon = ObjectMap::HandleOf(CurrencyWidget<UITexture>(*box->gameObject(), "Icon", 100.0f, 100.0f));
}

void BuildList(GameObject& root) {
  auto* screen = root.AddComponent<BuyCurrencyController>();
  screen->CloseButton = ObjectMap::HandleOf(CurrencyButton(root, "CloseButton", 60.0f, 60.0f, {450.0f, 300.0f, 0.0f}));
  screen->BackButton = ObjectMap::HandleOf(CurrencyButton(root, "BackButton", 60.0f, 60.0f, {-450.0f, 300.0f, 0.0f}));
  screen->TitleLabel = ObjectMap::HandleOf(CurrencyLabel(root, "Title", 400.0f, {0.0f, 300.0f, 0.0f}));
  GameObject* list = CurrencyChild(root, "List");
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // The clip region is 320 high, the cell's 300 plus 10 above and below. BuyCurrencyController
  // fits the clipping again when it starts and whenever the screen is resized.
  panel->baseClipRegion = {0.0f, 0.0f, 960.0f, kCellHeight + 20.0f};
  // ShowBlackoutView takes this depth plus one for the blackout, so the two stay in order if it
  // changes.
  panel->depth = 2;
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Horizontal;
  auto* cycler = list->AddComponent<UIScrollCycler>();
  cycler->itemSpacing = {10.0f, 0.0f};
  cycler->alignFirstView = true;
  screen->ListPanel = ObjectMap::HandleOf(panel);
  screen->List = ObjectMap::HandleOf(cycler);
  // Starts inactive, since BlackedOut reads the active state as a running purchase.
  GameObject* blackout = CurrencyChild(root, "Blackout", {}, false);
  // The blackout needs a panel of its own, because ShowBlackoutView raises it over the list by
  // setting that panel's depth.
  blackout->AddComponent<UIPanel>();
  // The collider is as large as the dim sprite, so the covered area also catches the taps meant
  // for the list beneath.
  blackout->AddComponent<BoxCollider>()->size = {2048.0f, 2048.0f, 0.0f};
  auto* dim = CurrencyWidget<UISprite>(*blackout, "Dim", 2048.0f, 2048.0f);
  dim->SetSpriteName("store_dim");
  dim->color = Color{0.0f, 0.0f, 0.0f, 0.4f};
  screen->BlackoutPanel = blackout->handle();
  screen->DimSprite = ObjectMap::HandleOf(dim);
}

void BuildCell(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kCellWidth, kCellHeight);
  root.AddComponent<BoxCollider>()->size = {kCellWidth, kCellHeight, 0.0f};
  // Lets a drag that starts on a cell move the list, while the button on the same object takes the
  // taps.
  root.AddComponent<UIDragScrollView>();
  auto* cell = root.AddComponent<CurrencyCellView>();
  // The button sits on the root, next to the collider of the full cell size, so the whole cell can
  // be tapped and not just its icon.
  cell->CellButton = ObjectMap::HandleOf(root.AddComponent<UIEventButton>());
  cell->Icon = ObjectMap::HandleOf(CurrencyWidget<UITexture>(root, "Icon", 128.0f, 128.0f, {0.0f, 50.0f, 0.0f}));
  cell->AmountLabel = ObjectMap::HandleOf(CurrencyLabel(root, "AmountLabel", 160.0f, {0.0f, -40.0f, 0.0f}));
  cell->CurrencySprite =
      ObjectMap::HandleOf(CurrencyWidget<UISprite>(root, "CurrencySprite", 30.0f, 30.0f, {90.0f, -40.0f, 0.0f}));
  // Hidden at first; ConfigureCurrencyCell shows it when the package has a running sale.
  GameObject* badge = CurrencyChild(root, "SaleBadge", {70.0f, 120.0f, 0.0f}, false);
  CurrencyWidget<UISprite>(*badge, "Background", 80.0f, 40.0f)->SetSpriteName("store_sale_badge");
  cell->SaleBadge = badge->handle();
  cell->SaleLabel = ObjectMap::HandleOf(CurrencyLabel(*badge, "SaleLabel", 80.0f));
  cell->PriceLabel = ObjectMap::HandleOf(CurrencyLabel(root, "PriceLabel", 160.0f, {0.0f, -110.0f, 0.0f}));
}

void BuildFree(GameObject& root) {
  // Both groups begin as empty, active objects whose handles are given to the screen.
  auto* screen = root.AddComponent<FreeCurrencyController>();
  screen->OffersGroup = CurrencyChild(root, "Offers")->handle();
  screen->VideoGroup = CurrencyChild(root, "Video")->handle();
}

void RegisterIcon(const std::string& name, int side) {
  for (const char* folder : {CurrencyScreenTexts::NormalIconFolder, CurrencyScreenTexts::LowMemoryIconFolder}) {
    // This compares pointers and not text, which works because folder comes from the same
    // constants in the loop above. A side of 128 becomes 64 in the low-memory folder, the half
    // that SetCurrenyIcon doubles again.
    const int size = folder == CurrencyScreenTexts::LowMemoryIconFolder ? side / 2 : side;
    // The size is captured by value because the texture is made by a stored function that can run
    // after this loop has ended.
    Resources::RegisterAsset(std::string(CurrencyScreenTexts::IconFolder) + folder + name,
                             [size] { return std::make_shared<Texture2D>(size, size); });
  }
}

}  // namespace

void RegisterCurrencyScreens() {
  static bool done = false;
  // Repeated calls return here, so the screens, the cell prefab and the icons are registered once.
  if (done) return;
  done = true;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // The class names are the ones given to PushControllerWithClassName, and each row ties a name to
  // the function that builds its screen.
  registry.AddRow(CurrencyScreenTexts::HubClassName, "Store/CurrencyController", BuildHub);
  registry.AddRow(CurrencyScreenTexts::ListClassName, "Store/BuyCurrencyController", BuildList);
  registry.AddRow(CurrencyScreenTexts::FreeClassName, "Store/FreeCurrencyController", BuildFree);
  Resources::RegisterPrefab(CurrencyScreenTexts::CellPrefabPath, BuildCell);
  for (const char* icon : {CurrencyScreenTexts::HubCashIcon, CurrencyScreenTexts::HubGemsIcon, CurrencyScreenTexts::HubBoxIcon}) RegisterIcon(icon, 128);
  // Counts from 1 up to and including IconsPerCurrency, the same range that ConfigureCurrencyCell
  // picks from, so each icon name a cell can ask for has a texture.
  for (int i = 1; i <= CurrencyScreenTexts::IconsPerCurrency; ++i) {
    RegisterIcon(CurrencyScreenTexts::CashIconPrefix + std::to_string(i), 128);
    RegisterIcon(CurrencyScreenTexts::GemIconPrefix + std::to_string(i), 128);
  }
}

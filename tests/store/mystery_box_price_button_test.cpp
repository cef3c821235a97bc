// The crate screen's buy button: free boxes over a discount, the discount's note and place, no
// note without either, the two font sizes, and a currency other than cash or gems keeping the
// sprite.
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "store/mystery/mystery_box_action_price_button.h"
#include "store/mystery/mystery_box_texts.h"
#include "tests/store/mystery_box_fixture.h"

namespace storetest {
namespace {

TEST_F(MysteryBoxTest, ThePriceButtonShowsFreeBoxesOrTheDiscountAndPlacesThePrice) {
  Localization::Set(std::string(MysteryBoxTexts::FreeBoxesNoteKey), "{0} FREE");
  Localization::Set(std::string(MysteryBoxTexts::DiscountNoteKey), "{0}% OFF");
  GameObject* root = GameObject::Create("BuyButton");
  root->SetActive(false);
  auto part = [&](const char* name) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetParent(root->transform(), false);
    return o;
  };
  auto* title = part("Title")->AddComponent<UILabel>();
  auto* sprite = part("Currency")->AddComponent<UISprite>();
  GameObject* priceObject = part("Price");
  priceObject->transform()->localPosition = {20.0f, 12.0f, 0.0f};
  auto* price = priceObject->AddComponent<UILabel>();
  auto* note = part("Note")->AddComponent<UILabel>();
  auto* button = root->AddComponent<MysteryBoxActionPriceButton>();
  button->TitleLabel = ObjectMap::HandleOf(title);
  button->CurrencySprite = ObjectMap::HandleOf(sprite);
  button->PriceLabel = ObjectMap::HandleOf(price);
  button->NoteLabel = ObjectMap::HandleOf(note);
  root->SetActive(true);  // wakes: the price's place is saved

  struct Case {
    CurrencyType currency;
    int price, discount, free;
    bool noted;
    std::string noteText, sprite;
    Vector3 at;
    int fontSize;
  };
  const std::vector<Case> cases = {
      {CurrencyType::Gems, 41, 10, 0, true, "10% OFF", "icon_gem", {48.0f, 12.0f, 0.0f}, 35},
      {CurrencyType::Cash, 300, 0, 0, false, "10% OFF", "icon_cash", {20.0f, 0.0f, 0.0f}, 35},
      // Free boxes win over a discount and leave the price where it stands.
      {CurrencyType::Gems, 320, 20, 2, true, "2 FREE", "icon_gem", {20.0f, 0.0f, 0.0f}, 30},
      {CurrencyType::Free, 0, -5, 0, false, "2 FREE", "icon_gem", {20.0f, 0.0f, 0.0f}, 35},
  };
  for (const Case& c : cases) {
    button->Setup("BUY", c.currency, c.price, c.discount, c.free);
    EXPECT_EQ(title->text(), "BUY");
    EXPECT_EQ(price->text(), UtilityFunctions::FormatNumber(c.price));
    EXPECT_EQ(note->gameObject()->activeSelf(), c.noted) << c.price;
    EXPECT_EQ(note->text(), c.noteText) << c.price;
    EXPECT_EQ(sprite->spriteName(), c.sprite) << c.price;
    EXPECT_EQ(priceObject->transform()->localPosition, c.at) << c.price;
    EXPECT_EQ(price->fontSize(), c.fontSize) << c.price;
  }
}

}  // namespace
}  // namespace storetest

// The won-item view over its prefab: a car's frame, title, picture fit and flare-gated intro; an
// item's frame, labels, picture fit, bonus strip and fade-gated intro; the car-piece count; and
// the back key pushing the continue button only while the button shows. The overflow alert's
// content comes from its prefab.
#include "engine/animation.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/localization.h"
#include "model/car.h"
#include "model/car_make.h"
#include "staticdata/static_data_manager.h"
#include "store/mystery/mystery_box_content_view.h"
#include "store/mystery/mystery_box_listables.h"
#include "store/mystery/mystery_box_texts.h"
#include "tests/store/mystery_box_fixture.h"
#include "ui/widgets/ui_event_button.h"

namespace storetest {
namespace {

namespace V = MysteryBoxViewTexts;
using K = Item::AwardableEnum;

// Gives null when the prefab cannot be loaded or lacks the view component, so each test asserts
// the result before using it.
MysteryBoxContentView* MakeView() {
  GameObject* prefab = Resources::Load(std::string(V::ContentViewPrefab));
  if (!prefab) return nullptr;
  GameObject* instance = GameObject::Instantiate(prefab);
  return instance ? instance->GetComponent<MysteryBoxContentView>() : nullptr;
}

// Reads the object's own active flag, not its parents', so a child of a hidden group can still
// count as shown. An empty handle counts as hidden.
bool Shown(const Handle<GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }
template <class C>
bool ShownOf(const Handle<C>& c) {
  return c.Get() && c.Get()->gameObject()->activeSelf();
}
bool Enabled(const MysteryBoxContentView& view) { return view.ActionButton.Get()->enabled(); }

// The picture a download would bring, sized by the view.
Vector2 Fitted(MysteryBoxItemImageView& image, int w, int h) {
  UITexture* widget = image.texture.Get();
  // The texture has to be in place before the fit, which works from the picture's size.
  widget->mainTexture = std::make_shared<Texture2D>(w, h);
  image.MakeImagePixelPerfect();
  return {static_cast<float>(widget->width()), static_cast<float>(widget->height())};
}

TEST_F(MysteryBoxTest, AWonCarFillsTheWideFrameAndEnablesItsButtonOnlyAfterTheFlare) {
  // The expected title is built from the same static data that the view reads, so the test does
  // not depend on the car's name.
  const auto car = StaticDataManager::SharedInstance().CarByCarID(2);
  ASSERT_TRUE(car);
  MysteryBoxContentView* view = MakeView();
  ASSERT_NE(view, nullptr);
  int pushed = 0;
  view->ConfigureView(std::make_shared<MysteryBoxCarListable>(2), false, 1, "Continue", [&] { ++pushed; });
  EXPECT_TRUE(view->IsCar());
  EXPECT_EQ(view->ImageViewInUse(), view->CarImage.Get());
  EXPECT_EQ(view->Frame->width(), 565);
  EXPECT_EQ(view->Frame->height(), 306);
  EXPECT_EQ(view->CarTitleLabel->text(),
            "You won a " + std::to_string(car->Year()) + " " + car->Make()->Name() + " " + car->Model());
  EXPECT_TRUE(Shown(view->CarGroup));
  EXPECT_FALSE(Shown(view->DetailsGroup));
  EXPECT_FALSE(Shown(view->InfoGroup));
  EXPECT_FALSE(ShownOf(view->ItemImage));
  EXPECT_FALSE(ShownOf(view->CountLabel));
  EXPECT_FALSE(Shown(view->BonusBadge));
  // The layout hangs from the frame when there is no bonus; with one it hangs from the badge, as
  // the item test shows.
  EXPECT_EQ(view->LayoutTarget->container.Get(), view->Frame->gameObject());
  EXPECT_TRUE(Shown(view->Spinner));
  EXPECT_FALSE(Shown(view->PictureHolder));
  EXPECT_EQ(view->ActionButton->TitleForState(UIControlState::Normal), "Continue");
  EXPECT_FALSE(Enabled(*view));
  // Fit width 500, no fit height.
  EXPECT_EQ(Fitted(*view->CarImage.Get(), 250, 120), (Vector2{500.0f, 240.0f}));
  // The arrival of the picture swaps the spinner for it but leaves the button disabled; that waits
  // for the intro.
  view->OnImageDownloadComplete();
  EXPECT_TRUE(Shown(view->PictureHolder));
  EXPECT_FALSE(Shown(view->Spinner));

  int introDone = 0;
  view->DoIntroAnimation([&] { ++introDone; });
  // The intro hides the panel at once, before any frame runs, so the view does not flash up at
  // full strength.
  EXPECT_FLOAT_EQ(view->gameObject()->GetComponent<UIPanel>()->alpha, 0.0f);
  // Long enough for the fade to end and the flare to start, but not for the flare to finish.
  engine.RunFor(0.35);
  EXPECT_TRUE(Shown(view->HeadlightFlare)) << "the flare follows the fade";
  EXPECT_TRUE(view->HeadlightFlare->GetComponent<Animation>()->isPlaying());
  EXPECT_FALSE(Enabled(*view));
  EXPECT_EQ(introDone, 0);
  // At 1.45 seconds in all the flare is over. Only then do the info and details groups appear, the
  // button come on and the callback run, once.
  engine.RunFor(1.1);
  EXPECT_FALSE(Shown(view->HeadlightFlare));
  EXPECT_TRUE(Shown(view->InfoGroup));
  EXPECT_TRUE(Shown(view->DetailsGroup));
  EXPECT_TRUE(Enabled(*view));
  EXPECT_EQ(introDone, 1);
  // Enabling the button must not count as a push.
  EXPECT_EQ(pushed, 0);
}

TEST_F(MysteryBoxTest, AWonItemFillsTheSquareFrameWithItsBonusStripAndEnablesItsButtonAfterTheFade) {
  // The test sets the text itself, so the label checked further down does not depend on the game's
  // own strings.
  Localization::Set(std::string(V::PieceCountKey), "{0} pieces");
  MysteryBoxContentView* view = MakeView();
  ASSERT_NE(view, nullptr);
  const auto cash = MysteryBoxListableFactory::CreateIInventoryItemMysteryBoxListable(K::Cash, 0, 500);
  view->ConfigureView(cash, true, 1, "Next", nullptr);
  EXPECT_FALSE(view->IsCar());
  EXPECT_EQ(view->ImageViewInUse(), view->ItemImage.Get());
  EXPECT_EQ(view->Frame->width(), 228);
  EXPECT_EQ(view->Frame->height(), 228);
  EXPECT_EQ(view->BonusStrip->width(), 186);
  EXPECT_TRUE(Shown(view->BonusBadge));
  // With a bonus the layout hangs from the badge instead of the frame.
  EXPECT_EQ(view->LayoutTarget->container.Get(), view->BonusBadge.Get());
  EXPECT_EQ(view->NameLabel->text(), cash->ListingName());
  EXPECT_EQ(view->DescriptionLabel->text(), cash->ListingDescription());
  EXPECT_FALSE(Shown(view->CarGroup));
  EXPECT_TRUE(Shown(view->DetailsGroup));
  EXPECT_FALSE(ShownOf(view->CarImage));
  EXPECT_FALSE(ShownOf(view->CountLabel));
  // Scaled up by two until the width reaches 200, keeping the shape of the picture.
  EXPECT_EQ(Fitted(*view->ItemImage.Get(), 100, 50), (Vector2{200.0f, 100.0f}));
  // A picture already larger than the fit keeps its own size.
  EXPECT_EQ(Fitted(*view->ItemImage.Get(), 300, 260), (Vector2{300.0f, 260.0f}));

  int introDone = 0;
  view->DoIntroAnimation([&] { ++introDone; });
  // An item has no flare, so the button waits for the fade alone: still off at 0.2 seconds and on
  // by 0.35.
  engine.RunFor(0.2);
  EXPECT_FALSE(Enabled(*view));
  engine.RunFor(0.15);
  EXPECT_TRUE(Enabled(*view));
  EXPECT_EQ(introDone, 1);
  EXPECT_FALSE(Shown(view->HeadlightFlare));
  view->ActionButtonPushed();  // no action: nothing happens

  // A car piece counts its pieces; the same view shows a car after an item.
  const auto piece = MysteryBoxListableFactory::CreateIInventoryItemMysteryBoxListable(K::CarPiece, 1, 3);
  ASSERT_TRUE(piece);
  // Configuring a view that has already been used must undo the earlier item: the bonus badge
  // goes, the count appears and the button is disabled again until the next intro.
  view->ConfigureView(piece, false, 3, "Next", nullptr);
  EXPECT_TRUE(ShownOf(view->CountLabel));
  EXPECT_EQ(view->CountLabel->text(), "3 pieces");
  EXPECT_FALSE(Shown(view->BonusBadge));
  EXPECT_FALSE(Enabled(*view));
}

TEST_F(MysteryBoxTest, TheBackKeyPushesTheContinueButtonOnlyWhileItShows) {
  MysteryBoxContentView* view = MakeView();
  ASSERT_NE(view, nullptr);
  int pushed = 0;
  view->ConfigureView(MysteryBoxListableFactory::CreateIInventoryItemMysteryBoxListable(K::Gems, 0, 5), false, 1,
                      "Next", [&] { ++pushed; });
  // No intro has run, so the button is shown but not yet enabled; for the back key it is enough
  // that it shows.
  UIDriver::Key(KeyCode::Escape);
  // The key takes effect while frames run, so the count is read only after some have passed.
  engine.RunFor(0.1);
  EXPECT_EQ(pushed, 1);
  // With the button hidden the same key must leave the count at 1.
  view->ActionButton->gameObject()->SetActive(false);
  UIDriver::Key(KeyCode::Escape);
  engine.RunFor(0.1);
  EXPECT_EQ(pushed, 1);
  // A missing item leaves the view as it was, its button disabled.
  view->ActionButton->gameObject()->SetActive(true);
  // A null item is reported in the log, and the view stays usable rather than failing on it.
  view->ConfigureView(nullptr, false, 0, "Next", nullptr);
  EXPECT_FALSE(Enabled(*view));
  EXPECT_TRUE(Logged("no item to show"));
}

TEST_F(MysteryBoxTest, TheOverflowAlertsContentComesFromItsPrefab) {
  // Set before the prefab is instantiated, since nothing later in the test asks the label to
  // refresh its text.
  Localization::Set(std::string(V::OverflowAlertTextKey), "Your inventory is full");
  GameObject* alert = GameObject::Instantiate(Resources::Load(std::string(V::OverflowAlertPrefab)));
  ASSERT_NE(alert, nullptr);
  EXPECT_NE(alert->GetComponent<MysteryBoxInventoryOverflowAlert>(), nullptr);
  // The label is looked up by name, so the prefab must keep a child called Message under its root.
  EXPECT_EQ(alert->transform()->Find("Message")->gameObject()->GetComponent<UILabel>()->text(),
            "Your inventory is full");
}

}  // namespace
}  // namespace storetest

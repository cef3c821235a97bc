// The crate flow's two screens made by class name: the loot splash squaring its picture and
// posting its closed notification at close and again when destroyed; the contents-entry preview
// with its labels, its table placed under its content once laid out, data lacking the box or the
// entry, and its view button laying the pass-through view over the garage scene.
#include "engine/localization.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "store/mystery/mystery_box_crate_screens.h"
#include "store/mystery/mystery_box_listables.h"
#include "store/mystery/mystery_box_texts.h"
#include "tests/store/mystery_box_fixture.h"
#include "ui/screens/unity_pass_through_view.h"
#include "ui/widgets/ui_event_button.h"

namespace storetest {
namespace {

namespace V = MysteryBoxViewTexts;

struct Closed : NotificationObserver {
  int count = 0;
  void On(const NSNotification&) { ++count; }
  Closed() { NSNotificationCenter::DefaultCenter().AddObserver<&Closed::On>(this, V::LootSplashClosedNotification); }
  ~Closed() override { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }
};

TEST_F(MysteryBoxTest, TheLootSplashIsSquareAtItsWidthAndPostsItsClosedNoticeAtCloseAndAgainWhenGone) {
  auto* splash = nav().UIViewControllerFromClassName<MysteryBoxLootSplashScreenView>(std::string(V::LootSplashClassName));
  ASSERT_NE(splash, nullptr);
  splash->GetUIComponents();
  UITexture* widget = splash->SplashTexture.Get();
  ASSERT_NE(widget, nullptr);
  const int width = widget->width();
  // Without a picture the widget stays as it is.
  splash->LoadWithData(NavigationData{});
  EXPECT_FALSE(widget->mainTexture);
  NavigationData data;
  data.SetObject(std::string(V::SplashTextureKey), std::make_shared<Texture2D>(300, 120));
  splash->LoadWithData(data);
  ASSERT_TRUE(widget->mainTexture);
  EXPECT_EQ(widget->width(), width);
  EXPECT_EQ(widget->height(), width);

  Closed closed;
  splash->CloseButton->OnClickCallback.Invoke(splash->CloseButton.Get());
  EXPECT_EQ(closed.count, 1);
  GameObject::Destroy(splash->gameObject());
  engine.RunFrame(0.0);
  EXPECT_EQ(closed.count, 2) << "once at close and once more when destroyed";
}

TEST_F(MysteryBoxTest, ThePreviewShowsTheBoxAndEntryPlacesItsTableAndViewsTheCarOverTheGarage) {
  RegisterUnityPassThroughView();
  Localization::Set(std::string(V::PreviewCaptionKey), "Found in {0}");
  const auto box = Install(BoxJson(31));
  ASSERT_TRUE(box);
  auto entry = std::static_pointer_cast<IInventoryItemMysteryBoxListable>(std::make_shared<MysteryBoxCarListable>(2));
  auto make = [&](const NavigationData& data) {
    auto* preview = nav().UIViewFromClassName<MysteryBoxPreviewController>(std::string(V::PreviewClassName));
    if (!preview) return preview;
    preview->GetUIComponents();
    preview->LoadWithData(data);
    preview->Show();
    return preview;
  };
  // Data lacking the entry, or the box: nothing shown.
  NavigationData boxOnly;
  boxOnly.SetObject(std::string(V::PreviewBoxKey), box);
  MysteryBoxPreviewController* bare = make(boxOnly);
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->ShownBox());
  EXPECT_EQ(bare->DescriptionLabel->text(), "");
  GameObject::Destroy(bare->gameObject());

  NavigationData data;
  data.SetObject(std::string(V::PreviewBoxKey), box);
  data.SetObject(std::string(V::PreviewEntryKey), entry);
  MysteryBoxPreviewController* preview = make(data);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Entry(), entry);
  EXPECT_EQ(preview->DescriptionLabel->text(), "About 31");
  EXPECT_EQ(preview->EntryNameLabel->text(), entry->ListingName() + " " + entry->ListingDescription());
  EXPECT_EQ(preview->CaptionLabel->text(), "Found in About 31");
  UITable* table = preview->ContentTable.Get();
  ASSERT_TRUE(table->repositionNow);
  ASSERT_EQ(table->onReposition.size(), 1u);
  engine.RunFrame(1.0 / 30);
  EXPECT_TRUE(table->onReposition.empty()) << "the callback clears itself";
  EXPECT_FLOAT_EQ(table->transform()->localPosition.y, 50.0f) << "an empty table: its height 0, plus the gap";

  preview->ViewButton->OnClickCallback.Invoke(preview->ViewButton.Get());
  ASSERT_TRUE(Until([&] { return dynamic_cast<UnityPassThroughView*>(nav().CurrentOverlayView()) != nullptr; }));
}

}  // namespace
}  // namespace storetest

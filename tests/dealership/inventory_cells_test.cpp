// The inventory's cells and item picture over the sample catalogue: the cell's name, colour and
// frame by kind and selection (a complete set of car pieces in the selected colour even when not
// selected); a picture shown only once every download it asked for has come (one without an
// overlay, two with one, the callback after each), a failed download changing nothing, and a
// picture name with a separator or ".." never asked for; the size cell's label.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dealership/inventory/inventory_cells.h"
#include "dealership/inventory/inventory_texts.h"
#include "dealership/inventory/inventory_view.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "model/inventory_item.h"
#include "model/inventory_item_kinds.h"
#include "ui/widgets/ui_event_button.h"
#include "tests/dealership/showroom_double_fixture.h"

namespace showroomtest {
namespace {

// A listing with the picture names a test gives.
struct Listing : InventoryItem {
  // A default listing names one plain picture file and no overlay, so a view given it waits for a
  // single download; tests overwrite the fields for other cases.
  std::string image = "part.png";
  std::string overlay;
  std::string ListingImageFileName() const override { return image; }
  std::string OverlayListingImageFileName() const override { return overlay; }
  std::string BackgroundSpriteName() const override { return "piece_background"; }
};

// Exposes whether the view has asked the image cache.
struct ProbeImageView : InventoryItemImageView {
  using ImageRequestOwner::HasPendingRequest;
};

class InventoryCellsTest : public ShowroomDoubleFixture {
 protected:
  void SetUp() override {
    ShowroomDoubleFixture::SetUp();
    RegisterInventoryView();
  }
  // Each call instantiates a new row and returns its first cell, so no state from an earlier
  // configuration carries over. The row prefab must hold at least one cell, because front() on an
  // empty list is undefined.
  InventoryCell* Cell() {
    GameObject* row = GameObject::Instantiate(Resources::Load(InventoryScreenTexts::RowPrefabPath));
    return row->GetComponent<InventoryRowView>()->Cells.front().Get();
  }
  // A picture view with an overlay, both textures children.
  ProbeImageView* Picture() {
    GameObject* root = GameObject::Create("Picture");
    auto* view = root->AddComponent<ProbeImageView>();
    // Makes a child object carrying a UITexture under the given parent and returns a handle to it.
    // It serves both the picture and its overlay, so the two never share a texture.
    auto texture = [](GameObject& parent) {
      GameObject* child = GameObject::Create("Texture");
      child->transform()->SetParent(parent.transform(), false);
      return ObjectMap::HandleOf(child->AddComponent<UITexture>());
    };
    view->texture = texture(*root);
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->transform()->SetParent(root->transform(), false);
    auto* overlayView = overlay->AddComponent<DownloadableImageViewWithCallback>();
    overlayView->texture = texture(*overlay);
    view->Overlay = ObjectMap::HandleOf(overlayView);
    GameObject* background = GameObject::Create("Background");
    background->transform()->SetParent(root->transform(), false);
    // Starts inactive, so finding it active later proves that showing the picture switched it on.
    background->SetActive(false);
    view->BackgroundSprite = ObjectMap::HandleOf(background->AddComponent<UISprite>());
    return view;
  }
  // A non-null texture stands for a download that succeeded; the tests pass nullptr for one that
  // failed.
  static std::shared_ptr<Texture2D> Texture() { return std::make_shared<Texture2D>(8, 8); }
};

TEST_F(InventoryCellsTest, TheNameColourAndFrameFollowTheKindAndTheSelection) {
  const int32_t needed = StaticDataManager::SharedInstance().GetCarPiecesRequiredByCarID(7);
  // With at least two pieces needed, needed - 1 is still a stack of one or more, so the partial
  // case is incomplete without being empty.
  ASSERT_GT(needed, 1);
  struct Case {
    std::shared_ptr<InventoryItem> item;
    int count;
    bool selected;
    // Left empty when the expected text is simply the item's own listing name.
    std::string name;
    bool selectedColour;
  };
  auto part = std::make_shared<InventoryItemCarPart>(1008);
  auto complete = std::make_shared<InventoryItemCarPiece>(7);
  auto partial = std::make_shared<InventoryItemCarPiece>(7);
  // Selection alone changes the frame, while the colour follows completeness: the part with count
  // 2 keeps the ordinary colour selected or not, the full set of pieces has the selected colour
  // though unselected, and a set one piece short lacks it though selected.
  for (const Case& c : {Case{part, 2, false, "Sport Bumper (2)", false}, Case{part, 2, true, "Sport Bumper (2)", false},
                        Case{complete, needed, false, "", true}, Case{partial, needed - 1, true, "", false}}) {
    // Set before the cell is configured, since the expected name and colour depend on it; both
    // part cases share one item object.
    c.item->Count = c.count;
    InventoryCell* cell = Cell();
    cell->ConfigureCellAtIndex(3, c.selected, false, c.item, nullptr);
    const std::string expected = c.name.empty() ? c.item->ListingName() : c.name;
    EXPECT_EQ(cell->NameLabel->text(), expected);
    // Comparing the two booleans checks both directions, so a cell wrongly given the selected
    // colour fails as well.
    EXPECT_EQ(cell->NameLabel->color == InventoryCell::SelectedColor(), c.selectedColour) << expected << " " << c.count;
    EXPECT_EQ(cell->Frame->width(), c.selected ? 114 : 110);
    EXPECT_EQ(cell->Frame->spriteName(), c.selected ? InventoryScreenTexts::CellSelectedSprite : InventoryScreenTexts::CellNormalSprite);
    EXPECT_FALSE(cell->OverflowGroup->activeSelf());
    EXPECT_EQ(cell->GetConfiguredIndex(), 3);
  }
  InventoryCell* slot = Cell();
  slot->ConfigureCellAtIndex(0, false, true, std::make_shared<InventoryItemSlot>(0, 0), nullptr);
  EXPECT_TRUE(slot->BuySlotGroup->activeSelf());
  EXPECT_FALSE(slot->ItemGroup->activeSelf());
  EXPECT_FALSE(slot->OverflowGroup->activeSelf()) << "the slot entry has no countdown";
}

TEST_F(InventoryCellsTest, APictureShowsOnlyOnceEveryDownloadHasComeAndAFailedOneChangesNothing) {
  int callbacks = 0;
  auto plain = std::make_shared<Listing>();
  ProbeImageView* alone = Picture();
  alone->ConfigWithInventoryItem(plain, {}, [&] { ++callbacks; });
  EXPECT_EQ(alone->PendingDownloads(), 1);
  EXPECT_FALSE(alone->IsShown());
  // The tests call the download handler directly, which lets them choose the order and outcome of
  // arrivals. The failure does not use up the awaited download: the success that follows still
  // shows the picture.
  alone->InventoryImageDownloaded(nullptr);
  EXPECT_FALSE(alone->IsShown()) << "a failed download changes nothing";
  EXPECT_EQ(callbacks, 0);
  alone->InventoryImageDownloaded(Texture());
  EXPECT_TRUE(alone->IsShown());
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(alone->BackgroundSprite->gameObject()->activeSelf());
  EXPECT_EQ(alone->BackgroundSprite->spriteName(), "piece_background");

  // Reset so that the final count of 2 belongs to the second view alone.
  callbacks = 0;
  auto paint = std::make_shared<Listing>();
  paint->overlay = "overlay.png";
  ProbeImageView* both = Picture();
  both->ConfigWithInventoryItem(paint, {}, [&] { ++callbacks; });
  EXPECT_EQ(both->PendingDownloads(), 2);
  // The first of two arrivals already runs the callback, yet the picture stays hidden until the
  // second.
  both->InventoryImageDownloaded(Texture());
  EXPECT_FALSE(both->IsShown()) << "the overlay has not come yet";
  both->InventoryImageDownloaded(Texture());
  EXPECT_TRUE(both->IsShown());
  EXPECT_EQ(callbacks, 2) << "once per download";
}

TEST_F(InventoryCellsTest, APictureNameWithASeparatorOrDotsIsNeverAskedFor) {
  // In the first three cases both the picture and the overlay have refused names, so a pending
  // request could come from neither; the empty name goes with an empty overlay.
  for (const std::string name : {"../secret.png", "a/b.png", "..", ""}) {
    auto item = std::make_shared<Listing>();
    item->image = name;
    item->overlay = name.empty() ? "" : "../overlay.png";
    ProbeImageView* view = Picture();
    view->ConfigWithInventoryItem(item, {}, nullptr);
    EXPECT_FALSE(view->HasPendingRequest()) << name;
    EXPECT_FALSE(view->Overlay->texture->mainTexture) << name;
    EXPECT_FALSE(view->IsShown()) << name;
  }
  // The counter-check: an acceptable name on the same kind of view does leave a request pending,
  // so the refusals above are not due to a view that never asks.
  auto good = std::make_shared<Listing>();
  ProbeImageView* view = Picture();
  view->ConfigWithInventoryItem(good, {}, nullptr);
  EXPECT_TRUE(view->HasPendingRequest());
}

TEST_F(InventoryCellsTest, TheSizeCellShowsTheSizeWithItsUnitAndItsSelection) {
  GameObject* object = GameObject::Instantiate(Resources::Load(InventoryScreenTexts::SizeCellPrefabPath));
  auto* cell = object->GetComponent<InventorySizeCell>();
  // No cell has index -1, so ending at 2 proves that the tap reached the callback with the
  // configured index.
  int chosen = -1;
  cell->ConfigureWithSize(2, 17, [&](int index) { chosen = index; });
  EXPECT_EQ(cell->SizeLabel->text(), "17\"");
  cell->SetSelected(true);
  EXPECT_EQ(cell->SelectionSprite->spriteName(), InventoryScreenTexts::SizeSelectedSprite);
  ASSERT_TRUE(TapObject(cell->Button->gameObject()));
  EXPECT_EQ(chosen, 2);
}

}  // namespace
}  // namespace showroomtest

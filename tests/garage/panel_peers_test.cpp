// The panel's rows against their real peers: tyre, wheel and brand images from a loopback image
// server through the image cache, and the wheel preview's size lock released by a car sprite
// whose wheel swap fails on a bundle the server does not have.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>

#include "car/assets/asset_manager.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_operations.h"
#include "car/sprite/car_sprite_part.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/image_cache_manager.h"
#include "garage/panel/tire_wheel_cell.h"
#include "model/wheel.h"
#include "player/session_data_manager.h"
#include "tests/garage/panel_fixture.h"
#include "tests/staticdata/part_store_fixture.h"
#include "tests/support/device_flags_override.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_images.h"

namespace {

namespace T = PanelTexts;
using testsupport::HttpServer;

// PNGs by request target (the query left out), 404 for the rest.
class PanelPeersTest : public PanelFixture {
 protected:
  // The base comes first because it provides the engine and the prefabs. The server addresses and
  // the reply script are in place before a test makes its first row, so no request can go
  // elsewhere.
  void SetUp() override {
    PanelFixture::SetUp();
    testsupport::PaceFrames(*engine);
    folder = testsupport::UseTempDataFolder();
    deviceFlags.SetLowMemory(false);
    SessionDataManager& session = SessionDataManager::SharedInstance();
    session.assetBaseURLString = server.Url("/assets/");
    session.unityAssetBaseURLString = server.Url("/bundles/");
    server.SetScript([this](const HttpServer::Request& request) {
      // The same mutex is taken in Serve, since this handler reads the map that tests write.
      std::lock_guard lock(mutex);
      HttpServer::Reply reply;
      // Without a query, find returns npos and substr keeps the whole target.
      const auto it = images.find(request.target.substr(0, request.target.find('?')));
      if (it == images.end()) {
        reply.status = 404;
      } else {
        // The picture is a square whose side is the stored number, so a test recognises it by its
        // width: 4 for the tyre, 6 for the logo.
        const std::vector<uint8_t> png = testsupport::MakePng(it->second, it->second);
        reply.body.assign(png.begin(), png.end());
      }
      return reply;
    });
  }
  void TearDown() override {
    // The image cache and the session are reached through static calls and are not members of the
    // fixture, so they are closed here explicitly, before the base takes its world down.
    ImageCacheManager::Dispose();
    SessionDataManager::OnApplicationQuit();
    PanelFixture::TearDown();
  }
  void Serve(const std::string& target, int size) {
    std::lock_guard lock(mutex);
    images[target] = size;
  }
  // Counts requests whose target starts with the given text, as rfind from position 0 can match
  // only there. A query behind the name does not matter, and "/bundles/" counts the requests for
  // every bundle.
  size_t RequestsFor(const std::string& target) const {
    size_t n = 0;
    for (const auto& r : server.requests()) n += r.target.rfind(target, 0) == 0 ? 1 : 0;
    return n;
  }
  // The limit turns a condition that never comes true into a failure instead of a hang. The
  // assertion leaves only this helper, so the test itself runs on after it.
  void RunUntil(const std::function<bool()>& condition) {
    ASSERT_TRUE(engine->RunUntil(condition, 100'000));
  }

  std::filesystem::path folder;
  testsupport::DeviceFlagsOverride deviceFlags;
  HttpServer server;
  std::mutex mutex;
  // Request path to the side length of the square PNG served for it.
  std::map<std::string, int> images;
};

// Follows two tyre rows under one brand, one with a picture on the server and one without, through
// loading, closing and reopening.
TEST_F(PanelPeersTest, TyreImagesAreAskedOncePerNameDroppedOnClosingAndAskedAgainOnOpening) {
  Serve("/assets/tire_7.png", 4);
  auto* brand = Make<WheelBrandCell>(T::kWheelBrandCellPrefab, "Brand");
  auto* tyre = Make<TireWheelCell>(T::kTireWheelCellPrefab, "Tyre");
  auto* missing = Make<TireWheelCell>(T::kTireWheelCellPrefab, "Missing");
  // The brand's index and the key in children must agree, or the brand finds no rows to drop or
  // reload.
  brand->Index = {0};
  owner.children[{0}] = {tyre, missing};
  // Reopening the brand passes no image name, so each row carries its own.
  tyre->iconImageName = "tire_7.png";
  missing->iconImageName = "tire_404.png";

  tyre->SetIconImage("tire_7.png", 0);
  tyre->SetIconImage("tire_7.png", 0);  // in flight: not asked again
  missing->SetIconImage("tire_404.png", 0);
  RunUntil([&] { return tyre->iconTexture->mainTexture != nullptr; });
  // The count only proves that the server was asked. The three frames after it give the 404 time
  // to reach the row before its state is checked.
  RunUntil([&] { return RequestsFor("/assets/tire_404.png") == 1; });
  engine->RunFrames(3);
  EXPECT_EQ(RequestsFor("/assets/tire_7.png"), 1u);
  EXPECT_EQ(tyre->iconTexture->mainTexture->width(), 4);
  EXPECT_FALSE(tyre->loadingIndicator->activeSelf()) << "the picture replaces the indicator";
  EXPECT_EQ(missing->iconTexture->mainTexture, nullptr);
  EXPECT_TRUE(missing->loadingIndicator->activeSelf()) << "no picture: the indicator stays";

  // The flag is set before the call that acts on it. With false the row closes at once, so the
  // next check needs no frame.
  brand->ChildrenAreExpanded = false;
  brand->AdjustForCollapse(false);
  EXPECT_EQ(tyre->iconTexture->mainTexture, nullptr) << "dropped while the parent is closed";
  brand->ChildrenAreExpanded = true;
  // Laying out places the tyre rows under the brand's table, and the expansion then asks for the
  // dropped pictures.
  brand->LayoutSubviews();
  brand->AdjustForExpansion();
  RunUntil([&] { return tyre->iconTexture->mainTexture != nullptr; });
  EXPECT_EQ(tyre->iconTexture->mainTexture->width(), 4);
  EXPECT_EQ(tyre->transform()->parent(), brand->childTable->transform());
  // Asked of the cache again; the cache may answer it without the server.
  EXPECT_LE(RequestsFor("/assets/tire_7.png"), 2u);
  brand->AdjustForExpansion();  // the texture is there: nothing asked
  engine->RunFrames(3);
  EXPECT_LE(RequestsFor("/assets/tire_7.png"), 2u);
}

TEST_F(PanelPeersTest, BrandRowsLoadTheirLogoOnceAndShowTheirOpenViewsWhileLaidOut) {
  const std::string logo = "/assets/" +
                           std::string(ImageViewTexts::WheelBrandFolder) + "enkei" +
                           std::string(ImageViewTexts::WheelBrandSuffix);
  Serve(logo, 6);
  auto* brand = Make<WheelBrandCell>(T::kWheelBrandCellPrefab, "Brand");
  auto* wheel = Make<TireWheelCell>(T::kTireWheelCellPrefab, "Wheel");
  brand->Index = {1};
  owner.children[{1}] = {wheel};
  ASSERT_NE(brand->brandImageView.Get(), nullptr);
  // This widget is watched through the whole test: once it has a texture, later requests for a
  // logo are ignored.
  UITexture* texture = brand->brandImageView->texture.Get();
  ASSERT_NE(texture, nullptr) << "the logo view keeps its widget in the made copy";

  brand->SetIconImage("enkei", 2);
  RunUntil([&] { return texture->mainTexture != nullptr; });
  EXPECT_EQ(texture->mainTexture->width(), 6);
  brand->SetIconImage("enkei", 2);
  // This name is not on the server, but a request for it would still be counted and would raise
  // the total from 1 to 2.
  brand->SetIconImage("bbs", 1);  // a logo is shown: nothing asked
  engine->RunFrames(3);
  EXPECT_EQ(server.requestCount(), 1u);

  brand->LayoutSubviews();
  EXPECT_FALSE(Active(brand, T::kOpenA)) << "closed: nothing laid out";
  brand->ChildrenAreExpanded = true;
  // The same call did nothing while the flag was false; now it shows the open views and moves the
  // wheel row into the table.
  brand->LayoutSubviews();
  EXPECT_TRUE(Active(brand, T::kOpenA));
  EXPECT_TRUE(Active(brand, T::kOpenB));
  EXPECT_EQ(wheel->transform()->parent(), brand->childTable->transform());
  EXPECT_TRUE(brand->childTable->gameObject()->activeSelf());
  brand->ChildrenAreExpanded = false;
  // Undoes what the layout showed: both open views and the table go inactive.
  brand->CellFinishedClosing();
  EXPECT_FALSE(Active(brand, T::kOpenA));
  EXPECT_FALSE(Active(brand, T::kOpenB));
  EXPECT_FALSE(brand->childTable->gameObject()->activeSelf());

  // The tap goes through the row's real button, and the owner records the name given to Make.
  ASSERT_TRUE(Tap(brand->cellButton));
  EXPECT_EQ(owner.taps, std::vector<std::string>{"cell:Brand"});
}

// An owner that starts the wheel swap on the car when a size is chosen, as the panel's host does.
struct SwapOwner : PanelOwner {
  // Not owned. While it is null, taps are recorded but no swap starts.
  CarSprite* sprite = nullptr;
  std::shared_ptr<Wheel> wheel;
  void ButtonTappedOnExpanderViewCell(UIEventButton* button, ExpanderViewCell* cell) override {
    // Recorded before the early return below, so taps from other kinds of row are kept too.
    PanelOwner::ButtonTappedOnExpanderViewCell(button, cell);
    auto* preview = dynamic_cast<WheelPreviewCell*>(cell);
    if (!preview || !sprite) return;
    // The preview must have moved its selection before it tells its owner, as the size is read
    // back from it here. The second button of {17, 18, 19} gives index 1 and so size 18; at throws
    // if the index is out of range.
    const int size = preview->CurrentWheelSizes.at(preview->SelectedWheelSizeIndex());
    sprite->ExecuteQueueWithOperation(std::make_shared<CarSpriteSwapWheelOperation>(
        std::make_shared<CarSpriteWheel>(wheel, size, 1, false), sprite, false));
  }
};

TEST_F(PanelPeersTest, TheSizesStayLockedUntilTheCarReportsItsFailedWheelSwap) {
  testsupport::LogCapture log;
  GameObject::Create("AssetManager")->AddComponent<AssetManager>();
  GameObject* car = GameObject::Create("CarSprite");
  SwapOwner swaps;
  swaps.sprite = car->AddComponent<CarSprite>();
  swaps.wheel = std::make_shared<Wheel>(partstore::WheelRow(4001, 0, 25, 1));
  engine->RunFrame();  // Awake and Start

  auto* preview = Make<WheelPreviewCell>(T::kWheelPreviewCellPrefab, "Preview");
  // Replaces the fixture's owner that Make put in, so size taps reach the object that starts the
  // swap. DataSource still points to the fixture's owner.
  preview->ExpandDelegate = &swaps;
  preview->Initialize();
  preview->SetWheelSizes({17, 18, 19});
  preview->AdjustForExpansion();
  // Asserted because the buttons are taken by position below.
  ASSERT_EQ(preview->WheelSizeButtons().size(), 3u);
  ASSERT_TRUE(Tap(preview->WheelSizeButtons()[1]));
  // The lock is already on when the tap returns, before another frame runs, so a second tap cannot
  // start a swap beside the first.
  ASSERT_TRUE(preview->SizeButtonsLocked());
  EXPECT_FLOAT_EQ(preview->sizePanel->alpha, WheelPreviewCell::kLockedAlpha);

  // The bundle is not on the server: the swap fails and the car says so.
  RunUntil([&] { return !preview->SizeButtonsLocked(); });
  EXPECT_GE(RequestsFor("/bundles/"), 1u);
  EXPECT_FLOAT_EQ(preview->sizePanel->alpha, 1.0f);
  // The failure releases the lock but does not take back the choice.
  EXPECT_EQ(preview->SelectedWheelSizeIndex(), 1);
  // Every button must have its collider enabled again, not only the chosen one.
  for (UIEventButton* b : preview->WheelSizeButtons()) EXPECT_TRUE(b->boxCollider()->enabled());
  EXPECT_FALSE(swaps.sprite->wheelsAttached);
  EXPECT_FALSE(log.Errors().empty()) << "the car reports the failed swap";

  // Unlocked, another size can be chosen.
  ASSERT_TRUE(Tap(preview->WheelSizeButtons()[2]));
  EXPECT_EQ(preview->SelectedWheelSizeIndex(), 2);
  // This swap has no bundle either, so the lock is seen to come off a second time. The two
  // recorded buttons below match the two taps.
  RunUntil([&] { return !preview->SizeButtonsLocked(); });
  EXPECT_EQ(swaps.buttons.size(), 2u);
}

}  // namespace

/*
 * Runs the image views against an HTTP server on the loopback interface and checks which addresses
 * they ask for, which texture their widget ends up with and at what size. A test states the
 * pictures the server has, builds a view beside a texture widget, makes a request and then runs
 * engine frames until the download has come through the shared image cache. Pictures differ in
 * width, so a width tells which one is shown. Session base addresses, cache and registered default
 * images are global state, set before each test; the cache is disposed after it.
 */
#include "ui/display/image_views.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/image_cache_manager.h"
#include "player/session_data_manager.h"
#include "tests/engine/ui/tap_widget.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/device_flags_override.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_images.h"
#include "tests/ui/ui_handles.h"
#include "ui/display/user_image_helper.h"
#include "ui/interface_sounds.h"

namespace {

using testsupport::HttpServer;
using Type = TorvikConstants::UserImageType;

// The iterator range keeps the zero bytes a PNG contains; building the string from a char pointer
// would stop at the first of them.
std::string Body(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The loopback image server: PNGs of the sizes given by request target (without the query for
// matching), 404 for the rest. Replies may be held until released.
class ImageViewsTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    // Frames wait for the loopback server's answers, so that frame limits count no transfer time.
    testsupport::PaceFrames(*engine);
    folder = testsupport::UseTempDataFolder();
    AvatarImageView::ResetClassState();
    SessionDataManager& session = SessionDataManager::SharedInstance();
    // The two bases can be told apart in the expected targets: avatars and team logos are asked
    // for under /user/, stock cars under /assets/.
    session.assetBaseURLString = server.Url("/assets/");
    session.userAssetBaseURLString = server.Url("/user/");
    // The lock guards images and hold, which a test may change through Serve and Hold while a
    // request is being answered. The hold flag is copied into each reply as its request comes in,
    // so Hold(true) has to come before the request, and Hold(false) does not let go of a reply
    // already held; ReleaseHeld does that.
    server.SetScript([this](const HttpServer::Request& request) {
      std::lock_guard lock(mutex);
      HttpServer::Reply reply;
      reply.hold = hold;
      // The key is the whole target, query included: a picture served as "...avatarg1_0.png?v=3"
      // is not found under "?v=2". A wrong version in an address therefore ends in a 404 and the
      // default image.
      const auto it = images.find(request.target);
      if (it == images.end()) {
        reply.status = 404;
      } else {
        reply.body = Body(testsupport::MakePng(it->second.first, it->second.second));
      }
      return reply;
    });
    // The defaults are 2x2 for users and 3x3 for teams. No avatar test serves a picture of either
    // width, so waiting for the width of a served picture cannot end early on a default.
    Resources::RegisterAsset(AvatarImageView::DefaultUserAvatar(),
                             [] { return std::make_shared<Texture2D>(2, 2); });
    Resources::RegisterAsset(
        DeviceTargetingUtil::GetTexturePath(ImageViewTexts::DefaultAvatarFolder,
                                            ImageViewTexts::DefaultTeamAvatarName),
        [] { return std::make_shared<Texture2D>(3, 3); });
  }
  void TearDown() override {
    // Disposed while the server and the members its script reads still exist, since gtest destroys
    // the fixture only after TearDown.
    ImageCacheManager::Dispose();
    SessionDataManager::OnApplicationQuit();
  }

  // Only the size is kept; the script makes the PNG when a request comes. Serving the same target
  // again replaces its size.
  void Serve(const std::string& target, int w, int h) {
    std::lock_guard lock(mutex);
    images[target] = {w, h};
  }
  void Hold(bool value) {
    std::lock_guard lock(mutex);
    hold = value;
  }
  // Targets in the order of the server's request list, queries included. Comparing the full list
  // also shows that nothing else was asked for.
  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (const auto& request : server.requests()) targets.push_back(request.target);
    return targets;
  }

  // Puts the widget and the view on one new object under root. The view is not yet tied to the
  // widget: the caller has to set its handle, which is AvatarTexture for avatar views and texture
  // for the others.
  template <class View>
  View* MakeView(const std::string& name, UITexture** widget) {
    GameObject* object = Child(root, name);
    *widget = object->AddComponent<UITexture>();
    return object->AddComponent<View>();
  }
  AvatarImageView* Avatar(UITexture** widget) {
    auto* view = MakeView<AvatarImageView>("Avatar", widget);
    view->AvatarTexture = H(*widget);
    return view;
  }
  // Frames until the condition holds (downloads end on the network thread).
  void RunUntil(const std::function<bool()>& condition) {
    // The limit turns a condition that never holds into a failure instead of an endless loop.
    // ASSERT_TRUE leaves only this helper, so the test body goes on after a timeout.
    ASSERT_TRUE(engine->RunUntil(condition, 100'000));
  }
  // Frames until the cache's entry for the name has finished loading.
  void RunUntilLoaded(const std::string& name) {
    // The entry is looked up by its cache name without the version: "avatar_g1.png", although the
    // texture in it is named "avatar_g1.png_v3". A download answered with 404 also ends loading,
    // so this serves for failures too.
    RunUntil([&] {
      auto entry = ImageCacheManager::Instance().Entry(name);
      return entry && !entry->loading;
    });
    // One more frame after loading has ended, before a test looks at the view.
    engine->RunFrames(1);
  }

  std::filesystem::path folder;
  HttpServer server;
  std::mutex mutex;
  std::map<std::string, std::pair<int, int>> images;
  bool hold = false;
};

// The address is built from the user id cut into folders of two characters ("abcd" gives ab/cd),
// the graphic id in the file name ("avatarg1_0.png") and the version in the query.
TEST_F(ImageViewsTest, AvatarLoadsFromTheComposedAddressWithinItsSizeLimits) {
  Serve("/user/users/ab/cd/avatarg1_0.png?v=3", 40, 20);
  UITexture* widget = nullptr;
  AvatarImageView* view = Avatar(&widget);
  view->MaxImageSize = {10, 10};
  // The widget keeps its own size and is then fitted into the limits.
  widget->SetDimensions(60, 30);
  view->SetUserID("abcd", "g1", 3, nullptr, Type::UserAvatar);
  // The default shows while the picture comes.
  EXPECT_EQ(widget->mainTexture, AvatarImageView::DefaultUserAvatarImage());
  EXPECT_EQ(view->UserID, "abcd");
  // The default is on the widget from the start, so a check for a non-null texture would end at
  // once; width 40 belongs to the downloaded picture alone.
  RunUntil([&] { return widget->mainTexture && widget->mainTexture->width() == 40; });
  EXPECT_EQ(widget->mainTexture->name, "avatar_g1.png_v3");
  // 60x30 has to shrink by 6 to meet the width limit of 10, which gives 10x5; the height limit of
  // 10 is then met as well, and the 2:1 shape is kept.
  EXPECT_EQ(widget->width(), 10);
  EXPECT_EQ(widget->height(), 5);
  EXPECT_FALSE(view->IsLocalTexture());
  EXPECT_EQ(Targets(), (std::vector<std::string>{"/user/users/ab/cd/avatarg1_0.png?v=3"}));

  // The team logo of a kind-2 request.
  Serve("/user/teams/t1/teamt1.png?v=2", 6, 6);
  // A team logo's address uses the graphic id for both folder and file, teams/t1/teamt1.png, and
  // the user id "abcd" has no part in it.
  view->SetUserID("abcd", "t1", 2, nullptr, Type::TeamLogo);
  EXPECT_EQ(widget->mainTexture, AvatarImageView::DefaultTeamAvatarImage());
  RunUntil([&] { return widget->mainTexture && widget->mainTexture->width() == 6; });
}

// For avatars and team logos the version must be above zero, and the graphic id must not be empty.
// An id with a slash, a backslash or a zero character is refused too, as it would become part of a
// path. The table shows which default each kind falls back to.
TEST_F(ImageViewsTest, InvalidRequestsKeepTheDefaultAndAskForNothing) {
  UITexture* widget = nullptr;
  AvatarImageView* view = Avatar(&widget);
  // The last id is built with an explicit length of 3; from the bare literal the string would end
  // at the zero character and be the ordinary id "n".
  const struct {
    std::string graphicId;
    int32_t version;
    Type type;
    bool userDefault;
  } cases[] = {
      {"g1", 0, Type::UserAvatar, true},   {"g1", -4, Type::UserAvatar, true},
      {"", 3, Type::UserAvatar, true},     {"", 3, Type::TeamLogo, false},
      {"t1", 0, Type::TeamLogo, false},    {"a//b", 3, Type::UserAvatar, true},
      {"x\\y", 3, Type::UserAvatar, true}, {std::string("n\0l", 3), 3, Type::UserAvatar, true},
  };
  for (const auto& c : cases) {
    // No frame runs between the request and the check: the default has to be in place when
    // SetUserID returns.
    view->SetUserID("abcd", c.graphicId, c.version, nullptr, c.type);
    EXPECT_EQ(widget->mainTexture, c.userDefault ? AvatarImageView::DefaultUserAvatarImage()
                                                 : AvatarImageView::DefaultTeamAvatarImage())
        << c.graphicId << " " << c.version;
  }
  // Frames run before counting, so that a request put off to a later update would still be seen.
  // The count covers all eight cases.
  engine->RunFrames(5);
  EXPECT_EQ(server.requestCount(), 0u);

  // A stock car (kind 3) with version 0 still asks.
  view->SetUserID("abcd", "g1", 0, nullptr, Type::StockCar);
  // Cache name and file name differ: the entry is "car_g1.png", the file asked for "carg1_0.png".
  // Nothing is served here, so the answer is a 404.
  RunUntilLoaded("car_g1.png");
  // Still the only request of the whole test, so this also confirms that the refused cases sent
  // nothing later.
  EXPECT_EQ(Targets(), (std::vector<std::string>{"/assets/images/ab/cd/carg1_0.png?v=0"}));
  // A failed download leaves the default.
  EXPECT_EQ(widget->mainTexture, AvatarImageView::DefaultTeamAvatarImage());
}

// An asset registered under the local prefix plus the graphic id takes the place of a download for
// these three kinds. It is shown before SetUserID returns, and the server hears nothing.
TEST_F(ImageViewsTest, LocalTexturesOnlyForKindsZeroThreeAndFour) {
  Resources::RegisterAsset(std::string(ImageViewTexts::LocalAvatarTexturePrefix) + "bot",
                           [] { return std::make_shared<Texture2D>(7, 7); });
  UITexture* widget = nullptr;
  AvatarImageView* view = Avatar(&widget);
  for (Type type : {Type::UserAvatar, Type::StockCar, Type::ServerImage}) {
    view->SetUserID("abcd", "bot", 3, nullptr, type);
    EXPECT_TRUE(view->IsLocalTexture());
    ASSERT_NE(widget->mainTexture, nullptr);
    EXPECT_EQ(widget->mainTexture->width(), 7);
  }
  engine->RunFrames(3);
  EXPECT_EQ(server.requestCount(), 0u);
  // A team logo never tries it.
  view->SetUserID("abcd", "bot", 3, nullptr, Type::TeamLogo);
  EXPECT_FALSE(view->IsLocalTexture());
  EXPECT_EQ(widget->mainTexture, AvatarImageView::DefaultTeamAvatarImage());
  // A request arrives although an asset for "bot" is registered, so the logo really went to the
  // server. It gets a 404 there.
  ASSERT_TRUE(server.WaitForRequests(1));
}

// Both replies are held until both requests are in, so the older picture is still on its way when
// the newer one is asked for.
TEST_F(ImageViewsTest, OnlyTheLatestRequestIsShown) {
  Serve("/user/users/ab/avatarold_0.png?v=1", 11, 11);
  Serve("/user/users/ab/avatarnew_0.png?v=1", 22, 22);
  Hold(true);
  UITexture* widget = nullptr;
  AvatarImageView* view = Avatar(&widget);
  view->SetUserID("ab", "old", 1, nullptr, Type::UserAvatar);
  view->SetUserID("ab", "new", 1, nullptr, Type::UserAvatar);
  // The second request does not cancel the first; both reach the server.
  ASSERT_TRUE(server.WaitForRequests(2));
  server.ReleaseHeld();
  // Waits for both entries, not just the new one. Otherwise the test could end before the old
  // picture had its chance to replace the new.
  RunUntilLoaded("avatar_old.png");
  RunUntilLoaded("avatar_new.png");
  ASSERT_NE(widget->mainTexture, nullptr);
  EXPECT_EQ(widget->mainTexture->width(), 22);
}

// A view can be destroyed while its download is under way. The arriving picture must then skip it
// and still reach another view that waits for the same cache entry.
TEST_F(ImageViewsTest, ADestroyedViewGetsNothing) {
  Serve("/user/users/ab/avatarg_0.png?v=1", 11, 11);
  Hold(true);
  UITexture* widget = nullptr;
  AvatarImageView* view = Avatar(&widget);
  view->SetUserID("ab", "g", 1, nullptr, Type::UserAvatar);
  // Another view of the same picture keeps waiting.
  UITexture* otherWidget = nullptr;
  AvatarImageView* other = Avatar(&otherWidget);
  other->SetUserID("ab", "g", 1, nullptr, Type::UserAvatar);
  ASSERT_TRUE(server.WaitForRequests(1));
  // The frame after Destroy lets the object go before the reply is released, so the picture
  // arrives when the first view no longer exists.
  GameObject::Destroy(view->gameObject());
  engine->RunFrames(1);
  server.ReleaseHeld();
  RunUntilLoaded("avatar_g.png");
  ASSERT_NE(otherWidget->mainTexture, nullptr);
  EXPECT_EQ(otherWidget->mainTexture->width(), 11);
}

TEST_F(ImageViewsTest, ClickListenersGetTheUserIdThatSetImageNameLeaves) {
  struct Sounds : InterfaceSounds {
    int played = 0;
    void PlayInterfaceSound() override { ++played; }
  } sounds;
  // Declared after sounds and so destroyed first: the installation ends while the recorder still
  // exists.
  auto installed = InterfaceSounds::InstallScoped(sounds);
  UITexture* widget = nullptr;
  AvatarImageView* view = Avatar(&widget);
  view->gameObject()->AddComponent<BoxCollider>()->size = {64.0f, 64.0f, 0.0f};  // a tappable avatar
  std::vector<std::string> clicked;
  view->AddClickListenerCallbackBlock([&](const std::string& id) { clicked.push_back(id); });
  // The tap lands, but without a user id neither listener nor sound follows; the counts further
  // down would show it, as they allow one click in all.
  EXPECT_TRUE(testsupport::TapWidget(*engine, view));  // no user yet
  // Sets the user id without a download, since an empty graphic id with version 0 is refused.
  view->SetUserID("u7", "", 0, nullptr, Type::UserAvatar);
  // Loads a picture by name and leaves UserID alone, so the next click still reports "u7".
  view->SetImageName("named", 2, nullptr, Type::UserAvatar);
  EXPECT_TRUE(testsupport::TapWidget(*engine, view));
  EXPECT_EQ(clicked, (std::vector<std::string>{"u7"}));
  EXPECT_EQ(sounds.played, 1);
  // The sound belongs to the callbacks: with none registered the tap still lands but stays silent.
  view->ClearClickListenerCallbacks();
  EXPECT_TRUE(testsupport::TapWidget(*engine, view));
  EXPECT_EQ(sounds.played, 1);
  // The name served as user id and graphic id of the address.
  ASSERT_TRUE(server.WaitForRequests(1));
  // "named" has five letters, so the last folder holds a single one: na/me/d.
  EXPECT_EQ(Targets(), (std::vector<std::string>{"/user/users/na/me/d/avatarnamed_0.png?v=2"}));
}

TEST_F(ImageViewsTest, StockCarPictureNamesWithAndWithoutVariant) {
  const std::string base = server.Url("/assets/images/car/");
  // The third argument comes right after the first in the name and the second follows the "c":
  // Make(12, 5, 3, 0) gives car_12_3_c5. A variant above zero adds "_var1" and the like; zero and
  // negative ones add nothing.
  StockCarPicture plain = StockCarPicture::Make(12, 5, 3, 0);
  EXPECT_EQ(plain.name, "car_12_3_c5.png");
  EXPECT_EQ(plain.cacheName, "car/car_12_3_c5.png");
  EXPECT_EQ(plain.url, base + "car_12_3_c5.png?src=stock");
  EXPECT_EQ(StockCarPicture::Make(12, 5, 3, 1).name, "car_12_3_c5_var1.png");
  EXPECT_EQ(StockCarPicture::Make(12, 5, 3, -2).name, "car_12_3_c5.png");

  // The car view shows it pixel-perfect in the late update, within its limits; the loading
  // indicator is hidden after.
  Serve("/assets/images/car/car_12_2_c5.png?src=stock", 64, 32);
  UITexture* widget = nullptr;
  auto* view = MakeView<CarImageView>("Car", &widget);
  view->texture = H(widget);
  GameObject* indicator = Child(root, "Loading");
  view->loadingIndicator = indicator->handle();
  // Hidden beforehand, so that finding it active shows that SetStockCarID switched it on.
  indicator->SetActive(false);
  // The 64x32 picture is twice as wide as this limit, so it is shown at 32x16.
  view->maxWidth = 32;
  view->SetStockCarID(12, 5, TorvikConstants::UserImageIndex::Image2, true, 0);
  EXPECT_TRUE(indicator->activeSelf());
  RunUntil([&] { return !indicator->activeSelf(); });
  // The indicator may go before the widget has its size, as sizing waits for a late update; this
  // frame brings it.
  engine->RunFrames(1);
  EXPECT_EQ(widget->width(), 32);
  EXPECT_EQ(widget->height(), 16);
  EXPECT_EQ(widget->mainTexture->wrapMode, TextureWrapMode::Clamp);

  // The avatar view's stock car, pixel-perfect at once.
  Serve("/assets/images/car/car_12_3_c5_var1.png?src=stock", 9, 4);
  UITexture* avatarWidget = nullptr;
  AvatarImageView* avatar = Avatar(&avatarWidget);
  avatar->SetStockCarID(12, 5, 3, 1);
  // Width 9 is the picture's own: this view has no size limits set, so the widget takes the full
  // 9x4.
  RunUntil([&] { return avatarWidget->mainTexture && avatarWidget->width() == 9; });
  EXPECT_EQ(avatarWidget->height(), 4);
}

// A 100x50 picture is doubled to 200x100 on a low-memory device and only then limited, so a limit
// of 150 gives 150x75. Limiting first would leave 100 and double it to 200, past the limit. On a
// normal device 100 is already below 150 and stays, as the limit only shrinks.
TEST_F(ImageViewsTest, LowMemoryDoublesBeforeTheLimits) {
  testsupport::DeviceFlagsOverride flags;
  Serve("/assets/pic.png", 100, 50);
  for (bool lowMemory : {false, true}) {
    flags.SetLowMemory(lowMemory);
    // A maxWidth of 0 means no limit.
    for (float maxWidth : {0.0f, 150.0f}) {
      SCOPED_TRACE(std::to_string(lowMemory) + " " + std::to_string(maxWidth));
      UITexture* widget = nullptr;
      auto* view = MakeView<DownloadableImageView>("Pic", &widget);
      view->texture = H(widget);
      view->maxWidth = maxWidth;
      view->DownloadImage("pic.png", server.Url("/assets/pic.png"), 1);
      RunUntil([&] { return widget->mainTexture != nullptr; });
      // Sized in a late update, not when the picture arrives.
      engine->RunFrames(1);
      EXPECT_FALSE(view->PixelPerfectPending());
      const int scale = lowMemory ? 2 : 1;
      // 1000 is merely more than the largest width possible here, 200, so the minimum then leaves
      // the scaled width as it is.
      const int w = std::min(100 * scale, maxWidth > 0 ? 150 : 1000);
      EXPECT_EQ(widget->width(), w);
      EXPECT_EQ(widget->height(), w / 2);
      GameObject::Destroy(view->gameObject());
    }
  }
}

// The callback of a replaced download is dropped altogether: it is not called with the old
// picture, nor with null.
TEST_F(ImageViewsTest, DownloadingTwiceShowsOnlyTheSecondPicture) {
  Serve("/assets/a.png", 5, 5);
  Serve("/assets/b.png", 6, 6);
  Hold(true);
  UITexture* widget = nullptr;
  auto* view = MakeView<DownloadableImageViewWithCallback>("Pic", &widget);
  view->texture = H(widget);
  std::vector<int> loaded;
  // A null texture is recorded as -1, so that a failed download can be told from a callback that
  // never came.
  auto record = [&](std::shared_ptr<Texture2D> t) { loaded.push_back(t ? t->width() : -1); };
  view->DownloadImage("a.png", server.Url("/assets/a.png"), 1, record);
  view->DownloadImage("b.png", server.Url("/assets/b.png"), 1, record);
  ASSERT_TRUE(server.WaitForRequests(2));
  server.ReleaseHeld();
  RunUntilLoaded("a.png");
  RunUntilLoaded("b.png");
  EXPECT_EQ(loaded, (std::vector<int>{6}));
  EXPECT_EQ(widget->mainTexture->width(), 6);
  // A missing picture reports no texture.
  Hold(false);
  // Replies must no longer be held here, or the 404 would never arrive and the wait would run into
  // its limit.
  view->DownloadImage("c.png", server.Url("/assets/c.png"), 1, record);
  RunUntilLoaded("c.png");
  EXPECT_EQ(loaded, (std::vector<int>{6, -1}));
}

// The picture is not served, so this covers the failing path: the icon has to go after a 404 too,
// and with no default image the widget stays empty.
TEST_F(ImageViewsTest, LoadingIconShowsWhileThePictureComes) {
  UITexture* widget = nullptr;
  auto* view = MakeView<DownloadableImageViewWithLoadingIcon>("Pic", &widget);
  view->texture = H(widget);
  GameObject* icon = Child(root, "Icon");
  icon->SetActive(false);
  view->loadingIcon = icon->handle();
  view->DownloadImage("none.png", server.Url("/assets/none.png"), 1);
  EXPECT_TRUE(icon->activeSelf());
  RunUntilLoaded("none.png");
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_EQ(widget->mainTexture, nullptr);
}

// The large logo adds "_large" to the file name, and a low-memory device reads from the lowmem
// folder. Widths 4, 8 and 2 tell which of the three files came.
TEST_F(ImageViewsTest, ManufacturerLogoFolders) {
  testsupport::DeviceFlagsOverride flags;
  Serve("/assets/logos/m3.png", 4, 4);
  Serve("/assets/logos/m3_large.png", 8, 8);
  Serve("/assets/logos/lowmem/m3.png", 2, 2);
  UITexture* widget = nullptr;
  auto* view = MakeView<ManufacturerImageView>("Logo", &widget);
  view->texture = H(widget);
  const struct {
    bool lowMemory, large;
    int width;
  } cases[] = {{false, false, 4}, {false, true, 8}, {true, false, 2}};
  for (const auto& c : cases) {
    flags.SetLowMemory(c.lowMemory);
    if (c.large) {
      view->SetLargeManufacturerImageWithID("m3", 1);
    } else {
      view->SetSmallManufacturerImageWithID("m3", 1);
    }
    // Each request clears the former logo at once. The wait below relies on that, as it takes the
    // first non-null texture for the new one.
    EXPECT_EQ(widget->mainTexture, nullptr);
    RunUntil([&] { return widget->mainTexture != nullptr; });
    EXPECT_EQ(widget->mainTexture->width(), c.width);
  }
  // A make id that would leave the folder asks for nothing.
  const size_t before = server.requestCount();
  // The refused id still clears the widget, so the last logo does not stay under the wrong make.
  view->SetSmallManufacturerImageWithID("../../x", 1);
  engine->RunFrames(3);
  EXPECT_EQ(server.requestCount(), before);
  EXPECT_EQ(widget->mainTexture, nullptr);
}

// The same brand on a low-memory and on a normal device: two folders, two cache names, both
// pictures kept; the placeholder goes once a picture has arrived.
TEST_F(ImageViewsTest, WheelBrandLogosAreCachedPerDeviceClass) {
  testsupport::DeviceFlagsOverride flags;
  Serve("/assets/wheelbrands/enkei.png", 4, 4);
  Serve("/assets/wheelbrands/lowmem/enkei.png", 2, 2);
  UITexture* widget = nullptr;
  auto* view = MakeView<WheelBrandImageView>("Brand", &widget);
  view->texture = H(widget);
  auto* placeholder = Child(root, "Placeholder")->AddComponent<UISprite>();
  view->placeholder = H(static_cast<UIWidget*>(placeholder));
  const struct {
    bool lowMemory;
    const char* cacheName;
    int width;
  } cases[] = {{true, "wheelbrands/lowmem/enkei.png_v3", 2},
               {false, "wheelbrands/enkei.png_v3", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cacheName);
    flags.SetLowMemory(c.lowMemory);
    // Cleared by the test, so that the wait below cannot end on the picture of the previous round.
    widget->mainTexture = nullptr;
    view->SetWheelBrand("enkei", 3);
    EXPECT_TRUE(placeholder->enabled());
    RunUntil([&] { return widget->mainTexture != nullptr; });
    EXPECT_EQ(widget->mainTexture->name, c.cacheName);
    EXPECT_EQ(widget->mainTexture->width(), c.width);
    EXPECT_FALSE(placeholder->enabled());
    // Shown again by hand, because the next round begins by checking that the placeholder is
    // visible.
    placeholder->SetEnabled(true);
  }
  // Entries are found without the "_v3" that the texture names carry. Both exist at the end, so
  // the second download did not push out the first.
  EXPECT_NE(ImageCacheManager::Instance().Entry("wheelbrands/enkei.png"), nullptr);
  EXPECT_NE(ImageCacheManager::Instance().Entry("wheelbrands/lowmem/enkei.png"), nullptr);
  // A brand that would leave the folder asks for nothing.
  const size_t before = server.requestCount();
  view->SetWheelBrand("../x", 1);
  engine->RunFrames(3);
  EXPECT_EQ(server.requestCount(), before);
}

// The path is added to the asset base for the address and also names the cache entry. The version
// is not in the address, only in the texture's name.
TEST_F(ImageViewsTest, MysteryBoxPathIsTheCacheName) {
  Serve("/assets/boxes/gold.png", 3, 3);
  UITexture* widget = nullptr;
  auto* view = MakeView<MysteryBoxImageView>("Box", &widget);
  view->texture = H(widget);
  std::shared_ptr<Texture2D> loaded;
  bool called = false;
  view->LoadImage("boxes/gold.png", 2, [&](std::shared_ptr<Texture2D> t) {
    called = true;
    loaded = t;
  });
  RunUntil([&] { return called; });
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name, "boxes/gold.png_v2");
  called = false;
  // An absolute path is refused before any download: the callback runs with null inside LoadImage,
  // which is why no frame is needed before the checks.
  view->LoadImage("/abs/gold.png", 2, [&](std::shared_ptr<Texture2D> t) {
    called = true;
    loaded = t;
  });
  EXPECT_TRUE(called);
  // The variable still held the gold texture before this call, so null here came from the
  // callback.
  EXPECT_EQ(loaded, nullptr);
  EXPECT_EQ(server.requestCount(), 1u);
}

}  // namespace

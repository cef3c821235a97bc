// The avatar photo against the photo-prompt stand-in and the game-server double: the centred
// square (integer halves), the player's upload with its raised image version and the two
// notifications in order, the prompt's resize, a cancelled prompt and an unreadable file (nothing
// posted, the helper gone), a refused upload (nothing posted, the raised version kept), files
// outside the data folder and the smallest picture, the team emblem (always 128 by 128: the photo
// inside the mask, the background around it, against a reviewed golden PNG;
// VELOCARE_UPDATE_GOLDEN=1 rewrites it), and the double's picture rules (own avatar or own team only, PNG only,
// versions only rising).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "api/vc_web_requests.h"
#include "api/vc_web_services.h"
#include "engine/data_folder.h"
#include "engine/game_object.h"
#include "engine/render_texture.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "model/user.h"
#include "platform/etcetera_binding.h"
#include "player/player_store_texts.h"
#include "social/avatar_upload_helper.h"
#include "tests/player/player_double_fixture.h"
#include "tests/support/test_images.h"
#include "ui/display/user_image_helper.h"
#include "model/device_info.h"

namespace {

namespace T = AvatarUploadTexts;

// Records the three notifications an avatar change can post. One handler serves all the names, so
// the list keeps their order across names, and a test can compare it whole to catch missing, extra
// or swapped posts.
class Seen : public NotificationObserver {
 public:
  Seen() {
    for (std::string_view name : {PlayerStoreTexts::UpdateUserInfoNotification,
                                  PlayerStoreTexts::UserImageUpdatedNotification, T::kPictureTakenNotification}) {
      NSNotificationCenter::DefaultCenter().AddObserver(this, name,
                                                         NSNotificationCenter::Handler::Of<&Seen::Take>(this));
    }
  }
  // The handler is bound to this object, so it must be removed before the object goes, or a later
  // post would call into a destroyed observer.
  ~Seen() override { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }
  void Take(const NSNotification& n) {
    names.push_back(n.Name);
    // The pointer form of any_cast gives null on another type instead of throwing. A notification
    // without a picture therefore leaves the last one in place, while the value below is replaced
    // every time.
    if (const auto* picture = std::any_cast<std::shared_ptr<Texture2D>>(&n.ExtraInfo)) last = *picture;
    value = n.UserInfo;
  }
  std::vector<std::string> names;
  std::shared_ptr<Texture2D> last;
  nlohmann::ordered_json value;
};

class AvatarUploadTest : public playertest::PlayerDoubleTest {
 protected:
  AvatarUploadTest() {
    EtceteraStandIn::Reset();
    AvatarUploadHelper::RegisterEmblemResources();
    store().SignedInUser()->UserID = userId;
    // The upload names the signed-in player through the device record.
    VCPlayerStoreService& players = ServiceSlot<VCPlayerStoreService>::Get();
    // The record is made only when there is none yet. InitializeDeviceInfo returns an optional
    // error, so an empty result means success.
    if (!players.GetDeviceInfo()) {
      EXPECT_FALSE(players.InitializeDeviceInfo().has_value());
    }
    if (auto device = players.GetDeviceInfo()) device->UserID = userId;
  }
  ~AvatarUploadTest() override { EtceteraStandIn::Reset(); }

  // A picture file in the data folder: its left third red, the rest blue.
  static std::string WritePicture(const std::string& name, uint32_t width, uint32_t height) {
    Texture2D picture(static_cast<int32_t>(width), static_cast<int32_t>(height));
    for (int32_t y = 0; y < picture.height(); ++y) {
      for (int32_t x = 0; x < picture.width(); ++x) {
        // The third is an integer division: a width of 300 gives red for x 0 to 99, and a width of
        // 1 gives no red at all.
        picture.SetPixel(x, y, x < picture.width() / 3 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
      }
    }
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    // The picture has to lie under the data folder, because the helper does not read files from
    // elsewhere.
    const std::filesystem::path path = DataFolder::CachePath() / name;
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    return path.string();
  }
  static bool HelperAlive() { return GameObject::Find(std::string(T::kHelperObjectName)) != nullptr; }
  // Recorded calls carry their arguments after the name, so they are matched by their start.
  static size_t Calls(std::string_view prefix) {
    size_t n = 0;
    for (const std::string& call : EtceteraStandIn::RecordedCalls()) n += call.starts_with(prefix) ? 1 : 0;
    return n;
  }
  // Reads the version the double has accepted. The player's own ImgVersion is raised locally, so
  // only comparing the two tells a raised version from an uploaded one.
  int64_t StoredAvatarVersion() {
    int64_t version = 0;
    server->WithState([&](devserver::StateStore& state) { version = state.ImageVersion(userId, "avatar"); });
    return version;
  }
  static void ExpectGolden(const Texture2D& emblem) {
    const std::string golden = std::string(VELOCARE_SOURCE_DIR) + "/tests/social/golden/team_emblem.png";
    const std::vector<uint8_t> png = emblem.EncodeToPNG();
    // Any value of the variable, even an empty one, rewrites the file and returns before the
    // comparison, so such a run checks nothing about the emblem's pixels against the golden
    // picture.
    if (std::getenv("VELOCARE_UPDATE_GOLDEN")) {
      std::ofstream(golden, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                    static_cast<std::streamsize>(png.size()));
      return;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << "no golden image " << golden << " (run with VELOCARE_UPDATE_GOLDEN=1)";
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Texture2D want(1, 1);
    ASSERT_TRUE(want.LoadImage(bytes)) << want.lastError();
    // Decoded pixels are compared, not file bytes, so a change in PNG compression alone does not
    // fail the test.
    EXPECT_EQ(want.GetPixels32(), emblem.GetPixels32()) << "the emblem differs from " << golden;
  }
  // Runs a few frames so that a destroyed helper is gone.
  void Settle() { engine.RunFrames(3); }

  UserImageAddressService imageAddresses;
  // Declared after the service it installs, so it is destroyed first and the slot never points at
  // a service that has gone.
  SlotInstallation<VCImageAddressService> imageSlot = ServiceSlot<VCImageAddressService>::InstallScoped(imageAddresses);
  Seen seen;
};

TEST(AvatarSquareTest, TheSquareIsCentredWithIntegerHalves) {
  struct Case {
    int32_t width, height, side, x, y;
  };
  // The side is the shorter edge and each offset is half of what is left over, rounded down:
  // 300x200 gives (300-200)/2 = 50, 201x200 gives 1/2 = 0, and 200x301 gives 101/2 = 50. A width
  // of 0 gives an empty square, with y still 10/2 = 5.
  for (const Case& c : {Case{300, 200, 200, 50, 0}, Case{201, 200, 200, 0, 0}, Case{200, 301, 200, 0, 50},
                        Case{64, 64, 64, 0, 0}, Case{0, 10, 0, 0, 5}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const AvatarUploadHelper::Square square = AvatarUploadHelper::CentredSquare(c.width, c.height);
    EXPECT_EQ(square.side, c.side);
    EXPECT_EQ(square.x, c.x);
    EXPECT_EQ(square.y, c.y);
  }
  Texture2D picture(300, 200);
  // The marks sit on the edges of the block: x 49 is the last column cut away, x 50 becomes column
  // 0, and (249, 199) becomes the far corner (199, 199).
  picture.SetPixel(49, 0, {255, 0, 0, 255});
  picture.SetPixel(50, 0, {0, 255, 0, 255});
  picture.SetPixel(249, 199, {0, 0, 255, 255});
  const auto cut = AvatarUploadHelper::CutSquare(picture);
  EXPECT_EQ(cut->width(), 200);
  EXPECT_EQ(cut->format(), TextureFormat::RGB24);
  EXPECT_EQ(cut->wrapMode, TextureWrapMode::Clamp);
  EXPECT_FALSE(cut->mipmap());
  EXPECT_EQ(cut->GetPixel(0, 0), (Color32{0, 255, 0, 255})) << "the block starts at x 50";
  EXPECT_EQ(cut->GetPixel(199, 199), (Color32{0, 0, 255, 255}));
}

TEST_F(AvatarUploadTest, ASavedPhotoIsUploadedWithTheRaisedVersionAndAnnounced) {
  // A negative version shows that the absolute value is taken before the raise; adding 1 to -3
  // would give -2.
  store().SignedInUser()->ImgVersion = -3;
  const std::string path = WritePicture("service_avatar.png", 300, 200);
  AvatarUploadHelper* helper = AvatarUploadHelper::GetAvatarUploadHelper();
  ASSERT_NE(helper, nullptr);
  helper->SaveNewAvatar(path, true);
  // The upload is answered over later frames, so the test waits for both posts. Settle then leaves
  // time for the helper to go and for a stray third post to show up in the comparison.
  const bool answered = Until([&] { return seen.names.size() >= 2; });
  ASSERT_TRUE(answered);
  Settle();
  EXPECT_EQ(store().SignedInUser()->ImgVersion, 4) << "|-3| + 1";
  EXPECT_EQ(seen.names, (std::vector<std::string>{std::string(PlayerStoreTexts::UpdateUserInfoNotification),
                                                  std::string(PlayerStoreTexts::UserImageUpdatedNotification)}));
  ASSERT_NE(seen.last, nullptr);
  EXPECT_EQ(seen.last->width(), 200);
  EXPECT_EQ(seen.last->height(), 200);
  EXPECT_EQ(seen.value, (nlohmann::ordered_json{{"value", 0}}));
  // The raised version is part of the request path, so the server is told 4, not the old value.
  ASSERT_EQ(Record("image/upload/avatar/" + userId + "/4").size(), 1u);
  EXPECT_EQ(StoredAvatarVersion(), 4);
  EXPECT_EQ(Calls("resizeImageAtPath"), 0u) << "a saved photo is never resized";
  EXPECT_FALSE(HelperAlive());
}

TEST_F(AvatarUploadTest, ThePromptsPhotoIsResizedThenUploaded) {
  EtceteraStandIn::ScriptPhoto(WritePicture("camera.png", 640, 480));
  AvatarUploadHelper::GetAvatarUploadHelper()->ShowImagePicker();
  EXPECT_EQ(EtceteraStandIn::RecordedCalls().front(), "promptForPhoto 0.2|2|1|true");
  ASSERT_TRUE(Until([&] { return seen.names.size() >= 2; }));
  Settle();
  EXPECT_EQ(Calls("resizeImageAtPath"), 1u);
  ASSERT_NE(seen.last, nullptr);
  // Without the resize, the centred cut of a 640x480 picture would be 480 wide, so 200 shows that
  // the resized file was used.
  EXPECT_EQ(seen.last->width(), 200) << "rescaled to 200 by 200 before the cut";
  EXPECT_EQ(seen.last->height(), 200);
  // The events are static and outlive the helper. A handler left behind would be called on a
  // destroyed object at the next prompt.
  EXPECT_EQ(EtceteraManager::imagePickerChoseImageEvent.Count(), 0u);
  EXPECT_EQ(EtceteraManager::imagePickerCancelledEvent.Count(), 0u);
  EXPECT_FALSE(HelperAlive());
}

TEST_F(AvatarUploadTest, ACancelledPromptOrAnUnreadableFilePostsNothingAndEndsTheHelper) {
  const std::string notAPicture = (DataFolder::CachePath() / "notes.txt").string();
  std::ofstream(notAPicture) << "not a picture";
  // Both endings must look the same from outside: no notification, no handler left on the cancel
  // event, and no helper object.
  for (const std::string& scripted : {std::string(), notAPicture}) {
    SCOPED_TRACE(scripted.empty() ? "cancelled" : "unreadable");
    EtceteraStandIn::ScriptPhoto(scripted);
    AvatarUploadHelper::GetAvatarUploadHelper()->ShowImagePicker();
    engine.RunFrames(5);
    ASSERT_TRUE(Until([] { return !HelperAlive(); }));
    EXPECT_TRUE(seen.names.empty());
    EXPECT_EQ(EtceteraManager::imagePickerCancelledEvent.Count(), 0u);
  }
  // The same unreadable file is now given directly, without the prompt. The version is raised only
  // once a picture has loaded, so it must stay as it was, unlike after a refused upload.
  const int32_t version = store().SignedInUser()->ImgVersion;
  AvatarUploadHelper::GetAvatarUploadHelper()->SaveNewAvatar(notAPicture, true);
  ASSERT_TRUE(Until([] { return !HelperAlive(); }));
  EXPECT_TRUE(seen.names.empty());
  EXPECT_EQ(store().SignedInUser()->ImgVersion, version) << "nothing loaded, nothing raised";
  EXPECT_TRUE(Logged("cannot be loaded"));
  EXPECT_TRUE(Record("image/upload/avatar/" + userId + "/1").empty());
}

TEST_F(AvatarUploadTest, ARefusedUploadPostsNothingAndKeepsTheRaisedVersion) {
  // The helper uploads under the player's own id; an id the double does not know as the caller's
  // is refused, and the transport's alert offers retry or restart: restart ends the upload.
  store().SignedInUser()->UserID = "u-someone-else";
  store().SignedInUser()->ImgVersion = 7;
  // The alerts are counted beforehand, so the wait ends on a new one and not on an older entry.
  const size_t alerts = network.alerts.size();
  AvatarUploadHelper::GetAvatarUploadHelper()->SaveNewAvatar(WritePicture("refused.png", 64, 64), true);
  ASSERT_TRUE(Until([&] { return network.alerts.size() > alerts; }));
  // Checked before the press because button 1, the restart, has to exist. Button 0 would retry and
  // keep the upload going.
  ASSERT_EQ(network.alerts.back().buttons.size(), 2u);
  network.Press(1);
  ASSERT_TRUE(Until([] { return !HelperAlive(); }));
  EXPECT_TRUE(seen.names.empty());
  // The version goes from 7 to 8 before the request is sent and is not taken back on refusal,
  // while the double's stored version stays at 0.
  EXPECT_EQ(store().SignedInUser()->ImgVersion, 8);
  EXPECT_EQ(StoredAvatarVersion(), 0);
}

TEST_F(AvatarUploadTest, FilesOutsideTheDataFolderAreNotReadAndTheSmallestPictureUploads) {
  Texture2D tiny(1, 1);
  const std::vector<uint8_t> png = tiny.EncodeToPNG();
  // The process id keeps test runs at the same time from writing or removing each other's file.
  const std::filesystem::path outside =
      std::filesystem::temp_directory_path() / ("velocare-outside-" + std::to_string(::getpid()) + ".png");
  std::ofstream(outside, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                 static_cast<std::streamsize>(png.size()));
  // The first file is a valid PNG, so only its location can keep it from being used. The second
  // path is in the right folder but has no file. Both must end the helper without a post.
  for (const std::string& path : {outside.string(), (DataFolder::CachePath() / "missing.png").string()}) {
    SCOPED_TRACE(path);
    AvatarUploadHelper::GetAvatarUploadHelper()->SaveNewAvatar(path, true);
    ASSERT_TRUE(Until([] { return !HelperAlive(); }));
    EXPECT_TRUE(seen.names.empty());
  }
  std::filesystem::remove(outside);
  AvatarUploadHelper::GetAvatarUploadHelper()->SaveNewAvatar(WritePicture("tiny.png", 1, 1), true);
  ASSERT_TRUE(Until([&] { return seen.names.size() >= 2; }));
  ASSERT_NE(seen.last, nullptr);
  // At 1x1 the side is 1 and both offsets are 0, so the cut must neither vanish nor read past the
  // picture.
  EXPECT_EQ(seen.last->width(), 1);
}

TEST_F(AvatarUploadTest, TheTeamEmblemIs128SquareWithThePhotoInsideTheMask) {
  // One picture is larger than the emblem and one is smaller and upright, so the photo has to be
  // scaled both down and up to fit.
  for (const auto& [width, height] : {std::pair{300u, 200u}, std::pair{40u, 90u}}) {
    // The observer lives through both rounds, so the first round's post would end the second wait
    // at once.
    seen.names.clear();
    AvatarUploadHelper* helper = AvatarUploadHelper::GetAvatarUploadHelper();
    // The mode is set before the save, since it decides what the save does: mode 1 builds the
    // emblem and posts only the picture-taken notification, with no upload.
    helper->InitWithCropperMode(1);
    helper->SaveNewAvatar(WritePicture("emblem.png", width, height), true);
    ASSERT_TRUE(Until([&] { return !seen.names.empty(); }));
    Settle();
    EXPECT_EQ(seen.names, std::vector<std::string>{std::string(T::kPictureTakenNotification)});
    ASSERT_NE(seen.last, nullptr);
    EXPECT_EQ(seen.last->width(), 128);
    EXPECT_EQ(seen.last->height(), 128);
    // The point lies right of the centre, past the red part in both cuts: red fills 50 of 200
    // columns in the first and 13 of 40 in the second, so blue is expected.
    EXPECT_EQ(seen.last->GetPixel(100, 64), (Color32{0, 0, 255, 255})) << "the photo inside the mask";
    EXPECT_EQ(seen.last->GetPixel(0, 0), (Color32{24, 28, 36, 255})) << "the background outside it";
    // Building the emblem borrows temporary render textures, and each must be given back, or they
    // would pile up with every emblem made.
    EXPECT_EQ(RenderTexture::TemporaryInUseCount(), 0);
    EXPECT_FALSE(HelperAlive());
    // The golden file holds a single picture, the one made from the 300x200 photo.
    if (width == 300u) ExpectGolden(*seen.last);
  }
  EXPECT_TRUE(Record("image/upload/team/" + userId + "/1").empty()) << "an emblem is not uploaded here";
}

TEST_F(AvatarUploadTest, TheDoubleTakesOnlyTheSendersOwnPngAndRaisesTheVersion) {
  const std::string other = OtherPlayer("other-device");
  Texture2D square(8, 8);
  struct Case {
    std::string name;
    std::string graphicId;
    int32_t version;
    bool succeeds;
    int64_t stored;
  };
  // The cases build on each other, so their order matters: 5 is stored first, then a sent 2 is
  // below it and gives 5 + 1 = 6, and the refused upload leaves 6. The stored column is always the
  // caller's own avatar, also in the last case.
  const Case cases[] = {{"own avatar", userId, 5, true, 5},
                        {"a lower version still rises", userId, 2, true, 6},
                        {"another player's avatar", other, 9, false, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empty means that no callback has run. A refusal stops at the alert and may leave it empty,
    // which value_or(false) counts as not succeeded.
    std::optional<bool> succeeded;
    VCWebRequests::UploadImage(
        square, T::kUserImageType, c.graphicId, c.version, [&](const std::string&) { succeeded = true; },
        [&](const Error&) { succeeded = false; });
    const size_t alerts = network.alerts.size();
    // A refusal is the transport's error alert (retry or restart); no callback runs before it.
    ASSERT_TRUE(Until([&] { return succeeded.has_value() || network.alerts.size() > alerts; }));
    EXPECT_EQ(succeeded.value_or(false), c.succeeds);
    EXPECT_EQ(StoredAvatarVersion(), c.stored);
  }
  // Starts at -1 so that the expected 0 has to come from the double's state and not from an
  // untouched variable.
  int64_t otherVersion = -1;
  server->WithState([&](devserver::StateStore& state) { otherVersion = state.ImageVersion(other, "avatar"); });
  EXPECT_EQ(otherVersion, 0);
}

TEST_F(AvatarUploadTest, TheDoubleRefusesATeamPictureFromAPlayerWithoutATeam) {
  Texture2D square(8, 8);
  std::optional<bool> teamSucceeded;
  const size_t alerts = network.alerts.size();
  VCWebRequests::UploadImage(square, userId, 2, "emblem", 1, [&](const std::string&) { teamSucceeded = true; },
                             [&](const Error&) { teamSucceeded = false; });
  ASSERT_TRUE(Until([&] { return teamSucceeded.has_value() || network.alerts.size() > alerts; }));
  EXPECT_FALSE(teamSucceeded.value_or(false)) << "a player without a team has no team picture";
  // The log line pins down the reason, since a failed upload alone could also come from some other
  // refusal.
  EXPECT_TRUE(server->WaitForLogLine("picture refused: not the player's team"));
}

}  // namespace

// The in-game banner on the virtual clock: its slide in, rest and slide out with one sound, taps
// with and without a link (the link's host letters as written), the picture kinds, the queue
// (posting while showing, the hold, the single pass, the stack swap's dismissal) and the
// templates made at creation.
#include <gtest/gtest.h>

#include <cmath>

#include "app/links/url_manager.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/lobby_neighbours.h"
#include "player/player_store_prompts.h"
#include "player/session_services.h"
#include "social/notification_texts.h"
#include "tests/social/banner_fixture.h"
#include "ui/display/image_views.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/screens/navigation_item.h"
#include "ui/screens/screen_queries.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using bannertest::BannerTest;
using bannertest::kBannerPath;
namespace T = NotificationTexts;

// Gives the height from which the banner slides in. Half the screen height is the top edge, with y
// measured from the centre, and the banner's own relative height on top of that puts it wholly
// above the edge. Both sizes are read at call time, so the result follows the current screen.
float StartY() {
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  return screen.y / 2.0f + UIUtilities::GetRelativeSize(NotificationCommander::SharedInstance()).y;
}

TEST_F(BannerTest, SlidesInRestsFiveSecondsAndSlidesOutWithOneSound) {
  NotificationCommander& b = banners();
  const Vector3 resting = b.RestingPosition;
  EXPECT_FALSE(b.gameObject()->activeSelf()) << "hidden until a banner shows";
  int hidden = 0;
  b.ShowWithTitle("Crew news", "A new member", "", "team_icon", nullptr, [&](bool finished) {
    EXPECT_TRUE(finished);
    ++hidden;
  });
  ASSERT_TRUE(b.IsShowing);
  EXPECT_TRUE(b.gameObject()->activeSelf());
  // No time has run since the call, so ShowWithTitle itself must activate the banner, move it to
  // its start, set the title and play the sound.
  EXPECT_FLOAT_EQ(b.transform()->localPosition.y, StartY());
  EXPECT_GT(StartY(), NavigationCommander::SharedInstance().GetScreenDimensions().y / 2.0f)
      << "it starts above the top edge";
  EXPECT_EQ(Title(), "Crew news");
  EXPECT_EQ(NotificationSounds(), 1);

  Run(0.3);
  // The strict bounds on both sides prove movement without tying the test to an easing curve.
  const float midway = b.transform()->localPosition.y;
  EXPECT_LT(midway, StartY());
  EXPECT_GT(midway, resting.y);
  Run(0.4);
  EXPECT_FLOAT_EQ(b.transform()->localPosition.y, resting.y);
  EXPECT_FLOAT_EQ(b.Background->alpha(), 1.0f);

  // Resting: still there just before the five seconds end.
  Run(4.8);
  EXPECT_TRUE(b.IsShowing);
  EXPECT_FLOAT_EQ(b.transform()->localPosition.y, resting.y);
  Run(0.4);
  EXPECT_LT(b.transform()->localPosition.y, StartY());
  EXPECT_GT(b.transform()->localPosition.y, resting.y) << "sliding out";
  Run(0.7);
  EXPECT_FALSE(b.IsShowing);
  EXPECT_FALSE(b.gameObject()->activeSelf());
  // Hiding puts the transform back at the resting place with a transparent background, although
  // the slide ended above the screen. The next show moves it to the start again.
  EXPECT_EQ(b.transform()->localPosition, resting);
  EXPECT_FLOAT_EQ(b.Background->alpha(), 0.0f);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(NotificationSounds(), 1);
}

// Shows and taps the same banner once per case. The tap comes at 1.0 s, after the slide in, and
// the results are checked as soon as Tap returns, with no further time run for a slide.
TEST_F(BannerTest, ATapOpensTheLinkWithItsHostAsWrittenAndCallsTheDismissBlock) {
  struct Case {
    const char* name;
    std::string url;
    std::vector<std::string> opened;
  };
  const std::vector<Case> cases = {
      {"no link: only dismissed", "", {}},
      {"upper-case host kept",
       "velocare://TeamViewController?mode=1",
       {"velocare://TeamViewController?mode=1"}},
      {"mixed-case scheme and host",
       "Velocare://TeamFindController",
       {"Velocare://TeamFindController"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is shared by the cases, so a link opened by one would otherwise count for the next.
    links.clear();
    int dismissed = 0;
    int hidden = 0;
    // Adding the bool counts just the calls made with true: a dismiss block called with false
    // would leave 0 and fail the check below.
    banners().ShowWithTitle(
        "Title", "Message", c.url, "icon", [&](bool v) { dismissed += v; },
        [&](bool) { ++hidden; });
    Run(1.0);
    ASSERT_TRUE(Tap(std::string(kBannerPath) + "/" + T::kTapButtonName));
    EXPECT_FALSE(banners().IsShowing);
    EXPECT_FALSE(banners().gameObject()->activeSelf()) << "gone at once, without the slide";
    EXPECT_EQ(links, c.opened);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(hidden, 0) << "a tap is no slide-out";
    // The rest that started under the tapped banner hides nothing later.
    Run(6.0);
    // Untapped, the rest would have ended 4.65 s after the moment of the tap and the slide out
    // less than a second later, so six seconds outlast both.
    EXPECT_EQ(hidden, 0);
  }
}

// The smallest screen the registry can build. Both rows of the next test use it, so the single
// difference between the accepted and the refused link is the LinkTarget flag of the row, not the
// screen's own code.
struct BannerLinkScreen : JUVBaseController {
  COMPONENT_CLONE(BannerLinkScreen)
  void LoadWithData(const NavigationData& data) override { received = data; }
  NavigationData received;
};

TEST_F(BannerTest, ATappedLinkOpensALinkTargetScreenAndNothingElse) {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  const auto screen = [](GameObject& root) { root.AddComponent<BannerLinkScreen>(); };
  registry.AddRow("BannerLinkScreen", "Test/BannerLinkScreen", screen,
                  ScreenRegistry::LinkTarget::kYes);
  // Leaves out the last argument: a row that does not declare itself a link target must be
  // refused.
  registry.AddRow("BannerPlainScreen", "Test/BannerPlainScreen", screen);
  ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
  // Sends the tapped link through the real URLManager, so that the test can follow it to the
  // screen stack instead of a recorded string.
  Startup().OpenURL = [](const std::string& url) { URLManager::OpenURL(std::string_view(url)); };
  // Gives an empty name for a missing or empty stack, so the comparison with the earlier top also
  // works when no screen is open.
  auto topScreen = [] {
    const auto* stack = NavigationCommander::SharedInstance().MainStack();
    return stack && !stack->items().empty() ? stack->items().back().ClassName : std::string();
  };
  const std::string before = topScreen();

  // The refused link goes first, while the stack is still as it was when the earlier top was read.
  banners().ShowWithTitle("Not a target", "", "velocare://BannerPlainScreen", "icon");
  Run(1.0);
  ASSERT_TRUE(Tap(std::string(kBannerPath) + "/" + T::kTapButtonName));
  Run(1.0);
  EXPECT_EQ(topScreen(), before);
  const auto warnings = log.Warnings();
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& line) {
    return line.find(URLManager::kIgnoredPrefix) != std::string::npos;
  })) << "the refusal is logged";

  // The query is no part of the screen's name: the part before the question mark picks the row,
  // and the class name found on the stack is compared without it.
  banners().ShowWithTitle("Your team", "", "velocare://BannerLinkScreen?from=banner", "icon");
  Run(1.0);
  ASSERT_TRUE(Tap(std::string(kBannerPath) + "/" + T::kTapButtonName));
  Run(1.0);
  EXPECT_EQ(topScreen(), "BannerLinkScreen");
}

// Checks which of the three picture views is on for each input. ShowLocalNotification changes the
// content at once, even over a shown banner, unlike ShowWithTitle, which queues behind one; the
// four calls therefore need no time between them.
TEST_F(BannerTest, ThePictureKinds) {
  NotificationCommander& b = banners();
  auto show = [&](const std::string& image, const std::string& avatar) {
    auto n = social::LocalNotification::NotificationWithTitle("t", "m", "", image);
    n->AvatarID = avatar;
    n->ImageType = TorvikConstants::UserImageType::TeamLogo;
    b.ShowLocalNotification(n);
  };
  show("", "team-9");
  EXPECT_TRUE(b.Avatar->gameObject()->activeSelf());
  // The icon is switched by its component's enabled flag, the avatar and the downloadable image by
  // their game objects, so the checks differ in kind.
  EXPECT_FALSE(b.IconSprite->enabled());
  EXPECT_FALSE(b.DownloadableImage->gameObject()->activeSelf());
  EXPECT_EQ(b.Avatar->UserID, "team-9");
  EXPECT_EQ(b.Avatar->ImageType, TorvikConstants::UserImageType::TeamLogo);

  // With no image name the avatar view is chosen even when the id is empty, and the id set by the
  // call before stays in it.
  show("", "");
  EXPECT_TRUE(b.Avatar->gameObject()->activeSelf());
  EXPECT_EQ(b.Avatar->UserID, "team-9") << "an empty avatar id keeps the picture";

  // A given image name wins over the avatar id: u-1 is passed here and in the next call, yet the
  // avatar view is off in both.
  show("banners/crew.png", "u-1");
  EXPECT_FALSE(b.Avatar->gameObject()->activeSelf());
  EXPECT_FALSE(b.IconSprite->enabled());
  EXPECT_TRUE(b.DownloadableImage->gameObject()->activeSelf());

  show("crew_icon", "u-1");
  EXPECT_FALSE(b.Avatar->gameObject()->activeSelf());
  EXPECT_FALSE(b.DownloadableImage->gameObject()->activeSelf());
  EXPECT_TRUE(b.IconSprite->enabled());
  EXPECT_EQ(b.IconSprite->spriteName(), "crew_icon");
}

// The wait of 6.45 s is 0.65 for the slide in, 5.0 for the rest and 0.8, which is enough for the
// slide out. The waiting banner comes up as soon as the first is gone, without another call.
TEST_F(BannerTest, ABannerPostedWhileOneShowsWaitsAndItsCallbacksRunWhenItShows) {
  NotificationCommander& b = banners();
  std::vector<std::string> calls;
  b.ShowWithTitle("first", "", "", "icon", nullptr, [&](bool) { calls.push_back("hide first"); });
  b.ShowWithTitle(
      "second", "", "", "icon", [&](bool) { calls.push_back("tap second"); },
      [&](bool) { calls.push_back("hide second"); });
  EXPECT_EQ(Title(), "first");
  ASSERT_EQ(b.QueuedNotifications.size(), 1u);
  Run(0.65 + 5.0 + 0.8);
  // The first slid away; the waiting one showed in the same pass and left the queue.
  EXPECT_EQ(calls, std::vector<std::string>{"hide first"});
  EXPECT_TRUE(b.IsShowing);
  EXPECT_EQ(Title(), "second");
  EXPECT_TRUE(b.QueuedNotifications.empty());
  // The flag covers the pass over the queue, not the time a banner stays up: it is false again
  // while the second one still shows.
  EXPECT_FALSE(b.IsProcessingQueue);
  Run(1.0);
  ASSERT_TRUE(Tap(std::string(kBannerPath) + "/" + T::kTapButtonName));
  EXPECT_EQ(calls, (std::vector<std::string>{"hide first", "tap second"}));
}

// Pins down what a hold does to a shown banner, to banners posted during it, and on release. The
// release shows the head but leaves it queued, so the head is shown twice; code that counts shows
// or sounds has to reckon with that.
TEST_F(BannerTest, TheHoldHidesTheShownBannerAndItsReleaseShowsTheHeadTwice) {
  NotificationCommander& b = banners();
  b.ShowWithTitle("shown", "", "", "icon");
  Run(1.0);
  // At 1.0 s the rest would still have lasted 4.65 s; the hold cuts it short, and 0.7 s is enough
  // for the slide out.
  b.SetShouldQueue(true);
  Run(0.7);
  EXPECT_FALSE(b.IsShowing) << "the hold slid the shown banner away";
  b.ShowWithTitle("held 1", "", "", "icon");
  b.ShowWithTitle("held 2", "", "", "icon");
  Run(1.0);
  EXPECT_FALSE(b.IsShowing);
  ASSERT_EQ(b.QueuedNotifications.size(), 2u);
  const int soundsBefore = NotificationSounds();

  // The release shows the head without removing it.
  b.SetShouldQueue(false);
  EXPECT_TRUE(b.IsShowing);
  EXPECT_EQ(Title(), "held 1");
  EXPECT_FALSE(b.IsProcessingQueue);
  EXPECT_EQ(b.QueuedNotifications.size(), 2u);
  // When it hides, the pass shows the same head again, then the next, emptying the queue.
  Run(0.65 + 5.0 + 0.8);
  // One sound comes from the release and two from the pass, which shows "held 1" again and then
  // "held 2".
  EXPECT_EQ(NotificationSounds(), soundsBefore + 3);
  EXPECT_EQ(Title(), "held 2");
  EXPECT_TRUE(b.QueuedNotifications.empty());
  EXPECT_FALSE(b.IsProcessingQueue);
}

// The hold is set before anything shows, so the four banners and the one posted after them collect
// in the queue in the order of posting.
TEST_F(BannerTest, SeveralWaitingBannersAreAllShownInOnePassEachWithItsSound) {
  NotificationCommander& b = banners();
  b.SetShouldQueue(true);
  for (const char* title : {"a", "b", "c"}) b.ShowWithTitle(title, "", "", "icon");
  // The avatar form takes a user id, a number and a picture type in place of an icon name, and
  // waits in the same queue as the others.
  b.ShowWithTitle("avatar", "", "", "u-2", 3, TorvikConstants::UserImageType::UserAvatar, nullptr,
                  nullptr);
  ASSERT_EQ(b.QueuedNotifications.size(), 4u);
  b.ShowWithTitle("shown now", "", "", "icon");
  EXPECT_FALSE(b.IsShowing) << "held";
  b.SetShouldQueue(false);
  Run(0.65 + 5.0 + 0.8);
  // The head shown on release, then the pass over all five waiting (the head again): six sounds.
  EXPECT_EQ(NotificationSounds(), 6);
  // The pass does not give each banner its five seconds: it goes through the five at once, each
  // replacing the one before, and the last stays up.
  EXPECT_EQ(Title(), "shown now");
  EXPECT_TRUE(b.QueuedNotifications.empty());
  // The callback lists must run empty along with the notifications, or a leftover block would
  // outlive its banner.
  EXPECT_TRUE(b.QueuedDismissBlocks.empty());
  EXPECT_TRUE(b.QueuedHideBlocks.empty());
  EXPECT_FALSE(b.IsProcessingQueue);
}

TEST_F(BannerTest, DismissingAllOnNothingChangesNothingAndTheStackSwapEmptiesTheQueue) {
  ASSERT_TRUE(ScreenQueries::Get().DequeueAndDismissAllBanners);
  // Before the banner exists, the stack swap makes none.
  ScreenQueries::Get().DequeueAndDismissAllBanners();
  // Has to be read before banners() is first used, because fetching the banner creates it.
  EXPECT_FALSE(NotificationCommander::Exists());
  NotificationCommander& b = banners();
  b.DequeueAndDismissAll();
  EXPECT_FALSE(b.IsShowing);
  EXPECT_EQ(NotificationSounds(), 0);

  int hidden = 0;
  b.ShowWithTitle("shown", "", "", "icon", nullptr, [&](bool) { ++hidden; });
  b.ShowWithTitle("waiting", "", "", "icon");
  Run(1.0);
  ScreenQueries::Get().DequeueAndDismissAllBanners();
  // The queue is emptied within the call, while the shown banner still needs time to slide away.
  // Its hide callback runs then, unlike after a tap.
  EXPECT_TRUE(b.QueuedNotifications.empty());
  Run(1.0);
  EXPECT_FALSE(b.IsShowing);
  EXPECT_EQ(hidden, 1);
  Run(6.0);
  EXPECT_FALSE(b.IsShowing) << "nothing waited";
  EXPECT_EQ(NotificationSounds(), 1);
}

TEST_F(BannerTest, QueuedAvatarCallbacksRunOnlyWhileTheRaceAllowsBack) {
  bool canPressBack = false;
  // The lambda holds a reference to the local flag, so flipping the flag later changes the answer
  // without installing it again.
  ScreenQueries::Get().RaceChallengeCanPressBack = [&] { return canPressBack; };
  NotificationCommander& b = banners();
  int hidden = 0;
  b.ShowWithTitle("shown", "", "", "icon");
  b.ShowWithTitle("avatar", "", "", "u-2", 1, TorvikConstants::UserImageType::UserAvatar, nullptr,
                  [&](bool) { ++hidden; });
  // Two full lives of 6.45 s: the plain banner first, then the avatar one that waited behind it.
  // The avatar's slide out is over by the end, so a hide callback that was let through would have
  // counted.
  Run(0.65 + 5.0 + 0.8 + 0.65 + 5.0 + 0.8);
  EXPECT_EQ(hidden, 0) << "in a race that holds Back the wrapped callback does nothing";
  // A null callback stays null instead of becoming a wrapper around nothing, so a test for null
  // still works on the result.
  EXPECT_EQ(NotificationCommander::SafeNotificationDismiss(nullptr), nullptr);
  canPressBack = true;
  int called = 0;
  NotificationCommander::SafeNotificationHideBlock([&](bool) { ++called; })(true);
  EXPECT_EQ(called, 1);
  // The lambda refers to a local of this test, so it must leave the shared slot before the test
  // returns. An ASSERT added above could return early and skip this line.
  ScreenQueries::Get().RaceChallengeCanPressBack = nullptr;
}

// The player's ids and image versions are set before the first banners() call because the
// templates copy them when the banner is created.
TEST_F(BannerTest, TemplatesAreMadeOnceFromThePlayerAtCreation) {
  user->ImgVersion = 4;
  user->SetTeamID("team-1");
  user->TeamImgVersion = 9;
  NotificationCommander& b = banners();
  for (int type : {0, 11, 15, 18}) EXPECT_EQ(b.TemplateOfType(type), nullptr) << type;
  const auto one = b.TemplateOfType(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->AvatarID, "u-me");
  EXPECT_EQ(one->ImageVersion, 4);
  EXPECT_EQ(one->URL, T::kLinkL1);
  // An empty image name is what makes the banner use the avatar view, so the template's avatar id
  // decides the picture.
  EXPECT_TRUE(one->ImageName.empty());
  const auto sixteen = b.TemplateOfType(16);
  EXPECT_EQ(sixteen->AvatarID, "team-1");
  EXPECT_EQ(sixteen->ImageVersion, 9);
  EXPECT_EQ(sixteen->ImageType, TorvikConstants::UserImageType::TeamLogo);
  // Type 16 has no fixed title; the city claim composes one when it arrives.
  EXPECT_TRUE(sixteen->Title.empty());
  EXPECT_EQ(b.TemplateOfType(12)->Title, b.TemplateOfType(13)->Title);
  EXPECT_EQ(b.TemplateOfType(4)->URL, T::kLinkL2);
  // Not refreshed later.
  user->ImgVersion = 5;
  EXPECT_EQ(b.TemplateOfType(1)->ImageVersion, 4);
}

// Walks through the service slots by which other folders reach the banner and checks that they
// share one queue and one view. Each part lets its banner go before the next begins, since a
// banner still showing would make the next one wait.
TEST_F(BannerTest, TheLowerFoldersBannersGoThroughTheOneBannerView) {
  // The friend-online banner of the session store: its sprite, waiting behind a shown banner.
  banners().ShowWithTitle("first", "", "", "icon");
  ServiceSlot<SessionBannerService>::Get().ShowLocalNotification(SessionBanner{
      "Friend online", "Mara is online", std::string("u-mara"), "friend_online_icon"});
  ASSERT_EQ(banners().QueuedNotifications.size(), 1u);
  EXPECT_EQ(banners().QueuedNotifications[0]->ImageName, "friend_online_icon");
  EXPECT_EQ(banners().QueuedNotifications[0]->AvatarID, "u-mara");
  banners().DequeueAndDismissAll();
  Run(1.0);

  // The store's and garage's banner: the identifier stands in the link's place.
  RepairBanner::Get().ShowWithTitle("Repaired", "Your car", "usercar_7", "repair_icon");
  EXPECT_EQ(Title(), "Repaired");
  EXPECT_EQ(banners().IconSprite->spriteName(), "repair_icon");
  // The identifier usercar_7 is no URL, yet it counts as a link because it stands where the link
  // is passed.
  EXPECT_TRUE(banners().HasLink);
  Run(0.65 + 5.0 + 0.8);

  // The missions' banner with callbacks: the hide runs once it slid away.
  int taps = 0;
  int hides = 0;
  // These callbacks take no arguments, so the finished flag of the banner's own blocks does not
  // reach them.
  RepairBanner::Get().ShowWithTitleAndCallbacks(
      "Goal Complete!", "Win a race", "", "goal_icon", [&] { ++taps; }, [&] { ++hides; });
  EXPECT_EQ(Title(), "Goal Complete!");
  Run(0.65 + 5.0 + 0.8);
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(taps, 0);

  // The races' hold.
  ServiceSlot<LobbyBannerService>::Get().SetShouldQueue(true);
  EXPECT_TRUE(banners().ShouldQueue());
  banners().ShowWithTitle("during the race", "", "", "icon");
  EXPECT_FALSE(banners().IsShowing);
  ServiceSlot<LobbyBannerService>::Get().SetShouldQueue(false);
  // The release brings up the held banner within the call, with no frame in between.
  EXPECT_TRUE(banners().IsShowing);
  EXPECT_EQ(Title(), "during the race");
}

}  // namespace

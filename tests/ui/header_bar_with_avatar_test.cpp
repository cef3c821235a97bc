// The racer header bar from each of its four sources, with the avatar and team logo fetched
// from a loopback image server through the real image cache; the team and back button moves.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "foundation/image_cache_manager.h"
#include "model/friend.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "model/user_records.h"
#include "player/session_data_manager.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_images.h"
#include "tests/ui/ui_handles.h"
#include "ui/display/image_views.h"
#include "ui/display/user_image_helper.h"
#include "ui/headerbars/header_bar_with_avatar.h"
#include "ui/widgets/ui_sliced_filled_wrapper.h"

namespace {

using testsupport::HttpServer;
using AvatarBar = GenericBlackHeaderBarWithUserAvatar;

// Fixture for the racer header bar. The server member is built with the fixture, so its address is
// ready when SetUp asks for it. The raw pointers below are filled by MakeBar and describe only the
// bar built last; the engine's objects own what they point to.
class AvatarBarTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    // Frames wait for the loopback server's answers, so that frame limits count no transfer time.
    testsupport::PaceFrames(*engine);
    folder = testsupport::UseTempDataFolder();
    AvatarImageView::ResetClassState();
    // The base ends in "/user/", the marker that Path looks for. Expected addresses and recorded
    // request targets can then be compared without the server's host and port.
    SessionDataManager::SharedInstance().userAssetBaseURLString = server.Url("/user/");
    // Whatever target is asked for, the answer is the same 8 x 8 picture. A width of 8 therefore
    // tells RunUntilLoaded that a picture arrived, but not which one; that is checked from the
    // recorded targets.
    server.SetScript([](const HttpServer::Request&) {
      HttpServer::Reply reply;
      const std::vector<uint8_t> png = testsupport::MakePng(8, 8);
      reply.body.assign(png.begin(), png.end());
      return reply;
    });
    // A friend of level 12 reads "Level 12" through this template. The two sources with XP are
    // expected to read "LVL 0", which is not made from it.
    Localization::Set(AvatarBar::LevelTextKey, "Level {0}");
  }
  // The image cache and the session data are reached through static calls and outlive the fixture,
  // while the server they were pointed at goes away with it.
  void TearDown() override {
    ImageCacheManager::Dispose();
    SessionDataManager::OnApplicationQuit();
  }

  UILabel* Label(GameObject* parent, const std::string& name, Vector3 at = {}) {
    auto* l = Child(parent, name, at)->AddComponent<UILabel>();
    l->SetFont("Fixture");
    l->SetDimensions(100, 20);
    return l;
  }
  // The view draws into the texture on its own object. RunUntilLoaded reads the picture back
  // through the same AvatarTexture handle, so it has to be set here.
  AvatarImageView* Avatar(GameObject* parent, const std::string& name) {
    GameObject* o = Child(parent, name);
    auto* texture = o->AddComponent<UITexture>();
    auto* view = o->AddComponent<AvatarImageView>();
    view->AvatarTexture = H(texture);
    return view;
  }
  // Builds the tree that the bar expects. The test never assigns the bar's own part fields, so the
  // children must carry the names from the bar's constants. The object stays inactive until every
  // child and the bar component are in place, so the bar does not start on a half-built tree.
  AvatarBar* MakeBar() {
    GameObject* o = Child(root, "RacerBar");
    o->SetActive(false);
    GameObject* title = Child(o, AvatarBar::kTitleGroupName);
    titleLabel = Label(title, AvatarBar::kTitleLabelName, {0, 0, 0});
    Label(title, AvatarBar::kSubtitleLabelName);
    GameObject* back = Child(Child(title, AvatarBar::kBackContainerName), AvatarBar::kBackButtonName);
    // This width of 50 is the distance the neighbours move when the back button shows: the title
    // from 0 to 50, the avatar holder from -200 to -150, the XP group from -100 to -50.
    back->AddComponent<UISprite>()->SetDimensions(50, 40);
    back->AddComponent<UIEventButton>();
    avatarHolder = Child(o, "AvatarHolder", {-200, 0, 0});
    avatar = Avatar(avatarHolder, AvatarBar::kRacerAvatarName);
    xpGroup = Child(o, AvatarBar::kXPGroupName, {-100, 0, 0});
    Label(xpGroup, AvatarBar::kLevelLabelName);
    auto* fill = Child(xpGroup, AvatarBar::kXPBarFillName)->AddComponent<UISprite>();
    auto* bar = Child(xpGroup, AvatarBar::kXPBarName)->AddComponent<UISlicedFilledWrapper>();
    bar->sprite = H(fill);
    Child(xpGroup, AvatarBar::kXPBarBackgroundName)->AddComponent<UISprite>();
    // The holder moves as a whole, with label and icon inside it. Showing the 120-wide team button
    // takes it from 300 to 180.
    creditHolder = Child(o, "CreditHolder", {300, 0, 0});
    Label(creditHolder, AvatarBar::kStreetCreditLabelName);
    Child(creditHolder, AvatarBar::kStreetCreditIconName)->AddComponent<UISprite>();
    GameObject* team = Child(o, AvatarBar::kTeamButtonName);
    team->AddComponent<UISprite>()->SetDimensions(120, 40);
    Label(team, AvatarBar::kTeamNameLabelName);
    teamLogo = Avatar(team, AvatarBar::kTeamLogoName);
    view = o->AddComponent<AvatarBar>();
    o->SetActive(true);
    return view;
  }
  // A texture of any other width does not count as loaded. The ASSERT ends only this helper on a
  // timeout; the calling test goes on with its next line.
  void RunUntilLoaded(AvatarImageView* v) {
    ASSERT_TRUE(engine->RunUntil([&] { return v->AvatarTexture->mainTexture && v->AvatarTexture->mainTexture->width() == 8; },
                                 100'000));
  }
  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (const auto& request : server.requests()) targets.push_back(request.target);
    return targets;
  }
  // Keeps the part from "/user/" onwards. An address without that marker makes substr throw
  // std::out_of_range, since find then returns npos.
  static std::string Path(const std::string& url) { return url.substr(url.find("/user/")); }

  std::filesystem::path folder;
  HttpServer server;
  AvatarBar* view = nullptr;
  UILabel* titleLabel = nullptr;
  AvatarImageView* avatar = nullptr;
  AvatarImageView* teamLogo = nullptr;
  GameObject* avatarHolder = nullptr;
  GameObject* xpGroup = nullptr;
  GameObject* creditHolder = nullptr;
};

// Each round builds a fresh bar, fills it from one source and destroys it, while the server keeps
// its request list across all four. The request checks after the loop therefore cover the whole
// run.
TEST_F(AvatarBarTest, EachRacerSourceFillsTheBarAndThePicturesLoad) {
  // The expected texts are compared even when the label is hidden, so a hidden label still needs
  // its exact text here.
  struct Case {
    const char* source;
    std::string title;
    std::string userId;
    bool xpShown;
    std::string levelText;
    bool creditShown;
    std::string credit;
    bool team;
  };
  // A credit of 0 is still shown, while -1 hides the label and icon yet leaves "-1" as the text.
  // The friend's level text is filled in too, although its level label is disabled.
  const Case cases[] = {
      {"User", "Rex", "u1234", true, "LVL 0", true, "1,500", true},
      {"Friend", "Bo", "f77", false, "Level 12", true, "0", true},
      {"SSUser", "Nick", "s9", false, "Level 0", false, "-1", false},
      {"UserRaceHistory", "Hist", "h5", true, "LVL 0", true, "2,147,483,647", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    MakeBar();
    const std::string source = c.source;
    if (source == "User") {
      auto user = std::make_shared<User>();
      user->SetUsername("Rex");
      user->SetXp(5000);
      user->StreetCredits = 1500;
      user->UserID = "u1234";
      user->ImgVersion = 3;
      // A User takes its team from this companion object, while a Friend carries the team fields
      // itself. The other two sources are given no team, and their team button stays hidden.
      auto companion = std::make_shared<UserNonAtomic>();
      companion->TeamName = "Night Owls";
      companion->TeamID = "t42";
      companion->TeamImgVersion = 2;
      user->SetUserNonAtomic(companion);
      view->SetupForUser(user);
    } else if (source == "Friend") {
      auto f = std::make_shared<Friend>();
      f->Username = "Bo";
      f->Level = 12;
      f->StreetCredits = 0;
      f->FriendID = "f77";
      f->ImgVersion = 1;
      f->TeamName = "Bo's Team";
      f->TeamID = "t7";
      f->TeamImgVersion = 1;
      view->SetupForFriend(f);
    } else if (source == "SSUser") {
      auto s = std::make_shared<SSUser>();
      s->NickName = "Nick";
      s->StreetCred = -1;
      s->UserID = "s9";
      s->ImgVersion = 4;
      view->SetupForSSUser(s);
    } else {
      auto h = std::make_shared<UserRaceHistory>();
      h->Username = "Hist";
      h->Xp = 10'000'000'000;  // above the 32-bit range
      // Also above the 32-bit range: the bar shows the largest int32, 2,147,483,647. Plain
      // truncation to 32 bits would have shown 410,065,408.
      h->StreetCredits = 9'000'000'000;
      h->UserID = "h5";
      h->ImgVersion = 2;
      view->SetupForUserRaceHistory(h);
    }
    EXPECT_EQ(view->get_TitleString(), c.title);
    EXPECT_EQ(view->get_SubtitleString(), "");
    EXPECT_FALSE(view->get_ShowSearchBox());
    EXPECT_EQ(view->LevelLabel->enabled(), c.xpShown);
    EXPECT_EQ(view->XPBarFill->enabled(), c.xpShown);
    EXPECT_EQ(view->LevelLabel->text(), c.levelText);
    EXPECT_EQ(view->StreetCreditLabel->enabled(), c.creditShown);
    EXPECT_EQ(view->StreetCreditIcon->enabled(), c.creditShown);
    EXPECT_EQ(view->StreetCreditLabel->text(), c.credit);
    EXPECT_EQ(view->get_ShowTeamButton(), c.team);
    EXPECT_EQ(view->TeamButton->activeSelf(), c.team);
    EXPECT_EQ(avatar->UserID, c.userId);
    // Waiting for the pictures before the bar is destroyed makes sure that their requests are in
    // the server's list when it is counted.
    RunUntilLoaded(avatar);
    if (c.team) RunUntilLoaded(teamLogo);
    GameObject::DestroyImmediate(view->gameObject());
  }
  const std::vector<std::string> targets = Targets();
  // The id and version must match the "User" case above, and the team's "t42" and 2 must match its
  // companion.
  const std::string userAvatar = Path(*UserImageHelper::URLForUser(
      "u1234", TorvikConstants::UserImageType::UserAvatar, "u1234", 3, TorvikConstants::UserImageIndex::Image0));
  const std::string team = Path(UserImageHelper::URLForTeam("t42", 2));
  EXPECT_NE(std::find(targets.begin(), targets.end(), userAvatar), targets.end()) << userAvatar << " among " << testing::PrintToString(targets);
  EXPECT_NE(std::find(targets.begin(), targets.end(), team), targets.end()) << team;
  // Four avatars plus the teams of the User and the Friend make 6. A picture requested twice would
  // raise the count.
  EXPECT_EQ(targets.size(), 6u) << "four avatars and two team logos";
}

TEST_F(AvatarBarTest, TeamAndBackButtonsMoveTheirNeighboursOnce) {
  MakeBar();
  // The size is known although the button is still hidden, because the distance to move is needed
  // before it first shows.
  EXPECT_FLOAT_EQ(view->teamButtonSize().x, 120.0f);
  EXPECT_FALSE(view->TeamButton->activeSelf());
  view->SetupTeamName("", "t1", 1);
  EXPECT_FALSE(view->get_ShowTeamButton()) << "an empty team name leaves the button hidden";
  view->set_ShowTeamButton(true);
  view->set_ShowTeamButton(true);
  // 300 - 120 = 180 after two identical calls. A move on each call would give 60.
  EXPECT_FLOAT_EQ(creditHolder->transform()->localPosition.x, 180.0f);
  view->set_ShowTeamButton(false);
  EXPECT_FLOAT_EQ(creditHolder->transform()->localPosition.x, 300.0f);

  view->set_ShowBackButton(true);
  view->set_ShowBackButton(true);
  // The holder is checked, not the avatar inside it: -200 + 50 = -150, where a second move would
  // give -100.
  EXPECT_FLOAT_EQ(avatarHolder->transform()->localPosition.x, -150.0f);
  EXPECT_FLOAT_EQ(xpGroup->transform()->localPosition.x, -50.0f);
  EXPECT_FLOAT_EQ(titleLabel->transform()->localPosition.x, 50.0f) << "moved once, not by the base too";
  view->set_ShowBackButton(false);
  EXPECT_FLOAT_EQ(avatarHolder->transform()->localPosition.x, -200.0f);
  EXPECT_FLOAT_EQ(titleLabel->transform()->localPosition.x, 0.0f);

  // With no racer source: no name, level 0, no team.
  view->ConfigureForAvatarView();
  EXPECT_EQ(view->get_TitleString(), "");
  EXPECT_EQ(view->LevelLabel->text(), "Level 0");
  EXPECT_FALSE(view->get_ShowTeamButton());
}

}  // namespace

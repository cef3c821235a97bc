/*
 * Checks the helpers that turn game data into what the screens show: picture addresses, date
 * ranges, ratings, user records, countdowns and amounts. The address cases read shared singletons
 * (the session's base addresses and room users, the signed-in player, the car colour library), so
 * their fixture fills the bases and colours before each case and lets go of session and player
 * afterwards. Countdown cases need no clock, because they post the one-second notification
 * themselves. Most of the rest are tables of inputs and results for functions that keep no state.
 */
#include "ui/display/display_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/system_info.h"
#include "engine/ui/ui_label.h"
#include "foundation/notification_center.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "model/car_color.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/team.h"
#include "model/team_application.h"
#include "model/user.h"
#include "model/user_car.h"
#include "net/vc_system_settings.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/staticdata/library_loading.h"
#include "ui/display/user_image_helper.h"

namespace {

using Type = TorvikConstants::UserImageType;
using Index = TorvikConstants::UserImageIndex;

// The colour's own id comes first: ColorRow(41, 7, 2) is colour 41 of car 7, second in order.
MiniDataTypes::MiniCarColor ColorRow(int32_t id, int32_t carId, int32_t sortOrder) {
  MiniDataTypes::MiniCarColor row;
  row.set_car_color_id(id);
  row.set_car_id(carId);
  row.set_sort_order(sortOrder);
  return row;
}

class ImageAddressTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    SessionDataManager& session = SessionDataManager::SharedInstance();
    // The two bases differ in their host, so an expected address also shows which base was used.
    session.assetBaseURLString = "http://assets/";
    session.userAssetBaseURLString = "http://users/";
    // Car 7 comes in colours 40 (first by sort order) and 41.
    storefixture::Load(StaticDataLibraryManager::SharedInstance().CarColorLibrary(),
                       std::vector{ColorRow(41, 7, 2), ColorRow(40, 7, 1), ColorRow(50, 8, 1)});
  }
  // Session and player are shared by the whole process; without this, a player set by one case
  // would still be signed in for the next.
  void TearDown() override {
    SessionDataManager::OnApplicationQuit();
    UserDataManager::SharedInstance().SetUser(nullptr);
  }
  static std::string Url(const std::string& userId, Type type, const std::string& graphicId,
                         int32_t version, Index index = Index::Image2) {
    return UserImageHelper::URLForUser(userId, type, graphicId, version, index).value_or("<none>");
  }
};

TEST(ChunkStringTest, CutsIntoChunksOfTwoEachFollowedByTheSeparator) {
  // The last chunk may be a single character, as in "ab/cd/e/". An empty id still gives one
  // separator.
  const struct {
    const char* id;
    const char* chunks;
  } cases[] = {{"", "/"}, {"a", "a/"}, {"ab", "ab/"}, {"abcd", "ab/cd/"}, {"abcde", "ab/cd/e/"}};
  for (const auto& c : cases) EXPECT_EQ(UserImageHelper::ChunkString(c.id), c.chunks) << c.id;
}

TEST(PathWordTest, SevenDistinctWordsAndKindZerosForTheRest) {
  std::vector<std::string> words;
  for (int kind : {0, 1, 2, 3, 5, 6, 7}) words.push_back(UserImageHelper::UserImageTypeToString(kind));
  // unique compares neighbours, so equal words have to be brought together by sorting first. It
  // returns the end when nothing was dropped.
  std::sort(words.begin(), words.end());
  EXPECT_EQ(std::unique(words.begin(), words.end()), words.end());
  // Kind 4 is a valid kind that shares kind 0's word; numbers outside the range get the same word.
  for (int kind : {4, 8, -1, 1000}) {
    EXPECT_EQ(UserImageHelper::UserImageTypeToString(kind), UserImageHelper::UserAvatarPathWord);
  }
  EXPECT_EQ(UserImageHelper::UserImageTypes(),
            (std::vector<std::string>{"avatar", "usercar", "team", "car", "roomcar"}));
}

TEST_F(ImageAddressTest, AddressOfEveryKind) {
  // A signed-in player with car 31 (catalogue car 7, colour 41).
  auto user = std::make_shared<User>();
  user->UserID = "u1";
  auto car = std::make_shared<UserCar>();
  // The address call below passes this id as the graphic id "31". The player's own car is found by
  // it, and the address is then built from catalogue car 7 and colour 41.
  car->UserCarID = 31;
  car->CarID = 7;
  car->BodyColorID = 41;
  user->Cars.push_back(car);
  UserDataManager::SharedInstance().SetUser(user);
  // A race-room user with a live car (catalogue car 8, a custom colour kept as it is).
  auto roomUser = std::make_shared<SSUser>();
  roomUser->UserID = "r9";
  roomUser->SsUserCar = std::make_shared<SSUserCar>();
  roomUser->SsUserCar->CarID = 8;
  // Car 8 has stock colour 50 in the library, yet the room address carries 99 unchanged.
  roomUser->SsUserCar->BodyColorID = 99;
  SessionDataManager::SharedInstance().RaceChatUsers.Add(roomUser);
  SSUserCar liveCar;
  liveCar.CarID = 5;
  liveCar.BodyColorID = 3;
  liveCar.ImgVersion = 6;

  const std::string server = VCSystemSettings::SharedInstance().ServerURL();
  // The first two sizes are narrower than 2:1 (1136 is less than 1280), the third is exactly 2:1
  // and already counts as wide. Of the addresses below, the owned car's is the one that changes
  // with it.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1024, 768}, {1136, 640}, {2048, 1024}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Screen::SetResolution(w, h);
    const std::string carBase = w >= 2 * h ? "http://assets/images/" : "http://assets/";
    // The user id gives the folders ab/cd/e/, then come the kind's word, the graphic id and the
    // picture index. The owned car's address spells the index out as Image3 instead.
    EXPECT_EQ(Url("abcde", Type::UserAvatar, "g1", 3, Index::Image3),
              "http://users/users/ab/cd/e/avatarg1_3.png?v=3");
    EXPECT_EQ(Url("u1", Type::UserCar, "31", 4, Index::Image3),
              carBase + "car/car_7_Image3_c41.png?v=4");
    // A team logo takes its folders from the graphic id, so the user id may be empty; the picture
    // index does not appear.
    EXPECT_EQ(Url("", Type::TeamLogo, "t123", 2), "http://users/teams/t1/23/teamt123.png?v=2");
    EXPECT_EQ(Url("abcd", Type::StockCar, "g", 1, Index::Image2),
              "http://assets/images/ab/cd/carg_2.png?v=1");
    EXPECT_EQ(Url("abcd", Type::ServerImage, "g", 1),
              server + "/images/ab/cd/avatarg_2.png?v=1");
    // The user id finds the room user, whose live car gives car and colour. The graphic id "x"
    // plays no part, while the version is still the argument.
    EXPECT_EQ(Url("r9", Type::RaceRoomUserCar, "x", 5, Index::Image3),
              "http://assets/images/car/car_8_Image3_c99.png?v=5");
    // The version comes from the car's own ImgVersion, and this form has no .png before the query.
    EXPECT_EQ(UserImageHelper::URLForSSUserCar(liveCar, Type::LiveRaceCar, Index::Image3)
                  .value_or("<none>"),
              "http://assets/images/car/car_5_Image3_c3?v=6");
    // The file name travels in the user id's place, and no version is appended.
    EXPECT_EQ(Url("car_1.png", Type::StockCarByName, "", 0),
              "http://assets/images/car/car_1.png");
  }
}

TEST_F(ImageAddressTest, TheWebRequestsSlotAnswersWithTheSameAddresses) {
  // This interface takes the kind and the picture index as plain integers, so 0 and 3 below stand
  // for UserAvatar and Image3.
  UserImageAddressService service;
  EXPECT_EQ(service.UserImageTypeToString(2), "team");
  EXPECT_EQ(service.URLForTeam("t1", 4), UserImageHelper::URLForTeam("t1", 4));
  EXPECT_EQ(service.URLForUser("abcd", 0, "g", 2, 3), Url("abcd", Type::UserAvatar, "g", 2, Index::Image3));
  // A live-race car without a car has no address: empty here.
  EXPECT_EQ(service.URLForUser("", 6, "", 1, 2), "");
}

TEST_F(ImageAddressTest, OddKindsAndMissingParts) {
  const std::string server = VCSystemSettings::SharedInstance().ServerURL();
  // Kinds outside 0-7 act as kind 4.
  EXPECT_EQ(Url("ab", static_cast<Type>(8), "g", 1), server + "/images/ab/avatarg_2.png?v=1");
  EXPECT_EQ(Url("ab", static_cast<Type>(-1), "g", 1), server + "/images/ab/avatarg_2.png?v=1");
  // A room user who is not in the room falls back to the general form.
  EXPECT_EQ(Url("zz", Type::RaceRoomUserCar, "g", 1),
            "http://assets/images/zz/roomcarg_2.png?v=1");
  // A player car that is not found, or an id that is not a number: the base alone.
  Screen::SetResolution(1024, 768);
  // This case signs no player in, so there is no car to find. At 1024 by 768 the base has no
  // images/ part.
  EXPECT_EQ(Url("u1", Type::UserCar, "31", 4), "http://assets/");
  EXPECT_EQ(Url("u1", Type::UserCar, "3x", 4), "http://assets/");
  // A missing id gives the base alone.
  EXPECT_EQ(Url("", Type::UserAvatar, "g", 1), "http://users/users/");
  // A live-race car picture without a car: none.
  EXPECT_EQ(UserImageHelper::URLForUser("", Type::LiveRaceCar, "", 1, Index::Image2),
            std::nullopt);
  // No base address: an empty address.
  SessionDataManager::SharedInstance().userAssetBaseURLString.clear();
  EXPECT_EQ(Url("ab", Type::UserAvatar, "g", 1), "");
}

TEST_F(ImageAddressTest, BodyColourOfAPicture) {
  // The first stock colour goes by sort order, not by position in the library: 40 was loaded after
  // 41 but sorts before it. Index 2 skips the replacement altogether.
  const struct {
    int32_t car, colour;
    Index index;
    int32_t shown;
  } cases[] = {
      {7, 41, Index::Image3, 41},  // a stock colour stays
      {7, 99, Index::Image3, 40},  // a custom colour becomes the first stock colour
      {7, 99, Index::Image2, 99},  // index 2 shows the car's own colour
      {9, 99, Index::Image3, 99},  // a car without stock colours keeps its colour
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UserImageHelper::GetBodyColorForImageType(c.car, c.colour, c.index), c.shown)
        << c.car << " " << c.colour;
  }
  UserCar car;
  car.ImgVersion = 4;
  // Raises the version stored in the car and returns the new number. Addresses carry the version
  // as ?v=, so the changed picture gets a new address.
  EXPECT_EQ(UserImageHelper::VersionUserCar(car), 5);
  EXPECT_EQ(car.ImgVersion, 5);
}

TEST(CacheNameTest, TheCachesNameRules) {
  EXPECT_TRUE(UserImageHelper::IsCacheableName("avatar_g1.png"));
  EXPECT_TRUE(UserImageHelper::IsCacheableName("logos/make_1.png"));
  // Refused are the empty name, an absolute path, a step up to the parent, an empty folder name, a
  // backslash and a name that ends in a slash. A plain subfolder is accepted.
  for (const char* bad : {"", "/etc/passwd", "../x.png", "a//b.png", "a\\b.png", "logos/"}) {
    EXPECT_FALSE(UserImageHelper::IsCacheableName(bad)) << bad;
  }
}

TEST(DateHelperTest, BothBoundsAreExclusiveAndZeroIsNoBound) {
  // With now = 5, a start of 5 or an end of 5 is already outside, while 4 and 6 enclose it. A zero
  // on either side leaves that side open.
  const struct {
    int32_t start, end, now;
    bool between;
  } cases[] = {{0, 0, 5, true},    {5, 0, 5, false},  {4, 0, 5, true},   {0, 5, 5, false},
               {0, 6, 5, true},    {4, 6, 5, true},   {6, 9, 5, false},  {1, 4, 5, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(DateHelper::IsBetweenDates(c.start, c.end, c.now), c.between)
        << c.start << " " << c.end << " " << c.now;
  }
  // The short form supplies the current time itself. Without bounds the result does not depend on
  // it, so the check holds on any day.
  EXPECT_TRUE(DateHelper::IsBetweenDates(0, 0));
}

TEST(CarHelperTest, ShownSpeedRating) {
  EXPECT_EQ(CarHelper::DisplaySpeedRatingFromSpeedRating(160.0), 150);
  EXPECT_EQ(CarHelper::DisplaySpeedRatingFromSpeedRating(174.95), 1);
  EXPECT_EQ(CarHelper::DisplaySpeedRatingFromSpeedRating(175.0), 0);
  // (175 - 170.31) × 10 = 46.9, rounded to 47, not cut to 46.
  EXPECT_EQ(CarHelper::DisplaySpeedRatingFromSpeedRating(170.31), 47);
  // Above 175 the number goes below zero; NaN shows 0.
  EXPECT_EQ(CarHelper::DisplaySpeedRatingFromSpeedRating(176.0), -10);
  EXPECT_EQ(CarHelper::DisplaySpeedRatingFromSpeedRating(std::nan("")), 0);
}

TEST(UserHelperTest, TeamRecordsBecomeUsersWithClampedXp) {
  TeamMember member;
  member.UserID = "m1";
  member.ImgVersion = 3;
  member.SetUsername("Mia");
  // Team records hold 64-bit experience, users 32-bit. 2^40 has to stop at the largest 32-bit
  // value; keeping just the low 32 bits would leave 0.
  member.Xp = int64_t{1} << 40;
  const auto user = UserHelper::UserFromTeamMember(member);
  EXPECT_EQ(user->UserID, "m1");
  EXPECT_EQ(user->ImgVersion, 3);
  EXPECT_EQ(user->Username(), "Mia");
  EXPECT_EQ(user->Xp(), std::numeric_limits<int32_t>::max());
  member.Xp = 1234;
  EXPECT_EQ(UserHelper::UserFromTeamMember(member)->Xp(), 1234);

  TeamApplication application;
  application.ApplicantID = "a2";
  application.ApplicantName = "Ann";
  // The same limit on the negative side: the value stops at the smallest 32-bit number.
  application.Xp = -(int64_t{1} << 40);
  application.BestET = 9.5;
  const auto applicant = UserHelper::UserFromTeamApplication(application);
  EXPECT_EQ(applicant->UserID, "a2");
  EXPECT_EQ(applicant->Username(), "Ann");
  EXPECT_EQ(applicant->Xp(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(applicant->BestET, 9.5);
}

TEST(UserCarHelperTest, FindsTheUsersCarById) {
  User user;
  for (int32_t id : {4, 5}) {
    auto car = std::make_shared<UserCar>();
    car->UserCarID = id;
    user.Cars.push_back(car);
  }
  // The result is the very pointer held in the user's list, not a copy. An unknown id or a null
  // user gives null.
  EXPECT_EQ(UserCarHelper::GetUserCarFromUser(&user, 5), user.Cars[1]);
  EXPECT_EQ(UserCarHelper::GetUserCarFromUser(&user, 6), nullptr);
  EXPECT_EQ(UserCarHelper::GetUserCarFromUser(nullptr, 5), nullptr);
}

TEST_F(ImageAddressTest, ThePlayersOwnCarIsFoundAtOnce) {
  auto user = std::make_shared<User>();
  user->UserID = "me";
  auto car = std::make_shared<UserCar>();
  car->UserCarID = 8;
  user->Cars.push_back(car);
  UserDataManager::SharedInstance().SetUser(user);
  std::shared_ptr<UserCar> found;
  int failures = 0;
  // For the player's own id the success callback runs before the call returns, so the locals it
  // captures by reference can be checked right after.
  UserCarHelper::GetUserCarForUser(
      "me", 8, false, [&](const std::shared_ptr<UserCar>& c) { found = c; },
      [&](const Error&) { ++failures; });
  EXPECT_EQ(found, car);
  EXPECT_EQ(failures, 0);
}

class CountdownTest : public UIFixture {
 protected:
  // Stands in for one second passing. Observers have run by the time it returns, which the checks
  // right after each tick rely on.
  static void Tick() {
    NSNotificationCenter::DefaultCenter().PostNotification(
        VCGameOneSecondNotifier::OneSecondTickNotification);
  }
};

TEST_F(CountdownTest, FiresOnTheFirstTickWithNoTimeLeftAndOnlyOnce) {
  int left = 2;
  int fired = 0;
  CountdownHelper countdown;
  // The time left is asked for again on each tick: the lambda reads left by reference, so setting
  // it to 0 below ends the count on the second tick.
  countdown.StartCountdown([&] { return left; }, [&] { ++fired; });
  Tick();
  EXPECT_EQ(fired, 0);
  left = 0;
  Tick();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(countdown.IsCounting());
  Tick();
  EXPECT_EQ(fired, 1);
}

TEST_F(CountdownTest, NoTimeLeftAtStartStillWaitsForTheNextTick) {
  int fired = 0;
  CountdownHelper countdown;
  countdown.StartCountdown([] { return 0; }, [&] { ++fired; });
  // Starting never runs the action itself, even when no time is left.
  EXPECT_EQ(fired, 0);
  Tick();
  EXPECT_EQ(fired, 1);
  // Ended: a new start counts again; EndCountdown stops it.
  countdown.StartCountdown([] { return -5; }, [&] { ++fired; });
  // -5 counts as no time left and would fire on the next tick; ending the count first keeps fired
  // at 1.
  countdown.EndCountdown();
  Tick();
  EXPECT_EQ(fired, 1);
  // Restarting from inside the action counts once more.
  countdown.StartCountdown([] { return 0; }, [&] {
    // The count has to be over before the action runs, otherwise ending it afterwards would drop
    // the one started here. The new count does not fire within the same tick: fired goes from 1 to
    // 2, then to 12 on the next.
    ++fired;
    countdown.StartCountdown([] { return 0; }, [&] { fired += 10; });
  });
  Tick();
  EXPECT_EQ(fired, 2);
  Tick();
  EXPECT_EQ(fired, 12);
}

TEST_F(CountdownTest, AccessoryViewsShowTheAmount) {
  // The prefab is replaced by a builder that adds a label under the name the helper searches for.
  Resources::RegisterPrefab(std::string(JUVViewHelper::GemsAccessoryPrefabPath), [](GameObject& root) {
    GameObject* label = GameObject::Create(std::string(JUVViewHelper::AccessoryAmountLabelName));
    label->transform()->SetParent(root.transform(), false);
    label->AddComponent<UILabel>();
  });
  Transform* view = JUVViewHelper::BuildAccessoryViewWithGems(1234567, 22);
  ASSERT_NE(view, nullptr);
  const UILabel* label =
      view->Find(std::string(JUVViewHelper::AccessoryAmountLabelName))->gameObject()->GetComponent<UILabel>();
  EXPECT_EQ(label->text(), "1,234,567");
  EXPECT_EQ(label->fontSize(), 22);
  // The minus sign stays in front and does not count as a digit when grouping.
  EXPECT_EQ(JUVViewHelper::FormatAmount(-1000), "-1,000");
  EXPECT_EQ(JUVViewHelper::FormatAmount(999), "999");
  // No points prefab: nothing is built.
  EXPECT_EQ(JUVViewHelper::BuildAccessoryViewWithPoints(5, 10), nullptr);
}

}  // namespace

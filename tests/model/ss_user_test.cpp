/*
 * Pins how SSUser is read from JSON and written back: which entries a read accepts, what it falls
 * back to, what it logs, and what the writer leaves out. Most tests go through Read, which gives
 * either a user or null with the error filled in, so the pointer is checked before fields are
 * compared in detail. The others drive a user directly through presence changes, the avatar
 * address, the listing view and the record made from a player. Errors and log captures are created
 * fresh for a read or a case, so a count speaks for that step alone.
 */
#include "model/ss_user.h"

#include <gtest/gtest.h>

#include "model/live_race_record_error.h"
#include "model/ss_user_helper.h"
#include "model/user.h"
#include "tests/model/live_race_world.h"
#include "tests/support/jq_keys.h"
#include "tests/support/log_capture.h"

namespace {

using namespace liveracetest;

// A user as its writer writes it, with a car without race physics.
constexpr const char* kUserText =
    R"({"userID":"1234","gameCenterID":"G:77","nickName":"Nina","message":"hi","timeStamp":"t1",)"
    R"("imgVersion":4,"ssUserCar":{"messageVersion":1,"carID":70,"userCarID":9,"imgVersion":4,)"
    R"("speedRating":12.5,"bodyColorID":2,"wrapID":0,"raceCarData":null,"userCarParts":[1],)"
    R"("userEngineParts":[],"userForcedInductionKit":0,"tireID":0,"wheelID":0,"diameter":0},)"
    R"("streetCred":250})";

std::shared_ptr<SSUser> Read(const Json& dictionary, std::optional<Error>& error) {
  return SSUser::FromDictionary(dictionary, error);
}

class SSUserTest : public LiveRaceTest {};

// The comparison is by text, so entry order and number form count as well as the values. kUserText
// therefore has to stay compact and in the writer's order; one added space would fail the test.
TEST_F(SSUserTest, UserReadsFromItsTextAndWritesTheSameTextInTheSameOrder) {
  std::optional<Error> error;
  const auto user = Read(Json::parse(kUserText), error);
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->UserID, "1234");
  EXPECT_EQ(user->GameCenterID, "G:77");
  EXPECT_EQ(user->NickName, "Nina");
  EXPECT_EQ(user->ImgVersion, 4);
  EXPECT_EQ(user->StreetCred, 250);
  // Avatar is derived, not read: id 1234 and version 4 give "avatars/1234?v=4". It is absent from
  // the keys written below.
  EXPECT_EQ(user->Avatar, std::string(kAssetBase) + "avatars/1234?v=4");
  // Texts the dictionary lacks are empty, not null.
  EXPECT_EQ(user->TeamID, "");
  EXPECT_EQ(user->TeamName, "");
  EXPECT_FALSE(user->Ai);
  EXPECT_EQ(user->Presence(), SSUserPresence::Offline);
  ASSERT_NE(user->SsUserCar, nullptr);
  EXPECT_EQ(user->SsUserCar->UserCarID, 9);

  // TeamID and TeamName are empty strings by now, yet the written text has no entry for them.
  const Json written = user->ToDictionary();
  EXPECT_EQ(written.dump(), kUserText);
  EXPECT_EQ(testsupport::JqKeysUnsorted(written),
            R"(["userID","gameCenterID","nickName","message","timeStamp","imgVersion",)"
            R"("ssUserCar","streetCred"])");
}

// Null and empty differ for the writer: the message "" is written, while the nickname, still null,
// is not. Presence is left out too, so a Busy user that is written and read back starts Offline.
TEST_F(SSUserTest, WriterLeavesOutNullTextsZerosAndTheCar) {
  SSUser user;
  user.UserID = "5";
  user.Message = "";
  user.SetPresence(SSUserPresence::Busy);
  EXPECT_EQ(user.ToDictionary().dump(), R"({"userID":"5","message":""})");
  EXPECT_EQ(SSUser().ToDictionary(), Json::object());
}

// A non-empty profile map, under "friend", replaces the user's own version even when it has none
// itself, which gives 0. An account map is applied last and replaces the result only if it has a
// version. Own 3, profile 8 and account 11 thus give 11, while own 3 with an empty account stays
// 3.
TEST_F(SSUserTest, ImageVersionFromTheNestedMapsAndTheUsersOwn) {
  struct Case {
    const char* name;
    const char* text;
    int32_t imgVersion;
  };
  const Case cases[] = {
      {"own entry", R"({"userID":"1","imgVersion":3})", 3},
      {"none", R"({"userID":"1"})", 0},
      {"(a) the profile's", R"({"userID":"1","imgVersion":3,"friend":{"imgVersion":8}})", 8},
      {"(a) a zero in the profile skips the own", R"({"userID":"1","imgVersion":3,
        "friend":{"imgVersion":0}})",
       0},
      {"(a) a profile without one skips the own", R"({"userID":"1","imgVersion":3,
        "friend":{"nickName":"x"}})",
       0},
      {"(b) an empty profile counts as none", R"({"userID":"1","imgVersion":3,"friend":{}})", 3},
      {"(b) a profile that is a flag counts as none", R"({"userID":"1","imgVersion":3,
        "friend":true})",
       3},
      {"(c) the account's wins", R"({"userID":"1","imgVersion":3,"friend":{"imgVersion":8},
        "account":{"imgVersion":11}})",
       11},
      {"(c) an account without one keeps it", R"({"userID":"1","imgVersion":3,
        "account":{}})",
       3},
  };
  for (const Case& c : cases) {
    std::optional<Error> error;
    const auto user = Read(Json::parse(c.text), error);
    // An ASSERT, because the lines below dereference user. It ends the whole test, so the cases
    // after a failed one do not run.
    ASSERT_NE(user, nullptr) << c.name;
    EXPECT_EQ(user->ImgVersion, c.imgVersion) << c.name;
    // The avatar address is made only with an image version.
    EXPECT_EQ(user->Avatar.has_value(), c.imgVersion > 0) << c.name;
  }
}

// A bad presence does not fail the read, unlike the strict entries further down; it leaves the
// user Offline. A good value such as 3 is warned about as well, and the warning ends with the kind
// of the value. For 1 << 33 the low 32 bits are zero, so a narrowed value would be Offline too,
// and only the kind "int64" tells the two apart.
TEST_F(SSUserTest, PresenceEntryIsTakenOnlyAsAKnownIntegerAndWarnedAbout) {
  struct Case {
    Json value;
    SSUserPresence presence;
    const char* kind;
  };
  const Case cases[] = {
      {3, SSUserPresence::OnlineDelayed, "int32"},
      {4, SSUserPresence::InChallenge, "int32"},
      {0, SSUserPresence::Offline, "int32"},
      {7, SSUserPresence::Offline, "int32"},
      {-1, SSUserPresence::Offline, "int32"},
      {int64_t{1} << 33, SSUserPresence::Offline, "int64"},
      {3.0, SSUserPresence::Offline, "double"},
      {"3", SSUserPresence::Offline, "string"},
      {nullptr, SSUserPresence::Offline, "null"},
  };
  for (const Case& c : cases) {
    testsupport::LogCapture log;
    std::optional<Error> error;
    // The JSON library turns a braced list into an object when each element is a pair that starts
    // with a text, so this is a dictionary with two entries.
    const auto user = Read(Json{{"userID", "1"}, {"presence", c.value}}, error);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Presence(), c.presence) << c.value.dump();
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(log.Warnings()[0].ends_with(c.kind)) << log.Warnings()[0];
  }
  // The warning belongs to the entry, not to the Offline default: without the entry nothing is
  // logged.
  testsupport::LogCapture log;
  std::optional<Error> error;
  EXPECT_EQ(Read(Json{{"userID", "1"}}, error)->Presence(), SSUserPresence::Offline);
  EXPECT_TRUE(log.Warnings().empty());
}

// Notes both the value handed over and the value the user holds at that moment, so one line shows
// whether the call came before or after the store. The first callback gets the old value, the
// second the new one.
class RecordingDelegate : public IUserPresenceDelegate {
 public:
  std::vector<std::string> calls;
  void WillUpdatePresence(SSUser& user, SSUserPresence oldValue) override {
    calls.push_back("will " + std::to_string(static_cast<int>(oldValue)) + " stored " +
                    std::to_string(static_cast<int>(user.Presence())));
  }
  void DidUpdatePresence(SSUser& user, SSUserPresence newValue) override {
    calls.push_back("did " + std::to_string(static_cast<int>(newValue)) + " stored " +
                    std::to_string(static_cast<int>(user.Presence())));
  }
};

TEST_F(SSUserTest, PresenceChangeTellsTheDelegateBeforeAndAfterStoringIt) {
  SSUser user;
  user.SetPresence(SSUserPresence::Online);  // no delegate: nothing to tell
  auto delegate = std::make_shared<RecordingDelegate>();
  user.PresenceDelegate = delegate;
  user.SetPresence(SSUserPresence::InChallenge);
  // The change to Online is missing from the list because it came before the delegate was set.
  // Going from Online (1) to InChallenge (4), the first call still finds 1 stored and the second
  // finds 4.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"will 1 stored 1", "did 4 stored 4"}));

  // A destroyed delegate is not told; the value is still stored.
  delegate.reset();
  user.SetPresence(SSUserPresence::Busy);
  EXPECT_EQ(user.Presence(), SSUserPresence::Busy);

  // A read user's presence goes through the same path.
  std::optional<Error> error;
  EXPECT_EQ(Read(Json{{"userID", "1"}, {"presence", 2}}, error)->Presence(), SSUserPresence::Busy);
}

// An object without the id key fails with MissingKey, but a key holding null passes, and so does a
// null in place of the whole record. A text, an array or a number as the record fails with
// InvalidType.
TEST_F(SSUserTest, MissingUserIdNullAndOtherKindsOfRecord) {
  {
    testsupport::LogCapture log;
    std::optional<Error> error;
    EXPECT_EQ(Read(Json{{"nickName", "Nina"}}, error), nullptr);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorDomain(), LiveRaceRecordError::Domain);
    EXPECT_EQ(error->IntValue(), LiveRaceRecordError::MissingKey);
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  {
    // A null dictionary is a user with every default.
    std::optional<Error> error;
    // nullptr becomes a JSON null. The nickname stays null here, whereas texts missing from a real
    // dictionary come out empty.
    const auto user = Read(nullptr, error);
    ASSERT_NE(user, nullptr);
    EXPECT_FALSE(error.has_value());
    EXPECT_FALSE(user->UserID.has_value());
    EXPECT_FALSE(user->NickName.has_value());
    EXPECT_EQ(user->ImgVersion, 0);
  }
  {
    // A null id is an id entry all the same.
    std::optional<Error> error;
    // Version 2 alone is not enough for an avatar: the read leaves it unset without an id,
    // although GetAvatarURL itself accepts a null one.
    const auto user = Read(Json{{"userID", nullptr}, {"imgVersion", 2}}, error);
    ASSERT_NE(user, nullptr);
    EXPECT_FALSE(user->UserID.has_value());
    EXPECT_FALSE(user->Avatar.has_value());
  }
  for (const Json& value : {Json("1234"), Json::array(), Json(5)}) {
    std::optional<Error> error;
    EXPECT_EQ(Read(value, error), nullptr);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->IntValue(), LiveRaceRecordError::InvalidType);
  }
}

// Nothing is converted: 4.0 is not taken as an integer, and 1 << 32 is refused rather than cut to
// 0. Null is no way to leave out the account or the car either. In the last case the bad entry
// sits inside the car, and the user's read fails with the same code.
TEST_F(SSUserTest, EachStrictEntryOfAnotherKindFailsTheWholeRead) {
  struct Case {
    const char* key;
    Json value;
  };
  const Case cases[] = {
      {SSUser::kUserIDKey, 1234},
      {SSUser::kGameCenterIDKey, false},
      {SSUser::kNickNameKey, Json::array({"Nina"})},
      {SSUser::kMessageKey, 1},
      {SSUser::kTimeStampKey, 1.5},
      {SSUser::kTeamIDKey, 77},
      {SSUser::kTeamNameKey, Json::object()},
      {SSUser::kTeamImgVersionKey, "2"},
      {SSUser::kImgVersionKey, 4.0},
      {SSUser::kImgVersionKey, int64_t{1} << 32},
      {SSUser::kAccountKey, nullptr},
      {SSUser::kAccountKey, 3},
      {SSUser::kStreetCredKey, "250"},
      {SSUser::kAiKey, true},
      {SSUser::kSsUserCarKey, nullptr},
      {SSUser::kSsUserCarKey, Json{{"carID", "70"}}},
  };
  for (const Case& c : cases) {
    // Parsed anew for each case, so the one entry replaced or added below is the only possible
    // cause of the failure.
    Json dictionary = Json::parse(kUserText);
    dictionary[c.key] = c.value;
    std::optional<Error> error;
    EXPECT_EQ(Read(dictionary, error), nullptr) << c.key << " = " << c.value.dump();
    ASSERT_TRUE(error.has_value()) << c.key;
    EXPECT_EQ(error->IntValue(), LiveRaceRecordError::InvalidType) << c.key;
  }
  // Inside the nested maps, too.
  for (const char* map : {SSUser::kProfileKey, SSUser::kAccountKey}) {
    std::optional<Error> error;
    EXPECT_EQ(Read(Json{{"userID", "1"}, {map, {{"imgVersion", "8"}}}}, error), nullptr) << map;
    EXPECT_TRUE(error.has_value()) << map;
  }
}

// Non-zero counts as true, so -3 does. A JSON true is refused, as the strict entries above show.
TEST_F(SSUserTest, ComputerOpponentFlagIsAnInteger) {
  for (const auto& [value, ai] :
       std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {-3, true}}) {
    std::optional<Error> error;
    EXPECT_EQ(Read(Json{{"userID", "1"}, {"ai", value}}, error)->Ai, ai) << value;
  }
}

// Letters, digits and - _ . ~ stay as they are; other bytes become a percent sign and two capital
// hex digits. A slash turns into %2F, so "../" in an id adds no path step. The two UTF-8 bytes C3
// AF are encoded one by one, and a space is %20, not a plus. A null id or version 0 still yields
// an address.
TEST_F(SSUserTest, AvatarAddressEncodesTheUserId) {
  struct Case {
    std::optional<std::string> id;
    int32_t version;
    std::string address;
  };
  const std::string base = std::string(kAssetBase) + "avatars/";
  const Case cases[] = {
      {"1234", 4, base + "1234?v=4"},
      {"Ab-9_x.y~z", 1, base + "Ab-9_x.y~z?v=1"},
      {"../../x?y=1&z#w", 2, base + "..%2F..%2Fx%3Fy%3D1%26z%23w?v=2"},
      {"n\xC3\xAF na", 3, base + "n%C3%AF%20na?v=3"},
      {std::nullopt, 5, base + "?v=5"},
      {"", 0, base + "?v=0"},
  };
  for (const Case& c : cases) EXPECT_EQ(SSUser::GetAvatarURL(c.id, c.version), c.address);
}

TEST_F(SSUserTest, ListingView) {
  SSUser user;
  user.UserID = "1234";
  user.NickName = "Nina";
  user.TeamName = "Torque";
  user.Avatar = "a.png";
  EXPECT_EQ(user.ObjectID(), "SSUser_1234");
  EXPECT_EQ(user.Type(), "SSUser");
  EXPECT_EQ(user.ID(), 1234);
  EXPECT_EQ(user.ListingID(), 1234);
  EXPECT_EQ(user.EnumID(), 0);
  EXPECT_EQ(user.ListingName(), "Nina");
  EXPECT_EQ(user.ListingDescription(), "Torque");
  EXPECT_EQ(user.ListingImageFileName(), "a.png");
  EXPECT_EQ(user.ListingImageVersion(), 1);
  // The whole text has to be a number in range: "12a" does not give 12, a leading space is
  // refused, and 99999999999 is beyond 32 bits. The result 0 thus stands for no usable number.
  for (const char* id : {"12a", "", "99999999999", "1.5", " 12"}) {
    user.UserID = id;
    EXPECT_EQ(user.ID(), 0) << id;
  }
  user.UserID.reset();
  EXPECT_EQ(user.ID(), 0);
  // Without an id only the prefix is left, so users that lack one share the same object id.
  EXPECT_EQ(user.ObjectID(), "SSUser_");
  EXPECT_EQ(SSUser().ListingName(), "");
}

TEST_F(SSUserTest, RecordOfTheSignedInPlayer) {
  testsupport::LogCapture log;
  EXPECT_EQ(SSUserHelper::SsUserForUser(nullptr), nullptr);
  EXPECT_EQ(log.Errors().size(), 1u);

  // Two fields change their name on the way: the username becomes NickName and StreetCredits
  // becomes StreetCred. The id is carried over as text and need not be a number.
  User player;
  player.UserID = "u-77";
  player.SetUsername("Dex");
  player.ImgVersion = 6;
  player.StreetCredits = 1500;
  const auto record = SSUserHelper::SsUserForUser(&player);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->UserID, "u-77");
  EXPECT_EQ(record->NickName, "Dex");
  EXPECT_EQ(record->ImgVersion, 6);
  EXPECT_EQ(record->StreetCred, 1500);
  EXPECT_FALSE(record->Ai);
}

}  // namespace

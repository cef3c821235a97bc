// The catalogue: expiry at the boundary, the sorted list and its ties, the server's dictionaries
// that build no box, a load from the double replacing the catalogue (empty while in flight, left
// empty by a failure or a reply that is no list), the loading screen's choice and its viewed flag,
// and the log-in reply filling the catalogue, loading screens, opened counts and tokens through
// the installed slots, with the token total counting only live boxes.
#include "api/vc_web_requests.h"
#include "api/vc_web_constants.h"
#include "app/unity/steps/mystery_box_asset_slots.h"
#include "tests/store/mystery_box_fixture.h"

namespace storetest {
namespace {

// Keeps the order of the list, so the tests can compare order as well as membership. Each entry is
// dereferenced unchecked, so the list must hold no null.
std::vector<int> Ids(const MysteryBoxDataManager::BoxList& boxes) {
  std::vector<int> ids;
  for (const auto& box : boxes) ids.push_back(box->MysteryBoxID);
  return ids;
}

// The arguments of BoxJson here are the id, the sort order and the end date; without a date the
// box has no end.
TEST_F(MysteryBoxTest, ABoxExpiresAtItsEndDateAndTheSortedListKeepsTheReplyOrderOfEqualSortOrders) {
  EXPECT_TRUE(Boxes().GetSortedMysteryBoxList().empty());
  // One clock reading sets the three end dates, which fall one second after, exactly at and one
  // second before it. A box is live only while its end is still ahead.
  const int now = Now();
  Boxes().SetMysteryBoxData(Json::array({BoxJson(10, 3), BoxJson(11, 1, now + 1), BoxJson(12, 2, now),
                                         BoxJson(13, 1), BoxJson(14, 0, now - 1), BoxJson(15, 2)}));
  EXPECT_FALSE(Boxes().IsMysteryBoxExpired(10));  // no end
  EXPECT_FALSE(Boxes().IsMysteryBoxExpired(11));  // ends a second from now
  EXPECT_TRUE(Boxes().IsMysteryBoxExpired(12));   // ends now
  EXPECT_TRUE(Boxes().IsMysteryBoxExpired(14));
  EXPECT_TRUE(Boxes().IsMysteryBoxExpired(99));   // not in the catalogue
  // Boxes 12 and 14 have ended and drop out, though 14 has the lowest sort order. The rest have
  // orders 3, 1, 1 and 2 for 10, 11, 13 and 15; 11 and 13 tie and stay as the reply had them.
  EXPECT_EQ(Ids(Boxes().GetSortedMysteryBoxList()), (std::vector<int>{11, 13, 15, 10}));
  // The crate step's materials follow the sorted list.
  EXPECT_EQ(MysteryBoxAssets().SortedBoxMaterialNames(),
            (std::vector<std::string>{"Crate11", "Crate13", "Crate15", "Crate10"}));
}

TEST_F(MysteryBoxTest, DictionariesThatDescribeNoBoxAreSkippedWithAWarningAndTheFirstOfTwoIdsStays) {
  Json mistyped = BoxJson(21);
  // A field of the wrong type costs the whole box, not just the field.
  mistyped["sortOrder"] = "first";
  Json other = BoxJson(22);
  other["__type"] = "User";
  Json unnamed = BoxJson(23);
  unnamed.erase("__type");
  // Shares id 20 with the first entry but has sort order 9 instead of 1, so the order shows which
  // of the two was kept.
  Json second = BoxJson(20, 9);
  Json badPrize = BoxJson(24);
  // The prize names a class that is no prize, and that makes its box unreadable as well.
  badPrize["prizes"] = Json::array({Json{{"__type", "MysteryBoxBundle"}}});
  // The warnings name an entry by its place in this array, counted from 0, so a new entry in the
  // middle shifts the numbers expected below. The good box at the end shows that parsing goes on
  // after the bad ones.
  const Json list = Json::array({BoxJson(20, 1), mistyped, other, unnamed, 7, nullptr, second, badPrize, BoxJson(25)});
  const auto parsed = MysteryBoxDataManager::ParseMysteryBoxData(list);
  EXPECT_EQ(Ids(parsed), (std::vector<int>{20, 25}));
  EXPECT_EQ(parsed.front()->SortOrder, 1);
  for (const char* text : {"entry 1 cannot be read", "entry 2 describes User", "entry 3 describes no class",
                           "entry 4 describes a number", "entry 5 describes a null", "entry 6 repeats box 20",
                           "entry 7 cannot be read"}) {
    EXPECT_TRUE(Logged(text)) << text;
  }
  // An object where the list belongs gives no boxes.
  Boxes().SetMysteryBoxData(Json::array({BoxJson(30)}));
  // Box 30 is in the catalogue beforehand, so the empty result shows that a reply of the wrong
  // shape clears the old boxes instead of leaving them.
  Boxes().SetMysteryBoxData(Json{{"boxes", Json::array({BoxJson(31)})}});
  EXPECT_TRUE(Boxes().MysteryBoxes().empty());
  EXPECT_TRUE(Logged("not an array"));
  // A list of boxes with a repeated id keeps the first.
  auto first = std::make_shared<MysteryBox>();
  first->MysteryBoxID = 40;
  auto again = std::make_shared<MysteryBox>();
  again->MysteryBoxID = 40;
  // This overload takes boxes that are already built. The null is dropped along with the repeat,
  // which leaves one.
  Boxes().SetMysteryBoxData(MysteryBoxDataManager::BoxList{first, nullptr, again});
  ASSERT_EQ(Boxes().MysteryBoxes().size(), 1u);
  // Compares pointers: the catalogue hands back the very object it was given.
  EXPECT_EQ(Boxes().GetMysteryBoxByID(40), first);
}

TEST_F(MysteryBoxTest, ALoadFromTheDoubleReplacesTheCatalogueWhichIsEmptyWhileTheRequestIsInFlight) {
  Boxes().SetMysteryBoxData(Json::array({BoxJson(1), BoxJson(2)}));
  server->SetMysteryBoxes(Json::array({BoxJson(3, 2), BoxJson(4, 1)}));
  // The double keeps its reply back, which leaves time to look at the catalogue between request
  // and answer.
  server->HoldReplies(std::string(VCWebPaths::MysteryBoxes));
  int succeeded = 0;
  Boxes().LoadMysteryBoxData([&] { ++succeeded; }, [](const Error& e) { ADD_FAILURE() << e.ToString(); });
  // Checked before the test waits for anything: the load empties the catalogue as it starts, not
  // when the reply comes.
  EXPECT_FALSE(Boxes().GetMysteryBoxByID(1));
  // Waits until the double holds the request, so the checks that follow run while it is truly in
  // flight.
  ASSERT_TRUE(Until([&] { return server->HeldReplies(std::string(VCWebPaths::MysteryBoxes)) == 1; }));
  EXPECT_TRUE(Boxes().MysteryBoxes().empty());
  EXPECT_FALSE(Boxes().GetMysteryBoxByID(3));
  server->StopHolding(std::string(VCWebPaths::MysteryBoxes));
  ASSERT_TRUE(Until([&] { return succeeded == 1; }));
  // The plain list keeps the reply's order; only the sorted one goes by sort order, where box 4
  // with 1 precedes box 3 with 2.
  EXPECT_EQ(Ids(Boxes().MysteryBoxes()), (std::vector<int>{3, 4}));
  EXPECT_EQ(Ids(Boxes().GetSortedMysteryBoxList()), (std::vector<int>{4, 3}));
  EXPECT_TRUE(Boxes().GetMysteryBoxByID(3));
}

TEST_F(MysteryBoxTest, AFailedLoadOrAReplyThatIsNoListCallsBackWithAnErrorAndLeavesTheCatalogueEmpty) {
  const std::string path(VCWebPaths::MysteryBoxes);
  auto reply = [](std::optional<Json> payload, int errorCode) {
    devserver::ScriptedReply r;
    r.payload = std::move(payload);
    r.errorCode = errorCode;
    // Each script answers a single request, so one case's reply cannot leak into the next.
    r.once = true;
    return r;
  };
  struct Case {
    const char* name;
    devserver::ScriptedReply reply;
    // The code the failure callback must get: the server's own, or the client's when the reply
    // arrived but was no list.
    int code;
  };
  const std::vector<Case> cases = {
      {"a server error", reply(std::nullopt, 47), 47},
      {"an object reply", reply(Json{{"boxes", Json::array({BoxJson(5)})}}, 0), ClientErrorCode::MalformedReply},
  };
  for (const Case& c : cases) {
    // Filled again for each case, as the case before left the catalogue empty and the last check
    // would prove nothing.
    Boxes().SetMysteryBoxData(Json::array({BoxJson(1)}));
    server->Script(path, c.reply);
    std::optional<Error> failed;
    bool succeeded = false;
    Boxes().LoadMysteryBoxData([&] { succeeded = true; }, [&](const Error& e) { failed = e; });
    // Ends on either callback, so a wrong success is reported at once rather than as a timeout.
    ASSERT_TRUE(Until([&] { return failed.has_value() || succeeded; })) << c.name;
    EXPECT_FALSE(succeeded) << c.name;
    ASSERT_TRUE(failed) << c.name;
    EXPECT_EQ(failed->IntValue(), c.code) << c.name;
    EXPECT_TRUE(Boxes().MysteryBoxes().empty()) << c.name;
  }
  // Without callbacks a failure is quiet.
  server->Script(path, reply(std::nullopt, 47));
  Boxes().LoadMysteryBoxData(nullptr, nullptr);
  // The count runs over the whole test: two requests from the cases above and this one.
  ASSERT_TRUE(WaitForRequests(path, 3));
  EXPECT_TRUE(Boxes().MysteryBoxes().empty());
}

TEST_F(MysteryBoxTest, TheLoadingScreenIsTheLastOneNotEndedUntilItIsViewed) {
  const int now = Now();
  auto screen = [](std::optional<int32_t> end) {
    auto s = std::make_shared<MysteryBoxLoadingScreen>();
    s->EndDate = end;
    return s;
  };
  struct Case {
    std::vector<std::optional<int32_t>> ends;
    // An index into ends, which is also the order in which the screens are added.
    int chosen;  // -1: none
  };
  // Both 0 and no value mean no end. The place in the list decides, not the date: with now + 50
  // and then 0 the second is chosen, and when the last has ended the one before it is.
  for (const Case& c : {Case{{now - 5, 0, now + 50}, 2}, Case{{now + 50, 0}, 1}, Case{{now - 5}, -1},
                        Case{{std::nullopt, now - 1}, 0}, Case{{}, -1}}) {
    Boxes().ClearMysteryBoxLoadingScreens();
    std::vector<std::shared_ptr<MysteryBoxLoadingScreen>> made;
    for (const auto end : c.ends) {
      made.push_back(screen(end));
      Boxes().AddMysteryBoxLoadingScreen(made.back());
    }
    const auto chosen = Boxes().MysteryBoxLoadingScreen();
    if (c.chosen < 0) {
      EXPECT_FALSE(chosen);
    } else {
      EXPECT_EQ(chosen, made[static_cast<size_t>(c.chosen)]);
      // The crate step asks the same.
      EXPECT_EQ(MysteryBoxAssets().LoadingScreen(), made[static_cast<size_t>(c.chosen)]);
    }
  }
  // A screen without an end is on offer here, so only the viewed flag can make the choice empty.
  Boxes().AddMysteryBoxLoadingScreen(screen(0));
  Boxes().MysteryBoxLoadingScreenViewed = true;
  EXPECT_FALSE(Boxes().MysteryBoxLoadingScreen());
  // The next log-in's splash list clears the flag with the list.
  PlayerMysteryBoxManager::Get().ClearMysteryBoxLoadingScreens();
  EXPECT_FALSE(Boxes().MysteryBoxLoadingScreenViewed);
  EXPECT_TRUE(Boxes().MysteryBoxLoadingScreens().empty());
}

// The log-in's outcome.
struct LoginOutcome : NotificationObserver {
  // Success and failure raise the same count, so a wait ends on either; the checks after a log-in
  // tell which it was.
  int seen = 0;
  void Seen(const NSNotification&) { ++seen; }
  LoginOutcome() {
    auto& center = NSNotificationCenter::DefaultCenter();
    center.AddObserver<&LoginOutcome::Seen>(this, VCWebNotifications::UserDataReceivedSuccess);
    center.AddObserver<&LoginOutcome::Seen>(this, VCWebNotifications::UserDataReceivedFailure);
  }
};

TEST_F(MysteryBoxTest, TheLogInReplyFillsTheCatalogueLoadingScreensOpenedCountsAndTokens) {
  const int now = Now();
  LoginOutcome outcome;
  auto logIn = [&] {
    // Compares with the count before the request, so the second log-in does not end on the first
    // one's notification.
    const int before = outcome.seen;
    VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, std::nullopt, std::nullopt,
                                            std::nullopt, nullptr);
    return Until([&] { return outcome.seen > before; });
  };
  // The device's first log-in makes its player; its counts are then set on the double.
  ASSERT_TRUE(logIn());
  ASSERT_TRUE(store().SignedInUser());
  const std::string player = store().SignedInUser()->UserID;
  server->SetMysteryBoxes(Json::array({BoxJson(1, 2), BoxJson(2, 1), BoxJson(3, 0, now - 10)}));
  server->WithState([&](devserver::StateStore& state) {
    // The last two numbers are the boxes opened and the tokens held.
    state.SetMysteryBoxCounts(player, 1, 4, 2);
    state.SetMysteryBoxCounts(player, 2, 0, 5);
    state.SetMysteryBoxCounts(player, 3, 1, 7);  // an expired box's tokens do not count
  });
  devserver::ScriptedReply splashes;
  // The patch adds the splash list, while boxes and counts still come from the double's own state.
  splashes.payloadPatch =
      Json{{"extraLoginInfo",
            {{"splashScreens", Json::array({Json{{"type", "MysteryBoxLoading"}, {"image", "a.png"}, {"endDate", now + 100}},
                                            Json{{"type", "News"}, {"image", "news.png"}}})}}}};
  server->Script("user/login", splashes);
  // Set beforehand so that the check below shows the log-in itself clearing it.
  Boxes().MysteryBoxLoadingScreenViewed = true;
  ASSERT_TRUE(logIn());
  const auto user = store().SignedInUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->UserID, player);
  EXPECT_EQ(Ids(Boxes().GetSortedMysteryBoxList()), (std::vector<int>{2, 1}));
  EXPECT_EQ(user->GetMysteryBoxOpenedCount(1), 4);
  EXPECT_EQ(user->GetMysteryBoxTokensCount(2), 5);
  // 2 tokens for box 1 and 5 for box 2; the 7 of the ended box 3 would have made it 14.
  EXPECT_EQ(user->TotalMysteryBoxTokens(), 7);
  // Only the splash of type MysteryBoxLoading becomes a loading screen; the News one is left out.
  ASSERT_EQ(Boxes().MysteryBoxLoadingScreens().size(), 1u);
  EXPECT_FALSE(Boxes().MysteryBoxLoadingScreenViewed);
  ASSERT_TRUE(Boxes().MysteryBoxLoadingScreen());
  EXPECT_EQ(Boxes().MysteryBoxLoadingScreen()->image, "a.png");
  // The box reports the signed-in player's tokens for its own id, the 2 set on the double.
  EXPECT_EQ(Boxes().GetMysteryBoxByID(1)->NumberTokens(), 2);
}

}  // namespace
}  // namespace storetest

// The ad framework: the interstitial frequency rule with races counted by the post-race update,
// tag and beacon extraction, and the manager and format working through the bridge.
#include <gtest/gtest.h>

#include <optional>

#include "app/loading/loading_finish_slots.h"
#include "race/post_race_services.h"
#include "store/ads/abstract_ad_manager.h"
#include "store/ads/interstitial_ad_manager.h"
#include "tests/store/ads_fixture.h"

namespace adstest {
namespace {

// Goes through the service slot that the post-race update uses, not straight to AdHelper, so the
// tests also depend on the counter having been installed there.
void RaceFinished() { ServiceSlot<PostRaceAdCounter>::Get().AddRaceRanInSession(); }

struct FrequencyCase {
  const char* name;
  int32_t every;
  int32_t limit;
  // Interstitials already counted as shown when the race count starts again from zero.
  int32_t shownBefore;
  int32_t purchaseScore;
  // Each interstitial that falls due ends (counts as shown).
  bool dueOnesEnd;
  // The races (1..9) after which one is due.
  std::vector<int> due;
};

// One is due when a block of races is complete, more blocks are complete than interstitials shown,
// and the limit is not reached. With every 3, limit 2 and each one ending, races 3 and 6 are due,
// and at race 9 the two shown have used up the limit. If none ends, the shown count stays 0 and
// race 9 is due as well. With 2 shown before, the blocks at races 3 and 6 are already used and
// only race 9 is due.
TEST_F(AdsTest, AnInterstitialFallsDueOncePerBlockOfRacesWithinTheLimit) {
  const std::vector<FrequencyCase> cases = {
      {"a setting of 0 switches them off", 0, 5, 0, 0, true, {}},
      {"a negative setting too", -3, 5, 0, 0, true, {}},
      {"every 3, limit 2, each ends", 3, 2, 0, 0, true, {3, 6}},
      {"every 3, none ever ends: a missed one is tried at the next block", 3, 2, 0, 0, false, {3, 6, 9}},
      {"after a reload with 2 ended, limit 5: three blocks again", 3, 5, 2, 0, false, {9}},
      {"a limit of 0", 3, 0, 0, 0, true, {}},
      {"a buyer never sees one", 3, 5, 0, 1, true, {}},
  };
  for (const FrequencyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Game().RacesToShowInterstitial = c.every;
    Game().InterstitialLimitPerSession = c.limit;
    user->PurchaseScore = c.purchaseScore;
    // Set before the reset on purpose of the reload case: ResetRaces must leave this count alone,
    // or race 3 would already be due there.
    AdHelper::InterstitialsShownInSession = c.shownBefore;
    AdHelper::ResetRaces();
    // Zero is a multiple of every interval, so a bare remainder check would wrongly report one as
    // due here.
    EXPECT_FALSE(AdHelper::ShouldShowInterstitial()) << "before any race";
    std::vector<int> due;
    for (int race = 1; race <= 9; ++race) {
      RaceFinished();
      if (!AdHelper::ShouldShowInterstitial()) continue;
      due.push_back(race);
      if (c.dueOnesEnd) ++AdHelper::InterstitialsShownInSession;
    }
    EXPECT_EQ(due, c.due);
  }
}

TEST_F(AdsTest, TheLastLoadingStepRestartsTheRaceCountAndStartsTheNetwork) {
  RaceFinished();
  RaceFinished();
  ASSERT_EQ(AdHelper::RacesRanInSession, 2);
  // SetUp has already started the network, so the test compares with the count so far instead of
  // expecting exactly one start.
  const size_t starts = Calls("Start").size();
  LoadingFinishSlotsOf().InitOffers();
  EXPECT_EQ(AdHelper::RacesRanInSession, 0);
  EXPECT_EQ(Calls("Start").size(), starts + 1);
}

struct TagCase {
  std::string tag;
  std::string text;
  // No value means that no complete element was found; an empty text means that the element is
  // there with nothing in it.
  std::optional<std::string> contents;
};

// The tag name is taken literally, not as a pattern: "a.b" must not match "axb", and the open
// bracket in "Ad(" must not break the search. Attributes are allowed, a longer name such as "Add"
// is not a match, and line breaks and spaces in the contents are kept.
TEST(AdHelperTags, TheFirstElementsContentsOrNone) {
  const std::vector<TagCase> cases = {
      {"VAST", "", std::nullopt},
      {"VAST", "<VA", std::nullopt},
      {"Ad", "<Ad>first</Ad><Ad>second</Ad>", "first"},
      {"Ad", "<Ad id=\"7\">\n two\nlines </Ad>", "\n two\nlines "},
      {"Ad", "<Ad></Ad>", ""},
      {"Ad", "<Add>x</Add>", std::nullopt},
      {"Ad", "<Ad>never closed", std::nullopt},
      {"a.b", "<axb>x</axb>", std::nullopt},
      {"a.b", "<a.b>y</a.b>", "y"},
      {"Ad(", "<Ad(>z</Ad(>", "z"},
  };
  for (const TagCase& c : cases) {
    EXPECT_EQ(AdHelper::ExtractContentsOfTagNamedFromString(c.tag, c.text), c.contents) << c.tag << " in " << c.text;
  }
}

// The tag matches in upper or lower case, and a CDATA wrapper and the spaces inside it are
// dropped. An ftp address gives no value.
TEST(AdHelperTags, TheBeaconAddressWithItsSeparatorsUnescaped) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"", std::nullopt},
      {"<beacon>", std::nullopt},
      {"<ad><BEACON type=\"x\">https://ads.example/b?x=1&amp;y=2</BEACON></ad>", "https://ads.example/b?x=1&y=2"},
      {"<beacon><![CDATA[ http://ads.example/p ]]></beacon>", "http://ads.example/p"},
      {"<beacon>http://a</beacon> padding here", std::nullopt},
      {"<beacon>ftp://ads.example/p</beacon>", std::nullopt},
  };
  for (const auto& [response, url] : cases) EXPECT_EQ(AdHelper::ExtractBeaconURLFromAdResponse(response), url) << response;
}

// ---- Manager and format ----

// A manager of an ad type that has no format, retrying like the interstitial manager.
class NoFormatManager : public AbstractAdManager {
 public:
  using AbstractAdManager::AbstractAdManager;
  std::string GetAdType() override { return "banner"; }
  void DoAdRequestWithFailedCheck() override {
    // The comparison is strict, so a threshold of 4 lets the requests at counts 0 to 4 through and
    // gives up at 5.
    if (requestFailureCount_ > AdHelper::AdRequestFailureThreshold()) {
      // A manager can be asked without a delegate, as one of the tests below does, and must then
      // give up silently.
      if (adManagerDelegate_) adManagerDelegate_->AdRequestFailed();
      return;
    }
    // An empty reply counts as a failed attempt and leads to another request. A null pointer would
    // be reported as an error at once and end the retries.
    const std::string empty;
    HandleAdResponseReceived(&empty);
  }
};

using AdManagerTest = HostedAdsTest;

TEST_F(AdManagerTest, ATypeWithoutAFormatIsKeptInTheKeywordsOnceWhileRetriesRunToTheThreshold) {
  Game().AdRequestFailureThreshold = 4;
  NoFormatManager manager(host);
  manager.RequestAdWithDelegate(&screen);
  // The type is added once, although five requests ran.
  EXPECT_EQ(manager.keywords(), "&type=banner;");
  EXPECT_EQ(manager.requestFailureCount(), 5);
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"AdRequestFailed"}));
  EXPECT_EQ(manager.currentFormat(), nullptr);
}

TEST_F(AdManagerTest, ANullReplyIsAnErrorAtOnce) {
  NoFormatManager manager(host);
  manager.RequestAdWithDelegate(nullptr);
  RecordingScreen other;
  manager.RequestAdWithDelegate(&other);
  manager.HandleAdResponseReceived(nullptr);
  // Only the last call is compared, because the request itself has already run through its retries
  // and reported to this screen before the null reply arrives.
  EXPECT_EQ(other.calls.back(), "AdFailedWithError");
}

TEST_F(AdManagerTest, AnAdNotAvailableAsksAgainWithANewFormat) {
  InterstitialAdManager manager(host);
  manager.RequestAdWithDelegate(&screen);
  IAdFormat* first = manager.currentFormat();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(Calls("RequestInterstitialAds").size(), 1u);
  Deliver(SponsorPayPlugin::kInterstitialStatusMethod, R"({"success":true,"adsAvailable":false})");
  // The second request goes out while the reply is being handled; no frame has to run in between.
  EXPECT_EQ(Calls("RequestInterstitialAds").size(), 2u);
  ASSERT_NE(manager.currentFormat(), nullptr);
  EXPECT_NE(manager.currentFormat(), first);
  EXPECT_EQ(manager.requestFailureCount(), 1);
  EXPECT_TRUE(screen.calls.empty());
  // The old format heard nothing more: only the new one answers the next reply.
  Deliver(SponsorPayPlugin::kInterstitialStatusMethod, R"({"success":true,"adsAvailable":true})");
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"AdIsReady"}));
  EXPECT_TRUE(manager.adReady());
  // An ad that is ready clears the failure from the first reply, so a later request starts with
  // the full number of retries.
  EXPECT_EQ(manager.requestFailureCount(), 0);
}

TEST_F(AdManagerTest, AfterOnDestroyTheScreenHearsNothing) {
  InterstitialAdManager manager(host);
  manager.RequestAdWithDelegate(&screen);
  manager.OnDestroy();
  Deliver(SponsorPayPlugin::kInterstitialStatusMethod, R"({"success":true,"adsAvailable":true})");
  manager.ShowAd();
  Deliver(SponsorPayPlugin::kInterstitialResultMethod, R"({"success":true})");
  // Six seconds are 360 frames here, which gives delayed work time to come due before the screen
  // is checked.
  RunSeconds(6);
  EXPECT_TRUE(screen.calls.empty());
}

TEST_F(AdManagerTest, ADestroyedHostMakesTheFormatButStartsNoRequest) {
  InterstitialAdManager manager(host);
  GameObject::Destroy(host->gameObject());
  // A frame runs after Destroy, so the host is already gone when the manager is asked for an ad.
  engine->RunFrame();
  manager.RequestAdWithDelegate(&screen);
  // The format exists even though nothing was requested, so a non-null format does not show that a
  // request is under way.
  EXPECT_NE(manager.currentFormat(), nullptr);
  EXPECT_TRUE(Calls("RequestInterstitialAds").empty());
}

}  // namespace
}  // namespace adstest

// The views around prize claims in the toolkit: the automatic-claim popup by claim state, the
// turf-war error texts, and the claim panels with their city pictures, button groups and
// buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "model/turf_war.h"
#include "teams/turf_war/event_rewards.h"
#include "teams/turf_war/turf_war_claim_texts.h"
#include "teams/turf_war/vc_turf_war_claim_views.h"
#include "tests/ui/alerts_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_event_button.h"

namespace {

namespace T = TurfWarClaimTexts;
using State = TorvikConstants::TurfWarClaimHandledState;

// An empty screen. The navigation stack needs something to hold, so that a test can tell from its
// count whether a button left the current screen.
struct ClaimTestScreen : JUVBaseController {
  COMPONENT_CLONE(ClaimTestScreen)
};

// Adds to the alerts fixture what the claim views need: their registration, a screen to push and
// the texts they look up. The tests build a panel with Panel, fill it with a City and press its
// buttons through PathOf.
class TurfWarClaimViewsTest : public AlertsFixture {
 protected:
  void SetUp() override {
    AlertsFixture::SetUp();
    RegisterTurfWarClaimViews();
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    // The registry is a shared instance and SetUp runs before each test, so the row may still be
    // there from an earlier test. The check keeps it from being added twice.
    if (!registry.IsRegistered("ClaimTestScreen")) {
      registry.AddRow("ClaimTestScreen", "Test/ClaimTestScreen",
                      [](GameObject& screen) { screen.AddComponent<ClaimTestScreen>(); });
    }
    // The texts are set here so that the tests can compare whole strings. The amount format takes
    // the grouped number at {0}: 1234567 becomes "x1,234,567".
    Localization::Set(T::ClaimingPrizesTitleKey, "Claiming Prizes");
    Localization::Set(T::PrizesClaimedMessageKey, "Prizes claimed");
    Localization::Set(T::ClaimOkKey, "OK");
    Localization::Set(T::AmountFormatKey, "x{0}");
  }
  // The path of a button of the panel under the menu root.
  static std::string PathOf(const Handle<UIEventButton>& button) {
    std::string path;
    // Walks from the button up to its parents and puts each name in front, stopping below MenuRoot
    // or at the top of the hierarchy. For a button B inside A the path is first "B", then "A/B".
    // The test for an empty path avoids a trailing slash.
    for (Transform* t = button->transform(); t && t->gameObject()->name() != "MenuRoot"; t = t->parent()) {
      path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    }
    return path;
  }
  template <class View>
  View* Panel() {
    // The type and the class name both come from View, so the pointer type matches the name that
    // was asked for. The tests check the result for null before they use it.
    return nav().UIViewFromClassName<View>(View::kClassName);
  }
  // Sets just the id, which selects the picture, and the name. The other fields keep their
  // defaults.
  static std::shared_ptr<TurfWarCity> City(int32_t id, const std::string& name) {
    auto city = std::make_shared<TurfWarCity>();
    city->TurfWarCityID = id;
    city->Name = name;
    return city;
  }
};

TEST_F(TurfWarClaimViewsTest, ThePopupIsASpinnerWhileClaimingAnAlertOnceFinishedAndNothingOtherwise) {
  // The cast lets a number other than the two handled states reach the choice, so an unexpected
  // value must end without a popup, as None does.
  for (const auto state : {State::None, static_cast<State>(3)}) {
    EXPECT_EQ(VCTurfWarAutoClaimHelper::ShowAutoClaimPopup(state), nullptr);
  }
  // A null result alone would not show that nothing was opened; the list of managed popups must be
  // empty too.
  EXPECT_TRUE(nav().ManagedPopups().empty());
  // The helper returns a more general type. The cast gives null both for a missing popup and for
  // one of the wrong kind, so the assertion below covers both.
  auto* spinner = dynamic_cast<JUVActivityView*>(VCTurfWarAutoClaimHelper::ShowAutoClaimPopup(State::Claiming));
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->TitleLabel->text(), "Claiming Prizes");
  EXPECT_TRUE(spinner->get_ShowActivityView());
  // A tap must not close the spinner while the claim is still running.
  EXPECT_FALSE(spinner->DismissOnTap);
  // Hidden before the next request, so that the alert is not asked for while the spinner is still
  // up.
  spinner->Hide();
  auto* alert = dynamic_cast<JUVAlertView*>(VCTurfWarAutoClaimHelper::ShowAutoClaimPopup(State::ClaimFinished));
  ASSERT_NE(alert, nullptr);
  // The alert has one message label for the layout without a title and one for the layout with it.
  // The untitled one is preferred when it exists; otherwise the text is read from the ordinary
  // label.
  const UILabel* message = alert->MessageLabelNoTitle.Get() ? alert->MessageLabelNoTitle.Get() : alert->MessageLabel.Get();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), "Prizes claimed");
}

TEST_F(TurfWarClaimViewsTest, EachCodeGivesItsOwnOrTheGenericTextInUpperCaseWhenAsked) {
  // The ß makes the upper-case check below meaningful: its upper case is two letters, so a
  // conversion character by character could not produce the expected text.
  Localization::Set("TURF_WAR_ERROR_415", "No prize for you in straße");
  Localization::Set("TURF_WAR_ERROR_431", "Not started");
  Localization::Set("TURF_WAR_ERROR_400", "No result");
  Localization::Set("TURF_WAR_ERROR_419", "No team");
  Localization::Set("TURF_WAR_ERROR_432", "Over");
  Localization::Set(T::GenericErrorKey, "Something went wrong");
  // Five codes have a text of their own and the rest must fall back to the generic one. Among
  // these are direct neighbours (399, 420, 430, 433) and -415, which must not be read as 415.
  const struct {
    int32_t code;
    const char* text;
  } rows[] = {
      {415, "No prize for you in straße"}, {431, "Not started"}, {400, "No result"}, {419, "No team"},
      {432, "Over"}, {420, "Something went wrong"}, {425, "Something went wrong"},
      {430, "Something went wrong"}, {433, "Something went wrong"}, {399, "Something went wrong"},
      {200, "Something went wrong"}, {0, "Something went wrong"}, {-415, "Something went wrong"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    // With false the text comes back as it was set, with the ß intact.
    EXPECT_EQ(VCTurfWarErrorHelper::ConvertErrorCodeToStringWithUpperCase(row.code, false), row.text);
  }
  // Upper case of the whole text, the same on every device (the root locale: ß becomes SS).
  EXPECT_EQ(VCTurfWarErrorHelper::ConvertErrorCodeToString(415), "NO PRIZE FOR YOU IN STRASSE");
  // The fallback text goes through the same upper-casing as a code's own text.
  EXPECT_EQ(VCTurfWarErrorHelper::ConvertErrorCodeToStringWithUpperCase(200, true), "SOMETHING WENT WRONG");
  EXPECT_EQ(VCTurfWarErrorHelper::ConvertErrorCodeToString(431), "NOT STARTED");
}

TEST_F(TurfWarClaimViewsTest, APanelShowsTheCityItsPictureByIdAndTheAmount) {
  auto* panel = Panel<VCTurfWarClaimRewardView>();
  ASSERT_NE(panel, nullptr);
  // The handles are checked together first because the lines below dereference them.
  ASSERT_TRUE(panel->Root && panel->Content && panel->CityPicture && panel->CityNameLabel && panel->AmountLabel);
  // The root hangs directly under the panel at scale one, so attaching the layout has not resized
  // it.
  EXPECT_EQ(panel->Root->transform()->parent(), panel->transform());
  EXPECT_EQ(panel->Root->transform()->localScale, Vector3::one());
  const auto layoutPicture = panel->CityPicture->mainTexture;
  ASSERT_NE(layoutPicture, nullptr);
  auto rewards = std::make_shared<EventRewards>();
  // The amount is long enough to need two group separators, and the rewards pointer is kept to
  // check below that the panel holds the same object.
  panel->InitWithTurfWarCity(City(3, "Canyon"), 1234567, rewards);
  EXPECT_EQ(panel->CityNameLabel->text(), "Canyon");
  EXPECT_EQ(panel->AmountLabel->text(), "x1,234,567");
  EXPECT_EQ(panel->Amount, 1234567);
  EXPECT_EQ(panel->Rewards, rewards);
  // Textures are compared by pointer, so this relies on a second load of the same path giving the
  // same texture object.
  EXPECT_EQ(panel->CityPicture->mainTexture,
            Resources::Load<Texture2D>(DeviceTargetingUtil::GetTexturePath(T::kCityPictureFolder, "city_industrial")));
  // Ids 1 to 6 each have a picture name; 7, used below, is the first id after them.
  for (int32_t id = 1; id <= 6; ++id) EXPECT_FALSE(VCTurfWarBaseClaimView::CityPictureName(id).empty()) << id;

  // City 7 has no picture of its own: the layout's stays. Big and negative amounts are written.
  auto* other = Panel<VCTurfWarBaseClaimView>();
  ASSERT_NE(other, nullptr);
  const auto before = other->CityPicture->mainTexture;
  // INT64_MIN is the hardest amount to write: its magnitude is one more than the largest int64_t,
  // so negating it before formatting would overflow.
  other->InitWithTurfWarCity(City(7, "Elsewhere"), INT64_MIN, nullptr);
  EXPECT_EQ(other->CityPicture->mainTexture, before);
  EXPECT_EQ(other->CityNameLabel->text(), "Elsewhere");
  EXPECT_EQ(other->AmountLabel->text(), "x-9,223,372,036,854,775,808");
  // A null city is accepted and clears the label, so the name of the earlier city does not stay.
  other->InitWithTurfWarCity(nullptr, 0, nullptr);
  EXPECT_EQ(other->CityNameLabel->text(), "");
}

TEST_F(TurfWarClaimViewsTest, TheGarageGroupOrTheCloseGroupAndTheirButtons) {
  // The panel shows over the second of two screens.
  nav().PushControllerWithClassName("ClaimTestScreen", false);
  // Two screens are needed so that leaving one is visible as a count of 1, while staying keeps it
  // at 2.
  nav().PushControllerWithClassName("ClaimTestScreen", false);
  ASSERT_EQ(nav().MainStack()->Count(), 2);
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    // The casts bring the four panel types to their common base, as the conditional needs one
    // type. A null panel stays null through them, so the assertion below still catches it.
    VCTurfWarClaimToGarageView* panel =
        kind == 0   ? Panel<VCTurfWarClaimToGarageView>()
        : kind == 1 ? static_cast<VCTurfWarClaimToGarageView*>(Panel<VCTurfWarClaimCustomCarView>())
        : kind == 2 ? static_cast<VCTurfWarClaimToGarageView*>(Panel<VCTurfWarClaimCustomCarWithTurfBonus>())
                    : static_cast<VCTurfWarClaimToGarageView*>(Panel<VCTurfWarClaimRewardView>());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GarageGroup && panel->CloseGroup && panel->GarageLaterButton &&
                panel->GoToGarageButton && panel->CloseLaterButton);
    panel->InitWithTurfWarCity(City(1, "Harbor"), 5, nullptr);
    EXPECT_EQ(panel->CityNameLabel->text(), "Harbor");
    // Both directions are tried on one panel, so each call has to switch its own group on and the
    // other one off.
    panel->SetToGarage(true);
    EXPECT_TRUE(panel->GarageGroup->activeSelf());
    EXPECT_FALSE(panel->CloseGroup->activeSelf());
    panel->SetToGarage(false);
    EXPECT_FALSE(panel->GarageGroup->activeSelf());
    EXPECT_TRUE(panel->CloseGroup->activeSelf());
    // The single later button removes the panel and stays on the screen.
    Handle<GameObject> object = panel->gameObject()->handle();
    // The close group is the active one here, because SetToGarage(false) came last.
    ASSERT_TRUE(Tap(PathOf(panel->CloseLaterButton)));
    EXPECT_FALSE(object) << "destroyed";
    EXPECT_EQ(nav().MainStack()->Count(), 2);
  }
  // The garage's later button does the same; going to the garage also leaves the screen.
  auto* panel = Panel<VCTurfWarClaimToGarageView>();
  panel->SetToGarage(true);
  // The handle is taken before the tap, since the panel pointer may not be used once the button
  // has destroyed the object. The handle then reads as false.
  Handle<GameObject> object = panel->gameObject()->handle();
  ASSERT_TRUE(Tap(PathOf(panel->GarageLaterButton)));
  EXPECT_FALSE(object);
  EXPECT_EQ(nav().MainStack()->Count(), 2);
  panel = Panel<VCTurfWarClaimToGarageView>();
  panel->SetToGarage(true);
  object = panel->gameObject()->handle();
  ASSERT_TRUE(Tap(PathOf(panel->GoToGarageButton)));
  EXPECT_FALSE(object);
  EXPECT_EQ(nav().MainStack()->Count(), 1) << "back to the previous screen";
}

TEST_F(TurfWarClaimViewsTest, TheClaimCompletedViewIsNotBuiltAndSaysSo) {
  // The capture has to exist before the call, or the error it logs would be missed.
  testsupport::LogCapture log;
  EXPECT_EQ(VCTurfWarViewHelper::ClaimCompletedViewWithFrame(Rect{0, 0, 200, 100}), nullptr);
  // Exactly one error is expected, so neither a silent null nor a repeated message passes.
  ASSERT_EQ(log.Errors().size(), 1u);
}

}  // namespace

// The avatar popup by taps, read from its tree dump: the one-button hint layout, Back, the
// callbacks' answer, the hide-all notification, the shown and closed notifications of hint mode,
// the register-car gem button and the misconduct report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/hints/avatar_alert_view.h"
#include "campaign/hints/hints_texts.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "tests/campaign/hints_fixture.h"

namespace {

using hintstest::HintsTest;

// Appends names in the order they arrive, so a test can check both the sequence and that nothing
// came twice.
struct Seen : NotificationObserver {
  std::vector<std::string> names;
  void On(const NSNotification& n) { names.push_back(n.Name); }
};

class AvatarAlertTest : public HintsTest {
 protected:
  void SetUp() override {
    HintsTest::SetUp();
    auto& center = NSNotificationCenter::DefaultCenter();
    // Just the shown and closed notifications are recorded. The hide-all notification that one
    // test posts does not appear in the list.
    center.AddObserver<&Seen::On>(&seen, HintsTexts::HintsWindowShownNotification);
    center.AddObserver<&Seen::On>(&seen, HintsTexts::HintsWindowClosedNotification);
  }
  // Builds the popup through the commander, as the screens' class names are resolved there, but
  // neither fills nor shows it. A test has to call one of the Init methods first, and Show when it
  // depends on the shown notification.
  AvatarAlertView* Make() {
    auto* popup = NavigationCommander::SharedInstance().UIViewFromClassName<AvatarAlertView>(
        std::string(AvatarAlertView::kClassName));
    EXPECT_NE(popup, nullptr);
    return popup;
  }
  // The answers the callbacks received, "accept:1" / "decline:1".
  AvatarAlertView::Callback Record(const std::string& name) {
    // The name is copied into the callback and tells which button's callback ran. The number is
    // the bool it was given: true is written as 1. The callback writes to the fixture, so it must
    // not run after the case has ended.
    return [this, name](bool value) { answers.push_back(name + ":" + std::to_string(value)); };
  }
  static GameObject* Part(AvatarAlertView* popup, const std::string& path) {
    Transform* t = popup->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  static std::string LabelText(AvatarAlertView* popup, const std::string& path) {
    GameObject* o = Part(popup, path);
    auto* label = o ? o->GetComponent<UILabel>() : nullptr;
    return label ? label->text() : "<none>";
  }
  void Back() {
    // Escape plays the part of the Back button. The extra frames let the key press run its course
    // before the test looks at the result.
    UIDriver::Key(KeyCode::Escape);
    engine->RunFrames(UIDriver::kTapFrames + 1);
  }

  Seen seen;
  // Collects across all popups of a case, so later checks compare the whole list or just its last
  // entry.
  std::vector<std::string> answers;
};

TEST_F(AvatarAlertTest, AHintWithoutCancelTitleShowsOneWideButtonAndBackAccepts) {
  AvatarAlertView* popup = Make();
  ASSERT_NE(popup, nullptr);
  // The empty cancel title is what selects the one-button layout. The decline callback is passed
  // all the same, so the test can show that Back doesn't use it.
  popup->InitHintsModeWithHintType(0, "Launch later", "Got it", "", Record("accept"), Record("decline"));
  popup->Show();
  EXPECT_FALSE(Part(popup, AvatarAlertView::kCancelGroupName)->activeSelf());
  // Taken before the width check, so that a failure prints the tree as it was.
  const std::string dump = UIDump::Tree(popup->gameObject());
  auto* background = Part(popup, "AcceptGroup/Button")->GetComponent<UISprite>();
  EXPECT_EQ(background->width(), static_cast<int>(AvatarAlertView::kOneButtonWidth)) << dump;
  // With one button the accept group moves to the middle, which is x = 0.
  EXPECT_FLOAT_EQ(Part(popup, "AcceptGroup")->transform()->localPosition.x, 0.0f);
  EXPECT_EQ(LabelText(popup, "AcceptGroup/Label"), "Got it");
  EXPECT_EQ(LabelText(popup, "MessageLabel"), "Launch later");
  EXPECT_EQ(Part(popup, "Character")->GetComponent<UISprite>()->spriteName(),
            AvatarAlertView::kFirstCharacterSprite);
  EXPECT_EQ(seen.names, std::vector<std::string>{std::string(HintsTexts::HintsWindowShownNotification)});
  // Back normally picks cancel. With the cancel group hidden it falls to accept, so the player can
  // still leave the popup and its caller still gets an answer.
  Back();
  EXPECT_EQ(answers, std::vector<std::string>{"accept:1"});
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(seen.names.back(), HintsTexts::HintsWindowClosedNotification);
}

// Both callbacks receive true when their button is used. Which callback runs, and not the value,
// tells accept from cancel.
TEST_F(AvatarAlertTest, TwoButtonsByTapAndBackPicksCancelBothAnsweringTrue) {
  AvatarAlertView* popup = Make();
  popup->InitHintsModeWithHintType(1, "Upgrade?", "Yes", "Later", Record("accept"), Record("decline"));
  popup->Show();
  EXPECT_EQ(Part(popup, "Character")->GetComponent<UISprite>()->spriteName(),
            AvatarAlertView::kSecondCharacterSprite)
      << "hint type 1 is the second character";
  // The streamed part is evaluated just on failure, so the second tap happens only then, to fetch
  // the reason.
  ASSERT_TRUE(TapPopup("CancelGroup/Button")) << TapPopup("CancelGroup/Button").reason;
  EXPECT_EQ(answers, std::vector<std::string>{"decline:1"});
  // An answered popup is finished, so each further answer needs a newly made one.
  popup = Make();
  popup->InitHintsModeWithHintType(0, "Upgrade?", "Yes", "Later", Record("accept"), Record("decline"));
  popup->Show();
  Back();
  // The first entry is from the tap on the earlier popup; the second was added by Back.
  EXPECT_EQ(answers, (std::vector<std::string>{"decline:1", "decline:1"}));
  popup = Make();
  popup->InitHintsModeWithHintType(0, "Upgrade?", "Yes", "Later", Record("accept"), Record("decline"));
  ASSERT_TRUE(TapPopup("AcceptGroup/Button"));
  EXPECT_EQ(answers.back(), "accept:1");
}

TEST_F(AvatarAlertTest, HidePopupsRunsNoCallbackAndClosesTheHintOnce) {
  AvatarAlertView* popup = Make();
  popup->InitHintsModeWithHintType(0, "Hint", "OK", "No", Record("accept"), Record("decline"));
  popup->Show();
  // Hides the popup without an answer. Back is pressed afterwards to show that the hidden popup no
  // longer reacts: no callback runs, and the closed notification isn't sent a second time.
  NSNotificationCenter::DefaultCenter().PostNotification(HintsTexts::HidePopupsNotification);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  Back();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(seen.names, (std::vector<std::string>{std::string(HintsTexts::HintsWindowShownNotification),
                                                  std::string(HintsTexts::HintsWindowClosedNotification)}));
}

TEST_F(AvatarAlertTest, TheHintsEngineFollowsTheHintPopup) {
  HintsManager& manager = HintsManager::SharedInstance();
  AvatarAlertView* popup = Make();
  // Both callbacks are null here. The tap below must still close the popup and clear the manager's
  // flag, so callers may leave them out.
  popup->InitHintsModeWithHintType(0, "Hint", "OK", "", nullptr, nullptr);
  popup->Show();
  EXPECT_TRUE(manager.HintsWindowShowing);
  ASSERT_TRUE(TapPopup("AcceptGroup/Button"));
  EXPECT_FALSE(manager.HintsWindowShowing);
}

TEST_F(AvatarAlertTest, TheRegisterCarPopupShowsItsGemCostOrTheFreeText) {
  Localization::SetBuiltIn(AvatarAlertView::kFreeKey, "Free");
  // A cost of 1250 is shown with a thousands separator, and 0 is replaced by the free text. Each
  // round ends with a tap on accept, which is why two answers are expected after the loop.
  for (const auto& [cost, text] : std::vector<std::pair<int, std::string>>{{1250, "1,250"}, {0, "Free"}}) {
    AvatarAlertView* popup = Make();
    popup->InitRegisterCar(cost, "Register your car", Record("accept"), Record("decline"));
    popup->Show();
    EXPECT_TRUE(Part(popup, "AcceptGroup/GemCost")->activeSelf());
    EXPECT_EQ(LabelText(popup, "AcceptGroup/GemCost/Cost"), text);
    // The ordinary button label gives way to the gem cost.
    EXPECT_FALSE(Part(popup, "AcceptGroup/Label")->GetComponent<UILabel>()->enabled());
    EXPECT_EQ(popup->CancelTitle(), Localization::Get(AvatarAlertView::kDeclineKey));
    EXPECT_TRUE(seen.names.empty()) << "only hint mode tells the engine";
    ASSERT_TRUE(TapPopup("AcceptGroup/Button"));
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"accept:1", "accept:1"}));
}

TEST_F(AvatarAlertTest, TheMisconductReportHasItsOwnButtonsAndAClose) {
  AvatarAlertView* popup = Make();
  // The first callback belongs to the inappropriate-name button. The second is recorded too, so a
  // wrong one would show up as "other:1".
  popup->InitMisconductReportModeWithInnappropriateNameCallback(Record("name"), Record("other"));
  popup->Show();
  EXPECT_FALSE(Part(popup, "AcceptGroup")->activeSelf());
  EXPECT_FALSE(Part(popup, "CancelGroup")->activeSelf());
  EXPECT_TRUE(Part(popup, "MisconductGroup")->activeSelf());
  EXPECT_TRUE(Part(popup, "CloseGroup")->activeSelf());
  EXPECT_EQ(LabelText(popup, "TitleLabel"), Localization::Get(AvatarAlertView::kMisconductTitleKey));
  ASSERT_TRUE(TapPopup("MisconductGroup/InappropriateName"));
  EXPECT_EQ(answers, std::vector<std::string>{"name:1"});
  popup = Make();
  popup->InitMisconductReportModeWithInnappropriateNameCallback(Record("name"), Record("other"));
  // Close answers nothing, so the list still holds just the entry from the first popup.
  ASSERT_TRUE(TapPopup("CloseGroup/Button"));
  EXPECT_EQ(answers.size(), 1u) << "close runs no callback";
  popup = Make();
  popup->InitMisconductReportModeWithInnappropriateNameCallback(Record("name"), Record("other"));
  Back();
  EXPECT_EQ(answers.size(), 1u) << "no active accept or cancel button: Back does nothing";
  // The popup left open by Back is the only one, so the two before it did close.
  EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(AvatarAlertTest, TheMechanicBoostOfferShowsItsFigures) {
  Localization::SetBuiltIn(AvatarAlertView::kFreeKey, "Free");
  AvatarAlertView* popup = Make();
  // Horsepower is rounded to the nearest whole number: 301.4 becomes 301 and 355.6 becomes 356.
  // The 0 is the gem cost and gives the free text, as in the register popup. Show isn't called, so
  // the labels must already be filled by the Init method.
  popup->InitMechanicBoostModeWithCurrentHP(301.4, 355.6, 15, 0, Record("accept"), Record("decline"));
  EXPECT_TRUE(Part(popup, "BoostGroup")->activeSelf());
  EXPECT_EQ(LabelText(popup, "BoostGroup/CurrentHP"), "301");
  EXPECT_EQ(LabelText(popup, "BoostGroup/BoostedHP"), "356");
  EXPECT_EQ(LabelText(popup, "AcceptGroup/GemCost/Cost"), "Free");
  EXPECT_EQ(popup->CancelTitle(), Localization::Get(AvatarAlertView::kDeclineKey));
}

}  // namespace

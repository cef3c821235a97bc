// The not-enough-currency alert on the real toolkit: both forms' words and message, the store
// button opening the currency store by class name (its missing row logged), the close button
// doing nothing else, and the store's balance check reaching the alert through its slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/localization.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "tests/support/log_capture.h"
#include "tests/ui/alerts_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/alerts/not_enough_currency_prompt.h"

namespace {

// The two button paths below are built from this prefix. Constants in one source file are
// initialised in order, so it has to stay above them.
const std::string kAlert = "JUVALERTVIEW/";
const std::string kStoreButton = kAlert + "ButtonsView/TwoButtonRow/SubmitGroup/Button";
const std::string kCloseButton = kAlert + "ButtonsView/TwoButtonRow/CancelGroup/Button";
using Prompt = NotEnoughCurrencyPrompt;

class CurrencyAlertTest : public AlertsFixture {
 protected:
  // The balance check's words are in lower case and the prompt's are capitalised, so the finished
  // message shows which pair of keys was used. The prompt's message takes its word twice, the
  // other once.
  void SetUp() override {
    AlertsFixture::SetUp();
    Localization::Set(Prompt::kCashWordKey, "cash");
    Localization::Set(Prompt::kGemsWordKey, "gems");
    Localization::Set(Prompt::kPromptCashWordKey, "Cash");
    Localization::Set(Prompt::kPromptGemsWordKey, "Gems");
    Localization::Set(Prompt::kMessageKey, "Not enough {0}.");
    Localization::Set(Prompt::kPromptMessageKey, "{0} missing. Get more {1}?");
    Localization::Set(Prompt::kStoreButtonKey, "Store");
    Localization::Set(Prompt::kCloseButtonKey, "Later");
  }
  // Runs after each case, also those that never touch the store, and before the base class takes
  // its own part down.
  void TearDown() override {
    UserDataManager::OnApplicationQuit();
    AlertsFixture::TearDown();
  }
  // Gives the last of the managed popups, or null when there is none or when it is not a
  // JUVAlertView.
  JUVAlertView* Shown() {
    const auto& popups = nav().ManagedPopups();
    return popups.empty() ? nullptr : dynamic_cast<JUVAlertView*>(popups.back());
  }
  // Judges by the breadcrumb left when the screen is asked for, not by a screen on display. The
  // search covers the whole captured log, so once true it stays true for the rest of the case.
  bool StoreOpened() const {
    const auto crumbs = log.breadcrumbs();
    return std::any_of(crumbs.begin(), crumbs.end(), [](const std::string& crumb) {
      return crumb.find(std::string("LoadController: ") + Prompt::kStoreScreenClassName) !=
             std::string::npos;
    });
  }
  Prompt prompt;
  // Declared after the prompt so that it is destroyed first: the slot lets go of the prompt while
  // the prompt still exists.
  SlotInstallation<CurrencyPromptService> installed = prompt.Install();
  testsupport::LogCapture log;
};

// The two forms treat an unknown type differently. Type 7 reads as gems in the balance check,
// where only 0 gives cash, and as cash in the prompt, where only 1 gives gems.
TEST_F(CurrencyAlertTest, BothFormsNameTheCurrencyAndOfferTheStore) {
  const struct {
    int32_t type;
    CurrencyAlertVariant variant;
    const char* message;
  } cases[] = {
      {0, CurrencyAlertVariant::BalanceCheck, "Not enough cash."},
      {1, CurrencyAlertVariant::BalanceCheck, "Not enough gems."},
      {7, CurrencyAlertVariant::BalanceCheck, "Not enough gems."},
      {1, CurrencyAlertVariant::Prompt, "Gems missing. Get more Gems?"},
      {0, CurrencyAlertVariant::Prompt, "Cash missing. Get more Cash?"},
      {7, CurrencyAlertVariant::Prompt, "Cash missing. Get more Cash?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    prompt.ShowNotEnoughCurrency(c.type, c.variant);
    JUVAlertView* alert = Shown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->MessageLabelNoTitle->text(), c.message);
    EXPECT_EQ(alert->SubmitLabel->text(), "Store");
    EXPECT_EQ(alert->CancelLabel->text(), "Later");
    // Clears the alert and lets two frames pass, so that the next round looks at its own alert and
    // not at this one.
    NSNotificationCenter::DefaultCenter().PostNotification(JUVAlertView::kHidePopupsNotification);
    engine->RunFrames(2);
  }
}

// The close button goes first because StoreOpened looks back over the whole log; after a tap on
// the store button it could no longer show that closing opens nothing.
TEST_F(CurrencyAlertTest, TheStoreButtonOpensTheStoreAndTheCloseButtonOnlyCloses) {
  prompt.ShowNotEnoughCurrency(1, CurrencyAlertVariant::Prompt);
  engine->RunFor(1.0);
  ASSERT_TRUE(Tap(kCloseButton));
  engine->RunFor(1.0);
  EXPECT_EQ(OpenPopups(), 0u);
  EXPECT_FALSE(StoreOpened());

  prompt.ShowNotEnoughCurrency(0, CurrencyAlertVariant::BalanceCheck);
  engine->RunFor(1.0);
  ASSERT_TRUE(Tap(kStoreButton));
  engine->RunFor(1.0);
  EXPECT_TRUE(StoreOpened());
  // No store screen is registered here: the miss is logged.
  const auto errors = log.Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find(Prompt::kStoreScreenClassName) != std::string::npos;
  }));
}

// Nothing here calls the prompt directly. The store finds it through the installed slot when 499
// coins fall short of 500, and passes the coin type and the balance-check form.
TEST_F(CurrencyAlertTest, TheStoresBalanceCheckShowsTheAlert) {
  UserDataManager& store = UserDataManager::SharedInstance();
  store.User()->SetCoins(499);
  EXPECT_FALSE(store.ValidateBalanceWithPointPrice(0, 500));
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->MessageLabelNoTitle->text(), "Not enough cash.");
}

}  // namespace

// The settings rows on the real toolkit, driven by taps, drags and typing by path: each kind's
// parts, links before actions, the slider and switch with and without a delegate (the switch's
// tweens), coupons redeemed against the game-server double (its codes, cash and gems credits, a
// reply without its data), the language row's confirmation (confirm reloads, cancel restores,
// the right-to-left layout) and the footer's text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/loading/juv_loading_manager.h"
#include "engine/localization.h"
#include "engine/settings.h"
#include "engine/system_info.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tweener.h"
#include "engine/ui/ui_value_widgets.h"
#include "social/juv_language_selection.h"
#include "social/settings_rows.h"
#include "social/settings_texts.h"
#include "tests/app/screen_root_support.h"
#include "tests/player/player_double_fixture.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/widgets/ui_event_button.h"

namespace {

namespace T = SettingsTexts;
using Type = SettingObject::SettingsCellType;
const std::string kCell = "UI Root/MenuRoot/SETTINGSCELL/";

struct RecordingDelegate : SettingsCellDelegate {
  std::vector<std::pair<std::string, float>> changes;
  void SettingValueChanged(const std::string& key, float value) override { changes.emplace_back(key, value); }
};

class SettingsRowsTest : public playertest::PlayerDoubleTest {
 protected:
  SettingsRowsTest() {
    Screen::SetResolution(1024, 768);
    apptest::MakeScreenStackRoot();
    RegisterSettingsRows();
    Application::ClearOpenedURLs();
  }
  ~SettingsRowsTest() override { NavigationCommander::SharedInstance().ResetStacks(); }

  SettingsCell* Cell(std::shared_ptr<SettingObject> row, SettingsCellDelegate* delegate = nullptr) {
    for (GameObject* old = UIDriver::FindByPath("UI Root/MenuRoot/SETTINGSCELL"); old;
         old = UIDriver::FindByPath("UI Root/MenuRoot/SETTINGSCELL")) {
      GameObject::DestroyImmediate(old);
    }
    auto* cell = NavigationCommander::SharedInstance().UIViewFromClassName<SettingsCell>(
        std::string(T::SettingsCellClass));
    EXPECT_NE(cell, nullptr);
    if (!cell) return nullptr;
    cell->Delegate = delegate;
    cell->SetupWithSettingObject(std::move(row));
    engine.RunFrames(2);
    return cell;
  }
  bool Shown(const std::string& part) const {
    GameObject* o = UIDriver::FindByPath(kCell + part);
    return o && o->activeInHierarchy();
  }
  bool TapPart(const std::string& part) {
    const UIDriveResult result = UIDriver::Tap(kCell + part);
    engine.RunFrames(UIDriver::kTapFrames + 1);
    return result.delivered;
  }
  static std::vector<JUVAlertView*> Alerts() {
    std::vector<JUVAlertView*> alerts;
    for (AbstractPopup* popup : NavigationCommander::SharedInstance().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) alerts.push_back(alert);
    }
    return alerts;
  }
  static std::vector<JUVActivityView*> Spinners() {
    std::vector<JUVActivityView*> spinners;
    for (AbstractPopup* popup : NavigationCommander::SharedInstance().ManagedPopups()) {
      if (auto* spinner = dynamic_cast<JUVActivityView*>(popup); spinner && spinner->gameObject()->activeSelf()) {
        spinners.push_back(spinner);
      }
    }
    return spinners;
  }
  // Empties the coupon field (as the player would) and types the text.
  bool TypeCoupon(const std::string& text) {
    UIDriver::FindByPath(kCell + "CouponInput")->GetComponent<UIInput>()->SetValue("");
    const bool typed = UIDriver::Type(kCell + "CouponInput", text).delivered;
    engine.RunFrames(4);
    return typed;
  }
  void CloseAlerts() {
    NavigationCommander::SharedInstance().CloseAllOpenPopups();
    engine.RunFrames(30);
  }
};

TEST_F(SettingsRowsTest, EachKindShowsItsOwnParts) {
  struct Case {
    const char* label;
    std::shared_ptr<SettingObject> row;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  const Case cases[] = {
      {"slider", std::make_shared<SettingObject>("Music", Type::Slider, 0.5f, "music"),
       {"Slider"}, {"Button", "Button2Group", "SubtitleLabel", "Switch", "CouponInput"}},
      {"switch", std::make_shared<SettingObject>("Push", Type::Switch, 1.0f, "push"),
       {"Switch"}, {"Button", "Button2Group", "SubtitleLabel", "Slider", "CouponInput"}},
      {"button", std::make_shared<SettingObject>("Help", Type::Button, "Open", std::optional<std::string>("https://help")),
       {"Button"}, {"Button2Group", "SubtitleLabel", "Switch", "Slider", "CouponInput"}},
      {"coupon", std::make_shared<SettingObject>("Coupon", Type::CouponField, "Redeem", SettingObject::Callback{}),
       {"Button", "CouponInput"}, {"Button2Group", "SubtitleLabel", "Switch", "Slider"}},
      {"language", std::make_shared<SettingObject>("Language", Type::LanguagePicker, "English", std::optional<std::string>()),
       {"LanguageGroup"}, {"Slider", "Button", "SubtitleLabel", "Switch", "CouponInput"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SettingsCell* cell = Cell(c.row);
    ASSERT_TRUE(cell);
    for (const std::string& part : c.shown) EXPECT_TRUE(Shown(part)) << part;
    for (const std::string& part : c.hidden) EXPECT_FALSE(Shown(part)) << part;
    EXPECT_EQ(UIDriver::FindByPath(kCell + "TitleLabel")->GetComponent<UILabel>()->text(), c.row->Title);
  }
  // The subtitle adds the second button and a taller background.
  SettingsCell* cell = Cell(std::make_shared<SettingObject>("Help", Type::Button, "Open", std::optional<std::string>("https://a")));
  cell->AddSubtitle("More help", "https://b", "More");
  EXPECT_TRUE(Shown("SubtitleLabel"));
  EXPECT_TRUE(Shown("Button2Group/Button2"));
  EXPECT_EQ(UIDriver::FindByPath(kCell + "Background")->GetComponent<UISprite>()->height(), 240);
  EXPECT_TRUE(TapPart("Button2Group/Button2"));
  EXPECT_EQ(Application::OpenedURLs(), (std::vector<std::string>{"https://b"}));
}

TEST_F(SettingsRowsTest, AButtonOpensItsLinkBeforeItsActionAndRunsAnActionOtherwise) {
  int actions = 0;
  auto both = std::make_shared<SettingObject>("Help", Type::Button, "Open", [&] { ++actions; });
  both->URL = "https://velocare.example/help";
  Cell(both);
  EXPECT_TRUE(TapPart("Button"));
  EXPECT_EQ(Application::OpenedURLs(), (std::vector<std::string>{"https://velocare.example/help"}));
  EXPECT_EQ(actions, 0);
  Cell(std::make_shared<SettingObject>("Credits", Type::Button, "Show", [&] { ++actions; }));
  EXPECT_TRUE(TapPart("Button"));
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(Application::OpenedURLs().size(), 1u);
}

TEST_F(SettingsRowsTest, SliderAndSwitchKeepTheRowsValueAndTellTheDelegate) {
  for (const bool withDelegate : {false, true}) {
    SCOPED_TRACE(withDelegate);
    RecordingDelegate delegate;
    auto slider = std::make_shared<SettingObject>("Music", Type::Slider, 0.25f, "music");
    Cell(slider, withDelegate ? &delegate : nullptr);
    EXPECT_FLOAT_EQ(UIDriver::FindByPath(kCell + "Slider")->GetComponent<UISlider>()->value(), 0.25f);
    EXPECT_TRUE(UIDriver::Drag(kCell + "Slider", {80.0f, 0.0f}));
    engine.RunFrames(8);
    // Whatever the delegate, the row keeps the slider's value.
    EXPECT_GT(slider->Value, 0.25f);
    EXPECT_EQ(delegate.changes.empty(), !withDelegate);
    if (withDelegate) {
      EXPECT_EQ(delegate.changes.back(), std::make_pair(std::string("music"), slider->Value));
    }

    delegate.changes.clear();
    auto toggle = std::make_shared<SettingObject>("Push", Type::Switch, 0.0f, "push");
    Cell(toggle, withDelegate ? &delegate : nullptr);
    auto* knob = UIDriver::FindByPath(kCell + "Switch/Knob")->GetComponent<UITweener>();
    EXPECT_TRUE(TapPart("Switch"));
    EXPECT_TRUE(knob->enabled());
    EXPECT_TRUE(knob->forward());
    EXPECT_TRUE(TapPart("Switch"));
    EXPECT_FALSE(knob->forward());
    if (withDelegate) {
      EXPECT_EQ(delegate.changes, (std::vector<std::pair<std::string, float>>{{"push", 1.0f}, {"push", 0.0f}}));
    } else {
      EXPECT_TRUE(delegate.changes.empty());
    }
  }
}

TEST_F(SettingsRowsTest, CouponsRedeemAgainstTheDoubleWithTheirOwnMessages) {
  std::string other = OtherPlayer("device-other");
  server->SetCoupons({{"CASH100", 100, 0, false, ""},
                      {"GEMS50", 0, 50, false, ""},
                      {"OLD", 10, 0, true, ""},
                      {"THEIRS", 10, 0, false, other}});
  const int32_t coins = player().Coins();
  const int32_t points = player().Points();
  Cell(std::make_shared<SettingObject>("Coupon", Type::CouponField, "Redeem", SettingObject::Callback{}));

  // Only spaces: the empty-code alert, nothing sent.
  EXPECT_TRUE(TypeCoupon("   \n"));
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0]->MessageLabel->text(), T::CouponEmptyMessage);
  EXPECT_EQ(Alerts()[0]->TitleLabel->color, (Color{0.627f, 0.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(Record("store/coupon").empty());
  CloseAlerts();

  struct Case {
    const char* typed;
    int credit;  // 1 cash, 2 gems, 0 refused
    std::string_view message;
  };
  const Case cases[] = {
      {" CASH100 ", 1, ""},
      // The emoji is dropped before the code is sent.
      {"GEMS50\xF0\x9F\x98\x80", 2, ""},
      {"NOPE", 0, T::CouponCodeMessages[0]},
      {"OLD", 0, T::CouponCodeMessages[1]},
      {"GEMS50", 0, T::CouponCodeMessages[2]},
      {"THEIRS", 0, T::CouponCodeMessages[3]},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_TRUE(TypeCoupon(c.typed));
    EXPECT_TRUE(TapPart("Button"));
    EXPECT_EQ(Spinners().size(), 1u);
    ASSERT_TRUE(WaitForRequests("store/coupon", ++sent));
    ASSERT_TRUE(Until([&] { return !Alerts().empty(); }));
    EXPECT_TRUE(Spinners().empty());
    JUVAlertView* alert = Alerts().back();
    if (c.credit == 0) {
      EXPECT_EQ(alert->MessageLabel->text(), c.message);
      EXPECT_EQ(alert->TitleLabel->text(), T::CouponErrorTitle);
    } else {
      EXPECT_TRUE(alert->IsBrag);
      ASSERT_TRUE(alert->CustomView);
      GameObject* reward = alert->CustomView->gameObject();
      EXPECT_EQ(reward->transform()->Find(T::RewardCurrencySprite)->gameObject()->GetComponent<UISprite>()->spriteName(),
                c.credit == 1 ? T::CashSprite : T::GemsSprite);
      engine.RunFrames(2);
      EXPECT_EQ(reward->transform()->Find(c.credit == 1 ? T::RewardGemsOnly : T::RewardCashOnly), nullptr);
      EXPECT_EQ(UIDriver::FindByPath(kCell + "CouponInput")->GetComponent<UIInput>()->value(), "");
    }
    CloseAlerts();
  }
  EXPECT_EQ(Record("store/coupon")[1].payload["coupon"], "GEMS50");
  EXPECT_EQ(player().Coins(), coins + 100);
  EXPECT_EQ(player().Points(), points + 50);

  // Another server code goes through the transport's Retry / Restart alert; its Restart fails the
  // request, which gets the general message. A reply without its data ends with a logged error,
  // no reward and the spinner hidden.
  devserver::ScriptedReply refused;
  refused.errorCode = 304;
  refused.once = true;
  server->Script("store/coupon", refused);
  EXPECT_TRUE(TypeCoupon("ANY\n"));
  ASSERT_TRUE(Until([&] { return !network.alerts.empty(); }));
  EXPECT_TRUE(Alerts().empty());
  network.Press(network.alerts.back().buttons.size() - 1);
  ASSERT_TRUE(Until([&] { return !Alerts().empty(); }));
  EXPECT_EQ(Alerts().back()->TitleLabel->text(), T::GeneralErrorTitle);
  EXPECT_EQ(Alerts().back()->MessageLabel->text(), T::CouponFailedMessage);
  CloseAlerts();
  devserver::ScriptedReply empty;
  empty.payload = nlohmann::ordered_json::object();
  server->Script("store/coupon", empty);
  EXPECT_TRUE(TypeCoupon("ANY\n"));
  ASSERT_TRUE(Until([&] { return Logged(T::NoRewardError); }));
  engine.RunFrames(4);
  EXPECT_TRUE(Spinners().empty());
  EXPECT_TRUE(Alerts().empty());
  EXPECT_EQ(player().Points(), points + 50);
}

TEST_F(SettingsRowsTest, TheLanguageRowConfirmsReloadsOrRestoresAndLaysOutRightToLeft) {
  JUVLanguageSelection& selection = JUVLanguageSelection::SharedInstance();
  selection.SetPlayerPrefLanguage("English");
  Localization::SetLanguage("English");
  const auto row = std::make_shared<SettingObject>("Language", Type::LanguagePicker, "English", std::optional<std::string>());
  Cell(row);
  auto* popup = UIDriver::FindByPath(kCell + "LanguageGroup/LanguagePopup")->GetComponent<UIPopupList>();
  EXPECT_EQ(popup->items.size(), 9u);
  EXPECT_EQ(popup->value(), "English");
  // A value set by code asks nothing.
  popup->Set("Deutsch");
  EXPECT_TRUE(Alerts().empty());
  popup->Set("English");

  // Cancel: the stored language stays and the row shows it again.
  EXPECT_TRUE(TapPart("LanguageGroup/LanguagePopup"));
  EXPECT_TRUE(TapPart("LanguageGroup/LanguagePopup/Drop-down List/Deutsch"));
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0]->TitleLabel->text(), "SETTINGS_LANGUAGE_TITLE_Deutsch");
  EXPECT_TRUE(testsupport::TapWidget(engine, Alerts()[0]->CancelButton));
  engine.RunFrames(30);
  EXPECT_EQ(selection.GetCurrentPlayerPrefLanguage(), "English");
  EXPECT_EQ(UIDriver::FindByPath(kCell + "LanguageGroup/LanguageLabel")->GetComponent<UILabel>()->text(), "English");
  EXPECT_EQ(popup->value(), "English");

  // The right-to-left language: the alert's texts in the system font, right-aligned, reversed.
  Localization::Set("SETTINGS_LANGUAGE_TITLE_\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9", "\xD8\xA7\xD8\xA8");
  EXPECT_TRUE(TapPart("LanguageGroup/LanguagePopup"));
  EXPECT_TRUE(TapPart("LanguageGroup/LanguagePopup/Drop-down List/\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9"));
  ASSERT_EQ(Alerts().size(), 1u);
  UILabel* title = Alerts()[0]->TitleLabel.Get();
  EXPECT_EQ(title->text(), "\xD8\xA8\xD8\xA7");
  EXPECT_EQ(title->font(), Localization::GetSystemFont());
  EXPECT_EQ(title->alignment, UILabelAlignment::Right);
  EXPECT_EQ(Alerts()[0]->MessageLabel->alignment, UILabelAlignment::Right);

  // Confirm: the language is stored and the game reloads.
  EXPECT_TRUE(testsupport::TapWidget(engine, Alerts()[0]->SubmitButton));
  engine.RunFrames(4);
  EXPECT_EQ(selection.GetCurrentPlayerPrefLanguage(), "Arabic");
  EXPECT_EQ(selection.LanguageCode(), "ar");
  EXPECT_TRUE(JUVLoadingManager::SharedInstance().IsReloading);
}

TEST_F(SettingsRowsTest, TheFooterShowsTheClientVersionAndTheGamesName) {
  Settings::Set("net.client_version", "2.4.1");
  Localization::Set(std::string(T::FooterFormat), "Version {0} - {1}");
  auto* footer = NavigationCommander::SharedInstance().UIViewFromClassName<SettingsFooterView>(
      std::string(T::SettingsFooterViewClass));
  ASSERT_TRUE(footer);
  footer->Initialize();
  EXPECT_EQ(footer->Label()->text(), "Version 2.4.1 - Velocare");
}

}  // namespace

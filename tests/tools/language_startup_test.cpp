// What the client's start makes of the language selection, the earlier identity and the settings
// rows: boot's language slot filled with the selection, which answers the server operations'
// language service and the start-up chain's four language entries; the identity service and the
// download step's flag; the rows by class name. The start runs in a process of its own, which
// writes down what it found wrong.
#include <gtest/gtest.h>

#include <string>

#include "api/vc_web_services.h"
#include "app/app_delegate.h"
#include "app/loading/loading_finish_slots.h"
#include "app/loading/loading_slots.h"
#include "app/on_unity_ready.h"
#include "app/startup_slots.h"
#include "engine/engine.h"
#include "social/juv_language_selection.h"
#include "social/juv_legacy.h"
#include "social/settings_texts.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tools/velocare/startup_registration.h"
#include "ui/screens/screen_registry.h"

namespace {

std::string StartAndCheckTheLanguageSlots() {
  testsupport::UseTempDataFolder();
  EngineOptions options;
  options.virtualFrameSeconds = 0.01;
  Engine engine(options);
  RegisterStartupSlots();
  GameObject::Create("OnUnityReady")->AddComponent<OnUnityReady>();
  engine.RunFrame();
  if (AppDelegate::APP_DELEGATE().languageSelection != &JUVLanguageSelection::SharedInstance()) {
    return "boot did not make the language selection";
  }
  if (&ServiceSlot<VCLanguageService>::Get() != &JUVLanguageSelection::SharedInstance()) {
    return "the server operations' language is not the selection's";
  }
  const LoadingSlots& slots = LoadingSlotsOf();
  if (!slots.CurrentPlayerLanguage || !slots.LanguageLocVersion || !slots.SetLanguageLocVersion ||
      !slots.LoadLanguageDictionary) {
    return "the start-up chain's language entries are empty";
  }
  if (dynamic_cast<JUVLegacy*>(&ServiceSlot<VCLegacyIdentityService>::Get()) == nullptr) {
    return "the identity service is not the earlier identity's";
  }
  if (!LoadingFinishSlotsOf().LegacyDataFound) return "the download step's identity flag is empty";
  const ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  if (!registry.IsRegistered(SettingsTexts::SettingsCellClass) ||
      !registry.IsRegistered(SettingsTexts::SettingsFooterViewClass)) {
    return "the settings rows are not registered";
  }
  return "";
}

TEST(LanguageStartupTest, BootFillsTheLanguageSlotsTheIdentitySlotsAndTheSettingsRows) {
  EXPECT_EQ(testsupport::CheckInChild(StartAndCheckTheLanguageSlots), "");
}

}  // namespace

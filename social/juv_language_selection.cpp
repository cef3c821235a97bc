/*
 * Keeps the player's language choice in PlayerPrefs and derives from it the two-letter code, the
 * per-language text version and the dictionary handed to Localization. FirstTimeSetupLanguage
 * settles the preference first; the code is then recomputed from it on every
 * SetPlayerPrefLanguage. InstallLanguageSelection connects the single instance to the web service
 * slot, the image suffixes, the navigation set-up and the loading slots, which reach the stored
 * versions and dictionary loading through it.
 */
#include "social/juv_language_selection.h"

#include <algorithm>
#include <cctype>

#include "api/vc_web_constants.h"
#include "app/loading/loading_slots.h"
#include "engine/byte_reader.h"
#include "engine/localization.h"
#include "engine/player_prefs.h"
#include "engine/system_info.h"
#include "foundation/image_suffix_extension.h"
#include "foundation/juv_log.h"
#include "foundation/local_storage_util.h"
#include "foundation/torvik_constants.h"
#include "social/language_texts.h"
#include "ui/navigation_commander.h"

namespace {

// Letters, digits, "-", "_" and "." only, not starting with ".": a name that stays one file of
// the data folder.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  // The cast matters: isalnum on a negative char is undefined, and bytes of non-ASCII names can be
  // negative. With no slash or backslash let through, the name cannot lead into another folder.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
  });
}

}  // namespace

JUVLanguageSelection& JUVLanguageSelection::SharedInstance() {
  static JUVLanguageSelection instance;
  return instance;
}

// The device language is read once, when the instance is first used; a later change in the system
// settings is not seen during the run.
JUVLanguageSelection::JUVLanguageSelection()
    : DefaultLanguage(LanguageTexts::DefaultLanguage), DeviceLanguage(SystemInfo::systemLanguage()) {}

bool JUVLanguageSelection::IsSupported(const std::string& name) {
  return TorvikConstants::Languages().count(name) != 0;
}

std::string JUVLanguageSelection::VersionKey(const std::string& name) {
  return name + std::string(LanguageTexts::LocVersionSuffix);
}

void JUVLanguageSelection::FirstTimeSetupLanguage() {
  const std::string stored = GetCurrentPlayerPrefLanguage();
  // Taken before the preference is replaced, so it still tells an unset or unsupported value from
  // a real choice.
  firstRunLanguage_ = stored;
  if (stored == LanguageTexts::UnsetLanguage || !IsSupported(stored)) {
    SetPlayerPrefLanguage(IsSupported(DeviceLanguage) ? DeviceLanguage : DefaultLanguage);
  }
  // Needed when the stored language was already valid, since SetPlayerPrefLanguage has not run
  // then and the code would stay uncomputed.
  AbbreviateCurrentLanguage();
  CheckLocPlayerPrefVersions();
  // Reads the preference again because the local copy may hold the value just replaced.
  Localization::SetLanguage(GetCurrentPlayerPrefLanguage());
}

std::string JUVLanguageSelection::GetCurrentPlayerPrefLanguage() {
  return PlayerPrefs::GetString(std::string(LanguageTexts::LanguagePreferenceKey), std::string(LanguageTexts::UnsetLanguage));
}

// Stores the name without checking that it is supported, and does not switch Localization; only
// the code is kept in step.
void JUVLanguageSelection::SetPlayerPrefLanguage(const std::string& name) {
  PlayerPrefs::SetString(std::string(LanguageTexts::LanguagePreferenceKey), name);
  AbbreviateCurrentLanguage();
}

// An unsupported preference takes the default's code while the preference itself stays as it is.
// The code is the first two letters in lower case, so a supported "French" gives "fr"; one
// language whose name would not yield the wanted letters is swapped for a substitute text first.
void JUVLanguageSelection::AbbreviateCurrentLanguage() {
  std::string name = GetCurrentPlayerPrefLanguage();
  if (!IsSupported(name)) {
    name = DefaultLanguage;
  } else if (name == LanguageTexts::SpecialCodeLanguage) {
    name = LanguageTexts::SpecialCodeText;
  }
  std::string code = name.substr(0, 2);
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  languageCode_ = code;
}

int32_t JUVLanguageSelection::GetPlayerPrefLanguageLocVer(const std::string& name) const {
  return PlayerPrefs::GetInt(VersionKey(name), 0);
}

void JUVLanguageSelection::SetPlayerPrefLanguageLocVer(const std::string& name, int32_t version) {
  PlayerPrefs::SetInt(VersionKey(name), version);
}

void JUVLanguageSelection::CheckLocPlayerPrefVersions() {
  for (const auto& [language, displayName] : TorvikConstants::Languages()) {
    // Writes 0 only where no version exists, so versions recorded earlier survive each start.
    if (!PlayerPrefs::HasKey(VersionKey(language))) PlayerPrefs::SetInt(VersionKey(language), 0);
  }
}

std::string JUVLanguageSelection::GetLanguageForServer() {
  std::string stored = GetCurrentPlayerPrefLanguage();
  // Only the unset marker triggers the set-up; an unsupported stored name is returned unchanged.
  if (stored == LanguageTexts::UnsetLanguage) {
    FirstTimeSetupLanguage();
    stored = GetCurrentPlayerPrefLanguage();
  }
  return stored;
}

std::string JUVLanguageSelection::LanguageAbbreviation() {
  if (!languageCode_) AbbreviateCurrentLanguage();
  return *languageCode_;
}

// A refused name, a file that does not load and unreadable bytes all end the same way: an empty
// dictionary is set under that name.
void JUVLanguageSelection::CreateJUVLanguageDictionaryAndLoad(const std::string& name) {
  Localization::Dictionary dictionary;
  if (!IsPlainFileName(name)) {
    JUVLog::Warning(std::string(LanguageTexts::RefusedFileName) + name);
  } else if (const auto bytes = LocalStorageUtil::SharedInstance().LoadBinary(
                 name + std::string(VCWebTexts::LanguageFileSuffix))) {
    if (auto read = ByteReader::ReadDictionary(*bytes)) {
      dictionary = std::move(*read);
    } else {
      JUVLog::Warning(std::string(LanguageTexts::NotUtf8) + name);
    }
  }
  Localization::Set(name, dictionary);
}

void JUVLanguageSelection::LocFileDownloadSucceed() {
  CreateJUVLanguageDictionaryAndLoad(GetCurrentPlayerPrefLanguage());
}

// The slot keeps a pointer to the instance, which is a function-local static and so lasts until
// the program exits.
void InstallLanguageSelection() {
  JUVLanguageSelection& selection = JUVLanguageSelection::SharedInstance();
  ServiceSlot<VCLanguageService>::Install(&selection);
  ImageSuffixExtension::SetLanguageCodeSource(
      [] { return JUVLanguageSelection::SharedInstance().LanguageCode().value_or(""); });
  NavigationCommander::SetGameLanguageSetup([] { JUVLanguageSelection::SharedInstance().FirstTimeSetupLanguage(); });
  LoadingSlots& slots = LoadingSlotsOf();
  slots.CurrentPlayerLanguage = [] { return JUVLanguageSelection::SharedInstance().GetCurrentPlayerPrefLanguage(); };
  slots.LanguageLocVersion = [](const std::string& language) {
    return JUVLanguageSelection::SharedInstance().GetPlayerPrefLanguageLocVer(language);
  };
  slots.SetLanguageLocVersion = [](const std::string& language, int32_t version) {
    JUVLanguageSelection::SharedInstance().SetPlayerPrefLanguageLocVer(language, version);
  };
  slots.LoadLanguageDictionary = [](const std::string& language) {
    JUVLanguageSelection::SharedInstance().CreateJUVLanguageDictionaryAndLoad(language);
  };
}

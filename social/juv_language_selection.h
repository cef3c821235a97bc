// JUVLanguageSelection: the game's language. The first run takes the device language when the
// game has it (TorvikConstants::Languages), else the default; the choice and one localisation-file
// version per language live in the preference store. A language's texts come from its file in the
// data folder (the language name followed by ".txt"), registered as that language's table of the
// toolkit's localisation. It answers the server operations' language service; InstallLanguageSelection
// also hands the language code to the image-name suffixes, the four language entries to the
// start-up chain and the first-time set-up to the screen stack. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "api/vc_web_services.h"

class JUVLanguageSelection : public VCLanguageService {
 public:
  static JUVLanguageSelection& SharedInstance();

  // Reads the device language (SystemInfo::systemLanguage) once.
  JUVLanguageSelection();

  const std::string DefaultLanguage;
  const std::string DeviceLanguage;
  // Two lower-case letters of the current language; none until first computed.
  const std::optional<std::string>& LanguageCode() const { return languageCode_; }

  // Makes sure a supported language is stored, creates missing version entries and makes the
  // stored language the localisation's current one.
  void FirstTimeSetupLanguage();
  // The stored language, or the unset sentinel.
  std::string GetCurrentPlayerPrefLanguage() override;
  void SetPlayerPrefLanguage(const std::string& name);
  // Recomputes LanguageCode from the stored language (the default's code for an unsupported one).
  void AbbreviateCurrentLanguage();
  int32_t GetPlayerPrefLanguageLocVer(const std::string& name) const;
  void SetPlayerPrefLanguageLocVer(const std::string& name, int32_t version);
  // Stores version 0 for every language of the table that has no entry yet.
  void CheckLocPlayerPrefVersions();
  // The stored language, running the first-time set-up first when none is stored.
  std::string GetLanguageForServer() override;
  std::string LanguageAbbreviation() override;
  // Registers the language's file as its table; a missing file, one that is not UTF-8 or a name
  // that is not a plain file name gives an empty table (the last two with a warning).
  void CreateJUVLanguageDictionaryAndLoad(const std::string& name);
  void LocFileDownloadSucceed();
  void LocFileDownloadFail() {}

  static bool IsSupported(const std::string& name);
  static std::string VersionKey(const std::string& name);
  // The first-run language FirstTimeSetupLanguage read.
  const std::string& FirstRunLanguage() const { return firstRunLanguage_; }

 private:
  std::optional<std::string> languageCode_;
  std::string firstRunLanguage_;
};

// Installs the language selection for the whole run (see above).
void InstallLanguageSelection();

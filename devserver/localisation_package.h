// The language packages the double serves: the zips the package builder writes from the sample
// language files (tools/velocare-pack --languages), one per language, <Language>.zip holding
// <Language>.txt, read from one folder when the double starts.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace devserver {

struct LanguagePackages {
  // The zips by language name ("English"); empty when the double serves no language.
  std::map<std::string, std::string, std::less<>> zips;
  // The version the server-time reply names, the same while every package is: a client
  // downloads its language again when it changes.
  int localisationVersion = -1;

  // The package of the language, else the English one; null when there is neither.
  const std::string* For(std::string_view language) const;
};

// The packages of the folder (every <Language>.zip in it, which must include English.zip); an
// empty folder path gives none. A text naming the folder or the file when they cannot be read.
std::variant<LanguagePackages, std::string> ReadLanguagePackages(const std::filesystem::path& folder);

}  // namespace devserver

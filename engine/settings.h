// Configuration settings: text values by key, read from "key = value" files.
// Layers, later ones winning: the project's defaults file (the file named by VELOCARE_CONFIG, else
// velocare.conf installed with the program (see install_paths.h), else config/velocare.conf of the
// source tree), then settings.conf in the data folder when present, then values set in
// process (command line, tests). Secrets live here, never in code. Thread-safe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Settings {

std::optional<std::string> Get(const std::string& key);
std::string GetString(const std::string& key, const std::string& fallback);
int64_t GetInt(const std::string& key, int64_t fallback);
// A value that is not a finite number (nan, inf, 1e999) gives the fallback with a warning.
double GetDouble(const std::string& key, double fallback);
bool GetBool(const std::string& key, bool fallback);

// In-process value, above every file.
void Set(const std::string& key, const std::string& value);
void Unset(const std::string& key);

// Parses "key = value" lines; '#' starts a comment line; blank lines are skipped; the value is
// the rest of the line after the first '=', trimmed. Malformed lines are skipped with a warning.
std::map<std::string, std::string> ParseKeyValueText(const std::string& text,
                                                     const std::string& origin = "");

// The defaults file in use.
std::filesystem::path DefaultsFile();

}  // namespace Settings

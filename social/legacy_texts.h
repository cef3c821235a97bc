// Fixed texts of the earlier installation's identity (docs/protocol.md, "Earlier installation's
// identity").
#pragma once

#include <string_view>

namespace LegacyTexts {
// The earlier app's store, directly in the documents folder, and the one query it answers.
inline constexpr std::string_view StoreFileName = "Torvik.sqlite";
inline constexpr std::string_view Query = "SELECT ZUSERID,ZHASHEDID FROM ZDEVICEINFO;";
inline constexpr std::string_view Separator = ",";
// Log lines.
inline constexpr std::string_view OpenFailed = "[SQLITE] Unable to open database!";
inline constexpr std::string_view PrepareFailed = "[SQLITE] Error when preparing query!";
inline constexpr std::string_view UnknownDatatype = "[SQLITE] UNKNOWN DATATYPE";
// A row is logged by its column count only: "---- <n> columns".
inline constexpr std::string_view RowPrefix = "---- ";
inline constexpr std::string_view RowSuffix = " columns";
inline constexpr std::string_view IdentityRefused =
    "JUVLegacy: the earlier identity is not a user id and a hashed id; ignored";
// ApplicationUtil: the class whose presence marks a content tool, and the root suffix of the
// desktop and editor platforms.
inline constexpr std::string_view ContentToolClassName = "ContentToolManager";
inline constexpr std::string_view RootAppPathSuffix = "/..";
}  // namespace LegacyTexts

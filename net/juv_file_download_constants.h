// Fixed texts of the file downloads (docs/protocol.md, "File downloads").
#pragma once

#include <string_view>

namespace JUVNetworkConstants {
// The domain of a download whose every allowed send timed out.
inline constexpr std::string_view DownloadErrorDomain = "DownloadErrorDomain";
// A download's transfer object is named this followed by the request id.
inline constexpr std::string_view FileDownloadObjectPrefix = "JUVFileDownloadRequest_";
}  // namespace JUVNetworkConstants

// Localisation keys the downloads share with the signed JSON requests: the domain text of the
// errors handed to failure callbacks and the two buttons of the retry-or-restart alert. A key
// the localisation lacks reads as the key itself.
namespace JUVFileDownloadTexts {
inline constexpr std::string_view NetworkErrorDomainTextKey = "NETWORK_ERROR_DOMAIN";
inline constexpr std::string_view RetryButtonKey = "RETRY_BUTTON";
inline constexpr std::string_view RestartButtonKey = "RESTART_BUTTON";
}  // namespace JUVFileDownloadTexts

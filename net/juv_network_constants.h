// Fixed texts of the request queues.
#pragma once

#include <string_view>

#include "staticdata/catalogue_interruption.h"

namespace JUVNetworkConstants {
inline constexpr std::string_view DefaultRequestQueueName = "DefaultRequestQueue";
inline constexpr std::string_view ParallelRequestQueueName = "ParallelRequestQueue";
// A queue's scene object is named this followed by the queue's name.
inline constexpr std::string_view RequestQueueObjectPrefix = "JUVNetworkRequestQueue_";
inline constexpr int DefaultRequestQueueLimit = 1;
inline constexpr int ParallelRequestQueueLimit = 3;
}  // namespace JUVNetworkConstants

// Fixed texts of the signed JSON requests: error domains, envelope members and headers
// (docs/protocol.md, "Signed JSON requests").
namespace JUVNetworkConstants {
inline constexpr std::string_view NetworkErrorDomain = "NetworkErrorDomain";
inline constexpr std::string_view HTTPErrorDomain = "HTTPErrorDomain";

// Envelope members, requests and replies alike.
inline constexpr std::string_view PayloadKey = "payload";
inline constexpr std::string_view SyncSequenceKey = "syncSequence";
inline constexpr std::string_view VersionKey = "version";
inline constexpr std::string_view SessionKeyKey = "sessionKey";
inline constexpr std::string_view SignatureKey = "signature";
inline constexpr std::string_view ReloadKey = "reload";
inline constexpr std::string_view ErrorCodeKey = "errorCode";

// The three fixed headers that follow Content-Length on every signed post. The second one is
// also the content type of the developer report posts.
inline constexpr std::string_view ContentLengthHeader = "Content-Length";
inline constexpr std::string_view FixedHeaders[3][2] = {
    {"Content-Type", "application/json"},
    {"Accept", "application/json"},
    {"X-Velocare-Client", "velocare"},
};

// Settings (never logged) and their defaults.
inline constexpr const char* SigningSaltSetting = "net.signing_salt";
inline constexpr const char* SignatureFormatSetting = "net.signature_format";
inline constexpr const char* ClientVersionSetting = "net.client_version";
inline constexpr const char* DefaultSigningSalt = "VelocareDevSigningSalt2026";
inline constexpr const char* DefaultSignatureFormat = "{0}:{1}:{2}:{3}";
inline constexpr const char* DefaultClientVersion = "1.0.0";

// The method text a request keeps when it is given none.
inline constexpr std::string_view DefaultMethodText = "POST";
// The one-character key that carries a time stamped before each send.
inline constexpr std::string_view TimeKey = "t";
// The list that makes a request to the sync endpoint mergeable.
inline constexpr std::string_view SyncActionListKey = "syncActions";
// Where an update or blocking reply names the address to open.
inline constexpr std::string_view UpdateAddressKey = "updateURL";
// Keys of the user info of a failed request's error.
inline constexpr std::string_view ErrorMessageKey = "description";
inline constexpr std::string_view ErrorTitleKey = "title";
inline constexpr std::string_view ErrorPayloadKey = "payload";

// Localisation keys, with the texts used when the localisation has none.
inline constexpr const char* NetworkErrorDomainTextKey = "NETWORK_ERROR_DOMAIN";
inline constexpr const char* ReloadSentenceKey = "RELOAD_REQUESTED_SENTENCE";
inline constexpr const char* ReloadSentenceText = " The game will now restart.";
inline constexpr const char* RetryButtonKey = "RETRY_BUTTON";
inline constexpr const char* RestartButtonKey = "RESTART_BUTTON";
inline constexpr const char* UpdateButtonKey = "UPDATE_BUTTON";
inline constexpr const char* OkButtonKey = "OK_BUTTON";

// Posted by the restart buttons; the loading manager reloads the app.
inline constexpr std::string_view ReloadAppNotification = CatalogueInterruptionTexts::ReloadNotification;
// The panel depth of the update alert, above every other panel.
inline constexpr int UpdateAlertPanelDepth = 500;

// Scene object of the one component that drives every JSON transfer.
inline constexpr std::string_view JSONRequestDriverObjectName = "JUVJSONRequestDriver";

// Crash-report custom data of an unexpected failure.
inline constexpr const char* FailureKindKey = "NetworkFailure";
inline constexpr const char* FailureKindValue = "JUVJSONRequest";
inline constexpr const char* FailureContextKey = "NetworkFailureContext";
inline constexpr const char* FailurePathKey = "NetworkFailurePath";
inline constexpr const char* FailurePayloadKey = "NetworkFailurePayload";
}  // namespace JUVNetworkConstants

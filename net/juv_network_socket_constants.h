// Fixed texts of the WebSocket transport: frame keys, object and socket names, settings,
// localisation and crash-report keys, error domains and notification names. docs/protocol.md
// lists them for the server double.
#pragma once

#include <string_view>

namespace JUVNetworkSocketConstants {
// Text frame keys.
inline constexpr std::string_view ActionKey = "a";
inline constexpr std::string_view DataKey = "data";
inline constexpr std::string_view SignatureKey = "h";
inline constexpr std::string_view SessionKeyKey = "sk";
inline constexpr std::string_view PacketIdKey = "id";
inline constexpr std::string_view RPCFlagKey = "isRPC";
inline constexpr std::string_view UserIdKey = "u";
// RPC reply details.
inline constexpr std::string_view ErrorCodeKey = "errorCode";
inline constexpr std::string_view ErrorMessageKey = "errorMessage";
inline constexpr std::string_view SyncSequenceKey = "syncSequence";

// Socket names.
inline constexpr std::string_view MainSocketName = "MainSocket";
inline constexpr std::string_view RaceSocketName = "RaceSocket";
// Each socket's two kept scene objects are named by these followed by the socket's name.
inline constexpr std::string_view QueueObjectPrefix = "JUVNetworkSocketQueue_";
inline constexpr std::string_view UnityObjectPrefix = "JUVNetworkSocketUnity_";

// Settings.
inline constexpr std::string_view HelpUrlSetting = "socket.help_url";
inline constexpr std::string_view DefaultHelpUrl = "https://help.velocare.example/contact?username=";
inline constexpr std::string_view MaxUrlsSetting = "socket.max_urls";
inline constexpr int DefaultMaxUrls = 8;

// Localisation keys.
inline constexpr std::string_view GiveUpMessageKey = "SOCKET_GIVE_UP_MESSAGE";
inline constexpr std::string_view ServerNameKey = "SOCKET_SERVER_NAME";
inline constexpr std::string_view GiveUpRetryKey = "SOCKET_GIVE_UP_RETRY";
inline constexpr std::string_view GiveUpHelpKey = "SOCKET_GIVE_UP_HELP";
// Shared with the HTTP side's alerts.
inline constexpr std::string_view RestartButtonKey = "RESTART_BUTTON";
inline constexpr std::string_view RetryButtonKey = "RETRY_BUTTON";
// The domain of the errors handed to callers: this key's text, else the transport domain.
inline constexpr std::string_view NetworkErrorDomainKey = "NETWORK_ERROR_DOMAIN";
// User info of the errors handed to callers.
inline constexpr std::string_view ErrorTitleKey = "title";

// Crash-report custom data.
inline constexpr std::string_view AreaKey = "NetworkArea";
inline constexpr std::string_view SocketAreaValue = "Socket";
inline constexpr std::string_view SocketRequestAreaValue = "SocketRequest";
inline constexpr std::string_view SocketNameKey = "SocketName";
inline constexpr std::string_view MessageKey = "SocketMessage";
inline constexpr std::string_view ContextKey = "SocketRequestContext";
inline constexpr std::string_view ActionNameKey = "SocketAction";

// Error domains and codes.
inline constexpr std::string_view SocketErrorDomain = "SocketErrorDomain";
inline constexpr std::string_view SocketRPCErrorDomain = "SocketRPCErrorDomain";
inline constexpr std::string_view SocketReconnectErrorDomain = "SocketReconnectErrorDomain";
inline constexpr int SendsTimedOutCode = -6;
inline constexpr int NoSocketCode = -8;
inline constexpr int RPCFailedCode = -9;
inline constexpr int RestartAlertCode = -12;
inline constexpr int RPCCancelledByCloseCode = -13;

// Notifications.
inline constexpr std::string_view ReloadAppNotification = "ReloadAppNotification";
inline constexpr std::string_view NetworkConditionChangedNotification =
    "NetworkConditionChangedNotification";

// Keep-alive ping period without a latency monitor.
inline constexpr int PingPeriodMs = 7000;
}  // namespace JUVNetworkSocketConstants

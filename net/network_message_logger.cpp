#include "net/network_message_logger.h"

#include <algorithm>

NetworkMessageLogger& NetworkMessageLogger::SharedInstance() {
  static NetworkMessageLogger instance;
  return instance;
}

void NetworkMessageLogger::RegisterDelegate(NetworkMessageLoggerDelegate* listener) {
  if (listener) listeners_.push_back(listener);
}

void NetworkMessageLogger::UnRegisterDelegate(NetworkMessageLoggerDelegate* listener) {
  const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

void NetworkMessageLogger::LogSocketMessageIsSending(const std::string& /*message*/,
                                                     bool /*isSending*/) {
  if (!LoggingEnabled) return;
  // The listeners get nothing: the message may hold the session key or the log-in token.
}

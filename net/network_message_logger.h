// NetworkMessageLogger: the switchable hook through which a debug overlay could watch the socket
// traffic. The socket tells it of every decoded incoming frame; nothing is handed to the
// listeners: the frames carry the session key and the socket log-in token, which must not reach
// an overlay in the clear. One instance, made on first use. Main thread only.
#pragma once

#include <string>
#include <vector>

// A listener of the logger (the debug overlay registers itself).
class NetworkMessageLoggerDelegate {
 public:
  virtual ~NetworkMessageLoggerDelegate() = default;
};

class NetworkMessageLogger {
 public:
  static NetworkMessageLogger& SharedInstance();

  // Adds a listener; null is ignored. A listener added twice must be removed twice.
  void RegisterDelegate(NetworkMessageLoggerDelegate* listener);
  // Removes one registration of the listener, when it has one.
  void UnRegisterDelegate(NetworkMessageLoggerDelegate* listener);
  // Called for every decoded incoming frame whose action is not a ping; checks LoggingEnabled
  // and passes nothing on.
  void LogSocketMessageIsSending(const std::string& message, bool isSending);

  size_t ListenerCount() const { return listeners_.size(); }

  bool LoggingEnabled = false;

 private:
  NetworkMessageLogger() = default;
  std::vector<NetworkMessageLoggerDelegate*> listeners_;
};

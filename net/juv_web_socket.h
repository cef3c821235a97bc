// JUVWebSocket: one client WebSocket connection (Boost.Beast) run by the sockets' network thread.
// It connects asynchronously without subprotocols, sends text and binary messages in order, and
// raises open, message, error and close events on the network thread, to a delegate held weakly
// (an event never reaches a delegate that has gone or was detached). Plain ws:// is allowed only
// to a loopback host; any other address must be wss://, whose certificate and host name are
// checked. A received message over the size bound fails the connection (an error event).
// Thread-safe: every operation may be called from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class JUVWebSocket;

// One received message: text, or the raw bytes of a binary message.
struct JUVWebSocketMessage {
  bool isBinary = false;
  std::string data;
};

class IJUVWebSocketDelegate {
 public:
  virtual ~IJUVWebSocketDelegate() = default;
  virtual void WebSocketDidOpen(JUVWebSocket& webSocket) = 0;
  virtual void WebSocketDidReceiveMessage(JUVWebSocket& webSocket,
                                          const JUVWebSocketMessage& message) = 0;
  virtual void WebSocketDidFailWithError(JUVWebSocket& webSocket, const std::string& error) = 0;
  virtual void WebSocketDidCloseWithCodeReasonWasClean(JUVWebSocket& webSocket, int code,
                                                       const std::string& reason,
                                                       bool wasClean) = 0;
};

class JUVWebSocket : public std::enable_shared_from_this<JUVWebSocket> {
 public:
  struct Options {
    // Received messages larger than this fail the connection.
    size_t maxMessageBytes = 1 << 20;
    // Seconds the TCP connect, the TLS handshake and the WebSocket handshake may take together.
    double handshakeTimeoutSeconds = 15.0;
    // A PEM file of extra trusted certificates (tests), or empty.
    std::string caFile;
  };

  // The options from the settings socket.max_frame_bytes, socket.handshake_timeout_seconds and
  // socket.ca_file.
  static Options OptionsFromSettings();

  static std::shared_ptr<JUVWebSocket> Create(std::string url,
                                              std::weak_ptr<IJUVWebSocketDelegate> delegate,
                                              Options options);
  ~JUVWebSocket();

  // Starts connecting; a second call does nothing. An address that may not be used (not ws or
  // wss, plain ws to another host) gives an error event.
  void Open();
  bool IsOpen() const { return open_.load(std::memory_order_acquire); }
  void SendText(std::string text);
  void SendBinary(std::string bytes);
  // Closes (a close handshake when open, else the attempt is dropped); a close event follows
  // unless the delegate was detached.
  void Close();
  // No event is raised after this returns, except one already being delivered.
  void DetachDelegate();

  const std::string& url() const { return url_; }
  // Connections not yet destroyed (their network-thread work holds them until it ends).
  static int LiveCount();

  struct Private;

 private:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  JUVWebSocket(ConstructionKey, std::string url, std::weak_ptr<IJUVWebSocketDelegate> delegate,
               Options options);

 private:
  friend struct Private;
  std::shared_ptr<IJUVWebSocketDelegate> LockDelegate();

  const std::string url_;
  const Options options_;
  std::mutex delegateMutex_;
  std::weak_ptr<IJUVWebSocketDelegate> delegate_;
  std::atomic<bool> open_{false};
  std::atomic<bool> started_{false};
  std::unique_ptr<Private> private_;
};

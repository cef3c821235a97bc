// JUVNetworkErrorLogger: a scene component that posts one client network error report to the
// game server (the signed-in player's id, the error and the client version, as plain JSON without
// envelope) and then destroys its scene object, once the post has completed or at once when it
// could not start. Nothing reads the answer. Main thread only.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/coroutine.h"
#include "engine/game_object.h"

class WebRequest;

class JUVNetworkErrorLogger : public Component {
 public:
  using Json = nlohmann::ordered_json;

  // The body: the user id (only with a signed-in player who has an id), the error under the log
  // key and the client version; to the client error path of the game server.
  void MakeRequest(const Json& error);
  // Posts the body's JSON text as it is, UTF-8, with the report headers.
  void SendRequest(const std::string& address, const Json& body);

 private:
  Coroutine WaitThenDestroy(std::shared_ptr<WebRequest> post);
  void DestroyObject();
};

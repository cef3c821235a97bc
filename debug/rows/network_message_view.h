// NetworkMessageView: the one on-screen network message log of the process, on its own object
// that survives scene loads. It draws nothing and its message operations do nothing; Hidden is
// only stored. Main thread only.
#pragma once

#include <string>

#include "engine/game_object.h"

class NetworkMessageView : public Component {
 public:
  COMPONENT_CLONE(NetworkMessageView)

  // The instance, made on the first call (and again once its object is destroyed).
  static NetworkMessageView* Create();

  bool Hidden = false;

  void OnGUI() override;
  void CrashOnPurpose() {}
  void ShowMessages() {}
  // The message type is the network message log's; it is not read.
  void UpdateTextType(const std::string& /*text*/, int /*messageType*/) {}

 private:
  static Handle<NetworkMessageView>& instance();
};

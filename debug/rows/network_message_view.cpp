#include "debug/rows/network_message_view.h"

#include "debug/debug_texts.h"

Handle<NetworkMessageView>& NetworkMessageView::instance() {
  static Handle<NetworkMessageView> made;
  return made;
}

NetworkMessageView* NetworkMessageView::Create() {
  Handle<NetworkMessageView>& stored = instance();
  if (!stored.Get()) {
    GameObject* object = GameObject::Create(std::string(DebugTexts::NetworkMessageViewObjectName));
    stored = ObjectMap::HandleOf(object->AddComponent<NetworkMessageView>());
    GameObject::DontDestroyOnLoad(object);
  }
  return stored.Get();
}

void NetworkMessageView::OnGUI() {
  // The log is drawn by nothing; reading the switch is all there is.
  static_cast<void>(Hidden);
}

/*
 * Keeps one process-wide table from method name to the classes that registered it, and calls the
 * best match on each component of an object. Registration fills the table through Add; SendMessage
 * reads it through Send unless the object is destroyed. Components without a match are skipped and
 * not counted.
 */
#include "engine/messages.h"

#include <map>
#include <vector>

namespace {

struct Receiver {
  std::type_index type;
  std::function<bool(Component&)> accepts;
  MessageTable::Call call;
};

std::map<std::string, std::vector<Receiver>>& Receivers() {
  static std::map<std::string, std::vector<Receiver>> table;
  return table;
}

}  // namespace

void MessageTable::Add(const std::string& method, std::type_index type,
                       std::function<bool(Component&)> accepts, Call call) {
  auto& entries = Receivers()[method];
  for (auto& entry : entries) {
    // Registering a class again under the same name replaces its call in place, so a class has one
    // entry per name.
    if (entry.type == type) {
      entry.call = std::move(call);
      return;
    }
  }
  entries.push_back({type, std::move(accepts), std::move(call)});
}

int MessageTable::Send(GameObject& object, const std::string& method, const std::any& argument) {
  const auto it = Receivers().find(method);
  if (it == Receivers().end()) return 0;
  int received = 0;
  // Copied: a receiver may add components or destroy this one.
  const std::vector<std::shared_ptr<Component>> components = object.components();
  for (const auto& component : components) {
    if (component->destroyed()) continue;
    // The entry of the component's own class wins over one of a base class.
    const Receiver* chosen = nullptr;
    for (const auto& entry : it->second) {
      if (entry.type == std::type_index(typeid(*component))) {
        chosen = &entry;
        break;
      }
      // Among base classes the first registered is kept; the loop runs on because an exact match
      // may still follow.
      if (!chosen && entry.accepts(*component)) chosen = &entry;
    }
    if (!chosen) continue;
    // Copied so that the callable outlives a receiver that registers under this name, which may
    // move or replace the entry.
    const MessageTable::Call call = chosen->call;
    call(*component, argument);
    // Counts the call even when its wrapper refused the argument.
    ++received;
  }
  return received;
}

int GameObject::SendMessage(const std::string& method, const std::any& argument) {
  if (destroyed_) return 0;
  return MessageTable::Send(*this, method, argument);
}

/*
 * Moves the answer into Engine::PostToCurrent, whose false result is the one sign that it was
 * dropped.
 */
#include "platform/platform_event.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"

void PostStandInAnswer(std::string_view standIn, std::function<void()> answer) {
  if (!Engine::PostToCurrent(std::move(answer))) {
    Debug::LogWarning(std::string(standIn) + " stand-in: no engine runs; an answer is dropped");
  }
}

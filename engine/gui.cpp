#include "engine/gui.h"

#include "engine/engine.h"
#include "engine/log.h"

void GUIRecord::BeginPass() {
  labels_.clear();
  ++passes_;
  inPass_ = true;
}

namespace GUI {

void Label(Rect position, const std::string& text, const GUIStyle& style) {
  Engine* engine = Engine::Current();
  GUIRecord* record = engine ? engine->FindExtension<GUIRecord>() : nullptr;
  if (!record || !record->inPass()) {
    Debug::LogError("GUI.Label outside OnGUI: \"" + text + "\" not drawn");
    return;
  }
  record->Add({position, text, style, engine->frameCount()});
}

void Label(Rect position, const std::string& text) {
  Label(position, text, GUIStyle{});
}

std::vector<DrawnLabel> drawnLabels() {
  Engine* engine = Engine::Current();
  GUIRecord* record = engine ? engine->FindExtension<GUIRecord>() : nullptr;
  return record ? record->labels() : std::vector<DrawnLabel>{};
}

int64_t passCount() {
  Engine* engine = Engine::Current();
  GUIRecord* record = engine ? engine->FindExtension<GUIRecord>() : nullptr;
  return record ? record->passCount() : 0;
}

}  // namespace GUI

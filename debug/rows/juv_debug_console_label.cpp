/*
 * Moves the screen's label child to the world origin when the parts are collected, or warns and
 * moves nothing when the child is missing.
 */
#include "debug/rows/juv_debug_console_label.h"

#include "debug/debug_texts.h"
#include "foundation/juv_log.h"

void JUVDebugConsoleLabel::GetUIComponents() {
  Transform* label = transform()->Find(DebugTexts::ConsoleLabelChild);
  if (!label) {
    JUVLog::Warning(std::string("JUVDebugConsoleLabel: no ") + DebugTexts::ConsoleLabelChild +
                    " child");
    return;
  }
  label->SetPosition(Vector3::zero());
}

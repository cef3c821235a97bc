#include "engine/ui/ui_localize.h"

#include "engine/localization.h"
#include "engine/ui/ui_label.h"

void UILocalize::Localize() {
  waiting_ = false;
  if (key.empty()) return;
  UILabel* label = gameObject()->GetComponent<UILabel>();
  if (!label || (!label->text().empty() && label->text() != shown_)) return;
  // Asked only while the key has no text: a lookup would warn every frame.
  waiting_ = !Localization::Exists(key);
  if (waiting_ && shown_ == key) return;
  shown_ = Localization::Get(key);
  label->SetText(shown_);
}

UILocalize* LocalizeLabel(Component* label, const std::string& key) {
  if (!label) return nullptr;
  auto* localize = label->gameObject()->AddComponent<UILocalize>();
  localize->key = key;
  // Shown at once when the object is active already (a prefab copy shows it when enabled).
  if (label->gameObject()->activeInHierarchy()) localize->Localize();
  return localize;
}

// UILocalize: the toolkit's localised label. Beside a UILabel it shows the localised text of its
// key each time it is enabled, so a screen made from a prefab built before the language package
// arrived shows the text of the language loaded by the time it opens; one shown before the package
// arrived takes the text the frame it arrives. It is the label's default:
// once the game has put a text of its own into the label, it leaves the label alone. Main thread
// only.
#pragma once

#include <string>

#include "engine/game_object.h"

class UILocalize : public Component {
 public:
  COMPONENT_CLONE(UILocalize)
  std::string key;

  void OnEnable() override { Localize(); }
  void Update() override {
    if (waiting_) Localize();
  }
  // Puts the key's text into the label beside it when the label is empty or still shows the
  // text this put there (nothing without a key or a label).
  void Localize();
  std::string DumpState() const override { return "key=" + key; }

 private:
  std::string shown_;
  bool waiting_ = false;  // the key had no text yet
};

// Adds a UILocalize of the key beside the label (none: nothing); returns it.
UILocalize* LocalizeLabel(Component* label, const std::string& key);

// A stand-in for the game's full-screen text entry, registered under its class name: a panel
// with a text field ("Input"), "Submit" and "Cancel" buttons. Submitting (the button or a line
// break typed into the field) reports the field's text to the delegate, cancelling reports it
// too; either closes the entry. It records what its caller set.
#pragma once

#include <optional>
#include <string>

#include "engine/physics.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/screens/screen_registry.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/full_screen_text_box.h"

namespace debugtest {

// Both ways of answering end in Answer, which reports to the delegate and then destroys the
// object. Without a delegate the entry still closes, and nobody is told.
class TestTextBoxView : public UIView, public FullScreenTextBox {
 public:
  COMPONENT_CLONE(TestTextBoxView)
  TestTextBoxView() = default;
  // Copies the two bases only. The delegate, field handle and recorded values start at their
  // defaults, so a clone must find its own field through GetUIComponents.
  TestTextBoxView(const TestTextBoxView& other) : UIView(other), FullScreenTextBox(other) {}

  void GetUIComponents() override {
    input = ComponentAtPath<UIInput>(transform(), "Input");
    // The callbacks hold a handle rather than this: one that fires after the box is destroyed
    // finds nothing and does nothing.
    Handle<TestTextBoxView> self = ObjectMap::HandleOf(this);
    auto answer = [self](bool entered) {
      // Taking any arguments lets one lambda serve both the field's submit list and the buttons'
      // click callbacks.
      return [self, entered](auto&&...) {
        if (TestTextBoxView* box = self.Get()) box->Answer(entered);
      };
    };
    if (UIInput* field = input.Get()) field->onSubmit.push_back(answer(true));
    if (auto* submit = FindComponentAtPath<UIEventButton>(transform(), "Submit"))
      submit->OnClickCallback.Add(answer(true));
    if (auto* cancel = FindComponentAtPath<UIEventButton>(transform(), "Cancel"))
      cancel->OnClickCallback.Add(answer(false));
  }

  void InitiWithDelegate(FullScreenTextBoxDelegate* d) override {
    delegate = d;
    if (UIInput* field = input.Get()) field->characterLimit = 0;
  }
  void SetDelegate(FullScreenTextBoxDelegate* d) override { delegate = d; }
  // The length is recorded even when the field was not found, so a test can still check what the
  // caller asked for.
  void SetMaxStringLength(int32_t length) override {
    maxLength = length;
    if (UIInput* field = input.Get()) field->characterLimit = length;
  }
  void SetText(const std::string& text) override { Prefill(text, "text"); }
  // std::to_string writes six decimals, so 1.5 is shown as "1.500000".
  void SetFloat(float value) override { Prefill(std::to_string(value), "float"); }
  void SetInt(int32_t value) override { Prefill(std::to_string(value), "int"); }

  // Not owned: the caller must keep it alive until the box has answered or set another one.
  FullScreenTextBoxDelegate* delegate = nullptr;
  Handle<UIInput> input;
  // Stays at -1 until a caller sets a length, which tells "not set" from a limit of 0.
  int32_t maxLength = -1;
  std::string prefillKind;

 private:
  void Prefill(const std::string& text, const char* kind) {
    prefillKind = kind;
    if (UIInput* field = input.Get()) field->SetValue(text);
  }
  // The text is read and reported before Destroy, while the field is still there. A missing field
  // is reported as an empty string.
  void Answer(bool entered) {
    const std::string text = input.Get() ? input->value() : std::string();
    if (delegate) entered ? delegate->TextEntered(text) : delegate->TextCancelled(text);
    GameObject::Destroy(gameObject());
  }
};

// The child names are the paths GetUIComponents looks up; renaming one here leaves that field or
// button without its answer.
inline void BuildTestTextBox(GameObject& root) {
  using namespace PrefabParts;
  root.AddComponent<UIPanel>();
  root.AddComponent<TestTextBoxView>();
  GameObject* field = Child(root, "Input", {0.0f, 100.0f, 0.0f});
  field->AddComponent<BoxCollider>()->size = {400.0f, 60.0f, 0.0f};
  auto* input = field->AddComponent<UIInput>();
  input->label = Label(*field, "Label", 390.0f, 50.0f, 2);
  Button(root, "Submit", "button", 160.0f, 60.0f, 2, {100.0f, -50.0f, 0.0f});
  Button(root, "Cancel", "button", 160.0f, 60.0f, 2, {-100.0f, -50.0f, 0.0f});
}

inline void RegisterTestTextBox() {
  ScreenRegistry::SharedInstance().AddRow(std::string(kFullScreenTextBoxClass), "Test/TextBox",
                                          BuildTestTextBox);
}

}  // namespace debugtest

/*
 * Ties a text input to a delegate that hears when a message is done. Awake hooks the input's
 * submit and change events; a change that brings a line break is trimmed and then takes the same
 * path as a submit, through OnSubmit. The message lives in the input itself, so the getters read
 * it from there and fall back to empty, 0 or false without one.
 */
#include "ui/widgets/juv_message_bubble_view.h"

#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "foundation/utilities.h"

std::string JUVMessageBubbleView::get_Message() const {
  const UIInput* input = Input.Get();
  return input ? UnsupportedCharacterUtil::Fix(input->value()) : std::string();
}

// Storing a value raises the change handlers, so once Awake has run, a message that still holds a
// line break after the fixing is trimmed and reported like a typed one.
void JUVMessageBubbleView::set_Message(const std::string& message) {
  if (UIInput* input = Input.Get()) input->SetValue(UnsupportedCharacterUtil::Fix(message));
}

int JUVMessageBubbleView::get_MinimumWidth() const {
  const UIInput* input = Input.Get();
  return input && input->label ? input->label->width() : 0;
}

int JUVMessageBubbleView::get_MinimumHeight() const {
  const UIInput* input = Input.Get();
  return input && input->label ? input->label->height() : 0;
}

bool JUVMessageBubbleView::get_IsEditable() const {
  const UIInput* input = Input.Get();
  return input && input->enabled();
}

void JUVMessageBubbleView::set_IsEditable(bool editable) {
  UIInput* input = Input.Get();
  if (!input) return;
  input->SetEnabled(editable);
  if (!editable) input->SetSelected(false);
}

void JUVMessageBubbleView::Awake() {
  // An input set on the prefab wins; otherwise the one on the bubble's own object is used.
  if (!Input.Get()) Input = ObjectMap::HandleOf(gameObject()->GetComponent<UIInput>());
  UIInput* input = Input.Get();
  if (!input) return;
  // The handlers go with the bubble: a handle reads null once it is destroyed.
  Handle<JUVMessageBubbleView> self = ObjectMap::HandleOf(this);
  input->onSubmit.push_back([self] {
    if (JUVMessageBubbleView* bubble = self.Get()) bubble->OnSubmit();
  });
  input->onChange.push_back([self] {
    if (JUVMessageBubbleView* bubble = self.Get()) bubble->OnTextChanged();
  });
}

void JUVMessageBubbleView::OnDestroy() { UIInput::CloseKeyboard(); }

void JUVMessageBubbleView::OnTextChanged() {
  UIInput* input = Input.Get();
  // Storing the trimmed text raises the change handlers again.
  if (!input || trimming_) return;
  const std::string text = input->value();
  if (text.find('\n') == std::string::npos && text.find('\r') == std::string::npos) return;
  // Cuts white space at the end only: "Hi there \n" becomes "Hi there", while leading blanks stay.
  // Text of nothing but white space has no last character to keep and becomes empty.
  const size_t end = text.find_last_not_of(" \t\r\n\v\f");
  trimming_ = true;
  input->SetValue(end == std::string::npos ? std::string() : text.substr(0, end + 1));
  trimming_ = false;
  OnSubmit();
}

// Editing ends before the delegate is told, and the delegate call comes last, so nothing here
// touches the bubble after it.
void JUVMessageBubbleView::OnSubmit() {
  if (UIInput* input = Input.Get()) input->SetSelected(false);
  if (Delegate) Delegate->OnMessageBubbleViewUpdate(this);
}

void JUVMessageBubbleView::AttachStretch() {
  UIWidget* background = BubbleBackground.Get();
  if (!background) return;
  GameObject* object = background->gameObject();
  UIStretch* stretch = object->GetComponent<UIStretch>();
  // An existing stretch is reused, so calling this again sets the same one up anew instead of
  // adding a second.
  if (!stretch) stretch = object->AddComponent<UIStretch>();
  // Keeps the stretch working after its first pass, so the background follows the label as the
  // text grows.
  stretch->runOnlyOnce = false;
  const UIInput* input = Input.Get();
  stretch->container = ObjectMap::HandleOf(input && input->label ? input->label->gameObject() : nullptr);
  stretch->borderPadding = {kStretchPaddingX, kStretchPaddingY};
  stretch->style = UIStretch::Style::Both;
  stretch->SetEnabled(true);
}

void JUVMessageBubbleView::RemapReferences(const ObjectMap& map) {
  Input = map.Map(Input);
  BubbleBackground = map.Map(BubbleBackground);
}

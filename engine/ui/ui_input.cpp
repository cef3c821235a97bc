/*
 * Edits a UTF-8 string by code points: each change decodes the value, works on UTF-32 and encodes
 * it again, with the caret counted in code points. Update splits the frame's typed text into runs
 * for Insert and handles erasing, submitting and cancelling between them. Edits that alter the
 * value end in Changed, which refreshes the label before the change handlers run. Selection is
 * kept in step with the UICamera in both directions.
 */
#include "engine/ui/ui_input.h"

#include "engine/dump_format.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/ui_label.h"

namespace {
// Set only while Submit runs its handlers, so a shared handler can ask which field called it.
UIInput* g_currentInput = nullptr;
int g_keyboardCloses = 0;

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// The built-in validations: the code point to insert, or 0.
char32_t Validate(UIInput::Validation v, const std::u32string& text, size_t caret, char32_t c) {
  switch (v) {
    case UIInput::Validation::None: return c;
    case UIInput::Validation::Integer:
      if (IsDigit(c)) return c;
      if (c == U'-' && caret == 0 && text.find(U'-') == std::u32string::npos) return c;
      return 0;
    case UIInput::Validation::Float:
      if (IsDigit(c)) return c;
      if (c == U'-' && caret == 0 && text.find(U'-') == std::u32string::npos) return c;
      if (c == U'.' && text.find(U'.') == std::u32string::npos) return c;
      return 0;
    case UIInput::Validation::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c) ? c : 0;
    case UIInput::Validation::Username:
      if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
      return IsDigit(c) || IsAsciiLetter(c) || c == U'_' ? c : 0;
    // Case depends only on the code point before the caret, with the start of the text counting as
    // a space. Typing "john SMITH" gives "John Smith", while the n in "o'neil" stays lower case
    // because an apostrophe does not start a word.
    case UIInput::Validation::Name: {
      if (!IsAsciiLetter(c) && c != U' ' && c != U'\'') return 0;
      const char32_t previous = caret > 0 ? text[caret - 1] : U' ';
      if (c == U' ' && previous == U' ') return 0;
      // The first letter of each word is upper case, the rest lower case.
      if (IsAsciiLetter(c)) {
        const bool upper = c <= U'Z';
        if (previous == U' ' && !upper) return c - U'a' + U'A';
        if (previous != U' ' && upper) return c - U'A' + U'a';
      }
      return c;
    }
  }
  return c;
}
}  // namespace

UIInput* UIInput::current() { return g_currentInput; }
void UIInput::CloseKeyboard() { ++g_keyboardCloses; }
int UIInput::keyboardCloses() { return g_keyboardCloses; }

// Text set from code skips the validation and the hook; only the limit and the UTF-8 check apply.
// The caret moves to the end even if the value is unchanged, but the change handlers then do not
// run.
void UIInput::SetValue(const std::string& text) {
  bool valid = true;
  std::u32string cps = DecodeUtf8(text, &valid);
  if (!valid) {
    Debug::LogWarning("UIInput: malformed UTF-8 dropped from the value");
    std::erase(cps, static_cast<char32_t>(0xFFFD));
  }
  if (characterLimit > 0 && cps.size() > static_cast<size_t>(characterLimit)) {
    Debug::LogWarning("UIInput: value cut to its limit of " + std::to_string(characterLimit));
    cps.resize(static_cast<size_t>(characterLimit));
  }
  const std::string next = EncodeUtf8(cps);
  caret_ = cps.size();
  if (next == value_) {
    UpdateLabel();
    return;
  }
  value_ = next;
  Changed();
}

void UIInput::SetCaretPosition(size_t position) {
  caret_ = std::min(position, DecodeUtf8(value_).size());
}

void UIInput::SetSelected(bool selected) {
  // Ends the mutual calls: SetSelectedObject below can come back through OnSelect, and as
  // selected_ is already updated by then, the nested call returns here.
  if (selected == selected_) return;
  selected_ = selected;
  if (selected) {
    // Kept for Cancel, which puts this value back.
    before_ = value_;
    caret_ = DecodeUtf8(value_).size();
    if (UICamera::selectedObject() != gameObject()) UICamera::SetSelectedObject(gameObject());
  } else {
    CloseKeyboard();
    if (UICamera::selectedObject() == gameObject()) UICamera::SetSelectedObject(nullptr);
  }
  UpdateLabel();
}

void UIInput::OnSelect(bool selected) { SetSelected(selected); }

void UIInput::Submit() {
  // The previous field is put back afterwards, so a handler that submits another field still finds
  // its own as current when that returns.
  UIInput* previous = g_currentInput;
  g_currentInput = this;
  // Iterating over a copy lets a handler add or remove handlers.
  const auto handlers = onSubmit;
  for (const auto& h : handlers) {
    if (h) h();
  }
  g_currentInput = previous;
}

void UIInput::Cancel() {
  if (!selected_) return;
  // Compared before the value is overwritten. The old text goes back before deselecting, so the
  // label refresh there already shows it, and the change handlers run last, on a field no longer
  // selected.
  const bool changed = value_ != before_;
  value_ = before_;
  caret_ = DecodeUtf8(value_).size();
  SetSelected(false);
  if (changed) Changed();
}

void UIInput::Update() {
  if (!selected_) return;
  Input* input = Input::Current();
  if (!input) return;
  // Escape is looked at first, so text typed in the same frame is discarded with the edit.
  if (input->GetKeyDown(KeyCode::Escape)) {
    Cancel();
    return;
  }
  bool valid = true;
  const std::u32string typed = DecodeUtf8(input->inputString(), &valid);
  if (!valid) Debug::LogWarning("UIInput: malformed UTF-8 in typed text dropped");
  std::u32string pending;
  for (char32_t c : typed) {
    // A U+FFFD is skipped only when decoding failed; in well-formed input it is a typed character
    // like others.
    if (c == 0xFFFD && !valid) continue;
    if (c == U'\n' || c == U'\r') {
      // The run so far goes in before the submit, so the handlers see it. With "ab\ncd" the field
      // submits with "ab" added, and "cd" is dropped.
      Insert(pending);
      pending.clear();
      Submit();
      SetSelected(false);
      return;
    }
    if (c == U'\b') {
      // Flushed first so the erase hits the newest character: "ab\bc" inserts "ab", removes the b,
      // then adds "c".
      Insert(pending);
      pending.clear();
      EraseBeforeCaret();
      continue;
    }
    pending.push_back(c);
  }
  Insert(pending);
  if (input->GetKeyDown(KeyCode::Backspace)) EraseBeforeCaret();
}

void UIInput::EraseBeforeCaret() {
  std::u32string cps = DecodeUtf8(value_);
  if (caret_ == 0 || caret_ > cps.size()) return;
  cps.erase(caret_ - 1, 1);
  --caret_;
  value_ = EncodeUtf8(cps);
  Changed();
}

void UIInput::Insert(const std::u32string& typed) {
  if (typed.empty()) return;
  std::u32string cps = DecodeUtf8(value_);
  // The caret is clamped before it is used as an index for the validation and the insertion.
  caret_ = std::min(caret_, cps.size());
  bool changed = false, cut = false;
  for (char32_t c : typed) {
    if (c < 0x20) continue;  // control characters are not text
    if (characterLimit > 0 && cps.size() >= static_cast<size_t>(characterLimit)) {
      cut = true;
      break;
    }
    // Each code point is checked against the text including those accepted just before it, so
    // pasting "1.2.3" into an empty Float field gives "1.23". The hook runs only on what the
    // validation let through, and its result goes in without another check.
    char32_t accepted = Validate(validation, cps, caret_, c);
    if (accepted && onValidate) accepted = onValidate(EncodeUtf8(cps), caret_, accepted);
    if (!accepted) continue;
    cps.insert(caret_, 1, accepted);
    ++caret_;
    changed = true;
  }
  if (cut) Debug::LogWarning("UIInput: text beyond the limit of " + std::to_string(characterLimit) + " dropped");
  // One notification covers the whole run, and none is sent if everything was refused.
  if (!changed) return;
  value_ = EncodeUtf8(cps);
  Changed();
}

void UIInput::Changed() {
  UpdateLabel();
  const auto handlers = onChange;
  for (const auto& h : handlers) {
    if (h) h();
  }
}

void UIInput::UpdateLabel() {
  if (!label || label->destroyed()) return;
  label->SetText(value_.empty() && !selected_ ? defaultText : value_);
}

std::string UIInput::DumpState() const {
  return "value=" + DumpFormat::Quoted(value_) + " caret=" + std::to_string(caret_) + (selected_ ? " selected" : "");
}

// What a player must never see on a screen of the client: a label that shows a translation key
// instead of its text, or a shown button whose title is empty. A scripted session runs the check
// over the screens' trees at each expect-screen, each dump and its end, so every session shows
// that its screens read as English. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class GameObject;

struct ShownTextFault {
  std::string path;  // from its root ("UI Root/MenuRoot/HOMEVIEW/...")
  std::string text;  // what the label shows (empty for a button without a title)
  std::string why;

  std::string Text() const;
};

// A text the check lets a label show although it reads as a key, with the reason it may.
struct AllowedKeyText {
  std::string_view text;
  std::string_view reason;
};
const std::vector<AllowedKeyText>& AllowedKeyTexts();

// A shown button that has no title by design, by the end of its path ("*" stands for any one
// part), with the reason.
struct AllowedBlankButton {
  std::string_view path;
  std::string_view reason;
};
const std::vector<AllowedBlankButton>& AllowedBlankButtons();
// Whether the path ends with the pattern's parts.
bool PathEndsWith(std::string_view path, std::string_view pattern);

// Whether the text has the shape of the game's localisation keys: capitals and digits in words
// joined by underscores ("HOME_SELL", "RACE_HUD_COUNTDOWN_3").
bool LooksLikeKey(std::string_view text);

// The faults of the shown objects under the root (the root included): labels showing a key the
// client asked the localisation for and found no text (Localization::MissingKeys), labels showing
// a text of the key shape (a key with no text, or one shown without its lookup), and active
// buttons whose title label is shown empty. A text of AllowedKeyTexts() and a button of
// AllowedBlankButtons() are no fault.
std::vector<ShownTextFault> ShownTextFaults(const GameObject* root);
// The same over every UI root of the scene (what the UI cameras draw).
std::vector<ShownTextFault> ShownTextFaultsEverywhere();
// One line per fault, for a script line's failure: "shows a key: 'path' shows 'HOME_SELL' (...)".
std::string ShownTextFaultsText(const std::vector<ShownTextFault>& faults);

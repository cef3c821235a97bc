/*
 * Walks the live object tree depth first and collects a fault for each shown label that reads as a
 * translation key and each shown button with a blank face. Both entry points make a Walk holding a
 * copy of the localisation's missing keys, let it descend from one root or from every UI root, and
 * move its fault list out. The path grows by one name per level, and its end is matched against
 * the allow list of blank buttons, so renaming an object can turn an allowed button into a fault.
 * Nothing is kept between calls except the two constant allow lists.
 */
#include "tools/velocare/shown_text_check.h"

#include <algorithm>
#include <set>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "ui/widgets/ui_event_button.h"

// The reference stays valid for the whole run, as the list is a function-local static. Entries
// hold string views, so they need string literals or other text that lives as long. Texts are
// compared whole, without wildcards.
const std::vector<AllowedKeyText>& AllowedKeyTexts() {
  // Empty so far: every key the screens show has an English text. A key left without one on
  // purpose goes here, with the reason a player may read it as it stands.
  static const std::vector<AllowedKeyText> allowed;
  return allowed;
}

// Patterns match whole path parts counted from the end, so "CURRENCYCONTROLLER/CloseButton" does
// not cover "BUYCURRENCYCONTROLLER/CloseButton", which has its own entry. A pattern without a
// screen's name, such as the search field's, covers that button on every screen that holds it. The
// check reads the path alone; the reason is for the reader.
const std::vector<AllowedBlankButton>& AllowedBlankButtons() {
  static const std::vector<AllowedBlankButton> allowed = {
      // Tap areas over something that says what they do.
      {"HOMEVIEW/AnimatedGroup/UnityButton", "the tap area over the garage scene: the player taps the car behind it"},
      {"HOMEVIEW/AnimatedGroup/CarList/ItemContainer/*/Toggle", "a car row's tap area that opens it: the row's labels name the car"},
      {"GOALSVIEW/GoalsList/ItemContainer/*/Toggle", "a goal row's tap area that opens it: the row's labels name the goal"},
      {"TEAMFINDCONTROLLER/ResultList/ItemContainer/*/RowButton", "a team row's tap area: the row's labels name the team"},
      {"FRIENDSCONTROLLER/FriendList/ItemContainer/*/RowButton", "a friend row's tap area: the row's labels name the racer"},
      {"INVITEFACEBOOKFRIENDSVIEW/FriendList/ItemContainer/*/RowButton", "a picker row's tap area: the row's label names the friend"},
      {"MYSTERYBOXCONTROLLER/AnimatedGroup/LeftPanel/Crates/ItemContainer/*/Button", "a crate cell's tap area: the cell's name and crate say which box"},
      {"RACERLICENSEVIEWCONTROLLER/Licence/NameFieldButton", "the tap area over the licence's racer name"},
      {"DEALERSHIPVIEW/AnimatedGroup/MakeCarScroller/ItemContainer/*/Content/MakeCell", "a make's cell: the make's logo is its face"},
      {"DEALERSHIPVIEW/AnimatedGroup/MakeCarScroller/ItemContainer/*/Content/SpecialsCell", "the specials' cell: the offer's picture is its face"},
      {"RACELOBBYVIEW/RACELOBBYCAMPINTROVIEW/SkipIntro", "the campaign intro's tap area that skips it"},
      {"TEAMVIEWCONTROLLER/Header/PhotoButton", "the tap area over the team photo"},
      {"TEAMCREATECONTROLLER/FormGroup/CreateGroup/CreateButton", "the tap area under the Create label, which shows the team's price"},
      {"CHATVIEWCONTROLLER/ConversationColumn/ConversationList/ItemContainer/*/Button", "a conversation's tap area over its avatar or team icon"},
      // Icon buttons: their sprite is the picture a player reads.
      {"WORLDMAPVIEW/AnimatedGroup/NextArrowParent/NextArrow", "the arrow to the next city"},
      {"WORLDMAPVIEW/AnimatedGroup/PreviousArrowParent/PreviousArrow", "the arrow to the city before"},
      {"WORLDMAPVIEW/AnimatedGroup/InfoButton", "the help icon that opens the map's explanation"},
      {"WorldMapCampaignProgressView/PrizeSection/MaxBonusButton", "the question-mark icon that explains the daily bonus limit"},
      {"JUVSPLASHSCREENVIEW/ScrollView/Pages/*/CloseButton", "a news page's close icon"},
      {"JUVSPLASHSCREENVIEW/PageArea/PreviousButton", "the news pages' back arrow"},
      {"JUVSPLASHSCREENVIEW/PageArea/NextButton", "the news pages' forward arrow"},
      {"HeaderBar/SearchGroup/CloseContainer/CloseButton", "a search field's clear icon (the team and friend searches)"},
      {"VCPRIZECAROVERLAYVIEW/AnimatedGroup/BackButton", "the prize car's back arrow"},
      {"CURRENCYCONTROLLER/CloseButton", "the store's close icon"},
      {"MYSTERYBOXCONTROLLER/AnimatedGroup/CloseButton", "the crate screen's close icon"},
      {"MYSTERYBOXCONTROLLER/AnimatedGroup/InfoArea/CloseCrateButton", "the close icon of the crate on show"},
      {"MYSTERYBOXPREVIEWCONTROLLER/AnimatedGroup/BackButton", "the crate preview's back arrow"},
      {"MYSTERYBOXLOOTSPLASHSCREENVIEW/CloseButton", "the crate splash's close icon"},
      {"CURRENCYCONTROLLER/BackButton", "the store's back arrow"},
      {"BUYCURRENCYCONTROLLER/CloseButton", "the package list's close icon"},
      {"BUYCURRENCYCONTROLLER/BackButton", "the package list's back arrow"},
      {"TEAMVIEWCONTROLLER/CloseButton", "the team page's close icon"},
      {"TEAMVIEWCONTROLLER/BackButton", "the team page's back arrow"},
      {"TEAMSTARTCONTROLLER/CloseButton", "the team start screen's close icon"},
      {"TEAMCREATECONTROLLER/CloseButton", "the team creation's close icon"},
      {"TEAMCREATECONTROLLER/BackButton", "the team creation's back arrow"},
      {"TEAMINVITEMEMBERSCONTROLLER/HeaderBar/TitleGroup/BackContainer/BackButton", "the invitation screen's back arrow"},
      {"TEAMMEMBERDETAILSCONTROLLER/CloseButton", "the member page's close icon"},
      {"TEAMMEMBERDETAILSCONTROLLER/BackButton", "the member page's back arrow"},
      {"CHATVIEWCONTROLLER/CloseButton", "the chat's close icon"},
      {"GOALSVIEW/BackButton", "the goals screen's back arrow"},
      {"DEALERSHIPVIEW/AnimatedGroup/Header/BackButton", "the showroom's back arrow"},
  };
  return allowed;
}

bool PathEndsWith(std::string_view path, std::string_view pattern) {
  // Cuts at every slash and keeps empty parts: "a/b" gives two parts, "a//b" three and an empty
  // text one empty part. The parts are views into the argument and copy nothing.
  const auto split = [](std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
      const size_t slash = text.find('/', start);
      parts.push_back(text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
      if (slash == std::string_view::npos) return parts;
      start = slash + 1;
    }
  };
  const auto have = split(path), want = split(pattern);
  // Without this check the unsigned subtraction below would wrap round for a pattern longer than
  // the path.
  if (want.size() > have.size()) return false;
  for (size_t i = 0; i < want.size(); ++i) {
    // Lines the pattern up with the path's end: with 7 path parts and 5 wanted, want[0] meets
    // have[2] and want[4] meets have[6].
    const std::string_view part = have[have.size() - want.size() + i];
    if (want[i] != "*" && want[i] != part) return false;
  }
  return true;
}

std::string ShownTextFault::Text() const {
  // A label's fault reads "shows a key that has no text: 'UI Root/Title' shows 'HOME_SELL'"; a
  // button's has an empty text and ends after the path.
  return why + ": '" + path + "'" + (text.empty() ? std::string() : " shows '" + text + "'");
}

// "HOME_SELL" passes. "OK" fails for want of an underscore, "3_CARS" for its first character,
// "HOME_" for its last, and "HOME__SELL" for the doubled underscore. A space, a small letter or a
// byte of a non-ASCII letter fails too, so ordinary capitals such as "SELL CAR" are not taken for
// a key.
bool LooksLikeKey(std::string_view text) {
  // The empty test comes first because front() and back() need at least one character.
  if (text.empty() || text.front() < 'A' || text.front() > 'Z' || text.back() == '_') return false;
  bool underscore = false;
  char previous = '\0';
  for (const char c : text) {
    const bool capitalOrDigit = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (c == '_') {
      if (previous == '_') return false;
      underscore = true;
    } else if (!capitalOrDigit) {
      return false;
    }
    previous = c;
  }
  return underscore;
}

namespace {

bool Allowed(const std::string& text) {
  const auto& allowed = AllowedKeyTexts();
  return std::any_of(allowed.begin(), allowed.end(), [&](const AllowedKeyText& a) { return a.text == text; });
}

// The state of one check: the missing keys as they stood when it began, and the faults in the
// order the tree is walked.
struct Walk {
  std::set<std::string, std::less<>> missing;
  std::vector<ShownTextFault> faults;

  void Label(const UILabel& label, const std::string& path) {
    const std::string& text = label.text();
    // The allowance comes before both tests below, so an allowed text passes whether it was looked
    // up in vain or merely has the shape of a key.
    if (text.empty() || Allowed(text)) return;
    // Catches missing keys of any shape, small letters included. A key that was missing when asked
    // for but has a text by now drops to the shape test, since the label may still show the old
    // key.
    if (missing.contains(text) && !Localization::Exists(text)) {
      faults.push_back({path, text, "shows a key that has no text"});
    } else if (LooksLikeKey(text)) {
      faults.push_back({path, text,
                        Localization::Exists(text) && Localization::Get(text) != text
                            ? "shows a key in place of its text"
                            : "shows a key that has no text"});
    }
  }

  // A button says what it does by its title, another label of its own (a cell's name, a price)
  // or a picture; one with none of these shows a blank face.
  void Button(const UIEventButton& button, const std::string& path) {
    const UILabel* title = button.titleLabel.Get();
    // A button with no title label, or with a hidden one, is no fault: just a title that is shown
    // and empty goes on to the tests below.
    if (!Shown(title) || !title->text().empty()) return;
    if (const UISprite* image = button.imageSprite.Get(); Shown(image) && !image->spriteName().empty()) return;
    // The empty title may be among these labels, and its empty text keeps it from excusing its own
    // button.
    for (const UILabel* label : button.gameObject()->GetComponentsInChildren<UILabel>()) {
      if (Shown(label) && !label->text().empty()) return;
    }
    const auto& allowed = AllowedBlankButtons();
    if (std::any_of(allowed.begin(), allowed.end(), [&](const AllowedBlankButton& a) { return PathEndsWith(path, a.path); })) {
      return;
    }
    faults.push_back({path, "", "a shown button without its title"});
  }

  // Accepts null, so callers can pass an unset title or sprite. The component must be enabled
  // itself and its object active along with all its parents.
  static bool Shown(const Component* component) {
    return component && !component->destroyed() && component->enabled() && component->gameObject() &&
           component->gameObject()->activeInHierarchy();
  }

  void Object(const GameObject* object, const std::string& path) {
    // An inactive object ends the descent here, so nothing below it is checked. A disabled
    // component is merely skipped, and the object's children are still visited.
    if (object->destroyed() || !object->activeInHierarchy()) return;
    for (const auto& component : object->components()) {
      if (component->destroyed() || !component->enabled()) continue;
      if (const auto* label = dynamic_cast<const UILabel*>(component.get())) Label(*label, path);
      if (const auto* button = dynamic_cast<const UIEventButton*>(component.get())) Button(*button, path);
    }
    for (const Transform* child : object->transform()->children()) {
      Object(child->gameObject(), path + "/" + child->gameObject()->name());
    }
  }
};

Walk NewWalk() {
  Walk walk;
  for (std::string& key : Localization::MissingKeys()) walk.missing.insert(std::move(key));
  return walk;
}

}  // namespace

std::vector<ShownTextFault> ShownTextFaults(const GameObject* root) {
  Walk walk = NewWalk();
  if (!root) return {};
  // The path from the scene's root, as everywhere else.
  std::string path = root->name();
  // Puts each parent's name in front, so a check that starts deep in the tree reports the same
  // paths as one from the scene's root, and the allow list's longer patterns still match.
  for (const Transform* t = root->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  walk.Object(root, path);
  // The explicit move is needed because a member of a local object would otherwise be copied on
  // return.
  return std::move(walk.faults);
}

std::vector<ShownTextFault> ShownTextFaultsEverywhere() {
  // One Walk serves all roots, so they share the missing keys and their faults end up in one list.
  // Without a current engine the list is empty.
  Walk walk = NewWalk();
  if (const Engine* engine = Engine::Current()) {
    // Only what a UI camera draws: objects under a UI root (a loose object elsewhere is not on
    // any screen).
    for (const GameObject* root : engine->rootObjects()) {
      // Prefab templates are left out, as they are models for copies and not objects on a screen.
      if (!root->isPrefabTemplate() && root->GetComponent<UIRoot>()) walk.Object(root, root->name());
    }
  }
  return std::move(walk.faults);
}

// Joins the faults with "; " into a single text without line breaks; no faults give an empty text.
std::string ShownTextFaultsText(const std::vector<ShownTextFault>& faults) {
  std::string text;
  for (const ShownTextFault& fault : faults) text += (text.empty() ? "" : "; ") + fault.Text();
  return text;
}

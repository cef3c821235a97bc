/*
 * Builds the entries' default value texts and keeps the folder tree in order. An integer or
 * decimal entry made without a label callback gets one that calls its own DefaultLabelCallback, so
 * the text follows the getter at each call. Folders grow through GetChild, which searches and
 * finds the insertion place in one pass, and FullPath climbs the Parent links back to the root.
 */
#include "debug/menu/juv_debug_menu_item.h"

#include <charconv>

#include "debug/menu/juv_debug_menu.h"
#include "foundation/natural_order.h"

JUVDebugMenuBoolItem::JUVDebugMenuBoolItem(std::string name, std::function<bool()> getter,
                                           std::function<void(bool)> setter, Label labelCallback)
    : JUVDebugMenuItem(std::move(name), std::move(labelCallback)),
      Getter(std::move(getter)),
      Setter(std::move(setter)) {}

JUVDebugMenuIntItem::JUVDebugMenuIntItem(std::string name, std::function<int32_t()> getter,
                                         std::function<void(int32_t)> setter, Label labelCallback)
    : JUVDebugMenuItem(std::move(name), std::move(labelCallback)),
      Getter(std::move(getter)),
      Setter(std::move(setter)) {
  // Reads the getter when asked, so a getter replaced later is honoured.
  if (!LabelCallback) LabelCallback = [this] { return DefaultLabelCallback(); };
}

std::string JUVDebugMenuIntItem::DefaultLabelCallback() const {
  return Getter ? std::to_string(Getter()) : std::string();
}

JUVDebugMenuFloatItem::JUVDebugMenuFloatItem(std::string name, std::function<float()> getter,
                                             std::function<void(float)> setter,
                                             Label labelCallback)
    : JUVDebugMenuItem(std::move(name), std::move(labelCallback)),
      Getter(std::move(getter)),
      Setter(std::move(setter)) {
  // Capturing this is sound because the callback is a member of the entry it points to and entries
  // can be neither copied nor moved.
  if (!LabelCallback) LabelCallback = [this] { return DefaultLabelCallback(); };
}

std::string JUVDebugMenuFloatItem::DefaultLabelCallback() const {
  if (!Getter) return {};
  char text[32];
  // to_chars writes no terminating null, so the string is built from the two ends. 0.1f gives
  // "0.1".
  const auto [end, error] = std::to_chars(text, text + sizeof text, Getter());
  return error == std::errc() ? std::string(text, end) : std::string();
}

JUVDebugMenuStringItem::JUVDebugMenuStringItem(std::string name,
                                               std::function<std::string()> getter,
                                               std::function<void(const std::string&)> setter,
                                               Label labelCallback)
    : JUVDebugMenuItem(std::move(name), std::move(labelCallback)),
      Getter(std::move(getter)),
      Setter(std::move(setter)) {
  // This is a copy of the getter: assigning Getter later does not change the text shown. Without a
  // getter the label stays empty too.
  if (!LabelCallback) LabelCallback = Getter;
}

JUVDebugMenuFolder& JUVDebugMenuFolder::GetChild(const std::string& name, int32_t sortOrder) {
  auto at = Children.begin();
  for (; at != Children.end(); ++at) {
    const JUVDebugMenuFolder& child = **at;
    // The name is compared before the order, so a match is returned whatever its sort order,
    // provided the loop gets that far. With children A (4) and Log (5), asking for Log with 3
    // stops at A and makes a second Log in front of it.
    if (child.Name == name) return **at;
    const int byOrder = child.SortOrder < sortOrder ? -1 : (child.SortOrder > sortOrder ? 1 : 0);
    const int order = byOrder != 0 ? byOrder : NaturalOrder::CompareText(child.Name, name);
    if (order > 0) break;
  }
  // The new child goes before the first one that sorts after it, or at the end when there is none.
  return **Children.insert(at, std::make_shared<JUVDebugMenuFolder>(name, this, sortOrder));
}

void JUVDebugMenuFolder::Add(std::shared_ptr<JUVDebugMenuItem> item) {
  // A null entry is dropped silently; the same entry added twice is listed twice.
  if (item) Items.push_back(std::move(item));
}

std::string JUVDebugMenuFolder::FullPath() const {
  std::string path = Name;
  // For Sound in Game under the root, the path grows from "Sound" to "Game/Sound" to
  // "/Game/Sound"; the root's empty name gives the leading separator.
  for (const JUVDebugMenuFolder* above = Parent; above; above = above->Parent)
    path = above->Name + std::string(JUVDebugMenu::kPathSeparator) + path;
  return path;
}

// The entries of the debug menu: a named item with an optional value text, four typed entries
// that read and write their value through the owner's getter and setter (the menu stores no
// value), and the folder that holds sub-folders and entries. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class JUVDebugMenuItem {
 public:
  using Label = std::function<std::string()>;

  JUVDebugMenuItem(std::string name, Label labelCallback)
      : Name(std::move(name)), LabelCallback(std::move(labelCallback)) {}
  virtual ~JUVDebugMenuItem() = default;
  // The default value texts read the entry itself, so an entry stays where it was made.
  JUVDebugMenuItem(const JUVDebugMenuItem&) = delete;
  JUVDebugMenuItem& operator=(const JUVDebugMenuItem&) = delete;

  std::string Name;
  // The value text of the entry's row; empty means no value text.
  Label LabelCallback;
};

// A switch. Without a label callback it shows no value text.
class JUVDebugMenuBoolItem : public JUVDebugMenuItem {
 public:
  JUVDebugMenuBoolItem(std::string name, std::function<bool()> getter,
                       std::function<void(bool)> setter, Label labelCallback = nullptr);
  std::function<bool()> Getter;
  std::function<void(bool)> Setter;
};

// A 32-bit integer. Without a label callback it shows the getter's value in decimal.
class JUVDebugMenuIntItem : public JUVDebugMenuItem {
 public:
  JUVDebugMenuIntItem(std::string name, std::function<int32_t()> getter,
                      std::function<void(int32_t)> setter, Label labelCallback = nullptr);
  // The getter's value as read now; empty without a getter.
  std::string DefaultLabelCallback() const;
  std::function<int32_t()> Getter;
  std::function<void(int32_t)> Setter;
};

// A single-precision number. Without a label callback it shows the getter's value in the
// shortest text that reads back as the same number.
class JUVDebugMenuFloatItem : public JUVDebugMenuItem {
 public:
  JUVDebugMenuFloatItem(std::string name, std::function<float()> getter,
                        std::function<void(float)> setter, Label labelCallback = nullptr);
  std::string DefaultLabelCallback() const;
  std::function<float()> Getter;
  std::function<void(float)> Setter;
};

// A text. Without a label callback the getter is the value text.
class JUVDebugMenuStringItem : public JUVDebugMenuItem {
 public:
  JUVDebugMenuStringItem(std::string name, std::function<std::string()> getter,
                         std::function<void(const std::string&)> setter,
                         Label labelCallback = nullptr);
  std::function<std::string()> Getter;
  std::function<void(const std::string&)> Setter;
};

// A folder of the menu tree. Children stay ordered by (SortOrder, Name in the culture-aware
// order); Items keep the order they were added in.
class JUVDebugMenuFolder : public JUVDebugMenuItem {
 public:
  JUVDebugMenuFolder(std::string name, JUVDebugMenuFolder* parent, int32_t sortOrder,
                     Label labelCallback = nullptr)
      : JUVDebugMenuItem(std::move(name), std::move(labelCallback)),
        Parent(parent),
        SortOrder(sortOrder) {}

  // The child of that name, created at its place in the order when missing. A name is found
  // only before the place a new child of the request would take, so asking with a lower sort
  // order than the existing child's makes a second child of that name in front of it.
  JUVDebugMenuFolder& GetChild(const std::string& name, int32_t sortOrder);
  void Add(std::shared_ptr<JUVDebugMenuItem> item);
  // The names from the root down joined by the path separator; "" for the root.
  std::string FullPath() const;

  // The folder above; null for the root. Not owning: a folder is owned by its parent's list.
  JUVDebugMenuFolder* Parent;
  std::vector<std::shared_ptr<JUVDebugMenuFolder>> Children;
  std::vector<std::shared_ptr<JUVDebugMenuItem>> Items;
  int32_t SortOrder;
};

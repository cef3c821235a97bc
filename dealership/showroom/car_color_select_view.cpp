/*
 * Builds a row of paint swatches by copying one template button, and reports a tapped colour
 * through a callback. Awake has to find the table and the template before SetColors can rebuild
 * the row. SetColors names the swatches by their index in the colour list, and SetCurrentColor and
 * OnColor both rely on those names to pair a swatch with its colour. A tap goes through OnColor to
 * the callback and then to SetCurrentColor, which moves the selection frame.
 */
#include "dealership/showroom/car_color_select_view.h"

#include <charconv>

#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "model/car_color.h"
#include "ui/interface_sounds.h"
#include "ui/widgets/ui_event_button.h"

namespace {

// The three looks a swatch's colour is shown in: normal, highlighted and selected.
constexpr UIControlState kPaintedStates[] = {UIControlState::Normal, UIControlState::Highlighted,
                                             UIControlState::Selected};

void SetSwatchFrame(UIEventButton& swatch, const char* sprite) {
  if (UISprite* frame = swatch.backgroundSprite.Get()) frame->SetSpriteName(sprite);
}

}  // namespace

void CarColorSelectView::Awake() {
  Transform* table = transform()->Find(kTableName);
  table_ = table ? ObjectMap::HandleOf(table->gameObject()->GetComponent<UITable>()) : Handle<UITable>();
  Transform* first = table ? table->Find(kTemplateName) : nullptr;
  template_ = first ? first->gameObject()->handle() : Handle<GameObject>();
  if (!table_.Get() || !template_.Get()) JUVLog::Error("CarColorSelectView: the table or its first swatch is missing");
}

void CarColorSelectView::Initialize() {
  selectedIndex_ = 0;
  currentColor_ = std::make_shared<CarColor>();
  colors_.clear();
}

void CarColorSelectView::Paint(UIEventButton& swatch, const CarColor& color) {
  const Color value = NGUITools::ParseColor(color.HexValue());
  // The three states get the same colour, so pressing or selecting a swatch does not alter the
  // paint it shows; selection is told by the frame alone.
  for (const UIControlState state : kPaintedStates) swatch.SetImageColorForState(value, state);
  SetSwatchFrame(swatch, kUnselectedFrameSprite);
  swatch.SetSelected(false);
}

void CarColorSelectView::Subscribe(UIEventButton& swatch) {
  // The template survives repeated SetColors calls, so without this a second call would leave it
  // with two handlers and one tap would reach OnColor twice.
  swatch.OnClickCallback.Clear();
  Handle<CarColorSelectView> self = ObjectMap::HandleOf(this);
  swatch.OnClickCallback.Add([self](UIEventButton* sender) {
    if (CarColorSelectView* view = self.Get()) view->OnColor(sender);
  });
}

void CarColorSelectView::SetColors(std::vector<std::shared_ptr<CarColor>> colors) {
  colors_ = std::move(colors);
  if (colors_.empty()) return;
  UITable* table = table_.Get();
  GameObject* first = template_.Get();
  if (!table || !first) return;
  Transform* tableTransform = table->transform();
  // Runs from the last child to the first because DestroyImmediate shortens the child list at
  // once. The old copies must be gone before new ones take the same number names, since
  // SetCurrentColor finds swatches by name.
  for (int i = tableTransform->childCount() - 1; i >= 0; --i) {
    GameObject* child = tableTransform->GetChild(i)->gameObject();
    if (child != first) GameObject::DestroyImmediate(child);
  }
  selectedIndex_ = 0;
  first->SetName("0");
  auto* firstSwatch = first->GetComponent<UIEventButton>();
  if (firstSwatch && colors_[0]) {
    Paint(*firstSwatch, *colors_[0]);
    Subscribe(*firstSwatch);
  }
  for (size_t i = 1; i < colors_.size(); ++i) {
    GameObject* copy = GameObject::Instantiate(first, tableTransform);
    copy->transform()->localScale = first->transform()->localScale;
    copy->SetName(std::to_string(i));
    auto* swatch = copy->GetComponent<UIEventButton>();
    if (!swatch) continue;
    // The copy's image is its own colour sprite, not the template's.
    if (Transform* sprite = copy->transform()->Find(kSwatchColorName)) {
      swatch->imageSprite = ObjectMap::HandleOf(sprite->gameObject()->GetComponent<UISprite>());
    }
    if (colors_[i]) Paint(*swatch, *colors_[i]);
    Subscribe(*swatch);
  }
  table->Reposition();
}

void CarColorSelectView::SetCurrentColor(const std::shared_ptr<CarColor>& color) {
  currentColor_ = color;
  UITable* table = table_.Get();
  if (!table) return;
  const Color wanted = color ? NGUITools::ParseColor(color->HexValue()) : Color{};
  for (size_t i = 0; i < colors_.size(); ++i) {
    Transform* child = table->transform()->Find(std::to_string(i));
    auto* swatch = child ? child->gameObject()->GetComponent<UIEventButton>() : nullptr;
    if (!swatch) continue;
    const UISprite* image = swatch->imageSprite.Get();
    // Compares parsed colour values and not ids, so two catalogue colours with the same value are
    // both framed. A null colour matches nothing and clears the frames.
    const bool same = color && image && swatch->ImageColorForState(UIControlState::Normal) == wanted;
    SetSwatchFrame(*swatch, same ? kSelectedFrameSprite : kUnselectedFrameSprite);
    // The index follows the id instead. When no id matches, it keeps its earlier value.
    if (color && colors_[i] && colors_[i]->CarColorID() == color->CarColorID()) selectedIndex_ = static_cast<int>(i);
  }
}

void CarColorSelectView::OnColor(UIEventButton* sender) {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!sender) return;
  const std::string name = sender->gameObject()->name();
  int index = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (error != std::errc() || index < 0 || static_cast<size_t>(index) >= colors_.size()) {
    JUVLog::Warning("CarColorSelectView: a swatch named '" + name + "' is not in the colour list");
    return;
  }
  selectedIndex_ = index;
  if (!callback) return;
  // The copy keeps the callable alive while it runs, even if the handler assigns a new callback to
  // the view.
  const auto keep = callback;
  keep(colors_[static_cast<size_t>(index)]);
  // The handler may have called SetColors, which resets the index and can change the list length,
  // so the index is read and checked again here.
  if (static_cast<size_t>(selectedIndex_) < colors_.size()) SetCurrentColor(colors_[static_cast<size_t>(selectedIndex_)]);
}

void CarColorSelectView::RemapReferences(const ObjectMap& map) {
  Component::RemapReferences(map);
  table_ = map.Map(table_);
  template_ = map.Map(template_);
}

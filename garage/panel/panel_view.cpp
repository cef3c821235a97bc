/*
 * Runs the upgrade panel's header, its opening and closing, and the tab that counts parts being
 * installed. A tap on the header or footer button flips the state held in the expander's IsOpen.
 * ExpandAnimated and CollapseAnimated set that state first, bring the header back under the panel,
 * let Slide move and fade the pieces, and end with OpeningSteps or ClosingSteps. A tap can reverse
 * a slide that is still running, so the completion callbacks check the state again. The header and
 * the tab change parents on the way, so their local positions depend on the phase.
 */
#include "garage/panel/panel_view.h"

#include <cstdlib>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/text_format.h"
#include "garage/garage_screen_parts.h"
#include "garage/install/part_helper.h"
#include "garage/panel/panel_texts.h"
#include "model/turf_war.h"
#include "player/user_data_manager.h"
#include "ui/interface_sounds.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using GarageScreenParts::Text;

// Gives null when the parent, the child or its label is missing, so callers test the result before
// use.
UILabel* LabelOn(Transform* parent, std::string_view name) {
  Transform* t = parent ? parent->Find(std::string(name)) : nullptr;
  return t ? t->gameObject()->GetComponent<UILabel>() : nullptr;
}

// The first descendant of that name (inactive ones included).
GameObject* FindBelow(Transform* t, std::string_view name) {
  // Searches depth first: a match nested under the first child wins over a direct child further
  // along. `t` itself is not compared and must not be null.
  for (Transform* child : t->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
    if (GameObject* found = FindBelow(child, name)) return found;
  }
  return nullptr;
}

// The perk that applies to a panel whose header description is `text`: the first perk type the
// team holds decides, and a held category perk whose category differs gives none.
int ApplyingPerk(const std::string& text) {
  UserDataManager& user = UserDataManager::SharedInstance();
  // Perk 3 needs no matching category, so it is tested before the description matters.
  if (user.TeamHasPerkType(3)) return 3;
  const struct {
    int32_t perk;
    std::string_view category;
  } rules[] = {{9, PartHelperTexts::EnginePerkCategoryDescription},
               {11, PartHelperTexts::BodyPerkCategoryDescription},
               {12, PartHelperTexts::TirePerkCategoryDescription}};
  // The order of the rules counts. A team holding perks 9 and 11 gets 0 on the body panel, because
  // perk 9 is met first and its category differs.
  for (const auto& rule : rules) {
    if (user.TeamHasPerkType(rule.perk)) return text == rule.category ? rule.perk : 0;
  }
  return 0;
}

}  // namespace

// ---- PartsInstallingTabView --------------------------------------------------------------------

void PartsInstallingTabView::Awake() {
  PartsInstallingView = transform();
  InstallingPanel = ObjectMap::HandleOf(gameObject()->GetComponent<UIPanel>());
  PartsInstallingValueLabel = ObjectMap::HandleOf(LabelOn(transform(), PanelTexts::kTabValue));
  PartsInstallingLabel = ObjectMap::HandleOf(LabelOn(transform(), PanelTexts::kTabWord));
  // A new tab starts out invisible, until a count arrives.
  SetTotalParts(0);
}

// Replaces each stored reference with the one the map gives. A reference field added to the class
// needs a line here, or it keeps its old target.
void PartsInstallingTabView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  PartsInstallingView = map.Map(PartsInstallingView);
  PartsInstallingValueLabel = map.Map(PartsInstallingValueLabel);
  PartsInstallingLabel = map.Map(PartsInstallingLabel);
  InstallingPanel = map.Map(InstallingPanel);
}

// Zero hides the tab by making its widgets clear; the object stays active and the labels keep
// their last text. Another count turns the widgets white again and picks the word: 1 takes the
// singular key, 2 the plural.
void PartsInstallingTabView::SetTotalParts(int count) {
  totalParts_ = count;
  if (count == 0) {
    UIUtilities::ColorWidgetsRecursively(PartsInstallingView, Color::clear(), true);
    return;
  }
  UIUtilities::ColorWidgetsRecursively(PartsInstallingView, Color::white(), true);
  if (UILabel* value = PartsInstallingValueLabel.Get()) value->SetText(std::to_string(count));
  if (UILabel* word = PartsInstallingLabel.Get()) {
    word->SetText(
        Text(count == 1 ? PanelTexts::kPartInstallingKey : PanelTexts::kPartsInstallingKey));
  }
}

// ---- PanelView: set-up -------------------------------------------------------------------------

Color PanelView::CategoryColor(int category) {
  // Built once, on the first call. A category without an entry, such as 2, comes out white.
  static const std::map<int, Color> colors = {
      {1, {0.0f, 0.44f, 0.627f, 1.0f}},     {76, {0.067f, 0.447f, 0.447f, 1.0f}},
      {87, {0.639f, 0.176f, 0.0f, 1.0f}},   {31, {0.322f, 0.522f, 0.098f, 1.0f}},
      {28, {0.561f, 0.0f, 0.024f, 1.0f}},   {77, {0.122f, 0.408f, 0.122f, 1.0f}},
      {29, {0.0f, 0.439f, 0.627f, 1.0f}},   {35, {0.51f, 0.075f, 0.0f, 1.0f}},
      {78, {0.51f, 0.122f, 0.224f, 1.0f}},  {32, {0.075f, 0.537f, 0.357f, 1.0f}},
      {34, {0.031f, 0.592f, 0.067f, 1.0f}}, {23, {0.561f, 0.024f, 0.075f, 1.0f}},
      {33, {0.718f, 0.102f, 0.0f, 1.0f}},   {25, {0.0f, 0.439f, 0.627f, 1.0f}},
  };
  const auto it = colors.find(category);
  return it == colors.end() ? Color::white() : it->second;
}

void PanelView::GetUIComponents() {
  // The callback holds a handle and looks the panel up on each tap, so a tap after the panel is
  // gone does nothing. Call this once per panel: a second handler would undo the first one's
  // toggle on the same tap.
  Handle<PanelView> self = ObjectMap::HandleOf(this);
  if (UIEventButton* top = topButton.Get()) {
    top->OnClickCallback.Add([self](UIEventButton* button) {
      if (PanelView* panel = self.Get()) panel->TopButtonDown(button);
    });
  }
  // The panel stays hidden until PanelViewDidAppear.
  gameObject()->SetActive(false);
}

void PanelView::Initialize(PanelViewDelegate* owner) {
  PanelDelegate = owner;
  ExpanderView* expander = expanderView.Get();
  if (expander) {
    // The owner serves as both data source and delegate, and is set before the layout call so that
    // the expander already has it there.
    expander->expanderViewDataSource = owner;
    expander->expanderViewDelegate = owner;
    expander->LayoutSubviews();
  }
  // Searched by name through all levels, since the footer lies inside the expander, which is
  // inactive while the panel is closed.
  GameObject* footerObject = FindBelow(transform(), PanelTexts::kFooter);
  UIView* footer = footerObject ? footerObject->GetComponent<UIView>() : nullptr;
  bottomButton =
      ObjectMap::HandleOf(footer ? footer->gameObject()->GetComponent<UIEventButton>() : nullptr);
  if (UIEventButton* bottom = bottomButton.Get()) {
    Handle<PanelView> self = ObjectMap::HandleOf(this);
    bottom->OnClickCallback.Add([self](UIEventButton* button) {
      if (PanelView* panel = self.Get()) panel->BottomButtonDown(button);
    });
  }
  if (expander) expander->SetFooterView(footer);
  // Both positions are relative to the panel's own transform, which is why opening and closing put
  // the header back under it before sliding.
  expandedHeaderPosition = {0.0f, 330.0f, 0.0f};
  collapsedHeaderPosition = {0.0f, 0.0f, 0.0f};
}

void PanelView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  headerContainer = map.Map(headerContainer);
  backgroundWidget = map.Map(backgroundWidget);
  headerTexture = map.Map(headerTexture);
  headerOverlayTexture = map.Map(headerOverlayTexture);
  headerNameLabel = map.Map(headerNameLabel);
  headerDescriptionLabel = map.Map(headerDescriptionLabel);
  topButton = map.Map(topButton);
  headerDragArea = map.Map(headerDragArea);
  expanderView = map.Map(expanderView);
  partsInstallingTab = map.Map(partsInstallingTab);
  collapsedOnlyView = map.Map(collapsedOnlyView);
  perkBadge = map.Map(perkBadge);
  perkTitleLabel = map.Map(perkTitleLabel);
  perkValueLabel = map.Map(perkValueLabel);
  // Unlike the references above, this one is found by Initialize and not set when the prefab is
  // built.
  bottomButton = map.Map(bottomButton);
}

void PanelView::OnDestroy() {
  // Releases the textures that SetHeaderImage loaded. The list holds pointers to the members, so
  // the reset empties the members themselves and not copies.
  for (Handle<UITexture>* widget : {&headerTexture, &headerOverlayTexture}) {
    if (UITexture* texture = widget->Get()) UIUtilities::ClearUITexture(texture);
    *widget = {};
  }
}

// ---- Header ------------------------------------------------------------------------------------

void PanelView::SetBackgroundImageColor(int category) {
  if (UIWidget* background = backgroundWidget.Get()) background->color = CategoryColor(category);
}

void PanelView::SetHeaderImage(const std::string& imageName, int category) {
  SetBackgroundImageColor(category);
  const std::string path = DeviceTargetingUtil::GetTexturePath(
      PanelTexts::kUpgradeTextureFolder, std::string(PanelTexts::kHeaderImagePrefix) + imageName);
  UIUtilities::ChangeTexture(headerTexture.Get(), path, true);
  bool overlayLoaded = false;
  UITexture* overlay = headerOverlayTexture.Get();
  // The overlay is loaded only for its one category and only while it has no texture, so a
  // repeated call leaves it alone.
  if (category == kOverlayCategory && overlay && !overlay->mainTexture) {
    UIUtilities::ChangeTexture(overlay, path + std::string(PanelTexts::kHeaderOverlaySuffix), true);
    overlayLoaded = true;
  }
  if (DeviceTargetingUtil::DeviceHasLowMemory()) {
    const auto twice = [](UITexture* texture) {
      if (texture)
        UIUtilities::SetWidgetDimensions(texture, texture->width() * 2, texture->height() * 2);
    };
    // Doubles whatever size the load left: 200 by 120 becomes 400 by 240. The overlay is doubled
    // only if this call loaded it; otherwise a second call would double it again, to 800 by 480.
    twice(headerTexture.Get());
    if (overlayLoaded) twice(overlay);
  }
}

void PanelView::SetHeaderName(const std::string& name) {
  if (UILabel* label = headerNameLabel.Get()) label->SetText(name);
}

void PanelView::SetHeaderDescription(const std::string& text) {
  if (UILabel* label = headerDescriptionLabel.Get()) label->SetText(text);
  // The text is also the key for the perk: ApplyingPerk compares it with the category
  // descriptions, so any other wording gives no category perk.
  const int perk = ApplyingPerk(text);
  const std::shared_ptr<TurfWarCity> city =
      perk != 0 ? UserDataManager::SharedInstance().TeamTurfWarCityWithPerkType(perk) : nullptr;
  if (perkBadge) perkBadge->gameObject()->SetActive(perk != 0);
  if (!city) return;
  if (UILabel* title = perkTitleLabel.Get()) title->SetText(Text(PanelTexts::kPerkTitleKey));
  if (UILabel* value = perkValueLabel.Get()) {
    // Shown without sign or fraction: a value of -15 reads as 15.
    value->SetText(
        FormatPlaceholders(Text(PanelTexts::kPerkValueKey),
                           {std::to_string(std::llabs(static_cast<long long>(city->Value)))}));
  }
}

// ---- Opening and closing -----------------------------------------------------------------------

void PanelView::TopButtonDown(Component* /*sender*/) {
  InterfaceSounds& sounds = InterfaceSounds::Get();
  sounds.PlayInterfaceSound();
  // IsOpen changes at the start of a slide, not at its end, so a tap in mid-slide reverses the
  // movement.
  if (IsExpanded()) {
    sounds.PlayInterfaceSoundBackwards();
    CollapseAnimated(true);
  } else {
    sounds.PlayInterfaceSoundForwards();
    ExpandAnimated(true);
  }
}

void PanelView::BottomButtonDown(Component* sender) {
  TopButtonDown(sender);
}

// The panel keeps no state of its own here; without an expander it counts as closed.
bool PanelView::IsExpanded() const {
  const ExpanderView* expander = expanderView.Get();
  return expander && expander->IsOpen;
}

void PanelView::SetTopPanelButtonEnabled(bool enabled) {
  if (UIEventButton* top = topButton.Get()) top->SetEnabled(enabled);
}

void PanelView::PanelViewDidAppear() {
  // Only the panel's own object: the toolkit's activation would also show what the panel keeps
  // hidden below it (the perk badge without a perk, the closed expander).
  gameObject()->SetActive(true);
}

void PanelView::RefreshPartCells() {
  if (ExpanderView* expander = expanderView.Get()) expander->RefreshPartCells();
}

void PanelView::RemoveInstallingUpdateForExpanderView(ExpanderView* view) {
  if (PanelDelegate) PanelDelegate->PanelViewRemoveInstallingUpdates(this, view);
}

void PanelView::SetTotalInstallingParts(int count) {
  totalInstallingParts_ = count;
  if (PartsInstallingTabView* tab = partsInstallingTab.Get()) tab->SetTotalParts(count);
}

// Hangs the tab under another parent and sets its height there. The position is read after the
// change of parent, so x and z are those that hold under the new one.
void PanelView::MoveTab(Transform* parent, float y) {
  PartsInstallingTabView* tab = partsInstallingTab.Get();
  if (!tab || !parent) return;
  Transform* t = tab->transform();
  t->SetParent(parent);
  const Vector3 p = t->localPosition;
  t->localPosition = {p.x, y, p.z};
}

void PanelView::ExpandAnimated(bool animated) {
  ExpanderView* expander = expanderView.Get();
  if (!expander) return;
  expander->gameObject()->SetActive(true);
  // The flags are set before the layout call, so the expander is laid out as open.
  expander->IsOpen = true;
  expander->IsAnimating = true;
  expander->ShouldResetTable = true;
  expander->LayoutSubviews();
  // After an earlier opening the header may still be under the expander, where the target position
  // would mean another place.
  if (headerContainer) headerContainer->SetParent(transform());
  if (PanelDelegate) PanelDelegate->PanelViewWillExpand(this);
  if (!animated) {
    Slide(0.0f, 0.0f, expandedHeaderPosition, nullptr);
    OpeningSteps(true);
    return;
  }
  // Scrolling is off during the slide; OpeningSteps turns it on again.
  if (UIScrollView* view = expander->scrollView.Get()) view->SetEnabled(false);
  Handle<PanelView> self = ObjectMap::HandleOf(this);
  Slide(0.0f, 0.0f, expandedHeaderPosition, [self](bool finished) {
    PanelView* panel = self.Get();
    // A close since then ended this opening unfinished.
    if (panel && finished && panel->IsExpanded()) panel->OpeningSteps(true);
  });
}

// Without a completion the end state is applied at once; with one, the same values are animated
// and missing pieces are left out. Opening passes alphas 0 and 0, an immediate close 1 and 1, and
// an animated close 0 and 1, because there the tab fades in later.
void PanelView::Slide(float tabAlpha, float collapsedOnlyAlpha, Vector3 header,
                      AnimationCompleteDelegate completion) {
  if (!completion) {
    UIUtilities::SetAlpha(partsInstallingTab, tabAlpha);
    UIUtilities::SetAlpha(collapsedOnlyView, collapsedOnlyAlpha);
    if (headerContainer) headerContainer->localPosition = header;
    return;
  }
  std::vector<AnimateAlphaArg> alphas;
  if (UIReceiver tab(partsInstallingTab); tab) alphas.emplace_back(tab.transform(), tabAlpha);
  if (UIReceiver only(collapsedOnlyView); only) {
    alphas.emplace_back(only.transform(), collapsedOnlyAlpha);
  }
  std::vector<AnimateTransformArg> positions;
  if (headerContainer) positions.emplace_back(headerContainer, header);
  UIView::AnimateWithDurations(kOpenCloseSeconds, 0.0f, UITweenMethod::Linear, alphas, positions,
                               {}, {}, std::move(completion));
}

void PanelView::OpeningSteps(bool enableScrolling) {
  ExpanderView* expander = expanderView.Get();
  if (!expander) return;
  UIScrollView* view = expander->scrollView.Get();
  // From here until the next slide the header belongs to the expander.
  if (headerContainer) headerContainer->SetParent(expander->transform());
  if (UIView* area = headerDragArea.Get()) {
    if (auto* drag = area->gameObject()->GetComponent<UIDragScrollView>()) drag->scrollView = view;
  }
  // Each opening starts with the list unscrolled.
  if (UIPanel* clip = view ? view->panel() : nullptr) clip->clipOffset = {0.0f, 0.0f};
  expander->IsOpen = true;
  expander->IsAnimating = false;
  // While the panel is open the tab travels with the footer.
  if (UIView* footer = expander->FooterView()) MoveTab(footer->transform(), kTabOpenY);
  if (PartsInstallingTabView* tab = partsInstallingTab.Get()) {
    // The slide took the tab's alpha to 0, so it is raised again now that the tab is in its new
    // place.
    UIUtilities::SetAlpha(tab->InstallingPanel.Get(), 1.0f);
  }
  if (enableScrolling && view) view->SetEnabled(true);
}

void PanelView::CollapseAnimated(bool animated) {
  UIPanel::ReleaseInactiveDrawCalls();
  ExpanderView* expander = expanderView.Get();
  if (!expander) return;
  // Cleared first, so the completion of an opening still under way sees a closed panel and does
  // nothing.
  expander->IsOpen = false;
  expander->IsAnimating = true;
  expander->LayoutSubviews();
  if (headerContainer) headerContainer->SetParent(transform());
  if (PanelDelegate) PanelDelegate->PanelViewWillCollapse(this);
  if (!animated) {
    Slide(1.0f, 1.0f, collapsedHeaderPosition, nullptr);
    ClosingSteps();
    expander->IsAnimating = false;
    return;
  }
  Handle<PanelView> self = ObjectMap::HandleOf(this);
  // The tab stays at alpha 0 during this slide. ClosingSteps then moves it from the footer to the
  // header unseen, and the short fade brings it back.
  Slide(0.0f, 1.0f, collapsedHeaderPosition, [self](bool) {
    PanelView* panel = self.Get();
    // Opened again since: the opening finishes the panel, and this close must not hide it.
    if (!panel || panel->IsExpanded()) return;
    panel->ClosingSteps();
    if (UIReceiver tab(panel->partsInstallingTab); tab) {
      UIView::AnimateWithDurationAlpha(kTabFadeSeconds, 0.0f, UITweenMethod::Linear,
                                       AnimateAlphaArg(tab.transform(), 1.0f), nullptr);
    }
    if (ExpanderView* expander = panel->expanderView.Get()) expander->IsAnimating = false;
  });
}

void PanelView::ClosingSteps() {
  ExpanderView* expander = expanderView.Get();
  if (!expander) return;
  // Open rows are closed without animation, because the expander is deactivated on the next line.
  expander->CollapseAllAnimated(false);
  expander->gameObject()->SetActive(false);
  RemoveInstallingUpdateForExpanderView(expander);
  // The tab was under the footer, inside the expander that is now inactive, and would stay hidden
  // with it if it were not moved to the header.
  MoveTab(headerContainer, kTabClosedY);
}

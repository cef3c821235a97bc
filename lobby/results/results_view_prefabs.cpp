/*
 * Builds the prefabs of four results screens in code and registers each under its class name. A
 * builder adds the overlay groups, a panel and the view component to the root, then creates the
 * child objects and stores handles to them in the view's fields, which is how the view later
 * reaches its parts. Small helpers make the pieces that repeat: a label, a grouped button, a
 * racer's column or side, a bonus row. Registration only hands the builders over as functions; it
 * builds nothing itself.
 */
#include "lobby/results/results_view_prefabs.h"

#include <memory>
#include <string>

#include "engine/ui/ui_panel.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/results/race_results_chicken_out_view.h"
#include "lobby/results/results_texts.h"
#include "lobby/results/race_results_sponsor_bonus_view.h"
#include "lobby/results/race_results_view.h"
#include "lobby/results/results_prefabs.h"
#include "lobby/results/results_view_texts.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_event_button.h"

namespace V = ResultsViewTexts;
using namespace ResultsPrefabParts;

namespace {

using LobbyScreenParts::H;

// Fixes the height at 30 and the 5 that follows it, so callers choose only the width and place.
// Titles are 40 high and therefore call Widget directly.
UILabel* Label(GameObject& parent, const std::string& name, float w, Vector3 at) {
  return Widget<UILabel>(parent, name, w, 30.0f, 5, at);
}

// A button inside a group of its own, as the share buttons' groups are hidden and moved.
UIEventButton* GroupedButton(GameObject& parent, const std::string& name, Vector3 at) {
  // The position goes to the group and the button sits at the group's origin, so moving or hiding
  // the group takes the button along. "Next" at x 400 becomes "NextGroup" at 400 with the button
  // "Next" at 0 inside it.
  return TapButton(*Node(parent, name + "Group", at), name, 140.0f, 50.0f, {});
}

// Splits one racer's values over two panels: name, avatar and total under the summary, the three
// measured values under the details. Both nodes get the same name and the same x, so a racer stays
// on the same side when the panels are switched. The handles go straight into the view's Winner or
// Loser, passed by reference.
void ResultsColumn(GameObject& summary, GameObject& details, const std::string& name, float x,
                   RaceResultsView::RacerValues& side) {
  GameObject* top = Node(summary, name, {x, 100.0f, 0.0f});
  side.NameLabel = H(Label(*top, "Name", 260.0f, {0.0f, 60.0f, 0.0f}));
  side.Avatar = H(Avatar(*top, "Avatar", 80.0f, {0.0f, 0.0f, 0.0f}, true));
  side.TotalLabel = H(Label(*top, "Total", 200.0f, {0.0f, -60.0f, 0.0f}));
  GameObject* values = Node(details, name, {x, 0.0f, 0.0f});
  side.ReactionLabel = H(Label(*values, "Reaction", 160.0f, {0.0f, 40.0f, 0.0f}));
  side.SpeedLabel = H(Label(*values, "Speed", 160.0f, {0.0f, 0.0f, 0.0f}));
  side.SixtyFeetLabel = H(Label(*values, "SixtyFeet", 160.0f, {0.0f, -40.0f, 0.0f}));
}

void BuildRaceResultsView(GameObject& root) {
  AddOverlayGroups(root);
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<RaceResultsView>();
  view->TitleLabel = H(Widget<UILabel>(root, "Title", 400.0f, 40.0f, 5, {0.0f, 280.0f, 0.0f}));
  GameObject* summary = Node(root, "Summary");
  GameObject* details = Node(root, "Details");
  view->SummaryPanel = summary->handle();
  view->DetailsPanel = details->handle();
  ResultsColumn(*summary, *details, "Winner", -250.0f, view->Winner);
  ResultsColumn(*summary, *details, "Loser", 250.0f, view->Loser);
  // Each panel carries the button named after the other one, both at the same spot. A button
  // therefore disappears together with its panel, and the way back appears where the player has
  // just tapped.
  view->DetailsButton = H(GroupedButton(*summary, "DetailsButton", {0.0f, -180.0f, 0.0f}));
  view->SummaryButton = H(GroupedButton(*details, "SummaryButton", {0.0f, -180.0f, 0.0f}));
  GameObject* bar = Node(root, "BottomBar", {0.0f, -300.0f, 0.0f});
  // Only Next gets its title here. The Google button's title depends on the sign-in and is set by
  // GrayOutGooglePlayButton.
  view->NextButton = H(LocalizeTitle(GroupedButton(*bar, "Next", {400.0f, 0.0f, 0.0f}), ResultsTexts::NextButtonKey));
  // The Facebook and Google groups must stay children of the same bar, because HideFacebookButton
  // moves the Google group to where the Facebook group was: from x -140 to x -300.
  view->FacebookButton = H(GroupedButton(*bar, "Facebook", {-300.0f, 0.0f, 0.0f}));
  view->GoogleButton = H(GroupedButton(*bar, "Google", {-140.0f, 0.0f, 0.0f}));
  view->ExtraControlA = Node(*bar, "ExtraA", {100.0f, 0.0f, 0.0f})->handle();
  view->ExtraControlB = Node(*bar, "ExtraB", {200.0f, 0.0f, 0.0f})->handle();
  GameObject* dialog = Node(root, "CampaignDialog", {0.0f, -230.0f, 0.0f});
  view->CampaignDialogBox = dialog->handle();
  view->CampaignDialogLabel = H(Label(*dialog, "Label", 500.0f, {}));
}

// Fills one half of the overlay. The parts hang on a node at x and are placed relative to it, so
// the same offsets serve both halves: with x -250 the winner's avatar lands at (-250, 80), with
// 250 the loser's at (250, 80).
void WinningsSide(GameObject& root, const std::string& name, float x, RaceResultsWinningsOverlay::Side& side) {
  GameObject* o = Node(root, name, {x, 0.0f, 0.0f});
  side.NameLabel = H(Label(*o, "Name", 260.0f, {0.0f, 150.0f, 0.0f}));
  side.Avatar = H(Avatar(*o, "Avatar", 80.0f, {0.0f, 80.0f, 0.0f}, true));
  side.AmountLabel = H(Label(*o, "Amount", 160.0f, {0.0f, 0.0f, 0.0f}));
  side.CarMakeLabel = H(Label(*o, "Make", 160.0f, {0.0f, -50.0f, 0.0f}));
  side.CarModelLabel = H(Label(*o, "Model", 160.0f, {0.0f, -80.0f, 0.0f}));
  // The cast to the base type comes before H, so the handle is made for a UIWidget rather than for
  // the sprite class Picture returns.
  side.CarWidget = H(static_cast<UIWidget*>(Picture(*o, "Car", "results_car_at_stake", 200.0f, 60.0f, 4, {0.0f, -130.0f, 0.0f})));
  side.FifthWidget = H(static_cast<UIWidget*>(Picture(*o, "Frame", "results_side_frame", 300.0f, 400.0f, 2)));
}

void BuildWinningsOverlay(GameObject& root) {
  AddOverlayGroups(root);
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<RaceResultsWinningsOverlay>();
  // HighlightA lies over the winner's half and HighlightB over the loser's. Their size of 300 by
  // 400 and their x match the Frame pictures made in WinningsSide, so a change to one needs the
  // same change to the other.
  view->HighlightA = H(static_cast<UIWidget*>(Picture(root, "HighlightA", "results_highlight", 300.0f, 400.0f, 3, {-250.0f, 0.0f, 0.0f})));
  view->HighlightB = H(static_cast<UIWidget*>(Picture(root, "HighlightB", "results_highlight", 300.0f, 400.0f, 3, {250.0f, 0.0f, 0.0f})));
  WinningsSide(root, "Winner", -250.0f, view->Winner);
  WinningsSide(root, "Loser", 250.0f, view->Loser);
  view->NextButton = H(NextButton(root));
}

// A row of the sponsor bonus: its caption widget and its amount label.
std::pair<UIWidget*, UILabel*> BonusRow(GameObject& root, const std::string& name, float y) {
  // The row object is not returned. A caller that wants to add more to the row gets it as the
  // parent of the caption, so the caption must stay a direct child of it.
  GameObject* row = Node(root, name, {0.0f, y, 0.0f});
  auto* caption = static_cast<UIWidget*>(Widget<UILabel>(*row, "Caption", 200.0f, 30.0f, 5, {-150.0f, 0.0f, 0.0f}));
  return {caption, Label(*row, "Bonus", 150.0f, {150.0f, 0.0f, 0.0f})};
}

// Lays out three bonus rows and a total from top to bottom at y 150, 80, 10 and -80: 70 apart,
// with a wider gap of 90 before the total. The extra parts of a row are hung on the row's own
// node, so their offsets stay the same if the row is moved.
void BuildSponsorBonusView(GameObject& root) {
  AddOverlayGroups(root);
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<RaceResultsSponsorBonusView>();
  auto [reactionCaption, reactionBonus] = BonusRow(root, "Reaction", 150.0f);
  view->ReactionCaption = H(reactionCaption);
  view->ReactionBonusLabel = H(reactionBonus);
  GameObject* reaction = reactionCaption->transform()->parent()->gameObject();
  // The reaction time is shown in two labels side by side. If they are centred on their positions,
  // Seconds covers x -60 to -20 and Fraction -20 to 40, so they touch without overlapping;
  // changing one width means shifting the other label.
  view->ReactionSecondsLabel = H(Label(*reaction, "Seconds", 40.0f, {-40.0f, 0.0f, 0.0f}));
  view->ReactionFractionLabel = H(Label(*reaction, "Fraction", 60.0f, {10.0f, 0.0f, 0.0f}));

  auto [shiftCaption, shiftBonus] = BonusRow(root, "Shift", 80.0f);
  view->ShiftCaption = H(shiftCaption);
  view->ShiftBonusLabel = H(shiftBonus);
  GameObject* shift = shiftCaption->transform()->parent()->gameObject();
  view->ShiftStamp = H(static_cast<UIWidget*>(Picture(*shift, "Stamp", "results_shift_stamp", 40.0f, 30.0f, 6, {-300.0f, 0.0f, 0.0f})));
  view->ShiftCountLabel = H(Label(*shift, "Count", 60.0f, {0.0f, 0.0f, 0.0f}));

  auto [prizeCaption, prizeBonus] = BonusRow(root, "Prize", 10.0f);
  view->PrizeCaptionWidget = H(prizeCaption);
  view->PrizeBonusLabel = H(prizeBonus);
  GameObject* prize = prizeCaption->transform()->parent()->gameObject();
  // A child of the caption and not of the row, unlike the other extras, so the text follows
  // whatever is done to the caption's object.
  view->PrizeCaptionLabel = H(Label(*prizeCaption->gameObject(), "Text", 200.0f, {}));
  view->PrizeStamp = H(static_cast<UIWidget*>(Picture(*prize, "Stamp", "results_prize_stamp", 40.0f, 30.0f, 6, {-300.0f, 0.0f, 0.0f})));
  view->PrizeFourthWidget = H(static_cast<UIWidget*>(Picture(*prize, "Limit", "results_prize_limit", 60.0f, 30.0f, 6, {300.0f, 0.0f, 0.0f})));

  auto [totalCaption, total] = BonusRow(root, "Total", -80.0f);
  view->TotalCaption = H(totalCaption);
  view->TotalLabel = H(total);

  GameObject* dialog = Node(root, "Dialog", {-400.0f, -180.0f, 0.0f});
  view->DialogBox = dialog->handle();
  view->DialogLabel = H(Label(*dialog, "Label", 500.0f, {}));
  GameObject* notice = Node(root, "DailyWinNotice", {-400.0f, -220.0f, 0.0f});
  view->DailyWinNotice = notice->handle();
  view->NoticeLabel = H(Label(*notice, "Label", 500.0f, {}));
  // Stands at the same x and y as the Next button below and holds a frame of 180 by 70. Keep the
  // two positions equal when moving either.
  GameObject* reference = Node(root, "WidthReference", {400.0f, -300.0f, 0.0f});
  Picture(*reference, "Frame", "results_next_frame", 180.0f, 70.0f, 1);
  view->WidthReference = reference->handle();
  // A tap area over most of the screen: centred on (0, 40), it reaches from -500 to 500 across and
  // from -210 to 290 in height. It thus ends above the Next button's centre at y -300.
  view->SkipControl = H(TapButton(root, "Skip", 1000.0f, 500.0f, {0.0f, 40.0f, -1.0f}));
  view->NextButton = H(NextButton(root, {400.0f, -300.0f, -2.0f}));
}

// Puts the subject on the left and the other racer on the right. The amounts and the warning are
// children of the root, not of the Subject and Other nodes, so moving a racer's node leaves them
// behind; they line up only because they use the same x of -250 and 250.
void BuildChickenOutView(GameObject& root) {
  AddOverlayGroups(root);
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<RaceResultsChickenOutView>();
  view->TitleLabel = H(Widget<UILabel>(root, "Title", 400.0f, 40.0f, 5, {0.0f, 280.0f, 0.0f}));
  view->FadeWidgetA = H(static_cast<UIWidget*>(Picture(root, "FadeA", "results_chicken_glow", 600.0f, 300.0f, 3)));
  view->FadeWidgetB = H(static_cast<UIWidget*>(Picture(root, "FadeB", "results_chicken_flash", 600.0f, 300.0f, 3)));
  GameObject* subject = Node(root, "Subject", {-250.0f, 100.0f, 0.0f});
  view->SubjectNameLabel = H(Label(*subject, "Name", 260.0f, {0.0f, 60.0f, 0.0f}));
  view->SubjectAvatar = H(Avatar(*subject, "Avatar", 80.0f, {}, true));
  GameObject* other = Node(root, "Other", {250.0f, 100.0f, 0.0f});
  view->OtherNameLabel = H(Label(*other, "Name", 260.0f, {0.0f, 60.0f, 0.0f}));
  view->OtherAvatar = H(Avatar(*other, "Avatar", 80.0f, {}, true));
  view->FirstAmountLabel = H(Label(root, "FirstAmount", 160.0f, {-250.0f, -40.0f, 0.0f}));
  view->SecondAmountLabel = H(Label(root, "SecondAmount", 160.0f, {250.0f, -40.0f, 0.0f}));
  view->WarningWidget = H(static_cast<UIWidget*>(Picture(root, "Warning", "results_warning", 200.0f, 40.0f, 4, {250.0f, -90.0f, 0.0f})));
  // Drawn at 32 by 16, half the 64 by 32 given for the sprite below, which keeps its proportions.
  UISprite* badge = Picture(root, "TurfWar", "", 32.0f, 16.0f, 4, {0.0f, 220.0f, 0.0f});
  auto atlas = std::make_shared<UIAtlas>("ResultsView");
  // The badge gets an atlas of its own holding one sprite. The sprite is known only by the name in
  // ResultsViewTexts, so code that selects it has to use that constant.
  atlas->AddSprite({V::TurfWarSprite, 64, 32, {}});
  badge->atlas = atlas;
  view->TurfWarSprite = H(badge);
  view->NextButton = H(NextButton(root));
}

}  // namespace

// The static flag makes a second call return at once, so no row is added twice. It is a plain bool
// without a lock, which is enough because calls come from the main thread only.
void RegisterRaceResultsViewScreens() {
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // A row ties together the class name a screen is asked for, the path of its prefab and the
  // function that builds it.
  registry.AddRow(V::RaceResultsViewClassName, "Results/RaceResultsView", BuildRaceResultsView);
  registry.AddRow(V::WinningsOverlayClassName, "Results/RaceResultsWinningsOverlay", BuildWinningsOverlay);
  registry.AddRow(V::SponsorBonusViewClassName, "Results/RaceResultsSponsorBonusView", BuildSponsorBonusView);
  registry.AddRow(V::ChickenOutViewClassName, "Results/RaceResultsChickenOutView", BuildChickenOutView);
}

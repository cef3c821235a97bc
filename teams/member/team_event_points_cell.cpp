/*
 * Shows one member's turf war score with photo, name, points and rank, and marks the signed-in
 * player's own row. GetUIComponents gives the highlight its colour and SetTurfWarMemberPoints
 * hides it for others, so the colour has to be set first: assigning it replaces the alpha too.
 */
#include "teams/member/team_event_points_cell.h"

#include <string>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/utilities.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "teams/member/team_member_texts.h"
#include "teams/page/team_screen_parts.h"
#include "ui/display/image_views.h"

namespace {

using TeamScreenParts::SetLabel;
using TeamScreenParts::Store;

}  // namespace

void TeamEventPointsCell::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  Photo = map.Map(Photo);
  NameLabel = map.Map(NameLabel);
  PointsLabel = map.Map(PointsLabel);
  RankLabel = map.Map(RankLabel);
  Highlight = map.Map(Highlight);
}

void TeamEventPointsCell::GetUIComponents() {
  if (UIWidget* highlight = Highlight.Get()) highlight->color = kHighlightColor;
}

void TeamEventPointsCell::SetTurfWarMemberPoints(const std::shared_ptr<TurfWarMemberPoints>& points) {
  points_ = points;
  // A null entry is stored, but the photo and labels keep what they showed.
  if (!points) return;
  const std::string id = points->UserID.value_or("");
  if (AvatarImageView* photo = Photo.Get()) photo->SetImageForUserID(id, id, points->ImgVersion, nullptr);
  SetLabel(NameLabel, points->UserName.value_or(""));
  SetLabel(PointsLabel, UtilityFunctions::FormatNumber(points->Score));
  const auto player = Store().SignedInUser();
  // With nobody signed in, no row can be the player's own, so the highlight is hidden.
  if (UIWidget* highlight = Highlight.Get(); highlight && (!player || player->UserID != id)) highlight->SetAlpha(0.0f);
}

void TeamEventPointsCell::SetRank(int32_t rank) {
  rank_ = rank;
  std::string text = Localization::Get(TeamEventPointsTexts::kRankFormatKey);
  // The rank replaces the three characters of "{0}": "No. {0}" with rank 7 gives "No. 7". A text
  // without the placeholder is dropped and the bare number shown.
  if (const size_t at = text.find("{0}"); at != std::string::npos) {
    text.replace(at, 3, std::to_string(rank));
  } else {
    text = std::to_string(rank);
  }
  SetLabel(RankLabel, text);
}

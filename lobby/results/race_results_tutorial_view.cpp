/*
 * Leads from the tutorial race's results to the dealership. A tap on the Next control reaches
 * OnNext, which makes the dealership view, fills its data object, makes a loading overlay and
 * pushes both with the showroom scene. Nothing is remembered between taps, and remapping only
 * moves the screen's handles over to the mapped objects.
 */
#include "lobby/results/race_results_tutorial_view.h"

#include <string>
#include <vector>

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/results/campaign_results_texts.h"
#include "lobby/results/results_texts.h"
#include "model/model_services.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"

namespace C = CampaignResultsTexts;

void RaceResultsTutorialView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  TitleLabel = map.Map(TitleLabel);
  TournamentIconView = map.Map(TournamentIconView);
  ClassValueLabel = map.Map(ClassValueLabel);
  TournamentCountLabel = map.Map(TournamentCountLabel);
  TournamentNameLabel = map.Map(TournamentNameLabel);
  // These handles share one type, so a loop over their addresses remaps them in place; a new
  // sprite has to join the list or it keeps its old reference.
  for (Handle<UISprite>* sprite : {&Round1, &Round2, &Round3, &Round4, &Round5, &Trophy1, &Trophy2, &Trophy3,
                                   &Trophy4, &Trophy5, &CoinIconView}) {
    *sprite = map.Map(*sprite);
  }
  CoinValueLabel = map.Map(CoinValueLabel);
  CollectLabel = map.Map(CollectLabel);
  CashPrizeLabel = map.Map(CashPrizeLabel);
}

void RaceResultsTutorialView::OnNext(UIEventButton* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSound();
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* dealership = navigation.UIViewFromClassName<JUVBaseOverlayView>(NavigationCommander::kDealershipViewClassName);
  // Without a dealership there is nothing to push, so the screen stays; no flag is set, and a
  // later tap tries again.
  if (!dealership) {
    JUVLog::Error("RaceResultsTutorialView: the dealership could not be made");
    return;
  }
  dealership->Initialize();
  NavigationData data = NavigationData::object();
  // The ordinary showroom; the two entries below are the tutorial's own and the showroom reads
  // neither.
  ServiceSlot<LobbyClaimTreeService>::Get().AddShowroomTree(data);
  data[DealershipDataKeys::DealershipEntryModeKey] = DealershipDataKeys::DealershipEntryModeDefault;
  data[C::DealershipTypeKey] = C::DealershipTypeValue;
  data[C::DealershipCarIDsKey] = std::vector<int32_t>(C::PreviewPrizeCarIDs.begin(), C::PreviewPrizeCarIDs.end());
  dealership->LoadWithData(data);
  auto* loading = navigation.UIViewFromClassName<JUVBaseOverlayView>(NavigationCommander::kLoadingUnityOverlayViewClassName);
  // The loading overlay is optional: if it cannot be made, the push still goes ahead with a null
  // pointer.
  if (loading) {
    loading->Initialize();
    NavigationData text = NavigationData::object();
    text[NavigationCommander::kLoadingTextDataKey] = Localization::Get(ResultsTexts::LoadingKey);
    loading->LoadWithData(text);
  }
  navigation.PushUnityControllerWithScene(kShowroomScene, true, dealership, loading);
}

void RaceResultsTutorialNextControl::OnClick() {
  // With no screen behind the handle the tap does nothing.
  if (RaceResultsTutorialView* screen = view.Get()) screen->OnNext(gameObject()->GetComponent<UIEventButton>());
}

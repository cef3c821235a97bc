// What the turf-war screens of one city share: showing and hiding parts, the player's team, the
// cached prize board of an event in a city, the claim handler by event kind, the prize-car push,
// event dates, and the prefabs' path-made children. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/math.h"
#include "teams/turf_war/vc_turf_war_claim_handler.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "ui/widgets/ui_event_button.h"

class AvatarImageView;
class IInventoryItemMysteryBoxListable;
class TurfWarCity;
class TurfWarEvent;
class UILabel;
class VCTurfWarManager;

namespace TurfWarScreenParts {

void SetActive(GameObject* object, bool active);
void SetActive(const Handle<GameObject>& object, bool active);
void SetActive(Component* part, bool active);
void SetText(const Handle<UILabel>& label, const std::string& text);

// The owner of the city as the store's ownership list tells it: the team's name and its logo
// (asked with the user and graphic ids the caller makes of the team id), or the no-owner text
// with the avatar hidden.
using OwnerAvatarIDs = std::function<std::pair<std::string, std::string>(const std::string& teamID)>;
void ShowCityOwner(const TurfWarCity* city, const Handle<UILabel>& label, AvatarImageView* avatar,
                   const std::string& noOwnerText, const OwnerAvatarIDs& ids);

// A player has no team when the id is absent or empty.
bool PlayerHasTeam();

// The store's prize board of the event in the city; null when none is cached.
const VCTurfWarEventStore::NodeList* CachedPrizeBoard(int32_t eventID, int32_t cityID);

// A team turf war is claimed for the team, every other kind for the player alone.
std::shared_ptr<VCTurfWarClaimHandler> MakeClaimHandler(bool teamClaim, VCTurfWarClaimHandler::ResultCallback result,
                                                        VCTurfWarClaimHandler::FinishedCallback finished);

// The prize-car overlay (by class name) loaded with the manager, the event, the city and the
// prize, and the loading overlay with the localised text of the key, over the prize car's scene:
// pushed onto the screen stack (the screens below stay, so the overlay's Back can return to the
// world map), or loaded in place of the whole stack. Without the overlay's row a warning naming
// the screen, and nothing is shown.
enum class PrizeCarEntry { Push, Load };
void ShowPrizeCar(const std::string& screen, const std::shared_ptr<VCTurfWarManager>& manager,
                  const std::shared_ptr<TurfWarEvent>& event, const std::shared_ptr<TurfWarCity>& city,
                  const std::shared_ptr<IInventoryItemMysteryBoxListable>& prize, bool showNavBar,
                  const char* loadingTextKey, PrizeCarEntry entry);

// Connects the button's click, alone, to the handler, called with the live component of the
// handle and the sender.
template <class S, class F>
void ConnectClick(const Handle<UIEventButton>& button, Handle<S> self, F handler) {
  UIEventButton* b = button.Get();
  if (!b) return;
  b->OnClickCallback.Clear();
  b->OnClickCallback.Add([self, handler](UIEventButton* sender) {
    if (S* screen = self.Get()) handler(*screen, sender);
  });
}

// Seconds since 1970 as a UTC calendar date in the strftime format.
std::string DateText(double seconds, const char* format);

// A prefab child at the path under the root: the last part is the child made, the parts before
// it are found or made on the way.
GameObject* At(GameObject& root, const std::string& path, Vector3 at = {}, bool active = true);

}  // namespace TurfWarScreenParts

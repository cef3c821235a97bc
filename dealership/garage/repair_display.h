// What the repair screens (car detail, maintenance, post-race popup, the home job panel) share:
// whether a repair runs, the damage bar's fill, the delays after which a repair's gem price
// changes (the next whole hour of the time left, the start of the free window), the two number
// formats, and the alerts and spinner of their gem and cash flows. Each screen keeps its own
// rules for when to arm which timer. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/game_object.h"

class JUVActivityView;
class UserCar;
class UserEngine;

namespace RepairDisplay {

// A repair runs: started (RepairStartDate not 0) with time left.
bool RepairRunning(const UserEngine& engine);
// Damage / the catalogue ceiling, within 0 to 1; 0 for negative or unreadable damage, and for a
// ceiling of 0 or an unknown engine (with a warning).
float DamageFill(const UserEngine& engine);
// Milliseconds until the remaining time crosses its next whole hour: the remaining seconds less
// their whole days and hours, in single precision, truncated (a remaining time of 0 or less: 0).
int32_t MsToNextHour(double remainingSeconds);
// Milliseconds (of whole seconds, rounded up) until the remaining time reaches the free window;
// none when it is inside already.
std::optional<int32_t> MsToFreeWindow(double remainingSeconds);

// The horsepower lost (0 or less); none for damage that is not a positive number.
double HpLoss(const UserEngine& engine);

// The price format: whole units with thousands separated by commas ("4,500").
std::string Price(int64_t amount);
// The stress, damage and horsepower format: one decimal ("-12.3").
std::string Decimal(double value);

// The not-enough-currency alert: empty title, the message, the confirm text opening the currency
// store by class name and a second text that only closes; shown animated.
void ShowNotEnoughCurrency(const std::string& messageKey, const std::string& secondKey);
// NotEnoughCurrencyNotification with the one entry of the player store's balance check.
void PostNotEnoughCurrency();
// The rush spinner (localised text as title and message, not dismissed by a tap); none when the
// activity view is not registered.
Handle<JUVActivityView> ShowSpinner(const std::string& textKey);
void HideSpinner(Handle<JUVActivityView>& spinner);
// Whether the screens' button callbacks must wait: a modal is open or animating.
bool ModalOpen();

}  // namespace RepairDisplay

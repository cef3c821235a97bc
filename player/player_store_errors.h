// The errors the player store gives back when a stored record or a server reply cannot be read:
// one domain, the code of player data the client cannot use, and the reason as the description.
#pragma once

#include <string>
#include <string_view>

#include "foundation/error.h"

inline constexpr std::string_view PlayerStoreErrorDomain = "UserDataManager";

inline Error PlayerStoreError(std::string reason) {
  return Error(std::string(PlayerStoreErrorDomain), ClientErrorCode::UnusablePlayerData,
               nlohmann::ordered_json{{std::string(Error::DescriptionKey), std::move(reason)}});
}

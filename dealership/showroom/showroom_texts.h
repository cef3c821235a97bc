// The fixed texts of the showroom: the data keys every opener of the showroom passes, the path
// words of the tree's deep links, the default-car keys, the state names, the resource paths of
// the list's holder and cells, and the notification names the showroom posts or hears. The
// values are listed in docs/protocol.md; the tutorial and the race lobby use the same ones.
#pragma once

#include <string_view>

#include "lobby/lobby_neighbours.h"

namespace ShowroomTexts {

// The showroom screen's data keys and entry modes (the claim ones are the lobby's).
inline constexpr const char* DealershipTreeKey = "DealershipTree";
inline constexpr const char* DealershipDeepLinkNodeKey = "DealershipDeepLinkNode";
inline constexpr const char* DealershipMissionIDKey = DealershipDataKeys::DealershipMissionIDKey;
inline constexpr const char* DealershipEntryModeKey = DealershipDataKeys::DealershipEntryModeKey;
inline constexpr const char* DealershipEntryModeDefault = "Default";
inline constexpr const char* DealershipEntryModeClaim = DealershipDataKeys::DealershipEntryModeClaim;
// The user-car id the home screen opens on.
inline constexpr const char* UserCarIDKey = "UserCarID";
inline constexpr const char* DealershipHideSaleBadgeKey = "DealershipHideSaleBadge";

// Deep-link path words, one per node class (sections ignore case, cars and items do not).
inline constexpr std::string_view RootPathWord = "showroom";
inline constexpr std::string_view SalePathWord = "sale";
inline constexpr std::string_view SpecialsPathWord = "specials";
inline constexpr std::string_view EventPathWord = "event";
inline constexpr std::string_view MakePathWord = "make";
inline constexpr std::string_view CarPathWord = "car";
inline constexpr std::string_view StarterPackItemPathWord = "item";

// The entries of one default car.
inline constexpr const char* DefaultCarNodeKey = "DefaultCarNode";
inline constexpr const char* DefaultCarColorKey = "DefaultCarColor";
// Followed by the car id in decimal; an int above 0 marks the car as viewed.
inline constexpr std::string_view NewCarViewedKeyPrefix = "NewCarViewed_";

// State names.
inline constexpr std::string_view StateInit = "Init";
inline constexpr std::string_view StateTransition = "Transition";
inline constexpr std::string_view StateShowroom = "Showroom";
inline constexpr std::string_view StateShowroomBuyBack = "ShowroomBuyBack";
inline constexpr std::string_view StateShowroomClaim = "ShowroomClaim";
inline constexpr std::string_view StateUnactive = "UnactiveCarBar";

// Prefabs of the list (registered by showroom_prefabs.cpp).
inline constexpr std::string_view HolderPrefabPath = "Dealership/ListCellHolder";
inline constexpr std::string_view HolderContentName = "Content";
inline constexpr std::string_view SpecialsCellPrefabPath = "Dealership/SpecialsCell";
inline constexpr std::string_view EventCellPrefabPath = "Dealership/EventCell";
inline constexpr std::string_view MakeCellPrefabPath = "Dealership/MakeCell";
inline constexpr std::string_view CarCellPrefabPath = "Dealership/CarCell";
inline constexpr std::string_view ItemCellPrefabPath = "Dealership/StarterPackItemCell";
inline constexpr std::string_view ScreenPrefabPath = "Dealership/DealershipView";

// Localization keys.
inline constexpr const char* EventCellTitleKey = "DEALERSHIP_EVENT_CELL_TITLE";
inline constexpr const char* TurfWarUpdateTitleKey = "DEALERSHIP_TURF_WAR_UPDATE_TITLE";
inline constexpr const char* TurfWarUpdateMessageKey = "DEALERSHIP_TURF_WAR_UPDATE_MESSAGE";
inline constexpr const char* TurfWarEndedTitleKey = "DEALERSHIP_TURF_WAR_ENDED_TITLE";
inline constexpr const char* TurfWarEndedMessageKey = "DEALERSHIP_TURF_WAR_ENDED_MESSAGE";
inline constexpr const char* TurfWarConfirmKey = "DEALERSHIP_TURF_WAR_CONFIRM";
inline constexpr const char* StarterPackCaptionKey = "DEALERSHIP_STARTER_PACK_CAPTION";
inline constexpr const char* DiscountKey = "DEALERSHIP_DISCOUNT";
inline constexpr const char* BoostSingleKey = "DEALERSHIP_BOOST_ONE";
inline constexpr const char* BoostManyKey = "DEALERSHIP_BOOST_MANY";
inline constexpr const char* ShowroomTitleKey = "DEALERSHIP_TITLE";

// Starter-pack item pictures: <asset base><folder><item id><suffix>, cached under folder + name.
inline constexpr std::string_view ItemPictureFolder = "starter_pack_items/";
inline constexpr std::string_view ItemPictureSuffix = ".png";
inline constexpr std::string_view WheelSeparator = " - ";
inline constexpr std::string_view WheelSizeMark = "\"";

// Notifications.
inline constexpr std::string_view TurfWarStartedNotification = "TurfWarStartedNotification";
inline constexpr std::string_view TurfWarCalculatingResultsNotification =
    "TurfWarCalculatingResultsNotification";
inline constexpr std::string_view TurfWarLegChangedNotification = "TurfWarLegChangedNotification";
inline constexpr std::string_view ShowroomCarCellSelectedNotification =
    "ShowroomCarCellSelectedNotification";

}  // namespace ShowroomTexts

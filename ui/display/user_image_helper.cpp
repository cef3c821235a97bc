/*
 * Builds the web addresses of avatars, team logos and car pictures by joining a base address, path
 * words, a name and a version. URLForUser is the centre: it sends team logos to URLForTeam, gets
 * the base of the other kinds from BaseURLForType, then composes either a car picture name or a
 * general address from the player's id. Bases, players and cars are looked up in the shared
 * managers on each call and nothing is kept between calls, so a result is only as current as those
 * stores. A result can be a bare base with no picture in it, when the ids don't lead to one.
 */
#include "ui/display/user_image_helper.h"

#include <charconv>
#include <string>

#include "engine/system_info.h"
#include "foundation/image_cache_manager.h"
#include "foundation/juv_log.h"
#include "foundation/string_x.h"
#include "model/car_color.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user_car.h"
#include "net/vc_system_settings.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

using Type = UserImageHelper::UserImageType;

// A picture name of a car: prefix, car id, index name, colour.
std::string CarPictureName(int32_t carId, TorvikConstants::UserImageIndex index, int32_t colour) {
  // Car 12, index 2 and colour 5 give "car_12_Image2_c5". The file suffix is left to the caller.
  std::string name(UserImageHelper::CarImageNamePrefix);
  name += std::to_string(carId);
  name += UserImageHelper::CarImageIndexSeparator;
  name += UserImageHelper::UserImageIndexToString(index);
  name += UserImageHelper::CarImageColorSeparator;
  name += std::to_string(colour);
  return name;
}

// base + word of kind 3 + separator + name + version separator + version.
std::string CarPictureAddress(const std::string& base, const std::string& name, int32_t version) {
  // The path word is StockCarPathWord for each kind that comes through here, so player cars and
  // race room cars share the stock cars' folder: version 3 of the name above gives base +
  // "car/car_12_Image2_c5.png?v=3".
  std::string url = base;
  url += UserImageHelper::StockCarPathWord;
  url += UserImageHelper::ImagePathSeparator;
  url += name;
  url += UserImageHelper::CarImageVersionSeparator;
  url += std::to_string(version);
  return url;
}

// The id's folder chunks as address segments: the id is cut as it stands (so the folders are the
// same whatever the id holds) and each chunk is encoded on its own, so that a space, "/" or "%"
// in an id stays inside its folder.
std::string EncodedChunks(std::string_view id) {
  std::string path;
  // substr stops at the end of the id, so an odd length leaves a last chunk of one character. The
  // cut counts bytes and comes before the encoding; encoding first would lengthen the text and
  // move the folder borders.
  for (size_t i = 0; i < id.size(); i += 2) {
    path += StringX::EncodePathSegment(id.substr(i, 2));
    path += UserImageHelper::ImagePathSeparator;
  }
  // The loop doesn't run for an empty id, so the single separator is added here, as ChunkString
  // does.
  if (id.empty()) path += UserImageHelper::ImagePathSeparator;
  return path;
}

// Accepts a text only if the whole of it is a number that fits 32 bits: "12" gives 12, while
// "12a", " 12", an empty text and an overflowing number give none.
std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string UserImageHelper::ChunkString(std::string_view id) {
  std::string result;
  result.reserve(id.size() + id.size() / 2 + 2);
  for (size_t i = 0; i < id.size(); ++i) {
    // The separator goes in before each even position but the first, and the last chunk gets its
    // own after the loop. For "abcd" that is one before "c" and one at the end: "ab/cd/".
    if (i % 2 == 0 && i > 0) result += ImagePathSeparator;
    result += id[i];
  }
  result += ImagePathSeparator;
  return result;
}

std::string UserImageHelper::UserImageTypeToString(UserImageType type) {
  switch (type) {
    case Type::UserCar: return std::string(UserCarPathWord);
    case Type::TeamLogo: return std::string(TeamLogoPathWord);
    case Type::StockCar: return std::string(StockCarPathWord);
    case Type::RaceRoomUserCar: return std::string(RaceRoomUserCarPathWord);
    case Type::LiveRaceCar: return std::string(LiveRaceCarPathWord);
    case Type::StockCarByName: return std::string(StockCarByNamePathWord);
    default: return std::string(UserAvatarPathWord);
  }
}

std::vector<std::string> UserImageHelper::UserImageTypes() {
  return {UserImageTypeToString(Type::UserAvatar), UserImageTypeToString(Type::UserCar),
          UserImageTypeToString(Type::TeamLogo), UserImageTypeToString(Type::StockCar),
          UserImageTypeToString(Type::RaceRoomUserCar)};
}

std::string UserImageHelper::UserImageIndexToString(UserImageIndex index) {
  const int32_t value = static_cast<int32_t>(index);
  // Values outside 0 to 3 can arrive through the integer casts of UserImageAddressService, and
  // they still give a usable text: 7 becomes "7".
  if (value >= 0 && value <= 3) return "Image" + std::to_string(value);
  return std::to_string(value);
}

// The team id appears twice, chunked as folders and whole in the file name, directly after the
// path word. Team "abc" at version 2 gives base + "teams/ab/c/teamabc.png?v=2".
std::string UserImageHelper::URLForTeam(const std::string& teamId, int32_t version) {
  std::string url = SessionDataManager::SharedInstance().userAssetBaseURLString;
  url += TeamImageFolder;
  url += EncodedChunks(teamId);
  url += TeamLogoPathWord;
  url += StringX::PercentEncode(teamId);
  url += TeamImageVersionSeparator;
  url += std::to_string(version);
  return url;
}

// A folder is added only to a root that isn't empty, so that callers can test the result with
// empty(). ServerImageFolder starts with a slash and the other folders don't, so the session's
// addresses have to end with their own.
std::string UserImageHelper::BaseURLForType(UserImageType type) {
  SessionDataManager& session = SessionDataManager::SharedInstance();
  switch (type) {
    case Type::UserAvatar:
      return session.userAssetBaseURLString.empty()
                 ? std::string()
                 : session.userAssetBaseURLString + std::string(UserImageFolder);
    case Type::UserCar: {
      const int height = Screen::height();
      // A height of 0 gives the quotient 0 instead of a division by zero, and so the base without
      // the image folder.
      const int quotient = height != 0 ? Screen::width() / height : 0;
      if (session.assetBaseURLString.empty()) return {};
      return quotient > 1.1 ? session.assetBaseURLString + std::string(AssetImageFolder)
                            : session.assetBaseURLString;
    }
    case Type::TeamLogo:
      return session.userAssetBaseURLString;
    case Type::StockCar:
    case Type::RaceRoomUserCar:
    case Type::LiveRaceCar:
    case Type::StockCarByName:
      return session.assetBaseURLString.empty()
                 ? std::string()
                 : session.assetBaseURLString + std::string(AssetImageFolder);
    default: {
      const std::string& server = VCSystemSettings::SharedInstance().ServerURL();
      return server.empty() ? std::string() : server + std::string(ServerImageFolder);
    }
  }
}

std::optional<std::string> UserImageHelper::URLForUser(const std::string& userId,
                                                       UserImageType type,
                                                       const std::string& graphicId,
                                                       int32_t version, UserImageIndex index) {
  return URLForUser(userId, type, graphicId, version, index, nullptr);
}

std::optional<std::string> UserImageHelper::URLForUser(const std::string& userId,
                                                       UserImageType type,
                                                       const std::string& graphicId,
                                                       int32_t version, UserImageIndex index,
                                                       const SSUserCar* car) {
  // Must come before the base check: team logos take their whole address from URLForTeam, with
  // graphicId as the team id, and userId isn't used.
  if (type == Type::TeamLogo) return URLForTeam(graphicId, version);
  const std::string base = BaseURLForType(type);
  if (base.empty()) {
    JUVLog::Error(std::string(EmptyBaseError) + std::to_string(static_cast<int32_t>(type)));
    return std::string();
  }
  switch (type) {
    case Type::UserCar: {
      // Here graphicId is the player's car id in decimal. An unreadable id or a car the player
      // data doesn't hold gives the bare base.
      const std::optional<int32_t> userCarId = ParseInt(graphicId);
      if (!userCarId) return base;
      const auto userCar =
          UserDataManager::SharedInstance().GetUserCarForUserID(userId, *userCarId);
      if (!userCar) return base;
      // Only this kind replaces a colour outside the stock list; race room and live race cars keep
      // the BodyColorID they carry.
      const int32_t colour =
          GetBodyColorForImageType(userCar->CarID, userCar->BodyColorID, index);
      return CarPictureAddress(
          base, CarPictureName(userCar->CarID, index, colour) + std::string(ImageFileSuffix),
          version);
    }
    case Type::RaceRoomUserCar: {
      const auto user = SessionDataManager::SharedInstance().RaceChatUserForUserID(userId);
      if (user && user->SsUserCar) {
        const SSUserCar& roomCar = *user->SsUserCar;
        return CarPictureAddress(base,
                                 CarPictureName(roomCar.CarID, index, roomCar.BodyColorID) +
                                     std::string(ImageFileSuffix),
                                 version);
      }
      // Without a room user or a car the general address below is used, with the path word
      // "roomcar".
      break;
    }
    case Type::LiveRaceCar:
      if (!car) return std::nullopt;
      return CarPictureAddress(base, CarPictureName(car->CarID, index, car->BodyColorID), version);
    case Type::StockCarByName: {
      // For this kind userId carries the picture's name, and the address gets no version.
      if (userId.empty()) return base;
      std::string url = base;
      url += StockCarPathWord;
      url += ImagePathSeparator;
      url += StringX::EncodePathSegment(userId);
      return url;
    }
    default:
      break;
  }
  // General form, also reached by unknown kinds. Avatar "7" of player "abcde", index 1, version 3,
  // gives base + "ab/cd/e/avatar7_1.png?v=3". The index is written as a bare number here, not as
  // "Image1".
  if (userId.empty() || graphicId.empty()) return base;
  std::string url = base;
  url += EncodedChunks(userId);
  url += UserImageTypeToString(type);
  url += StringX::PercentEncode(graphicId);
  url += UserImageIndexSeparator;
  url += std::to_string(static_cast<int32_t>(index));
  url += UserImageVersionSeparator;
  url += std::to_string(version);
  return url;
}

std::optional<std::string> UserImageHelper::URLForSSUserCar(const SSUserCar& car,
                                                            UserImageType type,
                                                            UserImageIndex index) {
  // Both ids are empty, so only LiveRaceCar draws on the car itself; the other kinds get nothing
  // from it but ImgVersion.
  return URLForUser(std::string(), type, std::string(), car.ImgVersion, index, &car);
}

int32_t UserImageHelper::GetBodyColorForImageType(int32_t carId, int32_t colorId,
                                                  UserImageIndex index) {
  if (index == UserImageIndex::Image2) return colorId;
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  if (catalogue.IsStockCarColorID(colorId, carId)) return colorId;
  const auto colours = catalogue.StockCarColorsForCarID(carId);
  // Only the first entry is tried, and if it is null the colour stays. For a car with stock
  // colours 3 and 8, colour 99 becomes 3 for Image1 but stays 99 for Image2.
  if (!colours.empty() && colours.front()) return colours.front()->CarColorID();
  return colorId;
}

int32_t UserImageHelper::VersionUserCar(UserCar& car) {
  // URLForUser takes the version as an argument and doesn't read it from the player's car, so the
  // returned number has to be passed on for the address to change from "?v=4" to "?v=5".
  car.ImgVersion += 1;
  return car.ImgVersion;
}

bool UserImageHelper::IsCacheableName(std::string_view name) {
  return ImageCacheManager::IsStorableName(name);
}

std::string UserImageAddressService::URLForUser(const std::string& userId, int32_t type,
                                                const std::string& graphicId, int32_t version,
                                                int32_t imageIndex) {
  // Goes through the overload without a car, so kind 6 has no address here. That case and an empty
  // base both come out as an empty text, and the caller can't tell them apart.
  return UserImageHelper::URLForUser(userId, static_cast<UserImageHelper::UserImageType>(type),
                                     graphicId, version,
                                     static_cast<UserImageHelper::UserImageIndex>(imageIndex))
      .value_or(std::string());
}

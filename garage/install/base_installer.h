// BaseInstaller: the part every garage installer shares: the owned item it buys or fits, the car
// it is for, the installation id (the car's ObjectID followed directly by the item's) and the
// application of a car operation's reply (the server's car replaces the stored one and the reply's
// balances become the player's). Installers hold the item and the car for as long as a request or
// the installation manager's timer holds them. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "model/catalogue_interfaces.h"
#include "model/installer_interfaces.h"
#include "model/reward_packages.h"

namespace InstallerTexts {
// The type text of every installer.
inline constexpr std::string_view InstallerType = "Installer";
// The reply keys of a car operation (the server's car and the player's two balances).
inline constexpr std::string_view UserCarKey = "UserCar";
inline constexpr std::string_view CoinsKey = "coins";
inline constexpr std::string_view PointsKey = "points";
}  // namespace InstallerTexts

class BaseInstaller : public IInstaller {
 public:
  using Json = nlohmann::ordered_json;

  BaseInstaller(std::shared_ptr<IUserInstallableObject> item, std::shared_ptr<UserCar> car);

  // The car's ObjectID followed directly by the item's, with no separator.
  static std::string GenerateInstallationIDFromUserInstallableOnUserCar(
      const UserCar& car, const IUserInstallableObject& item);
  // The reply as a car payload; none (logged) when it has no car or no balances of the right
  // kind.
  static std::optional<CarRelatedPayload> ReadCarRelatedPayload(const Json& reply);
  // Puts the reply's car and balances into the player store when the car is the expected one;
  // false (logged, nothing applied) otherwise.
  static bool Update(const Json& reply, int32_t expectedUserCarID);

  std::string ObjectID() const override;
  std::string Type() const override { return std::string(InstallerTexts::InstallerType); }
  // The car's and the item's ObjectID read as numbers, added.
  int32_t ID() const override;
  int32_t EnumID() const override { return 0; }
  std::shared_ptr<IUserInstallableObject> UserInstallableObject() const override { return item_; }

 protected:
  // The item as the requests name it; null (logged) when it has no identity.
  const IIdentifiableObject* ItemIdentity() const;
  const std::shared_ptr<UserCar>& Car() const { return car_; }
  int32_t CarID() const;
  // The car model's make and model; empty for a car without its model.
  std::string MakeAndModelOfCar() const;

 private:
  std::shared_ptr<IUserInstallableObject> item_;
  std::shared_ptr<UserCar> car_;
};

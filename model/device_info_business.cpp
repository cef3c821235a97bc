#include "model/device_info_business.h"

#include "engine/system_info.h"
#include "foundation/security.h"

namespace DeviceInfoBusiness {

std::string DeviceModel() {
  return SystemInfo::deviceModel();
}
std::string Model(const DeviceInfo&) {
  return DeviceModel();
}
std::string Name(const DeviceInfo&) {
  return SystemInfo::deviceName();
}
std::string Version(const DeviceInfo&) {
  return SystemInfo::operatingSystem();
}
std::string OpenUDID(const DeviceInfo&) {
  return SystemInfo::deviceUniqueIdentifier();
}
std::string Odin1(const DeviceInfo&) {
  return Security::ODIN1();
}
std::optional<std::string> EncODIN(const DeviceInfo& info) {
  return Security::EncryptString(Odin1(info));
}
std::string AdvertiserID(const DeviceInfo&) {
  return "";
}
bool AdvertiserEnabled(const DeviceInfo&) {
  return false;
}

}  // namespace DeviceInfoBusiness

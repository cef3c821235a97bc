// The device facts that the log-in and server-time requests send. The record passed in is not
// read: every fact comes from the engine's device facts.
#pragma once

#include <optional>
#include <string>

#include "model/device_info.h"

namespace DeviceInfoBusiness {

std::string DeviceModel();
std::string Model(const DeviceInfo& info);
// The device's user-given name.
std::string Name(const DeviceInfo& info);
// The operating-system text.
std::string Version(const DeviceInfo& info);
// The engine's unique device identifier.
std::string OpenUDID(const DeviceInfo& info);
// The lower-case hexadecimal SHA-1 of the device identifier.
std::string Odin1(const DeviceInfo& info);
// Odin1 encrypted with the configured string cipher, as Base64; nullopt (logged) when the
// cipher key is unusable.
std::optional<std::string> EncODIN(const DeviceInfo& info);
std::string AdvertiserID(const DeviceInfo& info);
bool AdvertiserEnabled(const DeviceInfo& info);

}  // namespace DeviceInfoBusiness

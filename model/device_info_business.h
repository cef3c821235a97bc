// The device facts that the log-in and server-time requests send. The record passed in is not
// read: every fact comes from the engine's device facts.
#pragma once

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
std::string AdvertiserID(const DeviceInfo& info);
bool AdvertiserEnabled(const DeviceInfo& info);

}  // namespace DeviceInfoBusiness

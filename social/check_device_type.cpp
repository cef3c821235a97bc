#include "social/check_device_type.h"

#include "engine/system_info.h"
#include "social/social_texts.h"

std::string CheckDeviceType::DetectDeviceType() { return SystemInfo::deviceType(); }

std::string CheckDeviceType::PlatformType() { return std::string(SocialTexts::PlatformType); }

bool CheckDeviceType::IsDeviceUnderpowered() {
  // Megabytes against megabytes: compared with the byte count of 300 MB every device would read
  // as underpowered.
  return SystemInfo::systemMemorySize() < SocialTexts::UnderpoweredMemoryMB;
}

bool CheckDeviceType::IsDeviceTypeiPod4() { return PlatformType() == SocialTexts::IPod4Model; }

bool CheckDeviceType::IsDeviceUselessWith3D() {
  return SystemInfo::graphicsShaderLevel() < SocialTexts::MinimumShaderLevelFor3D;
}

bool CheckDeviceType::IsDeviceSimulator() { return Application::isEditor(); }

// The notifications a car sprite posts when a fitted wheel, tyre, body part or the paint has
// changed; the steps that started the change wait for them. None carries a payload.
#pragma once

#include <string_view>

inline constexpr std::string_view WheelSwappedNotification = "WheelSwappedNotification";
inline constexpr std::string_view TireSwappedNotification = "TireSwappedNotification";
inline constexpr std::string_view CarPartSwappedNotification = "CarPartSwappedNotification";
inline constexpr std::string_view CarColorSwappedNotification = "CarColorSwappedNotification";

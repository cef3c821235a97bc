// Fixed texts of the request queues.
#pragma once

#include <string_view>

namespace JUVNetworkConstants {
inline constexpr std::string_view DefaultRequestQueueName = "DefaultRequestQueue";
inline constexpr std::string_view ParallelRequestQueueName = "ParallelRequestQueue";
// A queue's scene object is named this followed by the queue's name.
inline constexpr std::string_view RequestQueueObjectPrefix = "JUVNetworkRequestQueue_";
inline constexpr int DefaultRequestQueueLimit = 1;
inline constexpr int ParallelRequestQueueLimit = 3;
}  // namespace JUVNetworkConstants

// Fixed texts of the request queues and the file downloads.
#pragma once

#include <string_view>

namespace JUVNetworkConstants {
inline constexpr std::string_view DefaultRequestQueueName = "DefaultRequestQueue";
inline constexpr std::string_view ParallelRequestQueueName = "ParallelRequestQueue";
// A queue's scene object is named this followed by the queue's name.
inline constexpr std::string_view RequestQueueObjectPrefix = "JUVNetworkRequestQueue_";
inline constexpr int DefaultRequestQueueLimit = 1;
inline constexpr int ParallelRequestQueueLimit = 3;
// The domain of a download whose every allowed send timed out.
inline constexpr std::string_view DownloadErrorDomain = "DownloadErrorDomain";
// A download's transfer object is named this followed by the request id.
inline constexpr std::string_view FileDownloadObjectPrefix = "JUVFileDownloadRequest_";
}  // namespace JUVNetworkConstants

// File addresses through the transfer: the streamed sounds and other files the game keeps in its
// persistent data folder. Anything outside that folder is refused, so an address from outside
// (a server reply) cannot read the rest of the disk.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/data_folder.h"
#include "engine/web_request.h"

namespace fs = std::filesystem;

namespace {

// The path lies inside the folder once both are resolved (links and ".." included).
bool Inside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path root = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  // A trailing separator of the root reads as an empty last element.
  return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

}  // namespace

bool WebRequest::IsFileAddress(const std::string& url) {
  const std::string prefix = kFileAddressPrefix;
  if (url.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

void WebRequest::ReadFileAddress(const std::string& method) {
  const std::string path = url_.substr(std::string(kFileAddressPrefix).size());
  if (method != "GET") {
    Complete(0, "Only GET reads a file address: " + url_, {}, {});
    return;
  }
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) {
    Complete(0, "Malformed file address: " + url_, {}, {});
    return;
  }
  if (!Inside(path, DataFolder::Path())) {
    Complete(0, "File address outside the data folder: " + url_, {}, {});
    return;
  }
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    Complete(0, "File not found: " + path, {}, {});
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) {
    Complete(0, "Cannot read file: " + path, {}, {});
    return;
  }
  Complete(0, "", std::move(bytes).str(), {});
}

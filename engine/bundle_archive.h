// The zip container of an asset bundle, read with libzip within bounds: the number of entries,
// the inflated size of one entry and of all, and the inflate ratio of large entries are checked
// against what the archive claims before any entry is read, so a hostile archive cannot make the
// reader allocate what it claims. Entry names must be plain relative paths ("a/b.png": not
// absolute, no "." or ".." part, no backslash, no duplicates). Not thread-safe; one archive per
// thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

class BundleArchive {
 public:
  struct Limits {
    int64_t maxArchiveBytes;
    int64_t maxEntries;
    int64_t maxEntryBytes;
    int64_t maxTotalBytes;
    int64_t maxCompressionRatio;
    // From the settings bundle.max_* (see config/velocare.conf).
    static Limits FromSettings();
  };

  // Opens the archive held in `bytes`; null with `error` set when it is not a sound zip or breaks
  // a bound.
  static std::unique_ptr<BundleArchive> Open(std::string bytes, const Limits& limits,
                                             std::string& error);
  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  // File entries in archive order (folders left out).
  const std::vector<std::string>& names() const { return names_; }
  bool Has(const std::string& name) const;
  // The entry's bytes, checked against its stored size and crc; nullopt with `error` set.
  std::optional<std::string> Read(const std::string& name, std::string& error) const;
  int64_t archiveBytes() const { return static_cast<int64_t>(bytes_.size()); }

  // Empty when the name is a plain relative path, else why not.
  static std::string CheckEntryName(const std::string& name);

 private:
  BundleArchive() = default;
  std::string bytes_;  // libzip reads from this buffer
  zip* archive_ = nullptr;
  std::vector<std::string> names_;
  std::vector<uint64_t> indices_;
  std::vector<uint64_t> sizes_;
};

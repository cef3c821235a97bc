/*
 * Opens a zip held in memory, refuses it at the first broken bound or bad entry name, and later
 * inflates single entries on request. Open checks what the zip directory claims, without inflating
 * anything, and fills three parallel lists: name, zip index and claimed size. Read finds a name in
 * those lists, sizes its buffer from the claim, then compares the claim with the real data.
 */
#include "engine/bundle_archive.h"

#include <zip.h>

#include <algorithm>
#include <set>

#include "engine/settings.h"

namespace {

// The text belongs to the zip_error_t, so it is copied into a string before zip_error_fini
// releases it.
std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Entries of 1 MiB and more must not inflate beyond the ratio; small ones may (text compresses
// well, and their size is bounded anyway).
constexpr uint64_t kRatioCheckBytes = uint64_t{1} << 20;

}  // namespace

BundleArchive::Limits BundleArchive::Limits::FromSettings() {
  Limits limits;
  limits.maxArchiveBytes = Settings::GetInt("bundle.max_bytes", int64_t{256} << 20);
  limits.maxEntries = Settings::GetInt("bundle.max_entries", 4096);
  limits.maxEntryBytes = Settings::GetInt("bundle.max_entry_bytes", int64_t{64} << 20);
  limits.maxTotalBytes = Settings::GetInt("bundle.max_total_bytes", int64_t{512} << 20);
  limits.maxCompressionRatio = Settings::GetInt("bundle.max_compression_ratio", 200);
  return limits;
}

// Splits at '/' and tests each part. For "a/b/" the last part starts at position 4, the end of the
// name, and passes although empty; "a//b" is refused because its empty second part ends at 2,
// before the end.
std::string BundleArchive::CheckEntryName(const std::string& name) {
  if (name.empty()) return "an empty entry name";
  if (name.find('\0') != std::string::npos) return "a NUL in entry name";
  if (name.front() == '/') return "absolute entry name '" + name + "'";
  if (name.find('\\') != std::string::npos) return "backslash in entry name '" + name + "'";
  if (name.size() > 1 && name[1] == ':') return "drive letter in entry name '" + name + "'";
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string part = name.substr(start, end - start);
    // A trailing '/' (a folder) leaves an empty last part, which is allowed.
    if ((part.empty() && end != name.size()) || part == "." || part == "..")
      return "entry name '" + name + "' leaves its folder or has an empty part";
    start = end + 1;
  }
  return {};
}

std::unique_ptr<BundleArchive> BundleArchive::Open(std::string bytes, const Limits& limits,
                                                   std::string& error) {
  if (bytes.empty()) {
    error = "not a bundle: no bytes";
    return nullptr;
  }
  if (static_cast<int64_t>(bytes.size()) > limits.maxArchiveBytes) {
    error = "bundle of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
            std::to_string(limits.maxArchiveBytes);
    return nullptr;
  }
  std::unique_ptr<BundleArchive> archive(new BundleArchive());
  // Moved into the archive object before libzip sees it: the buffer source neither copies nor
  // frees the bytes (the 0 argument), so they must stay in place until the archive is closed.
  archive->bytes_ = std::move(bytes);
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source =
      zip_source_buffer_create(archive->bytes_.data(), archive->bytes_.size(), 0, &zipError);
  if (!source) {
    error = std::string("not a bundle: ") + zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return nullptr;
  }
  archive->archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
  if (!archive->archive_) {
    error = std::string("not a bundle (bad zip): ") + zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    // A failed zip_open_from_source leaves the source with the caller; after a success the archive
    // owns it.
    zip_source_free(source);
    return nullptr;
  }
  zip_error_fini(&zipError);

  // Folders count towards this limit, though they are left out of the lists below.
  const zip_int64_t count = zip_get_num_entries(archive->archive_, 0);
  if (count < 0 || count > limits.maxEntries) {
    error = "bundle has " + std::to_string(count) + " entries, over the limit of " +
            std::to_string(limits.maxEntries);
    return nullptr;
  }
  std::set<std::string> seen;
  uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive->archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &stat) !=
            0 ||
        !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
      error = "bundle entry " + std::to_string(i) + " cannot be read";
      return nullptr;
    }
    const std::string name = stat.name;
    if (std::string why = CheckEntryName(name); !why.empty()) {
      error = "bundle refused: " + why;
      return nullptr;
    }
    if (name.back() == '/') continue;
    if (!seen.insert(name).second) {
      error = "bundle refused: entry '" + name + "' appears twice";
      return nullptr;
    }
    if (stat.size > static_cast<uint64_t>(limits.maxEntryBytes)) {
      error = "bundle entry '" + name + "' claims " + std::to_string(stat.size) +
              " bytes, over the limit of " + std::to_string(limits.maxEntryBytes);
      return nullptr;
    }
    total += stat.size;
    if (total > static_cast<uint64_t>(limits.maxTotalBytes)) {
      error = "bundle entries claim more than " + std::to_string(limits.maxTotalBytes) +
              " bytes together";
      return nullptr;
    }
    // Whole-number division: at a ratio limit of 200, 1048576 bytes from 5200 compressed gives 201
    // and is refused, from 5242 gives 200 and passes. The max avoids dividing by 0.
    if (stat.size >= kRatioCheckBytes && (stat.valid & ZIP_STAT_COMP_SIZE) &&
        stat.size / std::max<uint64_t>(stat.comp_size, 1) >
            static_cast<uint64_t>(limits.maxCompressionRatio)) {
      error = "bundle entry '" + name + "' inflates beyond the ratio limit of " +
              std::to_string(limits.maxCompressionRatio);
      return nullptr;
    }
    archive->names_.push_back(name);
    // Skipped folders make list positions differ from zip indices: with "a/" then "a/b.png", the
    // file is at 0 here and at 1 in the zip.
    archive->indices_.push_back(static_cast<uint64_t>(i));
    archive->sizes_.push_back(stat.size);
  }
  return archive;
}

BundleArchive::~BundleArchive() {
  // Runs before bytes_ is destroyed, which the open archive still reads from. archive_ is null
  // when Open gave up before the zip was open.
  if (archive_) zip_discard(archive_);
}

bool BundleArchive::Has(const std::string& name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

std::optional<std::string> BundleArchive::Read(const std::string& name, std::string& error) const {
  const auto it = std::find(names_.begin(), names_.end(), name);
  if (it == names_.end()) {
    error = "the bundle has no entry '" + name + "'";
    return std::nullopt;
  }
  const auto position = static_cast<size_t>(it - names_.begin());
  const uint64_t size = sizes_[position];
  zip_file_t* file = zip_fopen_index(archive_, indices_[position], 0);
  if (!file) {
    error = "bundle entry '" + name + "' cannot be opened: " + zip_strerror(archive_);
    return std::nullopt;
  }
  // The size was checked against the limits when the archive was opened.
  std::string bytes(size, '\0');
  uint64_t done = 0;
  bool failed = false;
  while (done < size) {
    // A call may give fewer bytes than asked, so the loop goes on from done; 0 means the data
    // ended early, a negative number an error.
    const zip_int64_t n = zip_fread(file, bytes.data() + done, size - done);
    if (n <= 0) {
      failed = true;
      break;
    }
    done += static_cast<uint64_t>(n);
  }
  // One more read reaches the end, where libzip compares the crc.
  char extra = 0;
  // An empty entry skips the loop but still gets this read. Only 0 is good: 1 means more data than
  // claimed, a negative number a failure such as a crc mismatch.
  if (!failed && zip_fread(file, &extra, 1) != 0) failed = true;
  if (failed) {
    // Taken before zip_fclose, which frees the error along with the file. Code 0 means libzip
    // reported no error and only the length disagreed.
    const int code = zip_error_code_zip(zip_file_get_error(file));
    error = "bundle entry '" + name + "' is damaged: " +
            (code != 0 ? ZipErrorText(code) : std::string("shorter or longer than it claims"));
    zip_fclose(file);
    return std::nullopt;
  }
  zip_fclose(file);
  return bytes;
}

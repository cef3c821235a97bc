// The populator of a library: names its store file and loads the library from it. One per
// library, owned by it. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "staticdata/static_data_library_interfaces.h"

class AbstractStaticDataPopulator : public IStaticDataPopulator {
 public:
  // Appended to the store file's name for the temporary name; no file is ever written under it.
  static constexpr std::string_view TemporaryFileSuffix = ".tmp";

  AbstractStaticDataPopulator(IStaticDataLibrary& library, std::string localFileName)
      : library_(&library), localFileName_(std::move(localFileName)) {}

  const std::string& GetLocalFileName() const override { return localFileName_; }
  std::string GetTemporaryLocalFileName() const override {
    return localFileName_ + std::string(TemporaryFileSuffix);
  }

  // The file of GetLocalFileName in the persistent data folder.
  std::optional<Error> PopulateLibraryFromLocalFile() override;
  // Reads a whole store file. Thread-safe.
  static std::optional<Error> ReadLocalFile(const std::filesystem::path& path,
                                            std::vector<uint8_t>& bytes);
  std::optional<Error> PopulateLibraryFromStoreFile(std::span<const uint8_t> storeFile) override;
  void PopulateLibraryFromStoreFileRecords(std::unique_ptr<StoreFileRecords> records) override;

 protected:
  IStaticDataLibrary& Library() const { return *library_; }

 private:
  IStaticDataLibrary* library_;
  std::string localFileName_;
};

// The populator of every type whose hooks are empty.
class StaticDataPopulator final : public AbstractStaticDataPopulator {
 public:
  using AbstractStaticDataPopulator::AbstractStaticDataPopulator;
};

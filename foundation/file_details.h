// One background file job of the local file store: what to read or write, the caller's context
// and completion callback, and what the worker produced. The worker writes `fileData` and then
// sets the completion flag (release); the main thread reads the flag (acquire) before anything
// else, so a job seen complete is seen whole.
#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FileDetails;
using AsyncIOOperationCompleteDelegate = std::function<void(FileDetails&)>;

struct FileDetails {
  using Bytes = std::vector<uint8_t>;
  // Decodes the bytes read into the object of a typed load (an empty any for none).
  using ObjectDecoder = std::function<std::any(const std::optional<Bytes>& bytes, bool uncompress)>;

  FileDetails(std::string name, AsyncIOOperationCompleteDelegate callback)
      : fileName(std::move(name)), successDelegate(std::move(callback)) {}
  FileDetails(std::string name, AsyncIOOperationCompleteDelegate callback, std::any other)
      : fileName(std::move(name)),
        otherData(std::move(other)),
        successDelegate(std::move(callback)) {}
  FileDetails(std::string name, Bytes data, AsyncIOOperationCompleteDelegate callback)
      : fileName(std::move(name)),
        fileData(std::move(data)),
        successDelegate(std::move(callback)) {}
  FileDetails(std::string name, Bytes data, AsyncIOOperationCompleteDelegate callback,
              std::any other)
      : fileName(std::move(name)),
        fileData(std::move(data)),
        otherData(std::move(other)),
        successDelegate(std::move(callback)) {}

  void SetLoadedData(Bytes bytes) { fileData = std::move(bytes); }
  bool IsOperationComplete() const { return isOperationComplete.load(std::memory_order_acquire); }

  std::string fileName;
  // Data to write, or the data read (nullopt when nothing was read).
  std::optional<Bytes> fileData;
  // The caller's context, handed back untouched.
  std::any otherData;
  AsyncIOOperationCompleteDelegate successDelegate;
  // Set for a typed load.
  ObjectDecoder objectType;
  std::any loadedObject;
  std::atomic<bool> isOperationComplete{false};
  bool uncompress = false;
  // Why the file work failed, empty on success (read on the main thread after completion).
  std::string failure;
};

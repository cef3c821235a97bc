// Whole-file reads and crash-safe writes. A write goes to a fresh temporary file in the target's
// folder, is flushed to disk, then renamed over the target, so a crash or a failed write leaves
// either the old file or the new one whole, never a mix or nothing. Temporary names carry the
// writer's process id, so what a killed writer left is recognised and removed at the next start.
// Thread-safe; two writers of one path race only in which complete file stays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace AtomicFile {

using Bytes = std::vector<uint8_t>;

// False with a reason in *error on failure; the old file is then untouched.
bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes,
           std::string* error = nullptr);

// Writes a file that must not exist yet, and flushes it to disk: for files in a private temporary
// folder that a later rename puts in place. A partly written file is removed. False with a reason
// in *error on failure.
bool WriteFresh(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                std::string* error = nullptr);

// WriteFreshDeferred of the file `name` in the open folder `folder` (a descriptor): written, its
// write-back to disk started, not yet durable. For a batch of files in a private temporary
// folder: flush them all with FlushAt, from several threads at once, before any is renamed into
// place, so that the disk's waits of the batch overlap. A partly written file is removed. With
// `keptOpen`, a file written whole stays open and its descriptor goes there, for FlushOpen to
// flush without opening it again (the caller closes it).
bool WriteFreshAt(int folder, const std::string& name, std::span<const uint8_t> bytes,
                  std::string* error = nullptr, int* keptOpen = nullptr);

// Waits for the bytes and size of the file `name` in the open folder `folder` to be on disk
// (fdatasync). False with a reason in *error on failure.
bool FlushAt(int folder, const std::string& name, std::string* error = nullptr);

// FlushAt of a file already open (`fd`, written through it or not); `name` is for the reason.
bool FlushOpen(int fd, const std::string& name, std::string* error = nullptr);

// Write without waiting for the disk: the file is replaced whole by a rename, but after a crash
// of the system (not of the process) it may be missing, empty or hold the old bytes. Only for a
// file whose loss costs time and nothing else, such as a record that is checked before use and
// rebuilt when it does not match.
bool WriteUnflushed(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                    std::string* error = nullptr);

// WriteFresh without waiting for the disk: the file is written and its write-back to disk is
// started, but it is not yet durable. For a batch of files in a private temporary folder: make
// them durable with FlushFiles before renaming any into place, so that the disk's waits of the
// whole batch overlap instead of queueing one file after another. A partly written file is
// removed.
bool WriteFreshDeferred(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                        std::string* error = nullptr);

// Flushes each file (written with WriteFreshDeferred) to disk. False with the first failure's
// reason in *error.
bool FlushFiles(std::span<const std::filesystem::path> paths, std::string* error = nullptr);

// A name beside `path` that no other writer uses: ".<name>.tmp-<pid>-<n>".
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

// Flushes a folder's entries (names created, renamed or removed in it) to disk.
void SyncFolder(const std::filesystem::path& folder);

// Removes, below `folder` (recursively, symbolic links not followed), the temporary files and
// folders that writers which are no longer running left behind; a live writer's are kept.
// Returns how many were removed.
size_t RemoveStaleTemporaries(const std::filesystem::path& folder);

// The file's bytes; nullopt when it is missing or unreadable (the reason in *error, empty for a
// missing file).
std::optional<Bytes> Read(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace AtomicFile

// A text asset: the bytes of a text file shipped with the game or in a bundle, readable as text.
// A plain value; thread-safe as any struct.
#pragma once

#include <string>

class TextAsset {
 public:
  TextAsset(std::string name, std::string bytes) : name(std::move(name)), bytes_(std::move(bytes)) {}
  std::string name;
  const std::string& text() const { return bytes_; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

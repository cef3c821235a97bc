// The base of engine-bridge steps whose engine-side work is not in this build yet: the step keeps
// its arguments (so a chain can be read and tested), logs one warning naming its class and
// completes at once, so the chain it is in moves on. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "app/abstract_process.h"

class PlaceholderStep : public AbstractProcess {
 public:
  const std::string& ClassName() const { return className_; }

  static constexpr std::string_view kNotBuiltLog = " does nothing in this build; completed";

 protected:
  explicit PlaceholderStep(std::string_view className) : className_(className) {}
  void Process() override;

 private:
  std::string className_;
};

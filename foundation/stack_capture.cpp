#include "foundation/stack_capture.h"

#include <backtrace.h>

#include <atomic>
#include <boost/core/demangle.hpp>
#include <mutex>
#include <unordered_map>

struct CapturedStack::Names {
  std::once_flag once;
  std::vector<Frame> frames;
  std::atomic<bool> resolved{false};
};

namespace {

// A program without debug information is not an error worth hearing about.
void IgnoreError(void*, const char*, int) {}

backtrace_state* State() {
  static backtrace_state* const state = backtrace_create_state(nullptr, 1, IgnoreError, nullptr);
  return state;
}

// The frames one address stands for, innermost inlined call first.
using AddressFrames = std::vector<CapturedStack::Frame>;

// What each address resolved to. Code addresses are few; the table is emptied should it ever
// grow past the bound.
constexpr size_t kMaxRemembered = 8192;
std::mutex g_cacheMutex;
std::unordered_map<uintptr_t, AddressFrames>& Cache() {
  static auto* const cache = new std::unordered_map<uintptr_t, AddressFrames>();
  return *cache;
}

std::string Demangled(const char* name) {
  if (name == nullptr || *name == '\0') return "??";
  return boost::core::demangle(name);
}

// The symbol-table name of the function holding the address (mangled), or "".
std::string SymbolName(uintptr_t pc) {
  std::string symbol;
  backtrace_syminfo(
      State(), pc,
      [](void* data, uintptr_t, const char* name, uintptr_t, uintptr_t) {
        if (name != nullptr) *static_cast<std::string*>(data) = name;
      },
      IgnoreError, &symbol);
  return symbol;
}

bool Mangled(const std::string& name) {
  return name.starts_with("_Z");
}

AddressFrames ResolveAddress(uintptr_t pc) {
  // The line tables give the chain of inlined calls, innermost first; the last is the function
  // the code was compiled into.
  struct Entry {
    std::string function;
    std::string file;
    uint32_t line;
  };
  std::vector<Entry> entries;
  backtrace_pcinfo(
      State(), pc,
      [](void* data, uintptr_t, const char* file, int line, const char* function) {
        if (function == nullptr && file == nullptr) return 0;
        static_cast<std::vector<Entry>*>(data)->push_back(
            {function ? function : "", file ? file : "", static_cast<uint32_t>(line > 0 ? line : 0)});
        return 0;
      },
      IgnoreError, &entries);
  if (entries.empty()) entries.push_back({});
  // The line tables may name a member function without its class; the symbol table names the
  // compiled function in full.
  if (!Mangled(entries.back().function)) {
    if (std::string symbol = SymbolName(pc); !symbol.empty()) entries.back().function = symbol;
  }
  AddressFrames frames;
  frames.reserve(entries.size());
  for (Entry& entry : entries) {
    frames.push_back({Demangled(entry.function.c_str()), std::move(entry.file), entry.line});
  }
  return frames;
}

AddressFrames Remembered(uintptr_t pc) {
  {
    std::lock_guard lock(g_cacheMutex);
    if (auto found = Cache().find(pc); found != Cache().end()) return found->second;
  }
  AddressFrames frames = ResolveAddress(pc);
  std::lock_guard lock(g_cacheMutex);
  if (Cache().size() >= kMaxRemembered) Cache().clear();
  Cache().emplace(pc, frames);
  return frames;
}

}  // namespace

CapturedStack CapturedStack::Capture(size_t skip, size_t maxFrames) {
  CapturedStack stack;
  stack.addresses_.reserve(maxFrames);
  struct Collect {
    std::vector<uintptr_t>* out;
    size_t max;
  } collect{&stack.addresses_, maxFrames};
  // Skips this function's own frame as well.
  backtrace_simple(
      State(), static_cast<int>(skip + 1),
      [](void* data, uintptr_t pc) {
        auto* c = static_cast<Collect*>(data);
        if (pc == 0 || pc == static_cast<uintptr_t>(-1)) return 1;
        c->out->push_back(pc);
        return c->out->size() >= c->max ? 1 : 0;
      },
      IgnoreError, &collect);
  stack.names_ = std::make_shared<Names>();
  // Keeps the capture out of tail position, so that this frame is the one skipped.
  asm volatile("" ::: "memory");
  return stack;
}

const std::vector<CapturedStack::Frame>& CapturedStack::Frames() const& {
  static const std::vector<Frame> kNone;
  if (!names_) return kNone;
  std::call_once(names_->once, [this] {
    for (const uintptr_t pc : addresses_) {
      const AddressFrames frames = Remembered(pc);
      names_->frames.insert(names_->frames.end(), frames.begin(), frames.end());
    }
    names_->resolved = true;
  });
  return names_->frames;
}

bool CapturedStack::Resolved() const {
  return !names_ || names_->resolved.load();
}

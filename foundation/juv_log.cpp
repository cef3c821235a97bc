/*
 * Sends warnings, errors and exceptions to the shared ErrorPlatform and works out which code
 * logged them. A captured stack becomes one text line per frame, TrimTrace cuts off the logging
 * code's own frames, and the first line left names the caller. For errors this work waits inside
 * an ErrorTrace until one of its texts is read; CaughtException::From and StackTrace do it at
 * once. The last frame's names are kept per thread, written by StackTrace and cleared by Error.
 */
#include "foundation/juv_log.h"

#include <atomic>
#include <boost/core/demangle.hpp>
#include <mutex>
#include <typeinfo>

#include "foundation/error_platform.h"
#include "foundation/stack_capture.h"

namespace {

// Consulted by StackTrace when it is not forced; the trace of an Error does not depend on it.
std::atomic<bool> g_stackTracesEnabled{false};
// The innermost recorded frame belongs to the thread that recorded it.
thread_local std::string t_lastFrameSource;
thread_local std::string t_lastFrameMethod;

// Frames of the logging code itself; the trace text starts after the last of them.
constexpr std::string_view kLoggingFrames[] = {JUVLog::kTraceMarker,   "  at JUVDebug.",
                                               "  at ErrorPlatform.",  "  at CaughtException.",
                                               "  at ErrorTrace.",     "  at CapturedStack."};

// A name without a scope leaves type empty; a namespace in front of a free function ends up as its
// type.
struct FrameName {
  std::string type;
  std::string method;
  std::string parameters;
};

// Splits a demangled name ("void ns::Type::Method(int) const") into type, method and the
// parameter list. Names that do not parse keep the whole text as the method.
FrameName SplitFrameName(std::string name) {
  static constexpr std::string_view kAnonymous = "(anonymous namespace)::";
  for (size_t at = name.find(kAnonymous); at != std::string::npos; at = name.find(kAnonymous)) {
    name.erase(at, kAnonymous.size());
  }
  FrameName out;
  size_t close = name.rfind(')');
  size_t open = std::string::npos;
  if (close != std::string::npos) {
    int depth = 0;
    // Walks back from the last ')' to the '(' that pairs with it, so nested brackets stay in the
    // parameters: f(void (*)(int)) gives void (*)(int). Anything after the last ')', such as
    // const, is dropped.
    for (size_t i = close + 1; i-- > 0;) {
      if (name[i] == ')') ++depth;
      if (name[i] == '(' && --depth == 0) {
        open = i;
        break;
      }
    }
  }
  std::string qualified = name;
  if (open != std::string::npos) {
    out.parameters = name.substr(open + 1, close - open - 1);
    qualified = name.substr(0, open);
  }
  // Drop a leading return type: the last space outside template brackets.
  int angle = 0;
  size_t nameStart = 0;
  size_t lastScope = std::string::npos;
  // For void ns::Type::Method the space moves nameStart to 5 and the second :: becomes lastScope,
  // giving ns::Type and Method. Spaces and colons inside brackets are skipped, so template
  // arguments do not split the name.
  for (size_t i = 0; i < qualified.size(); ++i) {
    const char c = qualified[i];
    if (c == '<' || c == '(') ++angle;
    if (c == '>' || c == ')') --angle;
    if (angle == 0 && c == ' ') nameStart = i + 1;
    if (angle == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
      lastScope = i;
    }
  }
  // A scope before nameStart belongs to the return type: std::string Load has its :: at 3 and its
  // name at 12, so Load gets no type.
  if (lastScope != std::string::npos && lastScope >= nameStart) {
    out.type = qualified.substr(nameStart, lastScope - nameStart);
    out.method = qualified.substr(lastScope + 2);
  } else {
    out.method = qualified.substr(nameStart);
  }
  if (out.method.empty()) out.method = name.empty() ? "??" : name;
  return out;
}

std::string TraceText(const CapturedStack& stack, std::string* innermostType,
                      std::string* innermostMethod) {
  std::string text;
  bool first = true;
  for (const CapturedStack::Frame& frame : stack.Frames()) {
    const FrameName name = SplitFrameName(frame.name);
    text += JUVLog::kFrameLeadIn;
    text += name.type;
    text += JUVLog::kNameSeparator;
    text += name.method;
    text += " (";
    text += name.parameters;
    text += ") in ";
    text += frame.file;
    text += ':';
    text += std::to_string(frame.line);
    text += '\n';
    // Set for the first frame only; a stack without frames leaves both untouched. A caller that
    // passes innermostType must pass innermostMethod too.
    if (first && innermostType) {
      *innermostType = name.type;
      *innermostMethod = name.method + " (" + name.parameters + ")";
    }
    first = false;
  }
  return text;
}

// Type and method of the first frame line of a trimmed trace: the code that logged. Left
// unchanged when the text has no frame line.
void CallerFrame(const std::string& trimmed, std::string& type, std::string& method) {
  const size_t start = trimmed.find(JUVLog::kFrameLeadIn);
  if (start == std::string::npos) return;
  const size_t lineStart = start + JUVLog::kFrameLeadIn.size();
  const size_t end = trimmed.find('\n', lineStart);
  const std::string line =
      trimmed.substr(lineStart, end == std::string::npos ? std::string::npos : end - lineStart);
  // The parameters run from the first " (" to the last ") in ", so brackets within them do not end
  // them early. The method then reads like Method (int), the same form TraceText gives.
  const size_t parameters = line.find(" (");
  const size_t closing = line.rfind(") in ");
  const std::string qualified = line.substr(0, parameters);
  const size_t separator = qualified.find(JUVLog::kNameSeparator);
  if (separator == std::string::npos) return;
  type = qualified.substr(0, separator);
  method = qualified.substr(separator + JUVLog::kNameSeparator.size());
  if (parameters != std::string::npos && closing != std::string::npos && closing >= parameters) {
    method += line.substr(parameters, closing - parameters + 1);
  }
}

// The trimmed trace of a captured stack and the frame that logged.
std::string TraceOfCaller(const CapturedStack& stack, std::string& type, std::string& method) {
  // TraceText first fills in the innermost frame, which stays as the answer if trimming leaves no
  // frame line for CallerFrame to find.
  const std::string trimmed = JUVLog::TrimTrace(TraceText(stack, &type, &method));
  CallerFrame(trimmed, type, method);
  return trimmed;
}

}  // namespace

// Shared by the copies of an ErrorTrace, so the texts are worked out once for all of them, even
// with several threads reading. The separate resolved flag is there because a once_flag cannot be
// asked whether it has run.
struct ErrorTrace::State {
  CapturedStack stack;
  std::once_flag once;
  std::atomic<bool> resolved{false};
  std::string text;
  std::string source;
  std::string method;
};

ErrorTrace::ErrorTrace(std::shared_ptr<State> state) : state_(std::move(state)) {}

ErrorTrace::ErrorTrace(std::string text, std::string source, std::string method)
    : state_(std::make_shared<State>()) {
  state_->text = std::move(text);
  state_->source = std::move(source);
  state_->method = std::move(method);
  // Uses up the flag, so that Texts never replaces the given texts with those of the empty stack.
  std::call_once(state_->once, [] {});
  state_->resolved = true;
}

ErrorTrace ErrorTrace::Capture() {
  auto state = std::make_shared<State>();
  state->stack = CapturedStack::Capture();
  return ErrorTrace(std::move(state));
}

const ErrorTrace::State& ErrorTrace::Texts() const {
  State& state = *state_;
  // Concurrent readers wait here until the first has finished. The scope replacement touches
  // source and method but not the text, and resolved is set last, so true means all three are
  // ready.
  std::call_once(state.once, [&state] {
    state.text = TraceOfCaller(state.stack, state.source, state.method);
    state.source = ReportText::ReplaceAll(state.source, ErrorPlatform::kScopeText,
                                          ErrorPlatform::kScopeReplacement);
    state.method = ReportText::ReplaceAll(state.method, ErrorPlatform::kScopeText,
                                          ErrorPlatform::kScopeReplacement);
    state.resolved = true;
  });
  return state;
}

const std::string& ErrorTrace::Text() const {
  return Texts().text;
}
const std::string& ErrorTrace::Source() const {
  return Texts().source;
}
const std::string& ErrorTrace::Method() const {
  return Texts().method;
}
bool ErrorTrace::Resolved() const {
  return state_->resolved.load();
}

CaughtException CaughtException::From(const std::exception& error) {
  CaughtException out;
  out.typeName = boost::core::demangle(typeid(error).name());
  out.message = error.what();
  // This is the stack at the call to From, not the one at the throw.
  out.stackTrace = TraceOfCaller(CapturedStack::Capture(), out.source, out.method);
  return out;
}

std::string JUVLog::TrimTrace(const std::string& trace) {
  size_t last = std::string::npos;
  for (const std::string_view marker : kLoggingFrames) {
    // The largest position over all markers wins, so everything down to the outermost logging
    // frame goes, including other frames in between.
    const size_t at = trace.rfind(marker);
    if (at != std::string::npos && (last == std::string::npos || at > last)) last = at;
  }
  if (last == std::string::npos) return trace;
  const size_t lineEnd = trace.find('\n', last);
  if (lineEnd == std::string::npos) return trace;
  // With lines A, B and C, where B holds the last marker, the result is a line feed followed by C.
  std::string trimmed(1, '\n');
  trimmed.append(trace, lineEnd + 1, std::string::npos);
  return trimmed;
}

std::string JUVLog::StackTrace(bool force) {
  if (!force && !StackTraceEnabled()) return {};
  // The frame worth naming is the first one outside the logger: the code that logged.
  return TraceOfCaller(CapturedStack::Capture(), t_lastFrameSource, t_lastFrameMethod);
}

bool JUVLog::StackTraceEnabled() {
  return g_stackTracesEnabled.load();
}
void JUVLog::SetStackTraceEnabled(bool enabled) {
  g_stackTracesEnabled = enabled;
}
std::string JUVLog::LastFrameSource() {
  return t_lastFrameSource;
}
std::string JUVLog::LastFrameMethod() {
  return t_lastFrameMethod;
}

void JUVLog::Warning(std::string_view text) {
  ErrorPlatform& platform = ErrorPlatform::SharedInstance();
  platform.AddBreadCrumb(std::string(kWarningPrefix) + std::string(text));
  platform.FlushLogs();
}

void JUVLog::Error(std::string_view text) {
  ErrorPlatform& platform = ErrorPlatform::SharedInstance();
  const std::string line = std::string(kErrorPrefix) + std::string(text);
  // The breadcrumb goes in before the report and the flush comes last, so a reporter that holds
  // breadcrumbs until the flush still has this line when it reports.
  platform.AddBreadCrumb(line);
  // The report's trace is what StackTrace(true) gives, worked out only when the report is read.
  platform.ReportException(line, ErrorTrace::Capture());
  platform.FlushLogs();
  // The trace above does not write these names, so without clearing them an earlier StackTrace
  // call's frame would still be given after this error.
  t_lastFrameSource.clear();
  t_lastFrameMethod.clear();
}

void JUVLog::Exception(const CaughtException& error, std::string_view context) {
  ErrorPlatform& platform = ErrorPlatform::SharedInstance();
  const std::string head = std::string(kExceptionPrefix) + error.typeName +
                           std::string(kNameSeparator) + std::string(context);
  platform.AddBreadCrumb(head);
  // The message goes into the report only; the breadcrumb carries just the type and the context.
  platform.ReportException(head + std::string(kDetailSeparator) + error.message, error.stackTrace,
                           error.source, error.method);
  platform.FlushLogs();
}

void JUVLog::Exception(const std::exception& error, std::string_view context) {
  Exception(CaughtException::From(error), context);
}

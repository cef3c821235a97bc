/*
 * Every public report call ends in Forward, which passes it first to the one back end owned by the
 * singleton and then to the observer, if one is set. Texts are shortened and scope marks replaced
 * before that point, so both receivers get identical strings. The engine log enters through
 * ErrorReportCallback, which builds a message, source and method and takes the same path. A
 * per-thread depth counter stops a back end that logs an error from reporting itself in a loop.
 */
#include "foundation/error_platform.h"

#include <atomic>
#include <cstdio>

#include "engine/settings.h"
#include "foundation/ios_error_reporter.h"

namespace {

// Depth of reporter calls on this thread; a call made inside another is not reported again.
thread_local int t_reporting = 0;

// Atomic because it may be set on one thread while another is inside Forward. Replacing it does
// not wait for a call that has already loaded the old pointer.
std::atomic<ErrorReporter*> g_observer{nullptr};

// The byte length of the first `count` code points of UTF-8 text, or npos when it has fewer.
size_t CutPosition(const std::string& text, size_t count) {
  size_t points = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so only lead bytes are counted and a cut
    // cannot split one. For "é!" (C3 A9 21) and a count of 1 the result is 2.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (points == count) return i;
    ++points;
  }
  return points == count ? text.size() : std::string::npos;
}

}  // namespace

std::string ReportText::ReplaceAll(const std::string& text, std::string_view from,
                                   std::string_view to) {
  // An empty pattern would match at the same place forever, since start would not advance.
  if (from.empty()) return text;
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start).append(to);
    // The search resumes after the match in the source text, so inserted text is not scanned
    // again: ":::" becomes ".:".
    start = at + from.size();
  }
  return out.append(text, start, std::string::npos);
}

ErrorPlatform& ErrorPlatform::SharedInstance() {
  static ErrorPlatform platform;
  return platform;
}

ErrorPlatform::ErrorPlatform() {
  // Only the exact value "none" drops reports; any other value selects the sending back end.
  if (Settings::GetString("crash.reporter", "http") == "none") {
    reporter_ = std::make_unique<DesktopErrorReporter>();
  } else {
    reporter_ = std::make_unique<IosErrorReporter>();
  }
  reporter_->Initialize();
  // Registered last, because the callback goes through SharedInstance, which must not be entered
  // again while its static is still being constructed.
  Application::RegisterLogCallback(
      [](const std::string& condition, const std::string& stackTrace, LogType type) {
        SharedInstance().ErrorReportCallback(condition, stackTrace, type);
      });
}

void ErrorPlatform::SetObserver(ErrorReporter* observer) {
  g_observer = observer;
}

template <typename Call>
void ErrorPlatform::Forward(const char* what, const std::string& text, Call&& call) {
  // Reached when a back end or the observer logs or reports during a call. For custom data the
  // text printed is the key, not the value.
  if (t_reporting > 0) {
    std::fprintf(stderr, "error reporter: %s while reporting: %s\n", what, text.c_str());
    return;
  }
  ++t_reporting;
  try {
    call(*reporter_);
    // The observer runs inside the same guard and try block, so it does not hear a call on which
    // the back end threw.
    if (ErrorReporter* observer = g_observer.load()) call(*observer);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error reporter: %s failed: %s\n", what, error.what());
  }
  --t_reporting;
}

void ErrorPlatform::SetUserID(const std::string& id) {
  Forward("SetUserID", id, [&](ErrorReporter& r) { r.SetUserID(id); });
}

void ErrorPlatform::AddBreadCrumb(const std::string& text) {
  Forward("AddBreadCrumb", text, [&](ErrorReporter& r) { r.AddBreadCrumb(text); });
}

void ErrorPlatform::AddCustomData(const std::string& key, const std::string& value) {
  Forward("AddCustomData", key, [&](ErrorReporter& r) { r.AddCustomData(key, value); });
}

void ErrorPlatform::ReportEvent(const std::string& tag) {
  Forward("ReportEvent", tag, [&](ErrorReporter& r) { r.ReportEvent(tag); });
}

void ErrorPlatform::FlushLogs() {
  Forward("FlushLogs", "", [&](ErrorReporter& r) { r.FlushLogs(); });
}

// The caught error is passed on whole; its message is not shortened here.
void ErrorPlatform::ReportException(const CaughtException& error) {
  Forward("ReportException", error.message, [&](ErrorReporter& r) { r.ReportException(error); });
}

std::string ErrorPlatform::CutMessage(const std::string& message) {
  // A text of 219 characters passes unchanged, while one of exactly 220 keeps all of them and
  // still gains the ellipsis.
  if (const size_t at = CutPosition(message, kMaxMessageCharacters); at != std::string::npos) {
    return message.substr(0, at) + std::string(kEllipsis);
  }
  return message;
}

void ErrorPlatform::ReportException(const std::string& message, const ErrorTrace& trace) {
  const std::string cut = CutMessage(message);
  // The trace is handed over unread, so its texts cost nothing when the back end ignores them.
  Forward("ReportException", cut, [&](ErrorReporter& r) { r.ReportError(cut, trace); });
}

void ErrorPlatform::ReportException(const std::string& message, const std::string& stackTrace,
                                    const std::string& source, const std::string& method) {
  const std::string cut = CutMessage(message);
  const std::string cleanSource = ReportText::ReplaceAll(source, kScopeText, kScopeReplacement);
  const std::string cleanMethod = ReportText::ReplaceAll(method, kScopeText, kScopeReplacement);
  Forward("ReportException", cut,
          [&](ErrorReporter& r) { r.ReportException(cut, stackTrace, cleanSource, cleanMethod); });
}

void ErrorPlatform::ErrorReportCallback(const std::string& condition, const std::string& stackTrace,
                                        LogType type) {
  switch (type) {
    case LogType::Error:
    case LogType::Assert:
    case LogType::Warning:
    case LogType::Exception:
      break;
    default:
      return;
  }
  std::string source(kDefaultSource);
  std::string method(kDefaultSource);
  // Without the marker, or with a trace of one line, both texts stay at the default. The trace
  // "Log\n  at A::B\n..." gives "  at A.B" for both, leading spaces included.
  if (stackTrace.find(kEngineTraceMarker) != std::string::npos) {
    const size_t firstBreak = stackTrace.find('\n');
    if (firstBreak != std::string::npos) {
      const size_t secondBreak = stackTrace.find('\n', firstBreak + 1);
      const std::string second = stackTrace.substr(
          firstBreak + 1,
          secondBreak == std::string::npos ? std::string::npos : secondBreak - firstBreak - 1);
      source = method = ReportText::ReplaceAll(second, kScopeText, kScopeReplacement);
    }
  }
  const std::string message = std::string(kEngineMessagePrefix) + LogTypeName(type) +
                              std::string(kEngineMessageSeparator) + condition;
  ReportException(message, stackTrace, source, method);
}

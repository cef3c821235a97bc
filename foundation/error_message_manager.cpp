/*
 * Turns an error code and a domain into the title and message of an alert. A fixed table says, for
 * each listed code, whether its texts come from keys of its own or from shared ones; the
 * constructor walks it once, looks the texts up and stores finished messages under the code's
 * decimal text. RegisterBuiltInTexts walks the same table to supply built-in wording, so it must
 * run before the first SharedInstance call if the stored messages are to use that wording.
 * Look-ups copy a stored entry or build a fallback during the call.
 */
#include "foundation/error_message_manager.h"

#include <initializer_list>
#include <utility>

#include "engine/localization.h"

namespace {

// Localisation keys shared by many codes. Formats carry "{0}", which receives the code.
constexpr std::string_view kRequestTitle = "error.request.title";
constexpr std::string_view kRequestFormat = "error.request.message";
constexpr std::string_view kNetworkTitle = "error.network.title";
constexpr std::string_view kNetworkFormat = "error.network.message";
constexpr std::string_view kTeamTitle = "error.team.title";
// Used only when a code has no entry.
constexpr std::string_view kFallbackTitle = "error.fallback.title";
constexpr std::string_view kFallbackFormat = "error.fallback.message";
// Read without FormatWithCode, so a "{0}" in this text would be shown literally.
constexpr std::string_view kTransportMessage = "error.transport.message";

// Own selects a key built from the code itself; the others each select one title shared by many
// codes.
enum class TitleKey { Own, Request, Network, Team };
// The kinds ending in Format pass the text through FormatWithCode. Own shows it as it stands, so a
// text that needs the code filled in must use OwnFormat.
enum class MessageKey { Own, OwnFormat, SameAsTitle, RequestFormat, NetworkFormat };

// codes only refers to an array created by the initialiser. That works for kRows because it has
// static storage; a copy of a short-lived Row would be left pointing at a dead array.
struct Row {
  std::initializer_list<int32_t> codes;
  TitleKey title;
  MessageKey message;
};

// Every code with an entry, in ascending order.
const Row kRows[] = {
    {{-1}, TitleKey::Network, MessageKey::Own},
    {{0}, TitleKey::Own, MessageKey::SameAsTitle},
    {{2}, TitleKey::Network, MessageKey::NetworkFormat},
    {{3, 4, 5, 6, 7}, TitleKey::Own, MessageKey::Own},
    {{8}, TitleKey::Request, MessageKey::OwnFormat},
    {{9}, TitleKey::Own, MessageKey::RequestFormat},
    {{10, 11, 12, 13, 14, 15, 16}, TitleKey::Request, MessageKey::RequestFormat},
    {{17}, TitleKey::Network, MessageKey::NetworkFormat},
    {{18, 19, 20, 21, 22}, TitleKey::Request, MessageKey::RequestFormat},
    {{23}, TitleKey::Own, MessageKey::Own},
    {{24, 25, 26, 27, 28, 29, 30}, TitleKey::Request, MessageKey::RequestFormat},
    {{31, 32}, TitleKey::Network, MessageKey::NetworkFormat},
    {{33}, TitleKey::Own, MessageKey::Own},
    {{56}, TitleKey::Network, MessageKey::NetworkFormat},
    {{61, 62}, TitleKey::Own, MessageKey::Own},
    {{70}, TitleKey::Request, MessageKey::RequestFormat},
    {{76}, TitleKey::Own, MessageKey::Own},
    {{79}, TitleKey::Request, MessageKey::RequestFormat},
    {{80}, TitleKey::Own, MessageKey::Own},
    {{81, 82}, TitleKey::Network, MessageKey::NetworkFormat},
    {{83}, TitleKey::Own, MessageKey::Own},
    {{98, 99, 107}, TitleKey::Network, MessageKey::NetworkFormat},
    {{112, 113}, TitleKey::Own, MessageKey::OwnFormat},
    {{120, 121, 122}, TitleKey::Own, MessageKey::Own},
    {{123, 140, 141, 142, 143, 144, 145}, TitleKey::Request, MessageKey::RequestFormat},
    {{146, 147, 148, 149, 150, 151, 152}, TitleKey::Network, MessageKey::NetworkFormat},
    {{155}, TitleKey::Own, MessageKey::Own},
    {{160}, TitleKey::Request, MessageKey::RequestFormat},
    {{161}, TitleKey::Network, MessageKey::NetworkFormat},
    {{170, 174}, TitleKey::Request, MessageKey::RequestFormat},
    {{175}, TitleKey::Network, MessageKey::Own},
    {{200, 201}, TitleKey::Request, MessageKey::RequestFormat},
    {{210, 211, 220}, TitleKey::Team, MessageKey::Own},
    {{221}, TitleKey::Network, MessageKey::NetworkFormat},
    {{230, 231, 232, 233, 240}, TitleKey::Request, MessageKey::RequestFormat},
    {{241, 242, 243, 244}, TitleKey::Own, MessageKey::Own},
    {{245}, TitleKey::Own, MessageKey::OwnFormat},
    {{255, 256}, TitleKey::Own, MessageKey::Own},
    {{257, 258}, TitleKey::Network, MessageKey::NetworkFormat},
    {{259}, TitleKey::Own, MessageKey::OwnFormat},
    {{260, 261, 262}, TitleKey::Network, MessageKey::NetworkFormat},
    {{263, 267}, TitleKey::Own, MessageKey::Own},
    {{268}, TitleKey::Network, MessageKey::NetworkFormat},
    {{517, 800, 900}, TitleKey::Own, MessageKey::Own},
};

// A code's own keys: "error.<code>.title" and "error.<code>.message".
std::string OwnKey(int32_t code, std::string_view part) {
  // Code 8 with "message" gives "error.8.message"; a negative code keeps its sign, as in
  // "error.-1.message".
  return "error." + std::to_string(code) + "." + std::string(part);
}

std::string TitleKeyText(int32_t code, TitleKey title) {
  switch (title) {
    case TitleKey::Request:
      return std::string(kRequestTitle);
    case TitleKey::Network:
      return std::string(kNetworkTitle);
    case TitleKey::Team:
      return std::string(kTeamTitle);
    case TitleKey::Own:
      break;
  }
  // Only Own leaves the switch and gets here; the shared titles have already returned.
  return OwnKey(code, "title");
}

// Replaces every "{0}" of the format with the code's decimal text.
std::string FormatWithCode(std::string format, int32_t code) {
  const std::string placeholder = "{0}";
  const std::string number = std::to_string(code);
  // Each search resumes just past the inserted number, so replaced text is not scanned again. With
  // code 17, "(error {0})" becomes "(error 17)"; a format without the placeholder comes back
  // unchanged.
  for (size_t at = format.find(placeholder); at != std::string::npos;
       at = format.find(placeholder, at + number.size())) {
    format.replace(at, placeholder.size(), number);
  }
  return format;
}

std::string MessageText(int32_t code, const Row& row) {
  switch (row.message) {
    case MessageKey::Own:
      return Localization::Get(OwnKey(code, "message"));
    case MessageKey::OwnFormat:
      return FormatWithCode(Localization::Get(OwnKey(code, "message")), code);
    // Used by code 0, whose message is the text of "error.0.title"; no "error.0.message" is needed
    // or registered.
    case MessageKey::SameAsTitle:
      return Localization::Get(TitleKeyText(code, row.title));
    case MessageKey::RequestFormat:
      return FormatWithCode(Localization::Get(std::string(kRequestFormat)), code);
    case MessageKey::NetworkFormat:
      return FormatWithCode(Localization::Get(std::string(kNetworkFormat)), code);
  }
  // No enumerator reaches this; it covers a value outside the enum.
  return std::string();
}

}  // namespace

void ErrorMessageManager::RegisterBuiltInTexts() {
  const std::pair<std::string_view, std::string_view> shared[] = {
      {kRequestTitle, "Request Failed"},
      {kRequestFormat, "The request could not be completed (error {0}). Please try again."},
      {kNetworkTitle, "Connection Problem"},
      {kNetworkFormat,
       "The game server could not be reached (error {0}). Check your connection and try again."},
      {kTeamTitle, "Team"},
      {kFallbackTitle, "Error"},
      {kFallbackFormat, "Something went wrong (error {0})."},
      {kTransportMessage,
       "The game server could not be reached. Check your connection and try again."},
  };
  for (const auto& [key, text] : shared) Localization::SetBuiltIn(std::string(key), std::string(text));
  // A code's own keys read as the fallback texts with the code.
  for (const Row& row : kRows) {
    for (const int32_t code : row.codes) {
      // Only the keys a row will look up are registered: code 8 has a shared title, so it gets
      // "error.8.message" but no title key.
      if (row.title == TitleKey::Own) Localization::SetBuiltIn(OwnKey(code, "title"), "Error");
      if (row.message == MessageKey::Own || row.message == MessageKey::OwnFormat) {
        // The number is already written into this text, so for OwnFormat rows FormatWithCode finds
        // no placeholder and leaves it alone.
        Localization::SetBuiltIn(OwnKey(code, "message"),
                                 "Something went wrong (error " + std::to_string(code) + ").");
      }
    }
  }
}

ErrorMessageManager& ErrorMessageManager::SharedInstance() {
  // Built on the first call, which is when the table's texts are looked up; text registered later
  // does not reach the stored messages.
  static ErrorMessageManager manager;
  return manager;
}

ErrorMessageManager::ErrorMessageManager() {
  CodeTable defaultTable;
  for (const Row& row : kRows) {
    for (const int32_t code : row.codes) {
      ErrorMessage message(code, MessageText(code, row),
                           Localization::Get(TitleKeyText(code, row.title)));
      // A code listed in two rows would end up with the later row's message, because
      // setObjectForKey replaces.
      setObjectForKey(std::move(message), std::to_string(code), defaultTable);
    }
  }
  domains_.emplace(std::string(ErrorMessage::DefaultDomain), std::move(defaultTable));
  // The table is empty, but the domain must be present: the look-up gives code -3 its transport
  // message only for a domain it finds here.
  domains_.emplace(std::string(TransportDomain), CodeTable());
}

void ErrorMessageManager::setObjectForKey(ErrorMessage message, const std::string& key,
                                          CodeTable& codeTable) {
  // emplace keeps an existing entry, so the old one has to go first. Indexing with [] is no
  // alternative, as ErrorMessage has no default constructor.
  codeTable.erase(key);
  codeTable.emplace(key, std::move(message));
}

ErrorMessage ErrorMessageManager::ErrorMessageByErrorCode(int32_t code) const {
  return ErrorMessageByErrorCodeAndDomain(code, ErrorMessage::DefaultDomain);
}

// Tries the domain's table, then the special case for -3, then the general fallback. Whichever
// path is taken, the result carries the default domain, not the one asked for.
ErrorMessage ErrorMessageManager::ErrorMessageByErrorCodeAndDomain(int32_t code,
                                                                   std::string_view domain) const {
  const auto table = domains_.find(std::string(domain));
  if (table != domains_.end()) {
    const auto entry = table->second.find(std::to_string(code));
    if (entry != table->second.end()) {
      ErrorMessage copy = entry->second.Copy();
      // Changes the copy only; the stored entry stays as it was.
      copy.Domain = std::string(ErrorMessage::DefaultDomain);
      return copy;
    }
    // This is ClientErrorCode::TransportFailure. It has no row in kRows, so asking for it under
    // the default domain arrives here as well.
    if (code == -3) {
      return ErrorMessage(code, Localization::Get(std::string(kTransportMessage)),
                          Localization::Get(std::string(kFallbackTitle)));
    }
  }
  // Serves an unknown domain or a code without an entry: 77 reads "Something went wrong (error
  // 77)." with the built-in text. Unlike the table's messages, this text is looked up on each
  // call.
  return ErrorMessage(code, FormatWithCode(Localization::Get(std::string(kFallbackFormat)), code),
                      Localization::Get(std::string(kFallbackTitle)));
}

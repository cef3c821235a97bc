#include "net/juv_json_request.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <cstring>
#include <stdexcept>

#include <simdjson.h>

#include "engine/bounded_json.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/settings_generation.h"
#include "engine/web_request.h"
#include "foundation/error_platform.h"
#include "foundation/game_timer.h"
#include "foundation/json_helper.h"
#include "foundation/security.h"
#include "net/http_status_text.h"
#include "net/juv_json_request_error_handler.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_services.h"
#include "net/vc_networking_constants.h"

using Json = nlohmann::ordered_json;
namespace C = JUVNetworkConstants;

namespace {

// The reply's error texts are cut to this many characters in the crash report's context.
constexpr size_t kContextBodyCharacters = 512;

std::string ApplyFormat(std::string_view format, const std::array<std::string_view, 4>& values) {
  size_t size = format.size();
  for (const auto& v : values) size += v.size();
  std::string out;
  out.reserve(size);
  for (size_t i = 0; i < format.size();) {
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
        format[i + 1] <= '3') {
      out += values[static_cast<size_t>(format[i + 1] - '0')];
      i += 3;
    } else {
      out += format[i++];
    }
  }
  return out;
}

// Appends the text as a JSON string, escaped as the JSON writer escapes valid UTF-8: quote,
// backslash and the control characters, nothing else. The escaped size is counted first, so
// the text is written straight into place. A payload holds a quote every few characters, so the
// common characters are written without a branch: each writes its first byte and the second of
// a two-byte escape, and moves on by its width; only the six-byte escapes (control characters
// without a short form) take a branch.
struct JsonEscapes {
  std::array<uint8_t, 256> width{};  // the bytes each character takes escaped
  // The first two of them as written to memory (the second is anything for a width of one).
  std::array<std::array<char, 2>, 256> pair{};
};

constexpr JsonEscapes MakeJsonEscapes() {
  JsonEscapes table;
  for (int c = 0; c < 256; ++c) {
    table.width[c] = c < 0x20 ? 6 : 1;
    table.pair[c][0] = static_cast<char>(c);
  }
  const std::pair<char, char> shortForms[] = {{'"', '"'},  {'\\', '\\'}, {'\b', 'b'}, {'\f', 'f'},
                                              {'\n', 'n'}, {'\r', 'r'},   {'\t', 't'}};
  for (const auto& [c, letter] : shortForms) {
    const auto index = static_cast<unsigned char>(c);
    table.width[index] = 2;
    table.pair[index] = {'\\', letter};
  }
  return table;
}

constexpr JsonEscapes kJsonEscapes = MakeJsonEscapes();

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const JsonEscapes& table = kJsonEscapes;
  // Counted with comparisons (which the compiler runs many characters at a time); the table
  // counts only a text with control characters.
  size_t escaped = 0;
  size_t controls = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    escaped += static_cast<size_t>((c == '"') | (c == '\\'));
    controls += static_cast<size_t>(c < 0x20);
  }
  size_t size = text.size() + escaped;
  if (controls > 0) {
    size = 0;
    for (const char c : text) size += table.width[static_cast<unsigned char>(c)];
  }
  const size_t at = out.size();
  // One byte more than the text takes: a one-byte character writes a second byte that the next
  // one (or the closing quote) overwrites.
  out.resize(at + size + 3);
  char* write = out.data() + at;
  *write++ = '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const uint8_t width = table.width[c];
    if (width == 6) [[unlikely]] {
      std::memcpy(write, "\\u00", 4);
      write[4] = kHex[c >> 4];
      write[5] = kHex[c & 0xF];
    } else {
      std::memcpy(write, table.pair[c].data(), 2);
    }
    write += width;
  }
  *write = '"';
  out.resize(at + size + 2);
}

// Writes the value as the JSON writer writes it compactly, for the common case of a post
// dictionary: ASCII texts, integers, booleans and null are written here; a text with other bytes
// or a fraction is written by the library itself (so that it checks the UTF-8 and formats the
// number as it always does). False for what only the library handles (binary values, nesting
// beyond its depth, text that is not UTF-8): the caller then writes the whole value with it.
bool WriteText(const std::string& text, std::string& out) {
  // Most texts of a post (its keys among them) have nothing to escape: one pass tells.
  // Counted with comparisons, which the compiler runs many characters at a time.
  unsigned high = 0;
  size_t special = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    high |= c & 0x80u;
    special += static_cast<size_t>((c == '"') | (c == '\\') | (c < 0x20));
  }
  const bool ascii = high == 0;
  if (ascii && special == 0) {
    const size_t at = out.size();
    out.resize(at + text.size() + 2);
    char* write = out.data() + at;
    *write = '"';
    std::memcpy(write + 1, text.data(), text.size());
    write[text.size() + 1] = '"';
    return true;
  }
  if (!ascii) {
    try {
      out += Json(text).dump(-1, ' ', false, Json::error_handler_t::strict);
      return true;
    } catch (const Json::type_error&) {
      return false;
    }
  }
  AppendJsonString(out, text);
  return true;
}

// `depth`: the containers around the value (the library's writer takes at most kMaxDepth).
bool WriteCompact(const Json& value, std::string& out, int depth) {
  switch (value.type()) {
    case Json::value_t::object: {
      if (depth >= JSONHelper::kMaxDepth) return false;
      out += '{';
      bool first = true;
      for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
        if (!first) out += ',';
        first = false;
        if (!WriteText(key, out)) return false;
        out += ':';
        if (!WriteCompact(member, out, depth + 1)) return false;
      }
      out += '}';
      return true;
    }
    case Json::value_t::array: {
      if (depth >= JSONHelper::kMaxDepth) return false;
      out += '[';
      bool first = true;
      for (const Json& element : value) {
        if (!first) out += ',';
        first = false;
        if (!WriteCompact(element, out, depth + 1)) return false;
      }
      out += ']';
      return true;
    }
    case Json::value_t::string:
      return WriteText(value.get_ref<const Json::string_t&>(), out);
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: {
      char digits[24];
      const auto [end, ec] =
          value.is_number_unsigned()
              ? std::to_chars(digits, digits + sizeof digits, value.get<uint64_t>())
              : std::to_chars(digits, digits + sizeof digits, value.get<int64_t>());
      out.append(digits, static_cast<size_t>(end - digits));
      return ec == std::errc();
    }
    case Json::value_t::number_float:
      out += value.dump();
      return true;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return true;
    case Json::value_t::null:
      out += "null";
      return true;
    default:
      return false;
  }
}

// A reply member of the wrong JSON type.
struct WrongType : std::runtime_error {
  explicit WrongType(std::string_view key)
      : std::runtime_error("reply member '" + std::string(key) + "' has the wrong type") {}
};

const Json* Member(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// A 32-bit integer member: none when absent; wrong type otherwise.
std::optional<int32_t> IntMember(const Json& object, std::string_view key) {
  const Json* value = Member(object, key);
  if (!value) return std::nullopt;
  if (value->is_number_integer()) {
    const int64_t n = value->is_number_unsigned()
                          ? static_cast<int64_t>(std::min<uint64_t>(value->get<uint64_t>(),
                                                                    UINT64_C(1) << 40))
                          : value->get<int64_t>();
    if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int32_t>(n);
  }
  throw WrongType(key);
}

// A text member: none when absent or null; wrong type otherwise.
const std::string* TextMember(const Json& object, std::string_view key) {
  const Json* value = Member(object, key);
  if (!value || value->is_null()) return nullptr;
  if (!value->is_string()) throw WrongType(key);
  return &value->get_ref<const std::string&>();
}

bool SignatureChecks(const Json& reply) {
  try {
    const std::string* signature = TextMember(reply, C::SignatureKey);
    if (!signature) return false;
    const std::string* version = TextMember(reply, C::VersionKey);
    const std::string* payload = TextMember(reply, C::PayloadKey);
    const std::optional<int32_t> seq = IntMember(reply, C::SyncSequenceKey);
    const std::string seqText = std::to_string(seq.value_or(0));
    return JUVRequestSigning::Signature(version ? *version : std::string_view(), seqText,
                                        payload ? *payload : std::string_view()) == *signature;
  } catch (const WrongType&) {
    return false;
  }
}

// A reply envelope that is one flat object (or a list of one), read with simdjson: the strings (the large payload
// text among them) unescaped and checked in one pass. Values are made as the JSON library makes
// them (a non-negative integer unsigned). None for anything else (a list of replies, nested
// values, fractions, text simdjson refuses): the library then reads the whole body and names its
// fault.
// The text parsed by this thread's simdjson parser; false when simdjson refuses it. The element
// lives until the thread's next parse.
bool SimdParse(std::string_view text, simdjson::dom::element& root) {
  thread_local simdjson::dom::parser parser;
  thread_local simdjson::padded_string padded;
  if (padded.size() < text.size() || padded.size() > 4 * text.size() + 4096) {
    padded = simdjson::padded_string(text.size());
  }
  std::memcpy(padded.data(), text.data(), text.size());
  return parser.parse(padded.data(), text.size(), false).get(root) == simdjson::SUCCESS;
}

// The value as the JSON library's parser makes it (a non-negative integer unsigned, a repeated
// key's last value in its first place); false for what only the library reads the same way
// (negative zero, which it reads as the integer 0 where simdjson reads a fraction).
bool ToLibraryValue(simdjson::dom::element element, Json& out) {
  switch (element.type()) {
    case simdjson::dom::element_type::OBJECT: {
      const simdjson::dom::object object = element.get_object().value_unsafe();
      out = Json::object();
      for (const auto [key, value] : object) {
        if (!ToLibraryValue(value, out[std::string(key)])) return false;
      }
      return true;
    }
    case simdjson::dom::element_type::ARRAY: {
      const simdjson::dom::array array = element.get_array().value_unsafe();
      out = Json::array();
      for (const simdjson::dom::element value : array) {
        out.push_back(nullptr);
        if (!ToLibraryValue(value, out.back())) return false;
      }
      return true;
    }
    case simdjson::dom::element_type::STRING:
      out = std::string(element.get_string().value_unsafe());
      return true;
    case simdjson::dom::element_type::INT64: {
      const int64_t number = element.get_int64().value_unsafe();
      if (number >= 0) {
        out = static_cast<uint64_t>(number);
      } else {
        out = number;
      }
      return true;
    }
    case simdjson::dom::element_type::UINT64:
      out = element.get_uint64().value_unsafe();
      return true;
    case simdjson::dom::element_type::DOUBLE: {
      const double number = element.get_double().value_unsafe();
      if (number == 0.0 && std::signbit(number)) return false;
      out = number;
      return true;
    }
    case simdjson::dom::element_type::BOOL:
      out = element.get_bool().value_unsafe();
      return true;
    case simdjson::dom::element_type::NULL_VALUE:
      out = nullptr;
      return true;
    default:
      return false;
  }
}

// A payload text read with simdjson, as the library would read it; none for text it refuses or
// reads otherwise (the library then reads it and names its fault).
std::optional<Json> ReadPayloadValue(std::string_view text) {
  simdjson::dom::element root;
  if (!SimdParse(text, root)) return std::nullopt;
  Json out;
  if (!ToLibraryValue(root, out)) return std::nullopt;
  return out;
}

std::optional<Json> ReadEnvelopeObject(std::string_view body) {
  simdjson::dom::element root;
  if (!SimdParse(body, root)) return std::nullopt;
  // The server's replies come as a list of one reply, which reads as that reply.
  if (simdjson::dom::array list; root.get_array().get(list) == simdjson::SUCCESS) {
    if (list.size() != 1) return std::nullopt;
    root = list.at(0).value_unsafe();
  }
  simdjson::dom::object object;
  if (root.get_object().get(object)) return std::nullopt;
  Json out = Json::object();
  for (const auto [key, value] : object) {
    using Type = simdjson::dom::element_type;
    const Type type = value.type();
    // Fractions and nested values go through the library whole, under its own limits.
    if (type == Type::OBJECT || type == Type::ARRAY || type == Type::DOUBLE) return std::nullopt;
    if (!ToLibraryValue(value, out[std::string(key)])) return std::nullopt;
  }
  return out;
}

std::string CutForReport(std::string_view text) {
  if (text.size() <= kContextBodyCharacters) return std::string(text);
  return std::string(text.substr(0, kContextBodyCharacters)) + "...";
}

// The path and query of an address: what a report may name of it (the base address is a
// setting and stays out of logs).
std::string PathOf(const std::string& address) {
  const std::optional<WebUrl> url = WebUrl::Parse(address);
  return url ? url->target : std::string();
}

}  // namespace

// --- Signing ---------------------------------------------------------------------------------

namespace {

// The signing settings of this thread, read again only when the settings change: every request
// and reply signs with them.
struct SigningSettings {
  std::string salt;
  std::string format;
  std::string version;
};

const SigningSettings& CurrentSigningSettings() {
  thread_local SigningSettings values;
  thread_local uint64_t readAt = 0;
  const uint64_t generation = Settings::Generation();
  if (readAt != generation) {
    values.salt = Settings::GetString(C::SigningSaltSetting, C::DefaultSigningSalt);
    values.format = Settings::GetString(C::SignatureFormatSetting, C::DefaultSignatureFormat);
    values.version = Settings::GetString(C::ClientVersionSetting, C::DefaultClientVersion);
    readAt = generation;
  }
  return values;
}

}  // namespace

std::string JUVRequestSigning::ClientVersion() { return CurrentSigningSettings().version; }

std::string JUVRequestSigning::Signature(std::string_view version, std::string_view syncSeq,
                                         std::string_view payload) {
  const SigningSettings& settings = CurrentSigningSettings();
  return Security::MD5Hash(ApplyFormat(settings.format, {settings.salt, version, syncSeq, payload}));
}

std::optional<JUVRequestSigning::Envelope> JUVRequestSigning::BuildEnvelope(
    const Json& postDictionary, int64_t syncSeq, const std::optional<std::string>& sessionKey) {
  // Text that is not UTF-8 is sent with each bad sequence replaced, rather than not at all (the
  // library's writer does that, and names the fault).
  thread_local std::string written;
  written.clear();
  std::optional<std::string> libraryWritten;
  const std::string* payload = &written;
  if (!WriteCompact(postDictionary, written, 0)) {
    libraryWritten = JSONHelper::DictionaryToJsonString(postDictionary, true);
    if (!libraryWritten) return std::nullopt;
    payload = &*libraryWritten;
  }
  const std::string version = ClientVersion();
  const std::string seqText = std::to_string(syncSeq);
  const std::string signature = Signature(version, seqText, *payload);
  // Written directly, as the JSON writer would write it: the payload text is the large member
  // and is escaped in one pass.
  std::string body;
  body.reserve(payload->size() + payload->size() / 8 + 160);
  body += "{\"";
  body += C::PayloadKey;
  body += "\":";
  AppendJsonString(body, *payload);
  auto member = [&body](std::string_view key, const std::string& value) {
    body += ",\"";
    body += key;
    body += "\":";
    // The short members are plain ASCII as a rule, written in place; text that is not UTF-8 is
    // written by the library with each bad sequence replaced.
    if (!WriteText(value, body)) {
      body += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
  };
  member(C::SyncSequenceKey, seqText);
  member(C::VersionKey, version);
  if (sessionKey) member(C::SessionKeyKey, *sessionKey);
  member(C::SignatureKey, signature);
  body += '}';
  Envelope out;
  out.body = std::move(body);
  out.headers.reserve(4);
  out.headers.emplace_back(std::string(C::ContentLengthHeader), std::to_string(out.body.size()));
  for (const auto& [name, value] : C::FixedHeaders) {
    out.headers.emplace_back(std::string(name), std::string(value));
  }
  return out;
}

JUVRequestSigning::ReplyCheck JUVRequestSigning::CheckReply(std::string_view body) {
  ReplyCheck check;
  auto fail = [&](int32_t code) {
    check.outcome = ReplyCheck::Outcome::Fail;
    check.code = code;
    return check;
  };
  auto unexpected = [&](std::string context) {
    check.outcome = ReplyCheck::Outcome::Unexpected;
    check.context = std::move(context);
    return check;
  };
  // A flat envelope read whole nests two levels at most (a list of one reply object).
  std::optional<Json> root = ReadEnvelopeObject(body);
  if (!root || BoundedJson::MaxDepth() < 2) {
    if (auto deep = BoundedJson::DepthError(body, "the reply")) return unexpected(std::move(*deep));
    if (!root) root = JSONHelper::ToObject(body);
  }
  if (!root || root->is_null()) return fail(ClientErrorCode::EmptyResponse);
  if (root->is_object()) {
    check.response = std::move(*root);
  } else if (root->is_array() && !root->empty() &&
             std::all_of(root->begin(), root->end(), [](const Json& e) { return e.is_object(); })) {
    if (root->size() > 1) return fail(ClientErrorCode::SeveralResponses);
    check.response = std::move(root->front());
  } else {
    return unexpected("reading the reply: " + CutForReport(body));
  }
  const Json& reply = check.response;
  // Worked out first, for one purpose only: an address in the reply is opened only when it
  // comes from the server. The steps below keep their own order.
  check.signatureValid = SignatureChecks(reply);
  try {
    if (const Json* reload = Member(reply, C::ReloadKey)) {
      if (!reload->is_boolean()) throw WrongType(C::ReloadKey);
      if (reload->get<bool>()) {
        check.reloadRequested = true;
        const int32_t code = IntMember(reply, C::ErrorCodeKey).value_or(0);
        return fail(code != 0 ? code : ClientErrorCode::ReloadWithoutCode);
      }
    }
    if (const std::optional<int32_t> seq = IntMember(reply, C::SyncSequenceKey); seq && *seq != 0) {
      check.syncSeq = *seq;
    }
    if (const std::optional<int32_t> code = IntMember(reply, C::ErrorCodeKey); code && *code != 0) {
      return fail(*code);
    }
    const std::string* signature = TextMember(reply, C::SignatureKey);
    if (!signature) return fail(ClientErrorCode::MissingSignature);
    // The signature input's members must be of their types before it is compared.
    TextMember(reply, C::VersionKey);
    const std::string* payload = TextMember(reply, C::PayloadKey);
    if (!check.signatureValid) return fail(ClientErrorCode::SignatureMismatch);
    check.outcome = ReplyCheck::Outcome::Deliver;
    if (!payload) return check;
    // Refused before anything reads it; ReadPayload parses it for the success callbacks.
    if (auto deep = BoundedJson::DepthError(*payload, "the reply payload")) {
      return unexpected(std::move(*deep));
    }
    check.payloadText = *payload;
    return check;
  } catch (const WrongType&) {
    return fail(ClientErrorCode::MalformedReply);
  }
}

std::optional<Json> JUVRequestSigning::ReadPayload(const ReplyCheck& check) {
  const std::optional<std::string>& payload = check.payloadText;
  if (!payload) return Json();
  // A list, an object, or a list of objects (its first is the payload), as the library reads
  // them; anything else, or text simdjson refuses, takes the library's path and its reports.
  if (std::optional<Json> value = ReadPayloadValue(*payload)) {
    if (!payload->empty() && payload->front() == '[') {
      if (value->is_array()) return std::move(*value);
    } else if (value->is_object()) {
      return std::move(*value);
    } else if (value->is_array() && !value->empty() &&
               std::all_of(value->begin(), value->end(),
                           [](const Json& e) { return e.is_object(); })) {
      return std::move(value->front());
    }
  }
  if (!payload->empty() && payload->front() == '[') {
    std::optional<Json> list = JSONHelper::ToObject(*payload);
    return list && list->is_array() ? std::move(*list) : Json();
  }
  std::optional<std::vector<std::optional<Json>>> dictionaries =
      JSONHelper::JsonToDictionary(*payload);
  if (!dictionaries) return std::nullopt;
  if (!dictionaries->empty() && dictionaries->front()) return std::move(*dictionaries->front());
  return Json();
}

// --- Transfers -------------------------------------------------------------------------------

void JUVJSONRequestUnity::Awake() { GameObject::DontDestroyOnLoad(gameObject()); }

void JUVJSONRequestUnity::MakeRequest(const std::string& address, std::optional<std::string> body,
                                      std::vector<std::pair<std::string, std::string>> headers,
                                      std::weak_ptr<IJUVJSONRequestUnityDelegate> delegate) {
  const std::optional<WebUrl> url = WebUrl::Parse(address);
  if (url && !url->IsSecureOrLoopback()) {
    // Never sent in the clear: reported as a transfer that got no reply.
    JUVLog::Error("JUVJSONRequest: plain http is refused for an address that is not loopback");
    JUVJSONTransfer refused;
    refused.error = "Plain http refused";
    if (auto target = delegate.lock()) target->ConnectionDidFinishLoading(refused);
    return;
  }
  std::shared_ptr<WebRequest> web =
      (body || !headers.empty()) ? WebRequest::Post(address, body ? std::move(*body) : std::string(),
                                                    std::move(headers))
                                 : WebRequest::Get(address);
  StartCoroutine(Transfer(std::move(web), std::move(delegate)), "JUVJSONRequestTransfer");
}

Coroutine JUVJSONRequestUnity::Transfer(std::shared_ptr<WebRequest> web,
                                        std::weak_ptr<IJUVJSONRequestUnityDelegate> delegate) {
  ++inFlight_;
  co_await WaitForRequest(web);
  --inFlight_;
  JUVJSONTransfer transfer;
  transfer.error = web->error();
  transfer.headers.assign(web->responseHeaders().begin(), web->responseHeaders().end());
  transfer.body = web->text();
  web.reset();
  if (auto target = delegate.lock()) target->ConnectionDidFinishLoading(transfer);
}

JUVJSONRequestDriver& JUVJSONRequestDriver::Instance() {
  static JUVJSONRequestDriver instance;
  return instance;
}

JUVJSONRequestUnity* JUVJSONRequestDriver::Component() {
  if (!Engine::Current()) return nullptr;
  if (GameObject* live = object_.Get()) {
    if (auto* component = live->GetComponent<JUVJSONRequestUnity>()) return component;
  }
  GameObject* object = GameObject::Create(std::string(C::JSONRequestDriverObjectName));
  auto* component = object->AddComponent<JUVJSONRequestUnity>();
  object_ = object->handle();
  return component;
}

void JUVJSONRequestDriver::MakeRequest(const std::string& address, std::optional<std::string> body,
                                       std::vector<std::pair<std::string, std::string>> headers,
                                       std::weak_ptr<IJUVJSONRequestUnityDelegate> delegate) {
  if (JUVJSONRequestUnity* component = Component()) {
    component->MakeRequest(address, std::move(body), std::move(headers), std::move(delegate));
    return;
  }
  JUVLog::Error("JUVJSONRequestDriver: no engine runs; the transfer fails");
  JUVJSONTransfer failed;
  failed.error = "No engine runs";
  if (auto target = delegate.lock()) target->ConnectionDidFinishLoading(failed);
}

// --- The request -----------------------------------------------------------------------------

void JUVJSONRequest::QueueRequest(std::string address, std::optional<std::string> method,
                                  Json postDictionary, JUVJSONRequestSuccessBlock success,
                                  JUVJSONRequestFailedBlock failure, bool retryOrRestartOnFail,
                                  std::optional<std::string> queueName) {
  RequestURL = std::move(address);
  method_ = method ? std::move(*method) : std::string(C::DefaultMethodText);
  SetPayload(std::move(postDictionary));
  if (success) SuccessBlocks.push_back(std::move(success));
  if (failure) FailedBlocks.push_back(std::move(failure));
  SetRetryOrRestartOnFail(retryOrRestartOnFail);
  SetQueueName(std::move(queueName));
  auto handler = std::make_unique<JUVJSONRequestErrorHandler>();
  handler->ErrorDelegate = this;
  ErrorHandler = std::move(handler);
  IsBatchable = RequestURL.ends_with(VCNetworkingConstants::SyncEndpointPath);
  const std::shared_ptr<JUVAbstractNetworkRequest> self = weak_from_this().lock();
  if (!self) {
    JUVLog::Error("JUVJSONRequest: a request not made with make_shared cannot be queued");
    return;
  }
  JUVNetworkProcessManager::Instance().QueueRequest(self);
}

void JUVJSONRequest::QueueRequest(std::string address, std::optional<std::string> method,
                                  Json postDictionary, JUVJSONRequestSuccessBlock success,
                                  JUVJSONRequestFailedBlock failure) {
  QueueRequest(std::move(address), std::move(method), std::move(postDictionary),
               std::move(success), std::move(failure), true, std::nullopt);
}

bool JUVJSONRequest::AddBatchRequest(const std::shared_ptr<IJUVNetworkRequest>& other) {
  if (!IsBatchable || IsCancelled() || IsExecuting() || IsFinished()) return false;
  auto* request = dynamic_cast<JUVJSONRequest*>(other.get());
  if (!request || request == this) return false;
  const Json& theirs = request->Payload();
  if (!theirs.is_object() || theirs.empty()) return false;
  const auto their = theirs.find(C::SyncActionListKey);
  if (their == theirs.end() || !their->is_array()) return false;
  Json& mine = MutablePayload();
  if (!mine.is_object()) return false;
  const auto list = mine.find(C::SyncActionListKey);
  if (list == mine.end() || !list->is_array()) return false;
  for (const Json& entry : *their) list->push_back(entry);
  SuccessBlocks.insert(SuccessBlocks.end(), request->SuccessBlocks.begin(),
                       request->SuccessBlocks.end());
  FailedBlocks.insert(FailedBlocks.end(), request->FailedBlocks.begin(),
                      request->FailedBlocks.end());
  return true;
}

void JUVJSONRequest::OperationDidStart() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  IsBatchable = false;
  PackageAndSendRequest();
}

void JUVJSONRequest::OperationRetry() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  PackageAndSendRequest();
}

void JUVJSONRequest::OperationRetryAttemptsExceeded() {
  // The time-out is this send cycle's answer: a reply that comes in later, even while the
  // player looks at the retry alert, is dropped.
  SetResponseReceived(true);
  ProcessError(Error(std::string(C::NetworkErrorDomain), ClientErrorCode::RetriesExhausted));
}

void JUVJSONRequest::UpdateTime(Json& dictionary, int32_t now) {
  if (!dictionary.is_object()) return;
  for (auto& [key, value] : dictionary.items()) {
    if (key == C::TimeKey) {
      value = now;
      return;
    }
    if (value.is_object()) {
      UpdateTime(value, now);
    } else if (value.is_array()) {
      for (Json& element : value) {
        if (element.is_object()) UpdateTime(element, now);
      }
    }
  }
}

void JUVJSONRequest::PackageAndSendRequest() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  JUVNetworkProcessManager& manager = JUVNetworkProcessManager::Instance();
  RequestSyncSeq = manager.LastSyncSeq;
  std::optional<std::string> body;
  std::vector<std::pair<std::string, std::string>> headers;
  if (Payload().is_object() && !Payload().empty()) {
    if (UpdateTimeInPayload) UpdateTime(MutablePayload(), GameTimer::SharedInstance().TimeStamp());
    std::optional<JUVRequestSigning::Envelope> envelope =
        JUVRequestSigning::BuildEnvelope(Payload(), RequestSyncSeq, manager.SessionKey);
    if (!envelope) {
      ProcessException({"JSONWriteError", "the POST dictionary cannot be written as JSON", "", "",
                        ""},
                       "building the request");
      return;
    }
    body = std::move(envelope->body);
    headers = std::move(envelope->headers);
  }
  std::shared_ptr<JUVJSONRequest> self =
      std::static_pointer_cast<JUVJSONRequest>(weak_from_this().lock());
  JUVJSONRequestDriver::Instance().MakeRequest(
      RequestURL, std::move(body), std::move(headers),
      std::weak_ptr<IJUVJSONRequestUnityDelegate>(self));
}

void JUVJSONRequest::ConnectionDidFinishLoading(const JUVJSONTransfer& transfer) {
  if (transfer.error.empty()) {
    ProcessResponse(transfer.body);
    return;
  }
  if (IsCancelled()) {
    Finish();
    return;
  }
  if (ResponseReceived()) return;
  SetResponseReceived(true);
  int32_t code = ClientErrorCode::TransportFailure;
  const std::optional<int32_t> status =
      HttpStatusText::StatusOfFailedTransfer(transfer.headers, transfer.error);
  const bool http = status.has_value();
  if (status) code = *status;
  ProcessError(Error(std::string(http ? C::HTTPErrorDomain : C::NetworkErrorDomain), code));
}

void JUVJSONRequest::ProcessResponse(const std::string& body) {
  if (IsCancelled()) {
    Finish();
    return;
  }
  if (ResponseReceived()) return;
  SetResponseReceived(true);
  JUVRequestSigning::ReplyCheck check = JUVRequestSigning::CheckReply(body);
  SetResponse(std::move(check.response));
  responseSignatureValid_ = check.signatureValid;
  if (check.reloadRequested) SetResponseReloadRequested(true);
  if (check.syncSeq) JUVNetworkProcessManager::Instance().LastSyncSeq = *check.syncSeq;
  switch (check.outcome) {
    case JUVRequestSigning::ReplyCheck::Outcome::Fail:
      ProcessError(Error(std::string(C::NetworkErrorDomain), check.code));
      return;
    case JUVRequestSigning::ReplyCheck::Outcome::Unexpected:
      ProcessException({"UnreadableReply", "the reply holds no dictionary", "", "", ""},
                       check.context);
      return;
    case JUVRequestSigning::ReplyCheck::Outcome::Deliver:
      // Read once the reply is known to be delivered: a refused reply's payload is never parsed.
      if (std::optional<Json> payload = JUVRequestSigning::ReadPayload(check)) {
        DeliverSuccess(*payload);
      } else {
        ProcessException({"UnreadableReply", "the reply holds no dictionary", "", "", ""},
                         "reading the reply payload");
      }
      return;
  }
}

void JUVJSONRequest::DeliverSuccess(const Json& payload) {
  const std::shared_ptr<JUVAbstractNetworkRequest> keep = weak_from_this().lock();
  const std::vector<JUVJSONRequestSuccessBlock> blocks = SuccessBlocks;
  for (const auto& block : blocks) {
    try {
      block(payload);
    } catch (const std::exception& failure) {
      ProcessException(CaughtException::From(failure), "inside a success callback");
    } catch (...) {
      ProcessException({"unknown", "a success callback threw", "", "", ""},
                       "inside a success callback");
    }
  }
  Finish();
}

void JUVJSONRequest::ProcessError(const Error& error) {
  if (!IsCancelled() && ErrorHandler) {
    ErrorHandler->HandleError(error, *this);
    return;
  }
  if (IsCancelled()) {
    Finish();
    return;
  }
  RequestErrorShouldProcessFail(error);
}

void JUVJSONRequest::RequestErrorShouldRetry() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  if (IsFinished()) return;
  StartOverAfterPlayerRetry();
}

void JUVJSONRequest::RequestErrorShouldProcessFail(const Error& error) {
  const std::shared_ptr<JUVAbstractNetworkRequest> keep = weak_from_this().lock();
  SetResponseReceived(true);
  if (!IsCancelled()) {
    const std::vector<JUVJSONRequestFailedBlock> blocks = FailedBlocks;
    for (const auto& block : blocks) {
      try {
        block(error);
      } catch (const std::exception& failure) {
        ProcessException(CaughtException::From(failure), "inside a failure callback");
      } catch (...) {
        ProcessException({"unknown", "a failure callback threw", "", "", ""},
                         "inside a failure callback");
      }
    }
  }
  Finish();
}

void JUVJSONRequest::ProcessException(const CaughtException& failure, std::string_view context) {
  const std::shared_ptr<JUVAbstractNetworkRequest> keep = weak_from_this().lock();
  ErrorPlatform& reports = ErrorPlatform::SharedInstance();
  reports.AddCustomData(C::FailureKindKey, C::FailureKindValue);
  reports.AddCustomData(C::FailureContextKey, std::string(context));
  reports.AddCustomData(C::FailurePathKey, PathOf(RequestURL));
  if (Payload().is_object() && !Payload().empty()) {
    reports.AddCustomData(C::FailurePayloadKey,
                          JSONHelper::DictionaryToJsonString(Payload(), true).value_or(""));
  }
  JUVLog::Exception(failure, context);
  JUVJSONRequestErrorHandler::ShowRestartAlert(ClientErrorCode::HttpRestart);
  // This request reports nothing more; a delivery under way still runs its other callbacks.
  Cancel();
  JUVJSONRequestErrorHandler::ShutDown();
}

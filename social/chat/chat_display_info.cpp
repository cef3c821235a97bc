/*
 * Chooses a message's colours by using its type as an index into a fixed table, then replaces the
 * bubble tint for the viewer's own ordinary messages. The constructor hands over to
 * ConfigureDisplayPropertiesMyUserID, which sets every field and so can be called again on the
 * same object for another message.
 */
#include "social/chat/chat_display_info.h"

#include <array>

#include "foundation/juv_log.h"
#include "model/chat_message.h"
#include "social/chat/chat_texts.h"

namespace {

constexpr Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kYellow{1.0f, 0.835f, 0.18f, 1.0f};
constexpr Color kRaceGreen{0.0f, 0.549f, 0.059f, 1.0f};
constexpr Color kPink{1.0f, 0.361f, 0.678f, 1.0f};
constexpr Color kPinkTicker{1.0f, 0.6f, 0.8f, 1.0f};

struct TypeColors {
  Color background;
  Color ticker;
  Color text;
};

// The row position is the message type, so rows must stay in type order and a new type needs both
// a row and a higher Last.
constexpr std::array<TypeColors, ChatMessageType::Last + 1> kTable{{
    {Color::white(), Color::white(), Color::black()},  // 0
    {kYellow, kMagenta, kMagenta},                     // 1
    {kYellow, Color::white(), Color::black()},         // 2
    {kRaceGreen, kGreen, Color::white()},              // 3
    {kRaceGreen, kGreen, Color::white()},              // 4
    {kRaceGreen, kGreen, Color::white()},              // 5
    {kRaceGreen, kGreen, Color::white()},              // 6
    {kPink, kPinkTicker, Color::white()},              // 7
    {kPink, kPinkTicker, Color::white()},              // 8
}};

}  // namespace

ChatDisplayInfo::ChatDisplayInfo(const ChatMessage& message, const std::string& myUserID) {
  ConfigureDisplayPropertiesMyUserID(message, myUserID);
}

void ChatDisplayInfo::ConfigureDisplayPropertiesMyUserID(const ChatMessage& message,
                                                         const std::string& myUserID) {
  int32_t type = message.messageType;
  // Guards the table index: -1 or 9 becomes 0. The message keeps its own type, but an unknown one
  // sent by the viewer also gets the own-message tint below.
  if (type < 0 || type > ChatMessageType::Last) {
    JUVLog::Warning(std::string(ChatTexts::UnknownMessageType) + std::to_string(type));
    type = ChatMessageType::Ordinary;
  }
  const TypeColors& colors = kTable[static_cast<size_t>(type)];
  bubbleImageColor_ = colors.background;
  spectatorViewTextColor_ = colors.ticker;
  bubbleViewTextColor_ = colors.text;
  // Only the tint changes; the text and ticker colours stay those of row 0.
  if (type == ChatMessageType::Ordinary && message.UserID == myUserID) bubbleImageColor_ = kOwnMessageColor;
  bubbleIdentifier_ = ChatTexts::BubbleIdentifier;
}

// The look of chat messages. ChatMessageType: the kinds a message may be (0 ordinary, 1 magenta,
// 2 system, 3 to 8 race announcements in start/result pairs, ChatAnnouncement::IsResult). ChatDisplayInfo: the colours of one
// message as a viewer sees it: the bubble's tint and text colour and the race lobby ticker's text
// colour. ChatDisplayInfo2: a plain record of a bubble's look that nothing fills. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/color.h"

struct ChatMessage;

namespace ChatMessageType {
inline constexpr int32_t Ordinary = 0;
inline constexpr int32_t Magenta = 1;
inline constexpr int32_t System = 2;
inline constexpr int32_t FirstAnnouncement = 3;
inline constexpr int32_t Last = 8;
}  // namespace ChatMessageType

class ChatDisplayInfo {
 public:
  // The own ordinary message's bubble tint (152, 208, 255).
  static constexpr Color kOwnMessageColor{152.0f / 255.0f, 208.0f / 255.0f, 1.0f, 1.0f};

  ChatDisplayInfo() = default;
  // The colours of the message for the viewer of that user id.
  ChatDisplayInfo(const ChatMessage& message, const std::string& myUserID);

  // A type outside 0 to 8 is drawn as an ordinary message, with a warning.
  void ConfigureDisplayPropertiesMyUserID(const ChatMessage& message, const std::string& myUserID);

  const std::string& BubbleIdentifier() const { return bubbleIdentifier_; }
  void SetBubbleIdentifier(std::string identifier) { bubbleIdentifier_ = std::move(identifier); }
  Color SpectatorViewTextColor() const { return spectatorViewTextColor_; }
  void SetSpectatorViewTextColor(Color color) { spectatorViewTextColor_ = color; }
  Color BubbleViewTextColor() const { return bubbleViewTextColor_; }
  void SetBubbleViewTextColor(Color color) { bubbleViewTextColor_ = color; }
  Color BubbleImageColor() const { return bubbleImageColor_; }
  void SetBubbleImageColor(Color color) { bubbleImageColor_ = color; }

 private:
  std::string bubbleIdentifier_;
  Color spectatorViewTextColor_ = Color::white();
  Color bubbleViewTextColor_ = Color::black();
  Color bubbleImageColor_ = Color::white();
};

// A bubble's look by name; accessors only.
class ChatDisplayInfo2 {
 public:
  const std::string& Identifier() const { return identifier_; }
  void SetIdentifier(std::string value) { identifier_ = std::move(value); }
  const std::string& ImageName() const { return imageName_; }
  void SetImageName(std::string value) { imageName_ = std::move(value); }
  const std::string& MessageFontName() const { return messageFontName_; }
  void SetMessageFontName(std::string value) { messageFontName_ = std::move(value); }
  const std::string& TickerFontName() const { return tickerFontName_; }
  void SetTickerFontName(std::string value) { tickerFontName_ = std::move(value); }
  Color TickerTextColor() const { return tickerTextColor_; }
  void SetTickerTextColor(Color value) { tickerTextColor_ = value; }
  Color BubbleTextColor() const { return bubbleTextColor_; }
  void SetBubbleTextColor(Color value) { bubbleTextColor_ = value; }

 private:
  std::string identifier_;
  std::string imageName_;
  std::string messageFontName_;
  std::string tickerFontName_;
  Color tickerTextColor_ = Color::white();
  Color bubbleTextColor_ = Color::black();
};

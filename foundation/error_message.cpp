/*
 * Builds an alert's message value by moving the by-value texts into its fields.
 */
#include "foundation/error_message.h"

#include <utility>

ErrorMessage::ErrorMessage(int32_t code, std::string message, std::string title, std::string domain)
    : Domain(std::move(domain)),
      ErrorCode(code),
      Message(std::move(message)),
      Title(std::move(title)) {}

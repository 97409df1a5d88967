// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>
#include <string>
#include <utility>

// A failure that ends the handler in which it happens. The message is shown to
// the user exactly as it stands (plus the period that FailureDisplayText adds).
class Failure : public std::exception {
public:
    explicit Failure(std::string message) : message_(std::move(message)) {}

    const char* what() const noexcept override { return message_.c_str(); }

    // The whole message, also where a field's text holds a NUL character,
    // at which what() would end.
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

inline constexpr const char* kInvalidOperationMessage = "Invalid floating point operation";
inline constexpr const char* kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr const char* kOverflowMessage = "Floating point overflow";
inline constexpr const char* kOutOfMemoryMessage = "Out of memory";
inline constexpr const char* kLineFullMessage =
    "Out of memory: the run's line cannot take more points; Stop and Clear give the memory back";
inline constexpr const char* kTooDeeplyNestedMessage =
    "Too many runs started inside one another; let the stopped runs end before pressing Start "
    "again";

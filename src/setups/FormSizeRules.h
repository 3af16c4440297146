// What Setup Form Sizes accepts at OK: a form must keep a usable size that a screen can show, and a row
// offset may not ask a grid for more rows than it holds.
#pragma once

#include <QString>

#include <optional>

namespace FormSizeRules {

inline constexpr int kMinimumFormSize = 100;
// The largest screens sold (8K, 7680 x 4320): a form any larger could never be seen whole.
inline constexpr int kMaximumFormWidth = 7680;
inline constexpr int kMaximumFormHeight = 4320;
// A grid holds at most 35 rows and the forms keep at least 2.
inline constexpr int kMaximumRowOffset = 33;

// The refusal of a form's three texts (already trimmed and of valid characters); nothing when they
// can be stored.
std::optional<QString> Refusal(const QString &formName, const QString &width, const QString &height,
                               const QString &rowOffset);

} // namespace FormSizeRules

// The character tests and conversions the setup dialogs apply to typed numbers: C-locale digits only,
// and a number that does not fit an int is no number.
#pragma once

#include <QString>

#include <optional>

namespace NumberText {

// Empty, or digits only, with one leading '-' where allowMinus.
bool IsNumberText(const QString &text, bool allowMinus);
// The value of such a text (empty or a lone '-' gives 0); nothing when it does not fit an int.
std::optional<int> ToInt(const QString &text);

} // namespace NumberText

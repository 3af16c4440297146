/*
 * Tests the characters of a typed number and converts it; the test says nothing about size, so a
 * text that passes may still fail in ToInt.
 */
#include "setups/NumberText.h"

#include <charconv>

bool NumberText::IsNumberText(const QString &text, bool allowMinus) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if (allowMinus && i == 0 && c == QLatin1Char('-'))
            continue;
        return false;
    }
    return true;
}

std::optional<int> NumberText::ToInt(const QString &text) {
    if (text.isEmpty() || text == QLatin1String("-"))
        return 0;
    const QByteArray digits = text.toLatin1();
    int value = 0;
    const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    // The whole text must be used: "12a" stops at the letter, and "99999999999" is out of range
    // for a 32-bit int.
    if (error != std::errc() || end != digits.constData() + digits.size())
        return std::nullopt;
    return value;
}

/*
 * Checks one form's typed size and row offset and returns the first refusal, size before offset.
 * Texts are converted by NumberText, where an empty text is 0: that is too small for a width or
 * height but valid as an offset.
 */
#include "setups/FormSizeRules.h"

#include "setups/NumberText.h"

std::optional<QString> FormSizeRules::Refusal(const QString &formName, const QString &width,
                                              const QString &height, const QString &rowOffset) {
    const std::optional<int> w = NumberText::ToInt(width);
    const std::optional<int> h = NumberText::ToInt(height);
    // A number too large for an int arrives as nothing and fails like one out of range; both
    // limits themselves are accepted, so 100 and 7680 pass as widths.
    const auto within = [](std::optional<int> size, int maximum) {
        return size && *size >= kMinimumFormSize && *size <= maximum;
    };
    if (!within(w, kMaximumFormWidth) || !within(h, kMaximumFormHeight))
        return QStringLiteral("The %1 form's width must lie between %2 and %3\nand its height between %2 "
                              "and %4 pixels !!")
            .arg(formName)
            .arg(kMinimumFormSize)
            .arg(kMaximumFormWidth)
            .arg(kMaximumFormHeight);
    const std::optional<int> offset = NumberText::ToInt(rowOffset);
    if (!offset || *offset < -kMaximumRowOffset || *offset > kMaximumRowOffset)
        return QStringLiteral("The %1 form's row offset must lie\nbetween -%2 and %2 !!")
            .arg(formName)
            .arg(kMaximumRowOffset);
    return std::nullopt;
}

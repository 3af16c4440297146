#include "setups/FormSizeRules.h"

#include "setups/NumberText.h"

std::optional<QString> FormSizeRules::Refusal(const QString &formName, const QString &width,
                                              const QString &height, const QString &rowOffset) {
    const std::optional<int> w = NumberText::ToInt(width);
    const std::optional<int> h = NumberText::ToInt(height);
    if (!w || !h || *w < kMinimumFormSize || *h < kMinimumFormSize)
        return QStringLiteral("The %1 form's width and height must be\nat least %2 pixels !!")
            .arg(formName)
            .arg(kMinimumFormSize);
    const std::optional<int> offset = NumberText::ToInt(rowOffset);
    if (!offset || *offset < -kMaximumRowOffset || *offset > kMaximumRowOffset)
        return QStringLiteral("The %1 form's row offset must lie\nbetween -%2 and %2 !!")
            .arg(formName)
            .arg(kMaximumRowOffset);
    return std::nullopt;
}

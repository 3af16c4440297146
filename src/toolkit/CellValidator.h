// The tests a typed grid cell passes before it becomes a pending value: special columns, the key field,
// required, size, the number types, times, dates, positions and the field's "In" and "Between" rules.
// It decides only; the grid shows the refusal (UserMessage::Show) and keeps its own flags.
//
//     CellValidator validator(GridFormats::ForDateOrder(GetDateFormatString()));
//     if (auto refusal = validator.Validate(m_fieldInfo[f], f, upper, cell->GetText())) {
//         refusal->Show(this);
//         m_bValidationFailed = true;
//     }
#pragma once

#include "platform/dao/CDaoFieldInfo.h"
#include "toolkit/GridFormats.h"
#include "toolkit/UserMessage.h"

#include <QString>
#include <optional>

class CellValidator {
public:
    // The longest text a memo field takes; no field takes more.
    static constexpr int kMaxMemoLength = 64000;

    explicit CellValidator(GridFormats formats);

    // fieldIndex is the absolute field index (0 is the key field); forceUpper the field's force-upper-case
    // setting. Nothing when the text is accepted, else the one message to show. A badly defined special
    // column gives its definition warning (owned by the grid, caption "ERROR").
    std::optional<UserMessage> Validate(const CDaoFieldInfo &field, int fieldIndex, bool forceUpper,
                                        const QString &cellText) const;

    // A plain decimal number: an optional sign, digits, and with allowPoint at most one "." among
    // them; at least one digit. The empty text passes (it is a blank cell, not a number).
    static bool IsNumberText(const QString &text, bool allowPoint);
    // The text as it is tested and committed: upper case when forced, blanks trimmed at both ends
    // (no-break spaces stand for line breaks and are kept).
    static QString PrepareText(const QString &cellText, bool forceUpper);

    const GridFormats &Formats() const { return m_formats; }

private:
    GridFormats m_formats;
};

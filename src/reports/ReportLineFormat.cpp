/*
 * Turns field values and names into the text of a printed list. WrapCellText and BuildRuleLine
 * make pieces of fixed width, so cells and rules built from the same widths line up. The other
 * functions rewrite a single label or value, choosing by the field's type, name or validation rule
 * where one is passed. No state is kept here between calls.
 */
#include "reports/ReportLineFormat.h"

#include "platform/dao/DaoConstants.h"
#include "platform/os/LocaleService.h"
#include "toolkit/Amount.h"
#include "toolkit/PackedDate.h"

namespace ReportLineFormat {

namespace {

// The last argument of leftJustified also cuts a longer text, so a cell is exactly width
// characters plus cellEnd.
QString Padded(const QString &line, int width, QChar cellEnd) {
    return line.leftJustified(width, QLatin1Char(' '), true) + cellEnd;
}

// The source field is the column's name in its table, so a field that a query renames is still
// judged by its original name.
QString UpperName(const CDaoFieldInfo &field) {
    return field.m_strSourceField.isEmpty() ? field.m_strName.toUpper() : field.m_strSourceField.toUpper();
}

} // namespace

QStringList WrapCellText(const QString &text, int width, bool noWrap, QChar cellEnd) {
    width = std::max(0, width);
    if (text.size() <= width || noWrap)
        return {Padded(text.left(width), width, cellEnd)};
    QStringList lines;
    QString rest = text;
    while (lines.size() < kMaxCellLines && !rest.isEmpty()) {
        if (rest.size() <= width) {
            lines.append(Padded(rest, width, cellEnd));
            break;
        }
        // Looks back for the last blank or hyphen that fits and keeps it on the upper line. With
        // width 8, "ORDER NO-123" stops at p = 6 and gives "ORDER " and "NO-123", both padded to
        // 8.
        int p = width;
        while (p > 0 && rest[p - 1] != QLatin1Char(' ') && rest[p - 1] != QLatin1Char('-'))
            --p;
        if (p == 0)
            p = width;
        lines.append(Padded(rest.left(p), width, cellEnd));
        rest = rest.mid(p);
        // A blank just past a hard cut would indent the next line: with width 5, "ORDER NO" leaves
        // " NO", which becomes "NO". Further blanks stay.
        if (rest.startsWith(QLatin1Char(' ')))
            rest.remove(0, 1);
        // At width 0 no text is taken off, so the loop would repeat the same empty cell up to the
        // line limit.
        if (p == 0)
            break;
    }
    return lines;
}

QString BuildRuleLine(QChar first, QChar fill, QChar last, QChar between, const int *widths, int count) {
    QString out(first);
    for (int i = 0; i < count; ++i) {
        out += QString(std::max(0, widths[i]), fill);
        out += i == count - 1 ? last : between;
    }
    return out + QStringLiteral("\r\n");
}

QString FormatFieldLabel(QString name) {
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    if (underscore < 0)
        return name;
    if (name.endsWith(QLatin1Char('_'))) {
        name[underscore] = QLatin1Char('(');
        name[name.size() - 1] = QLatin1Char(')');
    } else {
        // The first underscore alone changes: "A_B_C" becomes "A-B_C".
        name[underscore] = QLatin1Char('-');
    }
    return name;
}

QString FormatBooleanText(const QString &text, const CDaoFieldInfo &field) {
    const QString rule = field.m_strValidationRule.toUpper();
    if (text.isEmpty() || field.m_nType != dbBoolean || !rule.contains(QLatin1String("IN")))
        return text;
    struct Word {
        const char *inRule;
        const char *on;
        const char *off;
    };
    static const Word words[] = {{"YES", "Yes", nullptr},     {"TRUE", "True", nullptr},
                                 {"ON", "On", nullptr},       {"NO", nullptr, "No"},
                                 {"FALSE", nullptr, "False"}, {"OFF", nullptr, "Off"}};
    // The tests below read text, not result, so a word already put in cannot affect a later row.
    // If several words of the rule match, the last row wins.
    QString result = text;
    for (const Word &word : words) {
        if (!rule.contains(QLatin1String(word.inRule)))
            continue;
        if (word.on && text == QLatin1String("ON"))
            result = QString::fromLatin1(word.on);
        if (word.off && text == QLatin1String("OFF"))
            result = QString::fromLatin1(word.off);
    }
    return result;
}

// The type is tested first: these run for every cell of a print.
bool IsDateOnlyField(const CDaoFieldInfo &field) {
    if (field.m_nType != dbLong)
        return false;
    const QString name = UpperName(field);
    return name.contains(QLatin1String("DATE")) && !name.contains(QLatin1String("TIME"));
}

bool IsDateTimeField(const CDaoFieldInfo &field) {
    if (field.m_nType != dbLong)
        return false;
    const QString name = UpperName(field);
    return name.contains(QLatin1String("DATE")) && name.contains(QLatin1String("TIME"));
}

QString FormatPackedDate(const QString &text, const CDaoFieldInfo &field, const QString &dateOrder) {
    const bool dateTime = IsDateTimeField(field);
    if (text.isEmpty() || (!dateTime && !IsDateOnlyField(field)))
        return text;
    return PackedDate::Decode(text, dateTime, dateOrder);
}

QString FormatCurrency(QString text, double markupPercent) {
    text.remove(QLatin1Char(','));
    if (markupPercent > 0)
        text = FormatAmount(ParseAmount(text) * (1 + markupPercent / 100));
    // A refused text comes back without its commas and with the markup included. With a markup of
    // 10, "1,200.00" is parsed as 1200 and becomes 1320 before this step.
    const std::optional<QString> formatted = GetCurrencyFormat(text);
    return formatted ? formatted->left(100) : text;
}

} // namespace ReportLineFormat

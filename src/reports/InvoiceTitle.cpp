/*
 * Splits the title keyword into a word that the tests and labels go by and a text that is printed,
 * both fixed by the constructor.
 */
#include "reports/InvoiceTitle.h"

InvoiceTitle::InvoiceTitle(const QString &keyword, bool addToTotals) : m_strWord(keyword.toUpper()) {
    if (m_strWord == QLatin1String("GST") || m_strWord == QLatin1String("VAT")) {
        m_strPrinted = addToTotals ? QStringLiteral("TAX INVOICE") : QStringLiteral("INVOICE");
    } else if (m_strWord == QLatin1String("STATEMENT")) {
        m_strPrinted = m_strWord;
    } else {
        // The printed title takes the word before it is replaced, so "QUOTE" prints as "QUOTE" but
        // gets the labels of a plain invoice.
        m_strPrinted = m_strWord;
        m_strWord = QStringLiteral("INVOICE");
    }
}

bool InvoiceTitle::IsStatement() const {
    return m_strWord.contains(QLatin1String("STATEMENT"));
}

bool InvoiceTitle::NamesVat() const {
    return m_strWord.contains(QLatin1String("VAT"));
}

bool InvoiceTitle::NamesGst() const {
    return m_strWord.contains(QLatin1String("GST"));
}

QString InvoiceTitle::TaxNumberLabel() const {
    if (NamesVat())
        return QStringLiteral("Company VAT Number : ");
    if (NamesGst())
        return QStringLiteral("Company SALES TAX Number : ");
    return QStringLiteral("Company TAX Number : ");
}

QString InvoiceTitle::TaxLineLabel() const {
    if (NamesVat())
        return QStringLiteral("VALUE TAX ADDED :  ");
    if (NamesGst())
        return QStringLiteral("SALES TAX ADDED :  ");
    return QStringLiteral("ADDED TAX    :  ");
}

QString InvoiceTitle::TotalLabel() const {
    return IsStatement() ? QStringLiteral("TOTAL DUE :  ") : QStringLiteral("INVOICE TOTAL :  ");
}

// Colour 0 gives 19 for the name and 20 for the title. Codes 6 to 18 give a pair each: 7 gives 23
// and 24, 18 gives 45 and 46, while the other head lines take the code itself. Codes outside these
// give 0.
int InvoiceTitle::GetTitleStyle(int part, int colour) {
    if (colour == 0)
        return part == 1 ? 19 : part == 0 ? 20 : 0;
    if (colour < 6 || colour > 18)
        return 0;
    if (part == 1)
        return 21 + 2 * (colour - 6);
    if (part == 0)
        return 22 + 2 * (colour - 6);
    return colour;
}

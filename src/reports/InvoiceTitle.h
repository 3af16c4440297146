// What the invoice title keyword decides: the word the tests are made on, the printed title, the tax
// and total labels, and the line styles of the head.
#pragma once

#include <QString>

class InvoiceTitle {
public:
    InvoiceTitle(const QString &keyword, bool addToTotals);

    // The keyword in upper case, "INVOICE" for any word other than VAT, GST and STATEMENT.
    const QString &Word() const { return m_strWord; }
    // "TAX INVOICE", "INVOICE", "STATEMENT" or the word as it stands.
    const QString &Printed() const { return m_strPrinted; }
    bool IsStatement() const;
    bool NamesVat() const;
    bool NamesGst() const;
    QString TaxNumberLabel() const;
    QString TaxLineLabel() const;
    QString TotalLabel() const;

    // part 1 the company name, 0 the title, any other the other head lines; colour a title colour code.
    static int GetTitleStyle(int part, int colour);

private:
    QString m_strWord;
    QString m_strPrinted;
};

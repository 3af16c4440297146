// The fields of the invoice setup dialog and what its OK does with them, apart from the widgets: the
// settings are copied in, checked and stored into the invoice settings and the main frame only at OK.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class InvoiceSettings;

class InvoiceSetupForm {
public:
    // The colour names in the order the colour box lists them.
    static const QStringList &TitleColourNames();
    // A code outside the table gives "Default".
    static QString TitleColourName(int code);
    // Exact, case-sensitive; any other text gives 0.
    static int TitleColourCode(const QString &name);
    // What the tax box takes keystroke by keystroke: blanks, signs, points and digits, and no blank or
    // sign straight after a digit. The empty text passes.
    static bool IsValidPercentText(const QString &text);
    // One well-formed number from 0 to 100 (blanks around it allowed); the empty text is 0.
    static std::optional<double> ParseTaxPercent(const QString &text);
    // The rate with at least two decimals and as many more as it needs: 14 gives "14.00", 7.125 "7.125".
    static QString FormatTaxRate(double rate);

    void Load(const InvoiceSettings &invoicing, bool addToTotals);
    // The refusal to show when OK must leave the dialog open; empty when the values may be stored.
    QString CheckForOk() const;
    // Stores every value; the tax rate only when its text differs from the one loaded.
    void Store(InvoiceSettings &invoicing, bool &addToTotals) const;

    int m_nAddToTotals = 0;
    QString m_strTaxPercent;
    QString m_strTitleColourName;
    QString m_strLogoFile;
    QString m_strTaxNumber;
    QString m_strAddress;
    QString m_strEMail;
    QString m_strFax;
    QString m_strName;
    QString m_strPhone;
    QString m_strClause;
    QString m_strTitleKeyword;

private:
    QString m_strLoadedTaxPercent;
};

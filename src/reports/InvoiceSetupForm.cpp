/*
 * Copies the invoice settings into plain text fields, checks the edited fields and writes them
 * back. Load fills the fields and remembers the tax text it gave, CheckForOk returns the refusal
 * text, and Store belongs after an empty refusal because it reports no error itself. The title
 * colour is held as a name and becomes a number through one table, so the list of names and that
 * table have to spell each colour alike.
 */
#include "reports/InvoiceSetupForm.h"

#include "core/AppSettings.h"
#include "core/InvoiceSettings.h"

#include <QRegularExpression>

#include <charconv>

namespace {

struct TitleColour {
    int code;
    const char *name;
};

// The codes leap from 0 to 6 and then run to 18, the range InvoiceTitle::GetTitleStyle turns into
// styles.
const TitleColour kTitleColours[] = {
    {0, "Default"},      {6, "Red"},        {7, "Blue"},         {8, "Green"},        {9, "Dark Red"},
    {10, "Dark Green"},  {11, "Dark Blue"}, {12, "Dark Purple"}, {13, "Light Green"}, {14, "Light Blue"},
    {15, "Medium Grey"}, {16, "Dark Grey"}, {17, "Sky Blue"},    {18, "Pink"},
};

bool IsSignOrBlank(QChar c) {
    return c == u' ' || c == u'+' || c == u'-';
}

} // namespace

// The order differs from the table's, so a position in this list is not a code: "Dark Red" stands
// second here but has code 9.
const QStringList &InvoiceSetupForm::TitleColourNames() {
    static const QStringList names{
        QStringLiteral("Default"),    QStringLiteral("Dark Red"),    QStringLiteral("Dark Green"),
        QStringLiteral("Dark Blue"),  QStringLiteral("Dark Purple"), QStringLiteral("Light Green"),
        QStringLiteral("Light Blue"), QStringLiteral("Medium Grey"), QStringLiteral("Dark Grey"),
        QStringLiteral("Red"),        QStringLiteral("Green"),       QStringLiteral("Sky Blue"),
        QStringLiteral("Blue"),       QStringLiteral("Pink")};
    return names;
}

QString InvoiceSetupForm::TitleColourName(int code) {
    for (const TitleColour &colour : kTitleColours)
        if (colour.code == code)
            return QLatin1String(colour.name);
    return QStringLiteral("Default");
}

int InvoiceSetupForm::TitleColourCode(const QString &name) {
    for (const TitleColour &colour : kTitleColours)
        if (name == QLatin1String(colour.name))
            return colour.code;
    return 0;
}

bool InvoiceSetupForm::IsValidPercentText(const QString &text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!IsSignOrBlank(c) && c != u'.' && !c.isDigit())
            return false;
        // "1 4" stops here at the blank, while "1.2.3" passes and is left for ParseTaxPercent to
        // refuse.
        if (i > 0 && text[i - 1].isDigit() && IsSignOrBlank(c))
            return false;
    }
    return true;
}

std::optional<double> InvoiceSetupForm::ParseTaxPercent(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    // Takes "14", "5.", ".5" and "+14"; a minus sign, a second point or a lone point does not
    // match.
    static const QRegularExpression number(QStringLiteral("^\\+?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    // std::from_chars takes no leading plus, so it is cut off first.
    const QByteArray digits = trimmed.toLatin1().mid(trimmed.startsWith(u'+') ? 1 : 0);
    double rate = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rate);
    // Exactly 100 passes, and a number too large for a double comes back as an error. No lower
    // bound is tested, since the pattern lets no minus through.
    if (error != std::errc() || end != digits.data() + digits.size() || rate > 100)
        return std::nullopt;
    return rate;
}

QString InvoiceSetupForm::FormatTaxRate(double rate) {
    return AppSettings::TaxRateText(rate);
}

void InvoiceSetupForm::Load(const InvoiceSettings &invoicing, bool addToTotals) {
    m_strTitleColourName = TitleColourName(invoicing.TitleColour());
    m_strLogoFile = invoicing.LogoPath();
    m_strTaxNumber = invoicing.CompanyTaxNo();
    m_strTitleKeyword = invoicing.InvoiceTitle();
    m_strName = invoicing.CompanyName();
    m_strAddress = invoicing.CompanyAddress();
    m_strPhone = invoicing.CompanyPhone();
    m_strFax = invoicing.CompanyFax();
    m_strEMail = invoicing.CompanyEMail();
    m_strClause = invoicing.InvoiceClause();
    m_strTaxPercent = FormatTaxRate(invoicing.TaxRate());
    m_strLoadedTaxPercent = m_strTaxPercent;
    m_nAddToTotals = addToTotals ? 1 : 0;
}

QString InvoiceSetupForm::CheckForOk() const {
    const QString keyword = m_strTitleKeyword.toUpper();
    if (keyword != QLatin1String("VAT") && keyword != QLatin1String("GST") &&
        keyword != QLatin1String("STATEMENT"))
        return QStringLiteral("The Invoice Title must contain either\n\"VAT\",\"GST\" or "
                              "\"STATEMENT\"keywords.\nPlease correct !!");
    // An emptied box passes, as it parses to 0.
    if (!ParseTaxPercent(m_strTaxPercent))
        return QStringLiteral("Invalid Tax percentage !!\nEnter one number from 0 to 100.");
    return QString();
}

void InvoiceSetupForm::Store(InvoiceSettings &invoicing, bool &addToTotals) const {
    // An untouched text leaves the stored rate as it is instead of reading it back from its
    // formatted form; blanks added around it do not count as a change. Text that does not parse
    // keeps the current rate.
    if (m_strTaxPercent.trimmed() != m_strLoadedTaxPercent)
        invoicing.SetTaxRate(ParseTaxPercent(m_strTaxPercent).value_or(invoicing.TaxRate()));
    invoicing.SetTitleColour(TitleColourCode(m_strTitleColourName));
    invoicing.SetLogoPath(m_strLogoFile);
    invoicing.SetCompanyTaxNo(m_strTaxNumber);
    invoicing.SetInvoiceTitle(m_strTitleKeyword);
    invoicing.SetCompanyName(m_strName);
    invoicing.SetCompanyAddress(m_strAddress);
    invoicing.SetCompanyPhone(m_strPhone);
    invoicing.SetCompanyFax(m_strFax);
    invoicing.SetCompanyEMail(m_strEMail);
    invoicing.SetInvoiceClause(m_strClause);
    addToTotals = m_nAddToTotals != 0;
}

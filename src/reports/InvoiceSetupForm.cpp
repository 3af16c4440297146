#include "reports/InvoiceSetupForm.h"

#include "core/AppSettings.h"
#include "core/COrdersApp.h"

#include <QRegularExpression>

#include <charconv>

namespace {

struct TitleColour {
    int code;
    const char *name;
};

const TitleColour kTitleColours[] = {
    {0, "Default"},      {6, "Red"},        {7, "Blue"},         {8, "Green"},        {9, "Dark Red"},
    {10, "Dark Green"},  {11, "Dark Blue"}, {12, "Dark Purple"}, {13, "Light Green"}, {14, "Light Blue"},
    {15, "Medium Grey"}, {16, "Dark Grey"}, {17, "Sky Blue"},    {18, "Pink"},
};

bool IsSignOrBlank(QChar c) {
    return c == u' ' || c == u'+' || c == u'-';
}

} // namespace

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
        if (i > 0 && text[i - 1].isDigit() && IsSignOrBlank(c))
            return false;
    }
    return true;
}

std::optional<double> InvoiceSetupForm::ParseTaxPercent(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    static const QRegularExpression number(QStringLiteral("^\\+?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    const QByteArray digits = trimmed.toLatin1().mid(trimmed.startsWith(u'+') ? 1 : 0);
    double rate = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rate);
    if (error != std::errc() || end != digits.data() + digits.size() || rate > 100)
        return std::nullopt;
    return rate;
}

QString InvoiceSetupForm::FormatTaxRate(double rate) {
    return AppSettings::TaxRateText(rate);
}

void InvoiceSetupForm::Load(const COrdersApp &app, bool addToTotals) {
    m_strTitleColourName = TitleColourName(app.m_nTitleColour);
    m_strLogoFile = app.m_strLogoPath;
    m_strTaxNumber = app.m_strCompanyTaxNo;
    m_strTitleKeyword = app.m_strInvoiceTitle;
    m_strName = app.m_strCompanyName;
    m_strAddress = app.m_strCompanyAddress;
    m_strPhone = app.m_strCompanyPhone;
    m_strFax = app.m_strCompanyFax;
    m_strEMail = app.m_strCompanyEMail;
    m_strClause = app.m_strInvoiceClause;
    m_strTaxPercent = FormatTaxRate(app.m_dTaxRate);
    m_strLoadedTaxPercent = m_strTaxPercent;
    m_nAddToTotals = addToTotals ? 1 : 0;
}

QString InvoiceSetupForm::CheckForOk() const {
    const QString keyword = m_strTitleKeyword.toUpper();
    if (keyword != QLatin1String("VAT") && keyword != QLatin1String("GST") &&
        keyword != QLatin1String("STATEMENT"))
        return QStringLiteral("The Invoice Title must contain either\n\"VAT\",\"GST\" or "
                              "\"STATEMENT\"keywords.\nPlease correct !!");
    if (!ParseTaxPercent(m_strTaxPercent))
        return QStringLiteral("Invalid Tax percentage !!\nEnter one number from 0 to 100.");
    return QString();
}

void InvoiceSetupForm::Store(COrdersApp &app, bool &addToTotals) const {
    if (m_strTaxPercent.trimmed() != m_strLoadedTaxPercent)
        app.m_dTaxRate = ParseTaxPercent(m_strTaxPercent).value_or(app.m_dTaxRate);
    app.m_nTitleColour = TitleColourCode(m_strTitleColourName);
    app.m_strLogoPath = m_strLogoFile;
    app.m_strCompanyTaxNo = m_strTaxNumber;
    app.m_strInvoiceTitle = m_strTitleKeyword;
    app.m_strCompanyName = m_strName;
    app.m_strCompanyAddress = m_strAddress;
    app.m_strCompanyPhone = m_strPhone;
    app.m_strCompanyFax = m_strFax;
    app.m_strCompanyEMail = m_strEMail;
    app.m_strInvoiceClause = m_strClause;
    addToTotals = m_nAddToTotals != 0;
}

#include "reports/InvoiceHead.h"

#include "core/COrdersApp.h"
#include "reports/InvoiceTitle.h"

#include <QRegularExpression>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

constexpr int kNameSlot = 29;
constexpr int kLineSlot = 49;
constexpr int kTitleSlot = 35;

} // namespace

QString InvoiceHead::Centring(int slot, qsizetype length) {
    const qsizetype blanks = (slot - length / 2) * 2;
    return blanks > 0 ? QString(blanks, u' ') : QString();
}

InvoiceLines InvoiceHead::CompanyBlock(const COrdersApp &app) {
    InvoiceLines lines;
    if (app.m_strCompanyName.isEmpty())
        return lines;
    const int style = InvoiceTitle::GetTitleStyle(-1, app.m_nTitleColour);
    const auto centred = [&](const QString &text, int extra = 0) {
        lines.push_back({Centring(kLineSlot, text.size()) + QString(extra, u' ') + text + kLineEnd, style});
    };
    lines.push_back({kLineEnd, -1});
    lines.push_back({Centring(kNameSlot, app.m_strCompanyName.size()) + app.m_strCompanyName + kLineEnd,
                     InvoiceTitle::GetTitleStyle(1, app.m_nTitleColour)});
    // The address is kept with its line breaks; each of its lines is centred on its own.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    for (const QString &addressLine : app.m_strCompanyAddress.split(lineBreak, Qt::SkipEmptyParts))
        centred(addressLine);
    const bool hasPhone = !app.m_strCompanyPhone.isEmpty();
    const bool hasFax = !app.m_strCompanyFax.isEmpty();
    QString contact;
    if (hasPhone)
        contact += QStringLiteral("Phone : ") + app.m_strCompanyPhone;
    if (hasPhone && hasFax)
        contact += QStringLiteral(",  ");
    if (hasFax)
        contact += QStringLiteral("Fax  : ") + app.m_strCompanyFax;
    if (!contact.isEmpty())
        centred(contact, hasPhone && hasFax ? 6 : 0);
    if (!app.m_strCompanyEMail.isEmpty())
        centred(app.m_strCompanyEMail);
    return lines;
}

InvoiceLines InvoiceHead::Lines(const COrdersApp &app, const InvoiceTitle &title, bool addToTotals,
                                const QString &invoiceNumber) {
    InvoiceLines lines = CompanyBlock(app);
    lines.push_back({kLineEnd, InvoiceTitle::GetTitleStyle(-1, 0)});
    const QString &printed = title.Printed();
    if (!printed.isEmpty()) {
        const bool isInvoice = printed.contains(QLatin1String("INVOICE"));
        QString blanks = Centring(kTitleSlot, printed.size());
        if (isInvoice)
            blanks.chop(2);
        lines.push_back(
            {blanks + printed + (isInvoice ? QStringLiteral(" : ") + invoiceNumber : QString()) + kLineEnd,
             InvoiceTitle::GetTitleStyle(0, 0)});
    }
    if (!app.m_strCompanyTaxNo.isEmpty() && addToTotals) {
        const QString text = title.TaxNumberLabel() + app.m_strCompanyTaxNo;
        lines.push_back({Centring(kLineSlot, text.size()) + text + kLineEnd,
                         InvoiceTitle::GetTitleStyle(-1, app.m_nTitleColour)});
    }
    return lines;
}

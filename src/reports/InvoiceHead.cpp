/*
 * Builds the invoice head as a list of styled lines, with the company block first, then a spacer,
 * the title and the tax number. Centring is done with leading blanks computed from text length and
 * a slot constant for the kind of line; no font is measured. Parts without text are left out, and
 * an empty company name drops the whole company block, address and phone included.
 */
#include "reports/InvoiceHead.h"

#include "core/InvoiceSettings.h"
#include "reports/InvoiceTitle.h"

#include <QRegularExpression>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

constexpr int kNameSlot = 29;
constexpr int kLineSlot = 49;
constexpr int kTitleSlot = 35;

} // namespace

QString InvoiceHead::Centring(int slot, qsizetype length) {
    // Integer division comes first, so lengths 10 and 11 in slot 49 both give (49 - 5) * 2 = 88
    // blanks. A text of 60 in slot 29 gives -2, which means no blanks.
    const qsizetype blanks = (slot - length / 2) * 2;
    return blanks > 0 ? QString(blanks, u' ') : QString();
}

InvoiceLines InvoiceHead::CompanyBlock(const InvoiceSettings &invoicing) {
    InvoiceLines lines;
    if (invoicing.CompanyName().isEmpty())
        return lines;
    const int style = InvoiceTitle::GetTitleStyle(-1, invoicing.TitleColour());
    const auto centred = [&](const QString &text, int extra = 0) {
        lines.push_back({Centring(kLineSlot, text.size()) + QString(extra, u' ') + text + kLineEnd, style});
    };
    lines.push_back({kLineEnd, -1});
    lines.push_back({Centring(kNameSlot, invoicing.CompanyName().size()) + invoicing.CompanyName() + kLineEnd,
                     InvoiceTitle::GetTitleStyle(1, invoicing.TitleColour())});
    // The address is kept with its line breaks; each of its lines is centred on its own.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    // The pattern tries "\r\n" before the single characters, so a pair counts as one break, and
    // empty parts are skipped, so blank address lines leave no gap.
    for (const QString &addressLine : invoicing.CompanyAddress().split(lineBreak, Qt::SkipEmptyParts))
        centred(addressLine);
    const bool hasPhone = !invoicing.CompanyPhone().isEmpty();
    const bool hasFax = !invoicing.CompanyFax().isEmpty();
    QString contact;
    if (hasPhone)
        contact += QStringLiteral("Phone : ") + invoicing.CompanyPhone();
    if (hasPhone && hasFax)
        contact += QStringLiteral(",  ");
    if (hasFax)
        contact += QStringLiteral("Fax  : ") + invoicing.CompanyFax();
    // A line carrying both phone and fax is moved six blanks further right than the centring rule
    // gives.
    if (!contact.isEmpty())
        centred(contact, hasPhone && hasFax ? 6 : 0);
    if (!invoicing.CompanyEMail().isEmpty())
        centred(invoicing.CompanyEMail());
    return lines;
}

InvoiceLines InvoiceHead::Lines(const InvoiceSettings &invoicing, const InvoiceTitle &title, bool addToTotals,
                                const QString &invoiceNumber) {
    InvoiceLines lines = CompanyBlock(invoicing);
    lines.push_back({kLineEnd, InvoiceTitle::GetTitleStyle(-1, 0)});
    const QString &printed = title.Printed();
    if (!printed.isEmpty()) {
        // The test is case-sensitive, and only a title containing "INVOICE" is followed by the
        // invoice number.
        const bool isInvoice = printed.contains(QLatin1String("INVOICE"));
        QString blanks = Centring(kTitleSlot, printed.size());
        // "INVOICE" has 7 characters, so (35 - 3) * 2 = 64 blanks, less two is 62. The number's
        // own length does not enter the centring.
        if (isInvoice)
            blanks.chop(2);
        lines.push_back(
            {blanks + printed + (isInvoice ? QStringLiteral(" : ") + invoiceNumber : QString()) + kLineEnd,
             InvoiceTitle::GetTitleStyle(0, 0)});
    }
    // This stands outside the company block, so the tax number can print even when the company
    // name is empty.
    if (!invoicing.CompanyTaxNo().isEmpty() && addToTotals) {
        const QString text = title.TaxNumberLabel() + invoicing.CompanyTaxNo();
        lines.push_back({Centring(kLineSlot, text.size()) + text + kLineEnd,
                         InvoiceTitle::GetTitleStyle(-1, invoicing.TitleColour())});
    }
    return lines;
}

// What an invoice prints besides its orders: the tax rate, the title's keyword and colour, the logo,
// the company's details and the closing clause (kept in the settings store), and the last recipient
// the customer e-mail dialog was given (kept for the run only).
#pragma once

#include <QString>

class InvoiceSettings {
public:
    // The tax percentage.
    double TaxRate() const { return m_dTaxRate; }
    void SetTaxRate(double rate) { m_dTaxRate = rate; }
    int TitleColour() const { return m_nTitleColour; }
    void SetTitleColour(int colour) { m_nTitleColour = colour; }
    // The keyword the title is chosen by ("VAT", "GST", a statement...).
    const QString &InvoiceTitle() const { return m_strInvoiceTitle; }
    void SetInvoiceTitle(const QString &title) { m_strInvoiceTitle = title; }
    const QString &LogoPath() const { return m_strLogoPath; }
    void SetLogoPath(const QString &path) { m_strLogoPath = path; }
    const QString &CompanyTaxNo() const { return m_strCompanyTaxNo; }
    void SetCompanyTaxNo(const QString &number) { m_strCompanyTaxNo = number; }
    const QString &CompanyName() const { return m_strCompanyName; }
    void SetCompanyName(const QString &name) { m_strCompanyName = name; }
    const QString &CompanyAddress() const { return m_strCompanyAddress; }
    void SetCompanyAddress(const QString &address) { m_strCompanyAddress = address; }
    const QString &CompanyPhone() const { return m_strCompanyPhone; }
    void SetCompanyPhone(const QString &phone) { m_strCompanyPhone = phone; }
    const QString &CompanyFax() const { return m_strCompanyFax; }
    void SetCompanyFax(const QString &fax) { m_strCompanyFax = fax; }
    const QString &CompanyEMail() const { return m_strCompanyEMail; }
    void SetCompanyEMail(const QString &address) { m_strCompanyEMail = address; }
    // The legal clause printed at the bottom.
    const QString &InvoiceClause() const { return m_strInvoiceClause; }
    void SetInvoiceClause(const QString &clause) { m_strInvoiceClause = clause; }

    // The customer e-mail dialog's last address, customer name and contact.
    const QString &MailAddress() const { return m_strMailAddress; }
    void SetMailAddress(const QString &address) { m_strMailAddress = address; }
    const QString &MailAttachFor() const { return m_strMailAttachFor; }
    void SetMailAttachFor(const QString &customer) { m_strMailAttachFor = customer; }
    const QString &MailAttention() const { return m_strMailAttention; }
    void SetMailAttention(const QString &contact) { m_strMailAttention = contact; }

private:
    double m_dTaxRate = 0.0;
    int m_nTitleColour = 0;
    QString m_strInvoiceTitle;
    QString m_strLogoPath;
    QString m_strCompanyTaxNo;
    QString m_strCompanyName;
    QString m_strCompanyAddress;
    QString m_strCompanyPhone;
    QString m_strCompanyFax;
    QString m_strCompanyEMail;
    QString m_strInvoiceClause;
    QString m_strMailAddress;
    QString m_strMailAttachFor;
    QString m_strMailAttention;
};

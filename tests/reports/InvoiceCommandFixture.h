// The invoice fixture's database under the program's own pieces: the main frame with the report
// template and the report hooks, and the Order Details form opened over the file as its template
// would open it, with searches run through its Search Options dialog.
#pragma once

#include "InvoiceFixture.h"

#include <QStringList>

class CMainFrame;
class COrdDetailsView;
class CReportDoc;
class OrderView;

// The order form's main column of that name; -1 when it has none.
int OrderFormColumn(OrderView &view, const QString &name);
// Types the value into the column's box of the order form's Search Options dialog and presses OK.
void SearchOrderForm(OrderView &view, const QString &column, const QString &value);

class InvoiceCommandFixture : public InvoiceFixture {
protected:
    InvoiceCommandFixture();
    ~InvoiceCommandFixture() override;
    void SetUp() override;

    // The form's main column of that name; -1 when it has none.
    int Column(const QString &name) const;
    // Types the value into the column's box of the Search Options dialog and presses OK.
    void Search(const QString &column, const QString &value);
    // The invoice setup dialog answered with OK or Cancel, untouched.
    static void AnswerSetup(bool ok);
    void PrintInvoice();

    QList<CReportDoc *> Reports() const;
    void CloseReports();

    CMainFrame *m_frame = nullptr;
    COrdDetailsView *m_view = nullptr;
};

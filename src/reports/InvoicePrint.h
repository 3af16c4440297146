// Starts an invoice or statement on the print-list generator for the Order Details form, and puts the
// main frame's print switches back when the print returns, however it ended, so that the next Order
// Details print is a listing again.
#pragma once

class CMainFrame;
class QWidget;
struct PrintListRequest;

class InvoicePrint {
public:
    // The invoice command after the form's checks: refuses a search result of several customers (by
    // the master set's customerField), runs the invoice setup dialog over the form, then Run.
    static void Command(CMainFrame &frame, QWidget *form, const PrintListRequest &request, int customerField);
    // The request is the form's grouped print of its search result (the order lines under their orders).
    static void Run(CMainFrame &frame, const PrintListRequest &request);

    static constexpr int kOrderDetailsReportKind = 4;
};

// The rich-edit view's own Find, Find Next and Replace commands.
#include "reports/CReportView.h"

#include "platform/ui/MessageBox.h"
#include "reports/CFindReplaceDlg.h"

namespace {

// A selection within one line is what the dialog offers to find.
QString SelectedLine(const QTextCursor &cursor) {
    // Qt reports a break between blocks inside a selection as U+2029, so a selection that spans
    // paragraphs gives an empty string, and RunFindDialog then keeps the last search text.
    const QString selected = cursor.selectedText();
    return selected.contains(QChar::ParagraphSeparator) ? QString() : selected;
}

void SayNotFound(const QString &what) {
    AfxMessageBox(QStringLiteral("Cannot find \"%1\".").arg(what), MB_OK | MB_ICONINFORMATION);
}

} // namespace

void CReportView::OnEditFind() {
    RunFindDialog(false);
}

void CReportView::OnEditReplace() {
    RunFindDialog(true);
}

void CReportView::OnEditRepeat() {
    // Without an earlier search text there is nothing to repeat, so the command falls back to the
    // dialog.
    if (m_findRequest.what.isEmpty()) {
        OnEditFind();
        return;
    }
    FindNextOrSay();
}

void CReportView::RunFindDialog(bool replace) {
    ReportFindRequest initial = m_findRequest;
    if (const QString selected = SelectedLine(textCursor()); !selected.isEmpty())
        initial.what = selected;
    CFindReplaceDlg::Actions actions;
    // The request is stored before the search because FindNextOrSay, ReplaceCurrent and
    // ReplaceAllOrSay read m_findRequest and take no request of their own.
    actions.findNext = [this](const ReportFindRequest &request) {
        m_findRequest = request;
        FindNextOrSay();
    };
    if (replace) {
        actions.replace = [this](const ReportFindRequest &request) {
            m_findRequest = request;
            ReplaceCurrent();
        };
        actions.replaceAll = [this](const ReportFindRequest &request) {
            m_findRequest = request;
            ReplaceAllOrSay();
        };
    }
    CFindReplaceDlg dialog(initial, std::move(actions), this);
    dialog.DoModal();
    // Taken back however the dialog was closed, so OnEditRepeat works with the dialog's final
    // request even if no button action ran.
    m_findRequest = dialog.Request();
}

bool CReportView::FindNextOrSay() {
    const QTextCursor found = ReportTextFinder::FindNext(*document(), textCursor(), m_findRequest);
    if (found.isNull()) {
        SayNotFound(m_findRequest.what);
        return false;
    }
    setTextCursor(found);
    return true;
}

void CReportView::ReplaceCurrent() {
    QTextCursor cursor = textCursor();
    // Only a selection that already matches is replaced; otherwise this step just moves to the
    // next match, and a second call replaces it. After insertText the cursor stands behind the new
    // text.
    if (ReportTextFinder::IsMatch(cursor, m_findRequest)) {
        cursor.insertText(m_findRequest.with);
        setTextCursor(cursor);
    }
    FindNextOrSay();
}

void CReportView::ReplaceAllOrSay() {
    if (ReportTextFinder::ReplaceAll(*document(), m_findRequest) == 0)
        SayNotFound(m_findRequest.what);
}

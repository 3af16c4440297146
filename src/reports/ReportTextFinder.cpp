/*
 * Searches a report through QTextDocument::find, with one mapping from request to search flags for
 * all three operations. An empty search text finds, matches and replaces nothing.
 */
#include "reports/ReportTextFinder.h"

#include <QTextDocument>

namespace {

QTextDocument::FindFlags FlagsOf(const ReportFindRequest &request, bool down) {
    QTextDocument::FindFlags flags;
    if (request.wholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (request.matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (!down)
        flags |= QTextDocument::FindBackward;
    return flags;
}

} // namespace

QTextCursor ReportTextFinder::FindNext(const QTextDocument &document, const QTextCursor &from,
                                       const ReportFindRequest &request) {
    if (request.what.isEmpty())
        return QTextCursor();
    const QTextDocument::FindFlags flags = FlagsOf(request, request.down);
    const QTextCursor found = document.find(request.what, from, flags);
    if (!found.isNull())
        return found;
    // The second try starts at the far end. When searching up, that is characterCount() - 1, since
    // the count includes the closing paragraph mark: "abc" counts 4, so the search starts at
    // position 3.
    return document.find(request.what, request.down ? 0 : document.characterCount() - 1, flags);
}

bool ReportTextFinder::IsMatch(const QTextCursor &selection, const ReportFindRequest &request) {
    if (!selection.hasSelection() || request.what.isEmpty() || !selection.document())
        return false;
    QTextCursor start(selection.document());
    start.setPosition(selection.selectionStart());
    // Searches downward whatever the request's direction, because the hit must begin exactly where
    // the selection does. With whole words on, "cat" selected inside "cats" is no match.
    const QTextCursor found = selection.document()->find(request.what, start, FlagsOf(request, true));
    return !found.isNull() && found.selectionStart() == selection.selectionStart() &&
           found.selectionEnd() == selection.selectionEnd();
}

int ReportTextFinder::ReplaceAll(QTextDocument &document, const ReportFindRequest &request) {
    if (request.what.isEmpty())
        return 0;
    const QTextDocument::FindFlags flags = FlagsOf(request, true);
    QTextCursor step(&document);
    step.beginEditBlock();
    int count = 0;
    for (QTextCursor found = document.find(request.what, 0, flags); !found.isNull();
         found = document.find(request.what, found, flags)) {
        // Leaves the cursor behind the inserted text, where the next search begins, so replacing
        // "a" with "aa" does not find its own output and the loop ends.
        found.insertText(request.with);
        ++count;
    }
    step.endEditBlock();
    return count;
}

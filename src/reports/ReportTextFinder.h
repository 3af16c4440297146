// Finding and replacing text in a report: the search the Find, Find Next and Replace commands share.
#pragma once

#include <QString>
#include <QTextCursor>

class QTextDocument;

struct ReportFindRequest {
    QString what;
    QString with;
    bool wholeWord = false;
    bool matchCase = false;
    bool down = true;
};

class ReportTextFinder {
public:
    // The next occurrence after the selection of from (before it when searching up), going round the
    // report once; a null cursor when there is none.
    static QTextCursor FindNext(const QTextDocument &document, const QTextCursor &from,
                                const ReportFindRequest &request);
    // Whether the selection is exactly one occurrence of what is searched.
    static bool IsMatch(const QTextCursor &selection, const ReportFindRequest &request);
    // Replaces every occurrence as one step to undo; the number replaced.
    static int ReplaceAll(QTextDocument &document, const ReportFindRequest &request);
};

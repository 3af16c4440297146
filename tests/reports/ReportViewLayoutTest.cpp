// The report view's layout of a report taller than Qt lays out without a page height (about 8.4 million
// pixels): a dozen lines a million pixels high stand in for the 700,000 lines of a large print list.
// Without the view's page height the layout never returns.
#include "ReportFixture.h"

#include "reports/CReportDoc.h"
#include "reports/CReportView.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr qreal kLineHeight = 1000000;
constexpr int kLines = 12;

using ReportViewLayoutTest = ReportTest;

void AppendTallLines(QTextDocument &document, Qt::Alignment alignment) {
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat tall;
    tall.setLineHeight(kLineHeight, QTextBlockFormat::FixedHeight);
    tall.setAlignment(alignment);
    for (int i = 0; i < kLines; ++i) {
        cursor.insertBlock(tall);
        cursor.insertText(QStringLiteral("line %1").arg(i));
    }
}

qreal LaidOutHeight(const QTextDocument &document) {
    return document.documentLayout()->documentSize().height();
}

} // namespace

TEST_F(ReportViewLayoutTest, LaysOutAReportTallerThanQtsLargestCoordinate) {
    CReportDoc *report = NewReport();
    AppendTallLines(*report->Document(), Qt::AlignLeft);
    EXPECT_GE(LaidOutHeight(*report->Document()), kLines * kLineHeight);
}

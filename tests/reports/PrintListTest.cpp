// Print lists over fixture tables: the lines a print writes, their styles, the amounts, and the rules of
// report kinds and of the report they go into.
#include "ReportFixture.h"

#include "../common/ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/PrintListRequest.h"
#include "core/TableSlotScheme.h"
#include "platform/os/FixedLocaleService.h"
#include "reports/CReportDoc.h"
#include "reports/CReportView.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Prints small tables through the main frame's PrintList and compares the report text line by
// line, down to column padding, fonts and colours. The constructor stores a few orders and order
// lines, helpers turn them into PrintListRequest values of different shapes, and Print sends one
// request through the frame and reads back the first open report. State carries over from one
// print to the next: an open report takes in later prints or refuses them by kind, so tests that
// need a fresh report close the old one first. Boxes a print will raise must have their answers
// queued before it starts.
class PrintListTest : public ReportTest {
public:
    // The currency and date formats are fixed here because expected lines such as "$2.50" are
    // compared as text and would otherwise depend on the machine. m_scope is built from m_locale,
    // which works only because m_locale is declared first.
    PrintListTest() : m_locale(QStringLiteral("dd/MM/yyyy"), CurrencyFormat()), m_scope(m_locale) {
        AddRow(QStringLiteral("Shippers"), {{"ShipperName", "Speedy"}, {"Phone", "555-1234"}});
        AddRow(QStringLiteral("Shippers"), {{"ShipperName", "United"}, {"Phone", "555-9876"}});
        AddTable(QStringLiteral("Orders"), {{"OrderID", dbLong}, {"Customer", dbText, 20}});
        AddTable(QStringLiteral("Lines"), {{"OrderID", dbLong},
                                           {"Item", dbText, 20},
                                           {"Price", dbCurrency},
                                           {"Quantity", dbInteger},
                                           {"Discount", dbSingle}});
        // Order 3 gets no lines on purpose. It shows the difference between the two request
        // shapes: grouping lines under orders never reaches Chop, while listing orders with their
        // lines still prints its heading.
        AddRow(QStringLiteral("Orders"), {{"OrderID", "1"}, {"Customer", "Alfred's"}});
        AddRow(QStringLiteral("Orders"), {{"OrderID", "2"}, {"Customer", "Berg"}});
        AddRow(QStringLiteral("Orders"), {{"OrderID", "3"}, {"Customer", "Chop"}});
        // Order 1 has two lines worth 27.00 (10 x 3 less 10 percent) and 5.00 (2.5 x 2), so its
        // subtotal is 32.00. Order 2 has one worth 4.00. The lines of order 1 are stored apart,
        // with Jam between them, so a request has to sort them to get one run.
        AddLine(1, "Tea", "10", "3", "10");
        AddLine(2, "Jam", "4", "1", "0");
        AddLine(1, "Cake", "2.5", "2", "0");
        // No order 9 exists, so this line has no heading record to stand under. The expected total
        // of 36.00 leaves out its 7.00.
        AddLine(9, "Lost", "7", "1", "0");
    }

    // Numbers are given as text with a decimal point, and discount is a percentage: "10" takes a
    // tenth off the line's amount.
    void AddLine(int order, const char *item, const char *price, const char *quantity, const char *discount) {
        AddRow(QStringLiteral("Lines"), {{"OrderID", QString::number(order)},
                                         {"Item", QString::fromLatin1(item)},
                                         {"Price", QString::fromLatin1(price)},
                                         {"Quantity", QString::fromLatin1(quantity)},
                                         {"Discount", QString::fromLatin1(discount)}});
    }

    PrintListRequest ShippersRequest() {
        PrintListRequest request;
        request.pMasterSet = OpenSet(QStringLiteral("SELECT * FROM Shippers"));
        // The first width belongs to the Seq column and the following ones to the fields in the
        // order of the set. Names and values are fitted to them: ShipperName is cut to the ten
        // characters "ShipperNam".
        const int widths[] = {3, 10, 8, 5};
        std::copy(std::begin(widths), std::end(widths), request.nMasterColWidths);
        return request;
    }

    // Order lines grouped under their orders (the master runs, headed by its order).
    PrintListRequest LinesUnderOrders() {
        PrintListRequest request;
        // Groups are made from runs of neighbouring rows with the same OrderID. In stored order
        // the rows would come as 1, 2, 1, 9 and split order 1, so the sort is required. Sorting by
        // Item as well fixes the order inside a group: Cake before Tea, although Tea was added
        // first.
        request.pMasterSet = OpenSet(QStringLiteral("SELECT * FROM Lines ORDER BY OrderID, Item"));
        request.pDepSets[0] = OpenSet(QStringLiteral("SELECT * FROM Orders"));
        request.nDepCount = 1;
        request.nLinkFieldCount[0] = 1;
        // This switch decides which set supplies the headings. When true, the master's rows are
        // the grid and the linked record of the dependent set heads each run; when false, each
        // master record is the heading and the dependent rows follow it.
        request.bMasterWithDependents = true;
        // OrderID has its width of 7 here although the grouped grid leaves the link field out. The
        // printed row is therefore 31 characters wide: 3, 6, 8, 3 and 5 plus six bars.
        const int widths[] = {3, 7, 6, 8, 3, 5};
        std::copy(std::begin(widths), std::end(widths), request.nMasterColWidths);
        const int orderWidths[] = {3, 7, 10};
        std::copy(std::begin(orderWidths), std::end(orderWidths), request.nDepColWidths[0]);
        return request;
    }

    // Each order followed by its lines.
    PrintListRequest OrdersWithLines() {
        PrintListRequest request;
        request.pMasterSet = OpenSet(QStringLiteral("SELECT * FROM Orders"));
        request.pDepSets[0] = OpenSet(QStringLiteral("SELECT * FROM Lines ORDER BY OrderID, Item"));
        request.nDepCount = 1;
        request.nLinkFieldCount[0] = 1;
        request.bMasterWithDependents = false;
        const int widths[] = {3, 7, 10};
        std::copy(std::begin(widths), std::end(widths), request.nMasterColWidths);
        // Here the link field is printed, five wide, so a row reads "|1  |    1|Cake  |" where the
        // grouped form goes straight from Seq to Item.
        const int lineWidths[] = {3, 5, 6, 8, 3, 5};
        std::copy(std::begin(lineWidths), std::end(lineWidths), request.nDepColWidths[0]);
        return request;
    }

    // The master's records, each under the record of dep its first field links to.
    PrintListRequest UnderLinkedRecords(const QString &master, const QString &dep) {
        // No sort is given, so rows that should share a heading have to be added next to each
        // other. The link is the leading field of both tables, which callers must keep in mind
        // when they define them.
        PrintListRequest request;
        request.pMasterSet = OpenSet(QStringLiteral("SELECT * FROM ") + master);
        request.pDepSets[0] = OpenSet(QStringLiteral("SELECT * FROM ") + dep);
        request.nDepCount = 1;
        request.nLinkFieldCount[0] = 1;
        request.bMasterWithDependents = true;
        const int widths[] = {3, 8, 8};
        std::copy(std::begin(widths), std::end(widths), request.nMasterColWidths);
        return request;
    }

    // The request is taken by value because PrintList wants a pointer it may write through, while
    // some callers hold a const request. The result is the whole text of the first open report,
    // including anything that stood there before this print, and is empty when no report is open.
    QStringList Print(PrintListRequest request, int kind) {
        // PrintList puts the kind back to -1 and the prompt switch back to false when it returns,
        // so both have to be set again before each print.
        m_frame->m_nRequestedReportKind = kind;
        m_frame->m_bSkipReportPrompt = true;
        m_frame->PrintList(&request, nullptr);
        return Reports().isEmpty() ? QStringList() : Lines(Reports().first());
    }

    // The five modes are separate flags on the frame, and this leaves just the given one on.
    // Setting a flag directly would leave the previous mode on beside it.
    void SetMode(bool CMainFrame::*mode) {
        for (bool CMainFrame::*flag : {&CMainFrame::m_bPrintDottedLines, &CMainFrame::m_bPrintSolidLines,
                                       &CMainFrame::m_bPrintColHeaderSepLines,
                                       &CMainFrame::m_bPrintColSepLines, &CMainFrame::m_bPrintNoGridLines})
            m_frame->*flag = flag == mode;
    }

    // A cursor reports the format of the character before it, so it steps over the first character
    // to read that one's format. On an empty line the step would cross into the next line and
    // report the wrong format; pass the number of a line that has text.
    QTextCharFormat LineFormat(int line) {
        const QTextBlock block = Reports().first()->Document()->findBlockByNumber(line);
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::NextCharacter);
        return cursor.charFormat();
    }

    // Must stay above m_scope: members are built in declaration order and destroyed in reverse, so
    // the locale exists before the scope refers to it and outlives it.
    FixedLocaleService m_locale;
    LocaleServiceScope m_scope;
};

// Gives family, point size, weight, an optional " u" and the colour, for example "Arial 8.25 700
// #ff0000". A format without a family starts with a blank, as in " 14 700 -", and "-" means that
// no text colour was set, which is different from black being set.
QString FormatText(const QTextCharFormat &format) {
    return QStringLiteral("%1 %2 %3%4 %5")
        .arg(format.fontFamilies().toStringList().value(0))
        .arg(format.fontPointSize())
        .arg(format.fontWeight())
        .arg(format.fontUnderline() ? QStringLiteral(" u") : QString())
        .arg(format.foreground().style() == Qt::NoBrush ? QStringLiteral("-")
                                                        : format.foreground().color().name());
}

// Each line of the report: its text, the format of its line end, and each run of text with its format.
QStringList DescribeLines(const QTextDocument &document) {
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The format in square brackets is the block's own, kept apart from that of its text. It
        // is the only format an empty line has, since such a line has no fragments and so no
        // braces.
        QString line =
            block.text() + QStringLiteral(" [") + FormatText(block.charFormat()) + QLatin1Char(']');
        // A fragment is a stretch of text in one format, so a line written in a single style gives
        // one pair of braces. "LINES SUBTOTAL :  $32.00" shows as {24: ...}, its full length; a
        // style that stopped short would show as a second run.
        for (auto it = block.begin(); !it.atEnd(); ++it)
            line += QStringLiteral(" {%1: %2}")
                        .arg(it.fragment().length())
                        .arg(FormatText(it.fragment().charFormat()));
        lines.append(line);
    }
    return lines;
}

// 25 is the width of a Shippers row: columns of 3, 10 and 8 plus four bars. A change to the widths
// in ShippersRequest has to be followed here.
const QString kShippersRule = QString(25, QLatin1Char('_'));

} // namespace

// No mode is set, so this also pins the default look: a dotted line between rows, none after the
// last, and a closing line of equals signs. The two empty strings at the end are part of the
// expected text, because a later print starts on the last of them.
TEST_F(PrintListTest, PrintsOneTableAsANumberedGrid) {
    EXPECT_EQ(
        Print(ShippersRequest(), RK_SHIPPERS),
        QStringList({"SHIPPERS :", kShippersRule, "|Seq|ShipperNam|Phone   |", "|---|----------|--------|",
                     "|1  |Speedy    |555-1234|", "|...|..........|........|", "|2  |United    |555-9876|",
                     QString(25, QLatin1Char('=')), "", ""}));
    EXPECT_EQ(LineFormat(0).fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_EQ(LineFormat(0).fontWeight(), QFont::Bold);
    EXPECT_EQ(LineFormat(2).fontWeight(), QFont::Bold) << "a Courier New grid header is bold";
    EXPECT_EQ(LineFormat(4).fontWeight(), QFont::Normal);
    EXPECT_EQ(LineFormat(4).fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
}

TEST_F(PrintListTest, DrawsEachGridLineMode) {
    struct Case {
        const char *name;
        bool CMainFrame::*mode;
        QStringList lines;
    };
    // The modes differ in more than the bars. Only the solid one keeps the rule under the title,
    // only the column and header one separates the header from the rows, and none of the four has
    // the closing equals line. Without grid lines the first bar is dropped and the others become
    // blanks, so the columns still line up in 24 characters.
    const Case cases[] = {
        {"solid",
         &CMainFrame::m_bPrintSolidLines,
         {"SHIPPERS :", kShippersRule, "|Seq|ShipperNam|Phone   |", "|1  |Speedy    |555-1234|",
          "|2  |United    |555-9876|", "", ""}},
        {"column and header",
         &CMainFrame::m_bPrintColHeaderSepLines,
         {"SHIPPERS :", "", "|Seq|ShipperNam|Phone   |", "|---|----------|--------|",
          "|1  |Speedy    |555-1234|", "|2  |United    |555-9876|", "", ""}},
        {"column",
         &CMainFrame::m_bPrintColSepLines,
         {"SHIPPERS :", "", "|Seq|ShipperNam|Phone   |", "|1  |Speedy    |555-1234|",
          "|2  |United    |555-9876|", "", ""}},
        {"none",
         &CMainFrame::m_bPrintNoGridLines,
         {"SHIPPERS :", "", "Seq ShipperNam Phone    ", "1   Speedy     555-1234 ",
          "2   United     555-9876 ", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetMode(c.mode);
        EXPECT_EQ(Print(ShippersRequest(), RK_SHIPPERS), c.lines);
        // The next case prints the same kind, which would be refused while this report is open.
        CloseReports();
    }
}

TEST_F(PrintListTest, WrapsLongCellsOverTheRowsLines) {
    AddRow(QStringLiteral("Shippers"), {{"ShipperName", "Federal Shipping"}, {"Phone", "555-3199"}});
    const QStringList lines = Print(ShippersRequest(), RK_SHIPPERS);
    // Guards the indexing below: a shorter result stops the test and shows the text.
    ASSERT_GE(lines.size(), 12) << lines.join('\n').toStdString();
    // The row added last prints last, after Speedy's and United's.
    EXPECT_EQ(lines[7], QStringLiteral("|...|..........|........|"));
    // "Federal Shipping" has 16 characters for a column of 10, so it breaks at the blank. The
    // second line leaves Seq and Phone empty, and no dotted line comes between the two because
    // they are one row.
    EXPECT_EQ(lines[8], QStringLiteral("|3  |Federal   |555-3199|"));
    EXPECT_EQ(lines[9], QStringLiteral("|   |Shipping  |        |"));
    EXPECT_EQ(LineFormat(8).fontWeight(), QFont::Normal);
}

TEST_F(PrintListTest, GroupsRunsOfRowsUnderTheirLinkedRecordWithSubtotalsAndTotal) {
    const QString rule = QStringLiteral("|---|------|--------|---|-----|");
    const QString dots = QStringLiteral("|...|......|........|...|.....|");
    const QString equals(31, QLatin1Char('='));
    // Seq starts again at 1 in each group, and the price column shows the unit price while the
    // subtotal counts quantity and discount: Tea prints $10.00 but adds 27.00. The last rule has
    // 26 characters, the length of the total line above it, not the width of the grid. Chop and
    // the line of order 9 appear nowhere.
    EXPECT_EQ(Print(LinesUnderOrders(), RK_ORDER_DETAILS), QStringList({"",
                                                                        "Orders :",
                                                                        "OrderID :     \t1",
                                                                        "Customer :    \tAlfred's",
                                                                        "",
                                                                        "LINES FROM ORDERS :",
                                                                        QString(31, QLatin1Char('_')),
                                                                        "|Seq|Item  |Price   |Qua|Disco|",
                                                                        rule,
                                                                        "|1  |Cake  |   $2.50|  2| 0.00|",
                                                                        dots,
                                                                        "|2  |Tea   |  $10.00|  3|10.00|",
                                                                        equals,
                                                                        "",
                                                                        "LINES SUBTOTAL :  $32.00",
                                                                        "",
                                                                        QString(31, QLatin1Char('-')),
                                                                        "",
                                                                        "Orders :",
                                                                        "OrderID :     \t2",
                                                                        "Customer :    \tBerg",
                                                                        "",
                                                                        "LINES FROM ORDERS :",
                                                                        QString(31, QLatin1Char('_')),
                                                                        "|Seq|Item  |Price   |Qua|Disco|",
                                                                        rule,
                                                                        "|1  |Jam   |   $4.00|  1| 0.00|",
                                                                        equals,
                                                                        "",
                                                                        "LINES SUBTOTAL :  $4.00",
                                                                        "",
                                                                        QString(31, QLatin1Char('-')),
                                                                        "TOTAL ORDER COST :  $36.00",
                                                                        QString(26, QLatin1Char('=')),
                                                                        ""}));
    const QStringList lines = Lines(Reports().first());
    EXPECT_EQ(LineFormat(static_cast<int>(lines.indexOf("LINES SUBTOTAL :  $32.00"))).foreground().color(),
              QColor(255, 0, 0));
    EXPECT_EQ(LineFormat(static_cast<int>(lines.indexOf("TOTAL ORDER COST :  $36.00"))).foreground().color(),
              QColor(0, 0, 255));
}

TEST_F(PrintListTest, WritesEachLineInItsFormatAfterTheTextBeforeIt) {
    // The report is opened as a suppliers one and then receives an order details print. The
    // expected lines differ from those of a report opened for order details: heading names are
    // padded to 17 characters instead of 14, and there is no total line after the last group.
    CReportDoc *report = NewReport(RK_SUPPLIERS);
    QTextCursor typed(report->Document());
    typed.movePosition(QTextCursor::End);
    // The typed text has a size and weight no print style uses and no font family, so any of it
    // leaking into the printed lines shows up in the descriptions.
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(14);
    typed.insertText(QStringLiteral("typed in bold"), bold);
    Print(LinesUnderOrders(), RK_ORDER_DETAILS);
    // The typed text takes 13 positions and the paragraph break one more, so the print begins at
    // position 14.
    EXPECT_EQ(report->GetView()->textCursor().position(), QStringLiteral("typed in bold").size() + 1)
        << "the caret stands at the start of what the print added";
    const QStringList lines = DescribeLines(*report->Document());
    // The first line of the print ends in the format of the text before it, as a block begun there
    // would; every other line in the formats of its style.
    EXPECT_EQ(
        lines,
        QStringList({"typed in bold [Courier New 8.25 400 -] {13:  14 700 -}",
                     " [ 14 700 -]",
                     "Orders : [ 14 700 -] {8: Arial 8.25 700 -}",
                     "OrderID :        \t1 [Arial 8.25 700 -] {19: Arial 8.25 700 -}",
                     "Customer :       \tAlfred's [Arial 8.25 700 -] {26: Arial 8.25 700 -}",
                     " [Courier New 8.25 400 -]",
                     "LINES FROM ORDERS : [Courier New 8.25 400 -] {19: Arial 8.25 700 -}",
                     "_______________________________ [Courier New 8.25 400 -] {31: Courier New 8.25 700 -}",
                     "|Seq|Item  |Price   |Qua|Disco| [Courier New 8.25 700 -] {31: Courier New 8.25 700 -}",
                     "|---|------|--------|---|-----| [Courier New 8.25 400 -] {31: Courier New 8.25 400 -}",
                     "|1  |Cake  |   $2.50|  2| 0.00| [Courier New 8.25 400 -] {31: Courier New 8.25 400 -}",
                     "|...|......|........|...|.....| [Courier New 8.25 400 -] {31: Courier New 8.25 400 -}",
                     "|2  |Tea   |  $10.00|  3|10.00| [Courier New 8.25 400 -] {31: Courier New 8.25 400 -}",
                     "=============================== [Courier New 8.25 400 -] {31: Courier New 8.25 400 -}",
                     " [Courier New 8.25 400 -]",
                     "LINES SUBTOTAL :  $32.00 [Courier New 8.25 400 -] {24: Arial 8.25 700 #ff0000}",
                     " [Courier New 8.25 400 -]",
                     "------------------------------- [Courier New 8.25 400 -] {31: Courier New 8.25 400 -}",
                     " [Courier New 8.25 400 -]",
                     "Orders : [Courier New 8.25 400 -] {8: Arial 8.25 700 -}",
                     "OrderID :        \t2 [Arial 8.25 700 -] {19: Arial 8.25 700 -}",
                     "Customer :       \tBerg [Arial 8.25 700 -] {22: Arial 8.25 700 -}",
                     " [Courier New 8.25 400 -]",
                     "LINES FROM ORDERS : [Courier New 8.25 400 -] {19: Arial 8.25 700 -}",
                     "_______________________________ [Courier New 8.25 400 -] {31: Courier New 8.25 700 -}",
                     "|Seq|Item  |Price   |Qua|Disco| [Courier New 8.25 700 -] {31: Courier New 8.25 700 -}",
                     "|---|------|--------|---|-----| [Courier New 8.25 400 -] {31: Courier New 8.25 400 -}",
                     "|1  |Jam   |   $4.00|  1| 0.00| [Courier New 8.25 400 -] {31: Courier New 8.25 400 -}",
                     "=============================== [Courier New 8.25 400 -] {31: Courier New 8.25 400 -}",
                     " [Courier New 8.25 400 -]",
                     "LINES SUBTOTAL :  $4.00 [Courier New 8.25 400 -] {23: Arial 8.25 700 #ff0000}",
                     " [Courier New 8.25 400 -]",
                     "------------------------------- [Courier New 8.25 400 -] {31: Courier New 8.25 400 -}",
                     " [Courier New 8.25 400 -]"}));
}

TEST_F(PrintListTest, ListsEachHeadingRecordFollowedByItsRows) {
    const QStringList lines = Print(OrdersWithLines(), RK_ORDER_DETAILS);
    // Offsets are counted from the section title: rule, header and separator take the next three
    // lines, the first row is at 4, a dotted line at 5 and the second row at 6.
    const qsizetype first = lines.indexOf(QStringLiteral("LINES OF ORDERS :"));
    ASSERT_GE(first, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.mid(0, 4),
              QStringList({"", "Orders :", "OrderID :     \t1", "Customer :    \tAlfred's"}));
    EXPECT_EQ(lines[first + 4], QStringLiteral("|1  |    1|Cake  |   $2.50|  2| 0.00|"));
    EXPECT_EQ(lines[first + 6], QStringLiteral("|2  |    1|Tea   |  $10.00|  3|10.00|"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Customer :    \tChop")))
        << "an order without lines keeps its heading";
    // Three orders but two sections, because Chop has no lines and gets no empty grid.
    EXPECT_EQ(lines.count(QStringLiteral("LINES OF ORDERS :")), 2);
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTAL ORDER COST :  $36.00")));
}

TEST_F(PrintListTest, PrintsHeadingRecordsAsGridsWhenTheListFormatIsOff) {
    // Has to be set before printing. The heading record then becomes a grid of its own with a Seq
    // column, 24 wide from 3, 7 and 10 plus four bars, holding just the record linked to the group
    // and not the whole Orders table.
    m_app->Printing().SetListPrintFormat(false);
    const QStringList lines = Print(LinesUnderOrders(), RK_ORDER_DETAILS);
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines.mid(0, 10),
              QStringList({"", "Orders :", QString(24, QLatin1Char('_')), "|Seq|OrderID|Customer  |",
                           "|---|-------|----------|", "|1  |      1|Alfred's  |",
                           QString(24, QLatin1Char('=')), "", "", "LINES FROM ORDERS :"}));
}

TEST_F(PrintListTest, ComputesAmountsFromStoredValuesInAnyLocale) {
    // The refund is worth -10.00, which takes order 2 from 4.00 to -6.00 and the total from 36.00
    // to 26.00. A negative subtotal has to reduce the total.
    AddLine(2, "Refund", "-5", "2", "0");
    // This format writes a decimal comma and puts the sign after the number, so amounts read back
    // from printed cells would go wrong. The service is declared before the scope that uses it,
    // for the same reason as the members of the fixture.
    const FixedLocaleService euros(QStringLiteral("dd.MM.yyyy"), EuroCurrencyFormat());
    LocaleServiceScope scope(euros);
    const QStringList lines = Print(LinesUnderOrders(), RK_ORDER_DETAILS);
    EXPECT_TRUE(lines.contains(QStringLiteral("LINES SUBTOTAL :  32,00 €")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("LINES SUBTOTAL :  -6,00 €")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTAL ORDER COST :  26,00 €")));
}

TEST_F(PrintListTest, LeavesOutTheSeqColumnOfOrdersReceivedLists) {
    // The kind alone removes the column, since the table is still Shippers. The rule shrinks from
    // 25 to 21, the three characters of Seq and its bar, while the remaining columns keep their
    // own widths and do not move up by one.
    const QStringList lines = Print(ShippersRequest(), RK_ORDERS);
    EXPECT_EQ(lines.mid(0, 5),
              QStringList({"SHIPPERS :", QString(21, QLatin1Char('_')), "|ShipperNam|Phone   |",
                           "|----------|--------|", "|Speedy    |555-1234|"}));
}

TEST_F(PrintListTest, FindsLinkedRecordsWhoseTextHoldsAnApostropheOrOtherCase) {
    AddTable(QStringLiteral("Clients"), {{"Code", dbText, 10}, {"Town", dbText, 10}});
    AddTable(QStringLiteral("Visits"), {{"Code", dbText, 10}, {"Note", dbText, 10}});
    // Three spellings of one code test two comparisons: the look-up of the client and the check
    // whether the next visit belongs to the same run. The apostrophe would end the text early in a
    // look-up that did not escape it.
    AddRow(QStringLiteral("Clients"), {{"Code", "O'Hara"}, {"Town", "Cork"}});
    AddRow(QStringLiteral("Visits"), {{"Code", "o'hara"}, {"Note", "first"}});
    AddRow(QStringLiteral("Visits"), {{"Code", "O'HARA"}, {"Note", "second"}});
    const PrintListRequest request = UnderLinkedRecords(QStringLiteral("Visits"), QStringLiteral("Clients"));
    const QStringList lines = Print(request, RK_CUSTOMERS);
    EXPECT_TRUE(lines.contains(QStringLiteral("Town :           \tCork"))) << lines.join('\n').toStdString();
    // Number 2 proves the grouping: had the change of case started a new group, "second" would be
    // numbered 1.
    EXPECT_TRUE(lines.contains(QStringLiteral("|2  |second  |"))) << "both visits form one group";
    EXPECT_EQ(lines.count(QStringLiteral("Clients :")), 1);
}

// The link name goes into the look-up quoted: a keyword with a blank in it still finds the record.
TEST_F(PrintListTest, FindsLinkedRecordsWhoseLinkNameIsAKeywordWithABlank) {
    AddTable(QStringLiteral("Batches"), {{"Order No", dbLong}, {"Batch", dbText, 10}});
    AddTable(QStringLiteral("Parts"), {{"Order No", dbLong}, {"Part", dbText, 10}});
    AddRow(QStringLiteral("Batches"), {{"Order No", "7"}, {"Batch", "Spring"}});
    AddRow(QStringLiteral("Parts"), {{"Order No", "7"}, {"Part", "Bolt"}});
    const PrintListRequest request = UnderLinkedRecords(QStringLiteral("Parts"), QStringLiteral("Batches"));
    const QStringList lines = Print(request, RK_CUSTOMERS);
    EXPECT_TRUE(lines.contains(QStringLiteral("Batch :          \tSpring")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("|1  |Bolt    |")));
}

TEST_F(PrintListTest, RefusesASecondReportOfTheSameKindAndAppendsOtherKinds) {
    Print(ShippersRequest(), RK_SHIPPERS);
    // The count includes the empty line that ends the first print, so index linesBefore - 1 is
    // that empty line, and the appended title is expected to fill it.
    const int linesBefore = static_cast<int>(Lines(Reports().first()).size());
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    Print(ShippersRequest(), RK_SHIPPERS);
    ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 1u);
    EXPECT_EQ(ScriptedUiHost::Instance().Boxes()[0].caption, QStringLiteral("Open Printout Found !!"));
    EXPECT_EQ(ScriptedUiHost::Instance().Boxes()[0].text,
              QStringLiteral("Operation Cancelled !!\nClose previous Printout First !!"));
    EXPECT_EQ(Lines(Reports().first()).size(), linesBefore);
    // A refused print must also clear the kind, or it would be left over for the next print.
    EXPECT_EQ(m_frame->m_nRequestedReportKind, -1);

    const QStringList lines = Print(ShippersRequest(), RK_EMPLOYEES);
    EXPECT_EQ(Reports().size(), 1);
    // The report keeps the kind it was opened with after taking in another, and that kind is what
    // later prints are checked against.
    EXPECT_EQ(Reports().first()->GetView()->m_nReportKind, RK_SHIPPERS);
    EXPECT_EQ(lines.count(QStringLiteral("SHIPPERS :")), 2);
    EXPECT_EQ(lines[linesBefore - 1], QStringLiteral("SHIPPERS :"))
        << "the second print starts on a line of its own";
    EXPECT_EQ(LineFormat(linesBefore - 1).fontFamilies().toStringList().value(0), QStringLiteral("Arial"))
        << "the styles of a print are counted from its own first line";
}

TEST_F(PrintListTest, AppendsAtTheEndWhateverTheCaretAndLeavesTheClipboardAlone) {
    CReportDoc *report = NewReport(RK_SUPPLIERS);
    CReportView *view = report->GetView();
    view->insertPlainText(QStringLiteral("typed by the user"));
    // With the caret at the start, a print that wrote at the caret would land before the user's
    // text. The text also has no line end, so the print has to begin a new line itself.
    view->moveCursor(QTextCursor::Start);
    QApplication::clipboard()->setText(QStringLiteral("the user's clipboard"));
    const QStringList lines = Print(ShippersRequest(), RK_SHIPPERS);
    EXPECT_EQ(lines.value(0), QStringLiteral("typed by the user"));
    EXPECT_EQ(lines.value(1), QStringLiteral("SHIPPERS :"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's clipboard"));
}

// A list added after the last page of a long open report is shown: the report comes to the front, scrolled
// to the list's first line (to the top of the window where the text goes on far enough), and the status
// bar says where it went. A new report starts at its top and says nothing.
TEST_F(PrintListTest, AListAddedToAnOpenReportIsScrolledToAndSaid) {
    Print(ShippersRequest(), RK_SHIPPERS);
    CReportView *fresh = Reports().first()->GetView();
    EXPECT_EQ(fresh->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(m_frame->statusBar()->currentMessage().isEmpty());
    CloseReports();

    CReportDoc *report = NewReport(RK_SUPPLIERS);
    CReportView *view = report->GetView();
    QStringList earlier;
    for (int i = 1; i <= 400; ++i)
        earlier << QStringLiteral("earlier line %1").arg(i);
    view->insertPlainText(earlier.join(QLatin1Char('\n')));
    view->moveCursor(QTextCursor::Start);
    // Lets the pending layout run, so that the scroll bar's range covers the 400 lines before it
    // is checked.
    QApplication::processEvents();
    ASSERT_EQ(view->verticalScrollBar()->value(), 0);
    ASSERT_GT(view->verticalScrollBar()->maximum(), 0) << "the report is longer than its window";
    // Another window is made active first; otherwise the report would already be in front and the
    // later check would prove nothing. The area takes over the window and its label.
    QMdiSubWindow *form = m_frame->MdiArea()->addSubWindow(new QLabel(QStringLiteral("form")));
    form->show();
    m_frame->MdiArea()->setActiveSubWindow(form);
    Print(ShippersRequest(), RK_SHIPPERS);
    QApplication::processEvents();
    EXPECT_EQ(m_frame->MdiArea()->activeSubWindow(), view->parentWidget()) << "the report comes to the front";
    const QTextCursor caret = view->textCursor();
    EXPECT_EQ(caret.block().text(), QStringLiteral("SHIPPERS :"));
    // The earlier text fills blocks 0 to 399, so the list begins in block 400.
    EXPECT_EQ(caret.blockNumber(), 400) << "the caret stands at the start of the list";
    EXPECT_EQ(caret.positionInBlock(), 0);
    EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect(caret)))
        << "the list's first line is in the window";
    EXPECT_EQ(m_frame->statusBar()->currentMessage(),
              QStringLiteral("The printout was added at the end of the open report."));
}

TEST_F(PrintListTest, ResetsThePromptSwitchAndTheKindOnEveryReturn) {
    struct Case {
        const char *name;
        bool emptyMaster;
        bool skipPrompt;
        int answer; // 0: no prompt
    };
    // One case for each way out: nothing to print, the user backing out at the prompt, and a
    // finished print.
    const Case cases[] = {
        {"empty master", true, true, 0},
        {"prompt cancelled", false, false, IDCANCEL},
        {"printed", false, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PrintListRequest request = ShippersRequest();
        if (c.emptyMaster)
            request.pMasterSet = OpenSet(QStringLiteral("SELECT * FROM Shippers WHERE Phone = 'none'"));
        if (c.answer) {
            ScriptedUiHost::Instance().AnswerBox(c.answer);
            // Cancelling raises a second box that reports it, so that one needs an answer too.
            ScriptedUiHost::Instance().AnswerBox(IDOK);
        }
        m_frame->m_nRequestedReportKind = RK_SHIPPERS;
        m_frame->m_bSkipReportPrompt = c.skipPrompt;
        m_frame->PrintList(&request, nullptr);
        EXPECT_FALSE(m_frame->m_bSkipReportPrompt);
        EXPECT_EQ(m_frame->m_nRequestedReportKind, -1);
        if (c.answer) {
            EXPECT_EQ(ScriptedUiHost::Instance().Boxes().back().text,
                      QStringLiteral("Operation cancelled !!."));
            EXPECT_TRUE(Reports().isEmpty());
        }
        CloseReports();
    }
}

TEST_F(PrintListTest, AsksBeforeOpeningAReportUnlessTheFormSkipsIt) {
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    // Calls PrintList directly because the Print helper turns the prompt off. The skip switch is
    // left alone, which also checks that asking is the default.
    m_frame->m_nRequestedReportKind = RK_SHIPPERS;
    PrintListRequest request = ShippersRequest();
    m_frame->PrintList(&request, nullptr);
    ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 1u);
    EXPECT_EQ(ScriptedUiHost::Instance().Boxes()[0].text,
              QStringLiteral("Press \"Cancel\" to abort, or \"OK\" to open report."));
    ASSERT_EQ(Reports().size(), 1);
    EXPECT_EQ(Reports().first()->GetView()->m_nReportKind, RK_SHIPPERS);
}

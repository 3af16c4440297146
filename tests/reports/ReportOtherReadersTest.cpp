// Saved listings as other RTF readers take them: pandoc and unrtf give back every word of a Suppliers
// and a Customers list, letters beyond ASCII and all. unrtf reads only the code page's byte after each
// \u, so it shows a question mark for a letter the page does not have.
#include "PrintFormsFixture.h"

#include "ReportFixture.h"
#include "ScriptedUiHost.h"
#include "core/TableSlotScheme.h"
#include "platform/ui/MessageBox.h"
#include "reports/CReportDoc.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The output of a reader run on a file; empty, with a failure, when it did not run.
QByteArray ReaderOutput(const QString &program, const QStringList &arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is not installed (scripts/setup.sh installs it)";
        return {};
    }
    QProcess reader;
    reader.start(path, arguments);
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << reader.readAllStandardError().toStdString();
        return {};
    }
    return reader.readAllStandardOutput();
}

// Runs of letters, digits and question marks: what a reader must give back, whatever it makes of the
// spaces, rules and line breaks between them.
QStringList Words(const QString &text) {
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}?]+"));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    return words;
}

QString PandocText(const QString &path) {
    return QString::fromUtf8(ReaderOutput(QStringLiteral("pandoc"),
                                          {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                           QStringLiteral("plain"), QStringLiteral("--wrap=none"), path}));
}

// unrtf writes the code page's bytes as they are (Latin-1 for the letters used here), after a header
// of lines starting "###".
QString UnrtfText(const QString &path) {
    const QString output =
        QString::fromLatin1(ReaderOutput(QStringLiteral("unrtf"), {QStringLiteral("--text"), path}));
    QStringList lines = output.split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) { return line.startsWith(QStringLiteral("###")); });
    return lines.join(QLatin1Char('\n'));
}

// The words as a reader of the code page's bytes shows them: Windows 1252 holds Latin-1's letters.
QStringList InCodePage(QStringList words) {
    for (QString &word : words)
        for (QChar &ch : word)
            if (ch.unicode() > 0xFF)
                ch = QLatin1Char('?');
    return words;
}

// Where a reader's words part from the report's, with the words around; empty when they are the same.
std::string FirstDifference(const QStringList &read, const QStringList &report) {
    qsizetype at = 0;
    while (at < read.size() && at < report.size() && read[at] == report[at])
        ++at;
    if (at == read.size() && at == report.size())
        return {};
    const qsizetype from = std::max<qsizetype>(0, at - 3);
    return QStringLiteral("word %1 of %2: read \"%3\", the report has \"%4\"")
        .arg(at)
        .arg(report.size())
        .arg(read.mid(from, 6).join(QLatin1Char(' ')), report.mid(from, 6).join(QLatin1Char(' ')))
        .toStdString();
}

class ReportOtherReadersTest : public PrintFormsTest {
protected:
    // Prints the form's listing, OK to each of its boxes, and saves it; the report's text.
    QString SaveListing(int slot, int boxes, const QString &path) {
        CView *form = OpenForm(slot);
        EXPECT_TRUE(form);
        if (!form)
            return {};
        for (int box = 0; box < boxes; ++box)
            ScriptedUiHost::Instance().AnswerBox(IDOK);
        const QString text = PrintListing(*form).join(QLatin1Char('\n'));
        const QList<CReportDoc *> reports = Reports();
        EXPECT_FALSE(reports.isEmpty());
        if (reports.isEmpty())
            return {};
        ScriptedUiHost::Instance().AnswerFileDialog(path);
        EXPECT_TRUE(reports.first()->DoFileSaveAs());
        CloseReports();
        return text;
    }
};

} // namespace

TEST_F(ReportOtherReadersTest, PandocAndUnrtfGiveBackEveryWordOfASavedList) {
    // Ł and ř have no place in Windows 1252; the sample's Jürgen, Hauptstraße and Bjørnstad do.
    m_database.Execute(QStringLiteral("UPDATE Suppliers SET ContactName = 'Łukasz Dvořák' "
                                      "WHERE SupplierName = 'Sunfield Growers'"));
    m_database.Execute(QStringLiteral("UPDATE Customers SET City = 'Łódź' WHERE CustomerID = 'CORNR'"));
    struct Case {
        int slot;
        int boxes; // the new report's prompt, and for the wider list the note on its width
        const char *file;
        QStringList mustShow;
    };
    const Case cases[] = {
        {SLOT_SUPPLIERS, 2, "suppliers.trf", {"Bjørnstad", "Łukasz", "Dvořák"}},
        {SLOT_CUSTOMERS, 1, "customers.trf", {"Jürgen", "Müller", "Hauptstraße", "München", "Łódź"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = m_dir.filePath(QString::fromLatin1(c.file));
        const QStringList words = Words(SaveListing(c.slot, c.boxes, path));
        for (const QString &name : c.mustShow)
            ASSERT_TRUE(words.contains(name)) << name.toStdString() << " is not in the listing";
        EXPECT_EQ(FirstDifference(Words(PandocText(path)), words), "") << "pandoc";
        EXPECT_EQ(FirstDifference(Words(UnrtfText(path)), InCodePage(words)), "") << "unrtf";
    }
}

// What a report file is taken for, from its first bytes.
#include "reports/ReportFileProbe.h"

#include <gtest/gtest.h>

namespace {

using Kind = ReportFileProbe::Kind;

// Feeds byte arrays straight to the probe, with no file or window, and compares the kind it
// returns. This helper spells a name as a Word file stores it, each letter followed by a zero
// byte.
QByteArray Utf16Name(const char *name) {
    QByteArray bytes;
    for (const char *c = name; *c; ++c) {
        bytes += *c;
        bytes += '\0';
    }
    return bytes;
}

} // namespace

TEST(ReportFileProbe, TellsRtfTextAndWordFilesApart) {
    const QByteArray oleHeader("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    struct Case {
        const char *name;
        QByteArray bytes;
        Kind kind;
    };
    // The RTF header is judged on the first eight bytes: seven are too few, and nine leading
    // blanks push it out of reach. As a NUL counts as a full stop, "W.o.r.d" typed with dots
    // matches the stored name even without the OLE header, unless it is quoted as in source code.
    // RTF wins over a Word name further on.
    const Case cases[] = {
        {"RTF", "{\\rtf1\\ansi\\deff0 text}", Kind::Rtf},
        {"RTF without the brace", "\\rtf1\\ansi", Kind::Rtf},
        {"blank instead of the second backslash", "{\\rtf1 \\ansi text}", Kind::PlainText},
        {"control word after the eighth byte", "         {\\rtf1\\ansi", Kind::PlainText},
        {"seven bytes", "{\\rtf1\\", Kind::PlainText},
        {"empty file", "", Kind::PlainText},
        {"plain text", "SUPPLIERS :\r\n|Seq|Name|\r\n", Kind::PlainText},
        {"NUL bytes count as full stops", QByteArray("{\\rtf1\\\0\0\0", 10), Kind::Rtf},
        {"Word stream name", oleHeader + QByteArray(200, '\0') + Utf16Name("WordDocument"),
         Kind::WordDocument},
        {"Word name in plain text", "W.o.r.d.D.o.c.u.m.e.n.t", Kind::WordDocument},
        {"quoted Word name in text", "_T(\"W.o.r.d.D.o.c.u.m.e.n.t\")", Kind::PlainText},
        {"Word name past the probe", QByteArray(6000, 'x') + Utf16Name("WordDocument"), Kind::PlainText},
        {"RTF mentioning Word", "{\\rtf1\\ansi W.o.r.d.D.o.c.u.m.e.n.t}", Kind::Rtf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportFileProbe::Probe(c.bytes), c.kind);
    }
}

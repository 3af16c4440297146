// Feeds arbitrary bytes to the RTF reader. Besides the sanitizers' own findings it stops when the
// reader's document, written out and read again, is not read whole or loses text.
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {

void Expect(bool condition) {
    if (!condition)
        std::abort();
}

// The text the writer can carry: control characters other than tab and line breaks are dropped.
QString Carried(QString text) {
    text.removeIf([](QChar ch) { return ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n'; });
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    QTextDocument first;
    RtfReader::Read(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), first);
    QTextDocument second;
    const RtfReadResult again = RtfReader::Read(RtfWriter::Write(first), second);
    Expect(again.complete);
    Expect(Carried(first.toPlainText()) == Carried(second.toPlainText()));
    return 0;
}

/*
 * Turns a report file's bytes into text with bare LF line ends, and a document back into bytes
 * with CR LF.
 */
#include "reports/ReportText.h"

#include "platform/richedit/RtfCodePage.h"

#include <QStringDecoder>
#include <QTextDocument>

QString ReportText::DecodePlainText(const QByteArray &bytes) {
    QByteArray clean = bytes;
    clean.removeIf([](char c) { return c == '\0'; });
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(clean);
    // One bad sequence sends the whole text through 1252: a lone byte E9 between ASCII letters,
    // for instance, is no valid UTF-8.
    if (utf8.hasError())
        text = RtfCodePage(1252).Decode(clean.constData(), static_cast<int>(clean.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QByteArray ReportText::EncodePlainText(const QTextDocument &document) {
    QString text = document.toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toUtf8();
}

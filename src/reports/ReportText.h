// The plain-text form of a report file: read as UTF-8 when it is valid UTF-8, else as Windows 1252 (the
// files the system has always written), zero bytes dropped; written as UTF-8 with CR LF line ends.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace ReportText {

QString DecodePlainText(const QByteArray &bytes);
QByteArray EncodePlainText(const QTextDocument &document);

} // namespace ReportText

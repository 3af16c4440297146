// Writes a QTextDocument as RTF: font and colour tables, \deftab720, one \pard\plain paragraph per
// block with \f \fs \b \i \ul \strike \cf runs, \tab for tabs, \uN? for every character outside ASCII
// and pictures as \pict\pngblip, with the program's generator mark in the header. Nothing else of the
// document's formatting is kept.
#pragma once

#include <QByteArray>

class QTextDocument;

class RtfWriter {
public:
    static QByteArray Write(const QTextDocument &document);
};

// Writes a QTextDocument as RTF: font and colour tables, \deftab720, one \pard\plain paragraph per
// block with \f \fs (and the exact size after it) \b \i \ul \strike \cf runs, \tab for tabs, \uN for every
// character outside ASCII followed by its Windows 1252 byte (or a question mark) as \'hh, and pictures as
// \pict\pngblip, with the program's generator mark in the header.
// Nothing else of the document's formatting is kept.
#pragma once

#include <QByteArray>

class QTextDocument;

// The size of a run in twentieths of a point, written after its \fs when half points cannot hold it:
// the reports' pixel sizes are such (11 pixels are 8.25 points). Other readers skip it and keep \fs.
inline constexpr char kRtfExactSizeWord[] = "zarvofstwips";

class RtfWriter {
public:
    static QByteArray Write(const QTextDocument &document);
};

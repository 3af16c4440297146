// Reads RTF into a QTextDocument: paragraphs, tabs and line breaks, fonts, sizes, bold, italic,
// underline, strike-out and colours, \'hh bytes in the code page of the header or the font, \ucN and
// \uN, PNG and JPEG pictures; skips \* destinations, the known non-text destinations and words it does
// not know. Groups nest to a bounded depth. Input that is cut short or not RTF at all is read as far as
// it goes and the result says what was wrong; it never throws.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

struct RtfReadResult {
    // The whole stream was read.
    bool complete = false;
    // What stopped the reader when not complete; empty otherwise.
    QString error;
};

class RtfReader {
public:
    static constexpr int kMaxGroupDepth = 200;

    // Replaces the document's contents with what data holds.
    static RtfReadResult Read(const QByteArray &data, QTextDocument &document);
};

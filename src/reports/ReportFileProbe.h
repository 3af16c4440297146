// Tells what a report file holds from its first bytes: RTF, plain text or a Word document that is not
// to be taken over. The file has no header of its own; only this probe recognises it.
#pragma once

#include <QByteArray>

class ReportFileProbe {
public:
    enum class Kind { PlainText, Rtf, WordDocument };

    // How many bytes of the file the probe looks at.
    static constexpr int kProbeBytes = 5999;

    static Kind Probe(const QByteArray &firstBytes);
};

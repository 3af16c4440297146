#include "reports/ReportFileProbe.h"

namespace {

// A Word file's UTF-16 stream name, its zero bytes seen as full stops.
const QByteArray kWordMarker = "W.o.r.d.D.o.c.u.m.e.n.t";
// The same name inside a plain text file that talks about it.
const QByteArray kWordMarkerQuoted = "_T(\"W.o.r.d.D.o.c.u.m.e.n.t";

} // namespace

ReportFileProbe::Kind ReportFileProbe::Probe(const QByteArray &firstBytes) {
    const qsizetype length = std::min<qsizetype>(firstBytes.size(), kProbeBytes);
    QByteArray filtered;
    filtered.reserve(length);
    for (qsizetype i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(firstBytes[i]);
        if (byte == 0)
            filtered += '.';
        else if (byte >= 0x20 && byte <= 0x7A)
            filtered += static_cast<char>(byte);
        if (i == 7 && filtered.contains("\\rtf1\\"))
            return Kind::Rtf;
        if (filtered.endsWith('t') && filtered.contains(kWordMarker) && !filtered.contains(kWordMarkerQuoted))
            return Kind::WordDocument;
    }
    return Kind::PlainText;
}

// Tells the RTF this program's writer wrote from RTF another program wrote. Saving a report writes only
// what the writer knows, so a file of another program loses its footnotes, fields, tables, hidden text
// and the like when saved over. The writer marks its files with a generator group; files it wrote
// before it marked them are known by its header and by holding no control word it does not write.
#pragma once

#include <QByteArray>

class RtfOrigin {
public:
    // The group the writer puts into the header of every file it writes.
    static QByteArray GeneratorGroup();
    static bool IsOwnFile(const QByteArray &rtf);
};

// Bytes of an RTF file's 8-bit text in the code page its font or header names: Windows 1252 is built
// in; other pages go through the toolkit's converters, and bytes of a page it does not know are read as
// Latin-1 rather than dropped.
#pragma once

#include <QString>

#include <optional>

class RtfCodePage {
public:
    explicit RtfCodePage(int codePage = 1252);

    int Number() const { return m_nCodePage; }
    QString Decode(const char *bytes, int length) const;

    // The code page a \fcharset number stands for; 0 when the charset says "the default".
    static int FromCharset(int charset);
    // The Windows 1252 byte of a character beyond ASCII, the page the writer's fonts use; none where the
    // page has no such character.
    static std::optional<char> Cp1252ByteOf(char16_t unit);

private:
    int m_nCodePage;
};

/*
 * Turns 8-bit text into Unicode by code page, and single characters back into Windows 1252 bytes.
 * Page 1252 uses the table below in both directions, so the two stay in step; Decode sends other
 * pages to a QStringDecoder found by name. FromCharset maps a font's charset number to a page
 * number that the constructor accepts.
 */
#include "platform/richedit/RtfCodePage.h"

#include <QStringDecoder>

#include <algorithm>
#include <iterator>

namespace {

// 0x80 to 0x9F of Windows 1252; the rest of the page is Latin-1.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeCp1252(const char *bytes, int length) {
    QString text(length, Qt::Uninitialized);
    QChar *out = text.data();
    for (int i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // The byte 0x80 takes entry 0 and becomes U+20AC, while 0xE9 lies outside the table and
        // becomes U+00E9.
        out[i] = byte >= 0x80 && byte < 0xA0 ? QChar(kCp1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

// The bytes 0x80 to 0x9F the page leaves undefined, which decode as the C1 control of the same number.
bool IsUndefinedCp1252Byte(unsigned char byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// Pages that are not listed get the common form of the name: 1251 gives "windows-1251". A name the
// decoder does not know is handled in Decode.
QByteArray ConverterName(int codePage) {
    switch (codePage) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "EUC-KR";
    case 950:
        return "Big5";
    case 10000:
        return "macintosh";
    case 65001:
        return "UTF-8";
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

} // namespace

// Zero and negative numbers become 1252, so the 0 that FromCharset returns can be passed in.
RtfCodePage::RtfCodePage(int codePage) : m_nCodePage(codePage > 0 ? codePage : 1252) {}

QString RtfCodePage::Decode(const char *bytes, int length) const {
    if (length <= 0)
        return {};
    if (m_nCodePage == 1252)
        return DecodeCp1252(bytes, length);
    QStringDecoder decoder(ConverterName(m_nCodePage).constData());
    if (!decoder.isValid())
        return QString::fromLatin1(bytes, length);
    QString text = decoder.decode(QByteArrayView(bytes, length));
    // A single bad sequence makes the whole run Latin-1, so one call never mixes two readings.
    return decoder.hasError() ? QString::fromLatin1(bytes, length) : text;
}

int RtfCodePage::FromCharset(int charset) {
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0;
    }
}

// ASCII yields no value either, because it is in neither the direct range nor the table.
std::optional<char> RtfCodePage::Cp1252ByteOf(char16_t unit) {
    if (unit >= 0xA0 && unit <= 0xFF)
        return static_cast<char>(unit);
    const auto found = std::find(std::begin(kCp1252High), std::end(kCp1252High), unit);
    if (found == std::end(kCp1252High))
        return std::nullopt;
    // The position in the table gives the byte: U+2019 stands at index 18, so it becomes 0x92.
    const auto byte = static_cast<unsigned char>(0x80 + (found - std::begin(kCp1252High)));
    // The table holds C1 controls in the undefined places, so U+0081 would be found there and has
    // to be turned away.
    if (IsUndefinedCp1252Byte(byte))
        return std::nullopt;
    return static_cast<char>(byte);
}

/*
 * Turns a QTextDocument into RTF bytes by walking its blocks and fragments twice. The first walk
 * hands out font and colour table indexes, and the second writes the runs, which refer to fonts
 * and colours by those indexes, into a separate body. The header and tables are put together after
 * the body and placed in front of it, so an index handed out by either walk is listed. Text, sizes
 * and pictures go through small helpers that append to the same byte array.
 */
#include "platform/richedit/RtfWriter.h"

#include "platform/richedit/RtfCodePage.h"
#include "platform/richedit/RtfOrigin.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>

namespace {

// Twips per pixel of the 96-dpi display the reports are laid out for.
constexpr int kTwipsPerPixel = 15;

// Only the first family of the format counts; a format with no family, or an empty first one, gets
// the fallback.
QString FaceOf(const QTextCharFormat &format, const QString &fallback) {
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return fallback;
}

// The run's size in twentieths of a point.
int TwipsOf(const QTextCharFormat &format, double defaultPoints) {
    // fontPointSize gives 0 when the format has no point size. A pixel size is then converted at
    // 96 dpi: 11 pixels * 72 / 96 = 8.25 points, which is 165 twips.
    double points = format.fontPointSize();
    if (points <= 0 && format.hasProperty(QTextFormat::FontPixelSize))
        points = format.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0;
    if (points <= 0)
        points = defaultPoints;
    // The floor of 20 twips is one point, so a run is never written with size zero.
    return std::max(20, static_cast<int>(std::lround(points * 20)));
}

// Rounds to half points and adds the exact size only where rounding lost something: 165 twips give
// 17 half points, and since 170 is not 165 the exact word follows; 240 twips give \fs24 alone.
QByteArray SizeWords(int twips) {
    const int halfPoints = (twips + 5) / 10;
    QByteArray words = "\\fs" + QByteArray::number(halfPoints);
    if (halfPoints * 10 != twips)
        words += QByteArray("\\") + kRtfExactSizeWord + QByteArray::number(twips);
    return words;
}

// \uN with the font code page's own byte after it for readers that skip \u, else a question mark; both
// as \'hh, which readers that miscount a plain stand-in (taking the letter after it too) count right.
void AppendUnicode(QByteArray &out, char16_t unit) {
    out += "\\u";
    out += QByteArray::number(static_cast<int>(static_cast<std::int16_t>(unit)));
    const auto byte = static_cast<unsigned char>(RtfCodePage::Cp1252ByteOf(unit).value_or('?'));
    out += "\\'";
    out += QByteArray::number(byte, 16).rightJustified(2, '0');
}

void AppendEscaped(QByteArray &out, const QString &text) {
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit == '\\' || unit == '{' || unit == '}') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit == '\t') {
            // The space ends the control word and is swallowed by the reader; without it a
            // following letter would become part of the word.
            out += "\\tab ";
        } else if (unit == QChar::LineSeparator || unit == '\n') {
            // QTextDocument keeps a line break inside a block as U+2028, so it must not become
            // \par.
            out += "\\line ";
        } else if (unit >= 0x20 && unit < 0x80) {
            out += static_cast<char>(unit);
        } else if (unit >= 0x80) {
            AppendUnicode(out, unit);
        }
    }
}

// Holds the tables and caches of one conversion. It keeps only a reference to the document, which
// must outlive it.
class Writer {
public:
    // pointSizeF is -1 for a font set in pixels; 12 points stand in then.
    explicit Writer(const QTextDocument &document)
        : m_document(document), m_defaultFace(document.defaultFont().family()),
          m_defaultPoints(document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF()
                                                                  : 12) {}

    QByteArray Write() {
        // Runs before any run is written, so that the default face takes index 0, the one \deff0
        // names.
        CollectTables();
        QByteArray body;
        body.reserve(m_document.characterCount() * 2);
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            body += "\\pard\\plain ";
            for (auto it = block.begin(); !it.atEnd(); ++it)
                WriteFragment(body, it.fragment());
            // Written between blocks only; after the last one it would add an empty paragraph.
            if (block.next().isValid())
                body += "\\par\n";
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
        for (int i = 0; i < m_faces.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil ";
            AppendEscaped(out, m_faces[i]);
            out += ";}";
        }
        // The lone semicolon is entry 0, the automatic colour, so the colours listed after it
        // count from 1 as ColourIndex does.
        out += "}\n{\\colortbl;";
        for (const QRgb rgb : m_colours)
            out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) +
                   "\\blue" + QByteArray::number(qBlue(rgb)) + ";";
        out += "}\n";
        out += RtfOrigin::GeneratorGroup();
        out += "\n\\deftab720\n";
        out += body;
        out += "}\n";
        return out;
    }

private:
    // Must derive face and colour just as RunPrefix does, so that the second walk finds its
    // entries already there.
    void CollectTables() {
        FaceIndex(m_defaultFace);
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                FaceIndex(FaceOf(format, m_defaultFace));
                ColourIndex(format);
            }
    }

    // Returns the face's place in the font table, appending it the first time it is seen.
    int FaceIndex(const QString &face) {
        const auto found = m_faceIndex.constFind(face);
        if (found != m_faceIndex.constEnd())
            return found.value();
        m_faces.append(face);
        return m_faceIndex[face] = static_cast<int>(m_faces.size() - 1);
    }

    // 0 is the automatic colour.
    int ColourIndex(const QTextCharFormat &format) {
        if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() == Qt::NoBrush)
            return 0;
        // Alpha is masked off because the colour table has no place for it; colours that differ
        // only in alpha share an entry.
        const QRgb rgb = format.foreground().color().rgb() & 0xFFFFFF;
        const auto found = m_colourIndex.constFind(rgb);
        if (found != m_colourIndex.constEnd())
            return found.value();
        m_colours.append(rgb);
        // The size after appending is the index: the first colour gets 1, leaving 0 free.
        return m_colourIndex[rgb] = static_cast<int>(m_colours.size());
    }

    // The control words of a format, made once per format of the document.
    const QByteArray &RunPrefix(int formatIndex, const QTextCharFormat &format) {
        // The returned reference points into the hash, so use it before the next call can insert.
        const auto found = m_prefixes.constFind(formatIndex);
        if (found != m_prefixes.constEnd())
            return found.value();
        QByteArray prefix = "\\plain\\f" + QByteArray::number(FaceIndex(FaceOf(format, m_defaultFace))) +
                            SizeWords(TwipsOf(format, m_defaultPoints));
        // RTF has only bold or not bold, so any weight above normal counts as bold.
        if (format.fontWeight() > QFont::Normal)
            prefix += "\\b";
        if (format.fontItalic())
            prefix += "\\i";
        if (format.fontUnderline())
            prefix += "\\ul";
        if (format.fontStrikeOut())
            prefix += "\\strike";
        if (const int colour = ColourIndex(format))
            prefix += "\\cf" + QByteArray::number(colour);
        // Ends the last control word; without it a run starting with a digit would change the
        // number before it, \fs24 and "5" reading as \fs245.
        prefix += ' ';
        return m_prefixes[formatIndex] = prefix;
    }

    void WriteFragment(QByteArray &out, const QTextFragment &fragment) {
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            WritePicture(out, format.toImageFormat());
            return;
        }
        // The braces confine the format to this run.
        out += '{';
        out += RunPrefix(fragment.charFormatIndex(), format);
        AppendEscaped(out, fragment.text());
        out += '}';
    }

    void WritePicture(QByteArray &out, const QTextImageFormat &format) {
        // Images registered with the document come first; otherwise the name is tried as a file
        // path. If neither gives an image, the picture is left out.
        const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(format.name()));
        QImage image = resource.value<QImage>();
        if (image.isNull())
            image = QImage(format.name());
        if (image.isNull())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // \picw and \pich carry the image's own pixels, the goal words the size to show in twips:
        // a format width of 100 pixels gives \picwgoal1500.
        const int width = format.width() > 0 ? static_cast<int>(format.width()) : image.width();
        const int height = format.height() > 0 ? static_cast<int>(format.height()) : image.height();
        out += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
               QByteArray::number(image.height()) + "\\picwgoal" +
               QByteArray::number(width * kTwipsPerPixel) + "\\pichgoal" +
               QByteArray::number(height * kTwipsPerPixel) + "\n";
        const QByteArray hex = png.toHex();
        // Breaks the hex into lines of 128 digits, 64 bytes each; line ends within picture data
        // carry no meaning in RTF.
        for (qsizetype i = 0; i < hex.size(); i += 128) {
            out += hex.mid(i, 128);
            out += '\n';
        }
        out += '}';
    }

    const QTextDocument &m_document;
    QString m_defaultFace;
    double m_defaultPoints;
    // m_faceIndex maps each face to its position here; the two grow together.
    QStringList m_faces;
    QHash<QString, int> m_faceIndex;
    // The colour at position i has index i + 1 in m_colourIndex.
    QList<QRgb> m_colours;
    QHash<QRgb, int> m_colourIndex;
    QHash<int, QByteArray> m_prefixes;
};

} // namespace

QByteArray RtfWriter::Write(const QTextDocument &document) {
    return Writer(document).Write();
}

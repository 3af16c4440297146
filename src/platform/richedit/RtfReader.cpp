/*
 * Reads RTF in one forward pass and inserts the result into a QTextDocument. Parse hands each byte
 * to a handler, and a stack of groups holds the formatting and destination that a closing brace
 * restores. Text passes through two buffers: m_bytes holds bytes not yet decoded, and m_run holds
 * decoded text of one format not yet inserted. Bytes must be flushed before the font or group
 * changes, and the run before a paragraph or picture is inserted, or text would be misread or land
 * in the wrong place. Unknown words are ignored, and an error keeps what was read so far.
 */
#include "platform/richedit/RtfReader.h"

#include "platform/richedit/RtfCodePage.h"
#include "platform/richedit/RtfWriter.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kMaxWordLength = 32;
// The limit is on the decoded bytes of one picture, not on its hex digits.
constexpr qsizetype kMaxPictureBytes = 32 * 1024 * 1024;
// An inch has 1440 twips and is taken as 96 pixels, which gives 15.
constexpr int kTwipsPerPixel = 15;

// The character formatting in force. Equality decides whether text can join the current run, so a
// new property belongs here and in FormatOf.
struct CharState {
    // No font chosen yet: FormatOf then uses the default font, and decoding uses the page of the
    // header.
    int font = -1;
    int twips = 240; // the size in twentieths of a point
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // An index into the colour table; 0 leaves the foreground unset.
    int colour = 0;

    bool operator==(const CharState &) const = default;
};

// Where the characters of a group go. Only Text reaches the document; skipped groups need no
// value, as SkipGroup passes over them at once.
enum class Destination { Text, FontTable, ColourTable, Picture };

// What a brace saves and restores. A new group starts as a copy of its parent, and changes made in
// it vanish when it closes.
struct Group {
    CharState chars;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

struct FontEntry {
    QString face;
    int codePage = 0;
};

struct Picture {
    QByteArray data;
    QByteArray kind;
    int goalWidth = 0;
    int goalHeight = 0;
    // The depth at which \pict stood. Groups nested inside inherit the Picture destination, so
    // only a closing brace at this depth ends the picture.
    int groupDepth = 0;
    // Whether the next hex digit is the upper half of a byte; pending keeps that half until the
    // lower one arrives.
    bool highNibble = true;
    char pending = 0;
};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The value of a hex digit, or -1 for another character.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Destinations whose text is no part of the report.
bool IsSkippedDestination(const QByteArray &word) {
    static const char *const skipped[] = {"stylesheet",
                                          "info",
                                          "header",
                                          "headerl",
                                          "headerr",
                                          "headerf",
                                          "footer",
                                          "footerl",
                                          "footerr",
                                          "footerf",
                                          "footnote",
                                          "fldinst",
                                          "nonshppict",
                                          "objdata",
                                          "objclass",
                                          "themedata",
                                          "datastore",
                                          "latentstyles",
                                          "listtable",
                                          "listoverridetable",
                                          "rsidtbl",
                                          "xmlnstbl",
                                          "generator",
                                          "revtbl",
                                          "filetbl",
                                          "pgdsctbl",
                                          "colorschememapping",
                                          "userprops",
                                          "template",
                                          "xe",
                                          "tc",
                                          "private"};
    return std::any_of(std::begin(skipped), std::end(skipped),
                       [&](const char *name) { return word == name; });
}

// Returns 0 for a word that is no symbol, which Word tests as false. A cell ends in a tab and a
// row in a paragraph, so a table comes out as tab-separated lines.
char16_t SymbolOfWord(const QByteArray &word) {
    static const QHash<QByteArray, char16_t> symbols = {
        {"tab", u'\t'},        {"cell", u'\t'},     {"line", QChar::LineSeparator},
        {"emdash", 0x2014},    {"endash", 0x2013},  {"bullet", 0x2022},
        {"lquote", 0x2018},    {"rquote", 0x2019},  {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002},
        {"qmspace", 0x2005},   {"zwj", 0x200D},     {"zwnj", 0x200C}};
    return symbols.value(word, 0);
}

// Serves a single Run. It keeps a pointer into the data and a reference to the document, so both
// must outlive it.
class Reader {
public:
    Reader(const QByteArray &data, QTextDocument &document)
        : m_data(data.constData()), m_size(data.size()), m_document(document), m_cursor(&document) {}

    RtfReadResult Run() {
        RtfReadResult result;
        Parse();
        // Bytes are left over here only when the data ended inside a group; FlushBytes needs that
        // group to find the font.
        if (!m_groups.empty())
            FlushBytes();
        FlushText();
        // An earlier error keeps its own message, as it explains why the text was never closed.
        if (m_error.isEmpty() && !m_closed)
            m_error = QStringLiteral("The RTF text ends before it is closed; it was read as far as it goes.");
        result.complete = m_error.isEmpty();
        result.error = m_error;
        return result;
    }

private:
    // Stops when the outermost group closes, so whatever follows that brace is not read. The
    // position is already past the character when its handler runs.
    void Parse() {
        while (m_pos < m_size && !m_closed && m_error.isEmpty()) {
            const char c = m_data[m_pos++];
            switch (c) {
            case '{':
                OpenGroup();
                break;
            case '}':
                CloseGroup();
                break;
            case '\\':
                ControlSequence();
                break;
            // Raw line breaks only wrap the source. They do not flush, so two \'hh bytes of one
            // character may stand on different lines.
            case '\r':
            case '\n':
                break;
            default:
                Character(c);
                break;
            }
        }
    }

    Group &Current() { return m_groups.back(); }

    void OpenGroup() {
        // The waiting bytes belong to the outer group, and a fallback count does not reach across
        // a brace.
        FlushBytes();
        m_unicodeSkipLeft = 0;
        // Checked before the push, so the stack never exceeds the limit; setting the error ends
        // Parse.
        if (static_cast<int>(m_groups.size()) >= RtfReader::kMaxGroupDepth) {
            m_error = QStringLiteral("The RTF text nests its groups more than %1 levels deep; it was read "
                                     "as far as that.")
                          .arg(RtfReader::kMaxGroupDepth);
            return;
        }
        m_groups.push_back(m_groups.empty() ? Group() : Current());
        m_ignorableNext = false;
    }

    void CloseGroup() {
        FlushBytes();
        m_unicodeSkipLeft = 0;
        if (m_groups.empty())
            return;
        // This must happen before the pop, while the depth still matches the one StartPicture
        // stored.
        if (Current().destination == Destination::Picture && m_picture.groupDepth == Depth())
            FinishPicture();
        // Stores a font whose entry ends without a semicolon, as in {\f0 Arial}. After a semicolon
        // m_pendingFont is already -1, so nothing is stored twice.
        if (Current().destination == Destination::FontTable && m_pendingFont >= 0 && !m_fontName.isEmpty())
            CommitFont();
        const CharState before = Current().chars;
        m_groups.pop_back();
        if (m_groups.empty()) {
            m_closed = true;
            return;
        }
        // The run is inserted with m_runChars, not with the state just restored, so it keeps its
        // own format.
        if (!(Current().chars == before))
            FlushText();
    }

    int Depth() const { return static_cast<int>(m_groups.size()); }

    void ControlSequence() {
        if (m_pos >= m_size)
            return;
        const char c = m_data[m_pos];
        if (IsLetter(c)) {
            ControlWord();
            return;
        }
        ++m_pos;
        // Handled before the flush below, so that neighbouring \'hh bytes gather in m_bytes.
        if (c == '\'') {
            HexByte();
            return;
        }
        FlushBytes();
        // A control symbol counts as one fallback character and then has no effect of its own.
        if (ConsumeUnicodeSkip())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            AppendText(QChar::fromLatin1(c));
            break;
        case '~':
            AppendText(QChar(0x00A0));
            break;
        case '_':
            AppendText(QChar(0x2011));
            break;
        // Marks the word that follows as one a reader may ignore together with its group;
        // OpenGroup and ControlWord clear the mark.
        case '*':
            m_ignorableNext = true;
            break;
        // A backslash directly before a line break means the same as \par.
        case '\r':
        case '\n':
            Paragraph();
            break;
        default:
            break;
        }
    }

    void ControlWord() {
        const qsizetype start = m_pos;
        while (m_pos < m_size && IsLetter(m_data[m_pos]))
            ++m_pos;
        // A longer word is cut to 33 characters for the comparison, though the position has
        // already passed all of it.
        const QByteArray word(m_data + start, std::min<qsizetype>(m_pos - start, kMaxWordLength + 1));
        bool hasParameter = false;
        long long parameter = 0;
        bool negative = false;
        // A minus sign belongs to the word only when a digit follows; otherwise it stays in the
        // text.
        if (m_pos < m_size && m_data[m_pos] == '-' && m_pos + 1 < m_size && m_data[m_pos + 1] >= '0' &&
            m_data[m_pos + 1] <= '9') {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_size && m_data[m_pos] >= '0' && m_data[m_pos] <= '9') {
            // Only the first ten digits count, which keeps the sum far from overflow; the rest are
            // read and dropped. 9999999999 still fits here and is clamped to 2147483647 below.
            if (digits++ < 10)
                parameter = parameter * 10 + (m_data[m_pos] - '0');
            hasParameter = true;
            ++m_pos;
        }
        // One space ends the word and is part of it; a second space is text.
        if (m_pos < m_size && m_data[m_pos] == ' ')
            ++m_pos;
        parameter = std::clamp(negative ? -parameter : parameter, -2147483647LL, 2147483647LL);
        // Bytes collected so far must be decoded with the old font before this word can change it.
        FlushBytes();
        const bool ignorable = m_ignorableNext;
        m_ignorableNext = false;
        // Comes before the fallback check, because the raw bytes after \bin must be passed over in
        // any case: a brace among them would otherwise be read as a group.
        if (word == "bin") {
            Binary(hasParameter ? parameter : 0);
            return;
        }
        if (ConsumeUnicodeSkip())
            return;
        if (m_groups.empty())
            return;
        // After \* the whole group is dropped, even if the word is known below. Only shppict is
        // let through, since it holds an ordinary \pict group.
        if (ignorable && word != "shppict") {
            SkipGroup();
            return;
        }
        Word(word, hasParameter, static_cast<int>(parameter));
    }

    // The first match wins, so picture words are reached only after the general ones, and a word
    // that matches nothing is ignored. Sizes are kept in twentieths of a point: \fs counts half
    // points, so \fs24 becomes 240, which is 12 points.
    void Word(const QByteArray &word, bool hasParameter, int parameter) {
        // A switch without a number turns on: \b means 1, and \b0 turns bold off.
        const int value = hasParameter ? parameter : 1;
        // With changes a copy of this state, so SetChars can still compare the new state with the
        // old.
        CharState &chars = Current().chars;
        if (word == "par" || word == "sect" || word == "page" || word == "row")
            Paragraph();
        else if (const char16_t symbol = SymbolOfWord(word))
            AppendText(QChar(symbol));
        else if (word == "u")
            Unicode(parameter);
        else if (word == "uc")
            Current().unicodeSkip = std::clamp(parameter, 0, 10);
        else if (word == "plain")
            SetChars(CharState{m_defaultFont, 240});
        else if (word == "b")
            SetChars(With(chars, &CharState::bold, value != 0));
        else if (word == "i")
            SetChars(With(chars, &CharState::italic, value != 0));
        else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
                 word == "ulth" || word == "ulwave")
            SetChars(With(chars, &CharState::underline, value != 0));
        else if (word == "ulnone")
            SetChars(With(chars, &CharState::underline, false));
        else if (word == "strike" || word == "striked")
            SetChars(With(chars, &CharState::strike, value != 0));
        else if (word == "cf")
            SetChars(With(chars, &CharState::colour, std::max(0, parameter)));
        else if (word == "fs")
            SetChars(With(chars, &CharState::twips, std::clamp(hasParameter ? parameter : 24, 2, 3276) * 10));
        else if (word == kRtfExactSizeWord)
            SetChars(With(chars, &CharState::twips, std::clamp(parameter, 20, 32760)));
        else if (word == "f")
            FontWord(parameter);
        else if (word == "deff")
            m_defaultFont = parameter;
        else if (word == "ansicpg")
            m_codePage = RtfCodePage(parameter);
        else if (word == "fcharset")
            m_fontCodePage = RtfCodePage::FromCharset(parameter);
        else if (word == "fonttbl")
            Current().destination = Destination::FontTable;
        else if (word == "colortbl")
            Current().destination = Destination::ColourTable;
        else if (word == "red" || word == "green" || word == "blue")
            ColourComponent(word, parameter);
        else if (word == "pict")
            StartPicture();
        else if (Current().destination == Destination::Picture)
            PictureWord(word, parameter);
        else if (IsSkippedDestination(word))
            SkipGroup();
    }

    template <typename T> static CharState With(CharState chars, T CharState::*member, T value) {
        chars.*member = value;
        return chars;
    }

    // Ends the run before the state changes. An equal state is left alone, so repeated words do
    // not split the text.
    void SetChars(const CharState &chars) {
        if (Current().chars == chars)
            return;
        FlushText();
        Current().chars = chars;
    }

    // Inside the font table \f begins an entry; elsewhere it selects a font.
    void FontWord(int number) {
        if (Current().destination == Destination::FontTable) {
            // The entry before this one may have ended without a semicolon and is stored before
            // its name is cleared.
            if (m_pendingFont >= 0 && !m_fontName.isEmpty())
                CommitFont();
            m_pendingFont = number;
            m_fontName.clear();
            // Zero means that the entry has named no charset, and the page of the header applies.
            m_fontCodePage = 0;
            return;
        }
        SetChars(With(Current().chars, &CharState::font, number));
    }

    // A number that occurs twice keeps the later entry.
    void CommitFont() {
        m_fonts[m_pendingFont] = FontEntry{m_fontName.trimmed(), m_fontCodePage};
        m_pendingFont = -1;
        m_fontName.clear();
    }

    void ColourComponent(const QByteArray &word, int value) {
        if (Current().destination != Destination::ColourTable)
            return;
        const int component = std::clamp(value, 0, 255);
        if (word == "red")
            m_red = component;
        else if (word == "green")
            m_green = component;
        else
            m_blue = component;
        // Tells a black entry, whose components are all 0, from an entry that names no colour at
        // all.
        m_colourGiven = true;
    }

    // Characters a \uN stands in for are passed over: plain characters, \'hh and control words alike.
    bool ConsumeUnicodeSkip() {
        if (m_unicodeSkipLeft <= 0)
            return false;
        --m_unicodeSkipLeft;
        return true;
    }

    void Unicode(int value) {
        AppendText(QChar(static_cast<char16_t>(value < 0 ? value + 65536 : value)));
        m_unicodeSkipLeft = Current().unicodeSkip;
    }

    void HexByte() {
        // With fewer than two characters left there is no byte to read, and moving to the end
        // stops Parse.
        if (m_pos + 2 > m_size) {
            m_pos = m_size;
            return;
        }
        const int high = HexValue(m_data[m_pos]);
        const int low = HexValue(m_data[m_pos + 1]);
        m_pos += 2;
        // Both characters have been passed by now, so a malformed pair is dropped and does not
        // turn into text.
        if (high < 0 || low < 0)
            return;
        if (ConsumeUnicodeSkip())
            return;
        const char byte = static_cast<char>(high * 16 + low);
        if (m_groups.empty())
            return;
        if (Current().destination == Destination::Picture)
            return;
        m_bytes.append(byte);
    }

    void Character(char c) {
        FlushBytes();
        if (m_groups.empty())
            return;
        // Hex digits go to the picture before the fallback check, so a leftover count cannot
        // swallow one and shift the pairs.
        if (Current().destination == Destination::Picture) {
            PictureHex(c);
            return;
        }
        if (ConsumeUnicodeSkip())
            return;
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            m_bytes.append(c);
            return;
        }
        // The plain characters of an entry form the font's name, up to the semicolon that stores
        // it.
        if (Current().destination == Destination::FontTable) {
            if (c == ';')
                CommitFont();
            else if (byte >= 0x20)
                m_fontName += QChar::fromLatin1(c);
            return;
        }
        // Colour values arrive as control words, so only the semicolon matters here.
        if (Current().destination == Destination::ColourTable) {
            if (c == ';')
                CommitColour();
            return;
        }
        if (byte >= 0x20 || c == '\t')
            AppendText(QChar::fromLatin1(c));
    }

    // Each semicolon adds one entry, even an empty one, so that indices match the file. In
    // ";\red255\green0\blue0;" entry 0 is an invalid colour and entry 1 is red, which \cf1
    // selects.
    void CommitColour() {
        m_colours.push_back(m_colourGiven ? QColor(m_red, m_green, m_blue) : QColor());
        m_red = m_green = m_blue = 0;
        m_colourGiven = false;
    }

    // Bytes of \'hh and 8-bit characters are decoded together, so that double-byte pages read right.
    void FlushBytes() {
        if (m_bytes.isEmpty())
            return;
        const QByteArray bytes = m_bytes;
        m_bytes.clear();
        if (Current().destination == Destination::FontTable) {
            m_fontName += CodePageOfCurrentFont().Decode(bytes.constData(), static_cast<int>(bytes.size()));
            return;
        }
        // Bytes in a colour table or picture are no text and are dropped.
        if (Current().destination != Destination::Text)
            return;
        AppendText(CodePageOfCurrentFont().Decode(bytes.constData(), static_cast<int>(bytes.size())));
    }

    // The page of the selected font when its charset gave one, else the page of the header.
    RtfCodePage CodePageOfCurrentFont() const {
        const auto found = m_fonts.constFind(m_groups.empty() ? -1 : m_groups.back().chars.font);
        if (found != m_fonts.constEnd() && found->codePage > 0)
            return RtfCodePage(found->codePage);
        return m_codePage;
    }

    // Text outside the Text destination is dropped here, so callers need not check. A run takes
    // the format in force when it begins, and a different format starts a new run.
    void AppendText(const QString &text) {
        if (m_groups.empty() || Current().destination != Destination::Text)
            return;
        if (m_run.isEmpty())
            m_runChars = Current().chars;
        else if (!(m_runChars == Current().chars)) {
            FlushText();
            m_runChars = Current().chars;
        }
        m_run += text;
    }

    void AppendText(QChar ch) { AppendText(QString(ch)); }

    void FlushText() {
        if (m_run.isEmpty())
            return;
        m_cursor.insertText(m_run, FormatOf(m_runChars));
        m_run.clear();
    }

    QTextCharFormat FormatOf(const CharState &chars) {
        // Neighbouring runs often share a format, so the last one is reused. This relies on the
        // font and colour tables being read before the text that uses them.
        if (m_hasLastFormat && chars == m_lastChars)
            return m_lastFormat;
        QTextCharFormat format;
        const auto font = m_fonts.constFind(chars.font >= 0 ? chars.font : m_defaultFont);
        if (font != m_fonts.constEnd() && !font->face.isEmpty())
            format.setFontFamilies(QStringList{font->face});
        format.setFontPointSize(chars.twips / 20.0);
        format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(chars.italic);
        format.setFontUnderline(chars.underline);
        format.setFontStrikeOut(chars.strike);
        // Index 0, an index past the table and an entry without a colour all leave the foreground
        // unset.
        if (chars.colour > 0 && chars.colour < static_cast<int>(m_colours.size()) &&
            m_colours[static_cast<size_t>(chars.colour)].isValid())
            format.setForeground(m_colours[static_cast<size_t>(chars.colour)]);
        m_lastChars = chars;
        m_lastFormat = format;
        m_hasLastFormat = true;
        return format;
    }

    void Paragraph() {
        if (m_groups.empty() || Current().destination != Destination::Text)
            return;
        // The waiting text belongs to the paragraph that ends here, so it goes in before the new
        // block.
        FlushText();
        m_cursor.insertBlock();
    }

    // Passes over the rest of the current group, nested groups and all, and closes it.
    void SkipGroup() {
        FlushText();
        // The group's own opening brace was read before, hence 1.
        int depth = 1;
        while (m_pos < m_size && depth > 0) {
            const char c = m_data[m_pos++];
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                --depth;
            } else if (c == '\\' && m_pos < m_size) {
                // Raw data after \bin may contain braces, so it is jumped over by its length. The
                // letter check keeps longer words that merely begin with "bin" out of this.
                if (m_data[m_pos] == 'b' && m_pos + 3 <= m_size &&
                    std::equal(m_data + m_pos, m_data + m_pos + 3, "bin") &&
                    (m_pos + 3 == m_size || !IsLetter(m_data[m_pos + 3]))) {
                    m_pos += 3;
                    long long count = 0;
                    // The count is capped at the size of the data after each digit, so a long
                    // number cannot overflow.
                    while (m_pos < m_size && m_data[m_pos] >= '0' && m_data[m_pos] <= '9')
                        count =
                            std::min(count * 10 + (m_data[m_pos++] - '0'), static_cast<long long>(m_size));
                    if (m_pos < m_size && m_data[m_pos] == ' ')
                        ++m_pos;
                    m_pos = std::min<qsizetype>(m_size, m_pos + count);
                } else {
                    // Passes over the character after the backslash, so that \{ and \} do not
                    // change the depth.
                    ++m_pos;
                }
            }
        }
        // The closing brace was consumed here and not by Parse, so the group is popped here too.
        // If the data ran out first, the group stays open and Run reports the text as unclosed.
        if (depth == 0)
            CloseGroup();
    }

    void Binary(long long count) {
        // A count larger than what is left is cut to the rest of the data. The position moves on
        // even when the bytes are not kept.
        const qsizetype length = std::clamp<qsizetype>(count, 0, m_size - m_pos);
        if (!m_groups.empty() && Current().destination == Destination::Picture &&
            m_picture.data.size() + length <= kMaxPictureBytes)
            m_picture.data.append(m_data + m_pos, length);
        m_pos += length;
    }

    void StartPicture() {
        // Text before the picture must be inserted first, or it would end up behind it.
        FlushText();
        Current().destination = Destination::Picture;
        m_picture = Picture();
        m_picture.groupDepth = Depth();
    }

    // A picture of another format leaves kind empty, and FinishPicture then drops it.
    void PictureWord(const QByteArray &word, int parameter) {
        if (word == "pngblip")
            m_picture.kind = "PNG";
        else if (word == "jpegblip")
            m_picture.kind = "JPG";
        else if (word == "picwgoal")
            m_picture.goalWidth = std::clamp(parameter, 0, 1 << 20);
        else if (word == "pichgoal")
            m_picture.goalHeight = std::clamp(parameter, 0, 1 << 20);
    }

    // Two digits make one byte: '8' leaves 0x80 pending and '9' completes 0x89. Spaces and other
    // characters are passed over without disturbing the pairing.
    void PictureHex(char c) {
        const int value = HexValue(c);
        if (value < 0 || m_picture.data.size() >= kMaxPictureBytes)
            return;
        if (m_picture.highNibble) {
            m_picture.pending = static_cast<char>(value << 4);
        } else {
            m_picture.data.append(static_cast<char>(m_picture.pending | value));
        }
        m_picture.highNibble = !m_picture.highNibble;
    }

    void FinishPicture() {
        if (m_picture.kind.isEmpty() || m_picture.data.isEmpty())
            return;
        QImage image;
        // A picture that cannot be decoded is left out without an error, and reading goes on.
        if (!image.loadFromData(m_picture.data, m_picture.kind.constData()))
            return;
        // The counter gives each picture its own resource name, so a later one does not replace an
        // earlier one.
        const QString name = QStringLiteral("rtf-picture-%1").arg(++m_pictureCount);
        m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat format;
        format.setName(name);
        // A goal of 1440 twips gives 96 pixels; without a goal the image keeps its own size.
        format.setWidth(m_picture.goalWidth > 0 ? m_picture.goalWidth / kTwipsPerPixel : image.width());
        format.setHeight(m_picture.goalHeight > 0 ? m_picture.goalHeight / kTwipsPerPixel : image.height());
        m_cursor.insertImage(format);
    }

    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    QTextDocument &m_document;
    QTextCursor m_cursor;
    // Empty before the first opening brace and after the last closing one; Current may be called
    // only in between.
    std::vector<Group> m_groups;
    bool m_closed = false;
    bool m_ignorableNext = false;
    int m_unicodeSkipLeft = 0;
    QString m_error;
    QByteArray m_bytes;
    QString m_run;
    // The format of m_run, fixed when its first text was added.
    CharState m_runChars;
    CharState m_lastChars;
    QTextCharFormat m_lastFormat;
    bool m_hasLastFormat = false;
    RtfCodePage m_codePage;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    // The number of the font entry being read, or -1 between entries.
    int m_pendingFont = -1;
    QString m_fontName;
    int m_fontCodePage = 0;
    std::vector<QColor> m_colours;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colourGiven = false;
    Picture m_picture;
    int m_pictureCount = 0;
};

} // namespace

// Replaces whatever the document held. Data without an opening brace leaves it empty and gives an
// incomplete result with an error.
RtfReadResult RtfReader::Read(const QByteArray &data, QTextDocument &document) {
    const bool undo = document.isUndoRedoEnabled();
    // Switched off so that the many insertions are not recorded as undo steps; the caller's
    // setting is put back afterwards.
    document.setUndoRedoEnabled(false);
    document.clear();
    const RtfReadResult result = Reader(data, document).Run();
    document.setUndoRedoEnabled(undo);
    return result;
}

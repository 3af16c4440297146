/*
 * Turns a wildcard pattern into a list of tokens once, then tests any number of texts against it.
 * Pattern and text go through the same folding, so that comparing code points is enough to ignore
 * case. A compiled pattern is also given a shape: when it is plain ASCII with at most a run at
 * each end, a byte comparison usually settles the answer. That comparison answers yes, no or
 * undecided, and undecided falls back to the walk over the tokens, which handles every valid
 * pattern. Matching changes no member.
 */
#include "platform/dao/LikePattern.h"

#include <QByteArray>

#include <algorithm>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The cast matters where char is signed: bytes from 0x80 up would be negative there and pass as
// ASCII.
bool IsAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

char FoldedAscii(char byte) {
    return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte;
}

// The character starting at pos, which moves past it.
char32_t DecodeAt(std::string_view text, size_t &pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    if (lead < 0xC0 || lead >= 0xF8)
        return kReplacement;
    // The least code point each length may encode, indexed by the count of continuation bytes; a
    // smaller result is an overlong form and is refused.
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    const size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Keeps the payload bits of the lead byte: five, four or three for one, two or three
    // continuation bytes. E2 84 AA starts with 2, then becomes 0x84 and finally 0x212A.
    char32_t c = lead & (0x3F >> extra);
    if (text.size() - pos < extra)
        return kReplacement;
    // pos stays just past the lead byte until the whole sequence is accepted, so a broken one
    // costs a single byte: E2 82 41 reads as U+FFFD, U+FFFD, "A".
    for (size_t i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return kReplacement;
        c = c << 6 | (next & 0x3F);
    }
    if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kReplacement;
    pos += extra;
    return c;
}

// Needs pos below text.size(), as the first byte is read unchecked.
char32_t FoldedAt(std::string_view text, size_t &pos) {
    if (IsAscii(text[pos]))
        return char32_t(FoldedAscii(text[pos++]));
    return QChar::toCaseFolded(DecodeAt(text, pos));
}

std::u32string Folded(std::string_view utf8) {
    std::u32string folded;
    for (size_t pos = 0; pos < utf8.size();)
        folded += FoldedAt(utf8, pos);
    return folded;
}

std::string_view View(const QByteArray &bytes) {
    return {bytes.constData(), size_t(bytes.size())};
}

// Compares from the start of text: nothing when a non-ASCII byte comes before any ASCII mismatch, since
// a few such characters fold onto ASCII letters (the Kelvin sign onto "k").
std::optional<bool> AsciiPrefixEquals(std::string_view text, std::string_view literal) {
    // Counting bytes is enough even for non-ASCII text: a character takes at least one byte and
    // folds to one code point, so fewer bytes than literal characters cannot match.
    if (text.size() < literal.size())
        return false;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (!IsAscii(text[i]))
            return std::nullopt;
        if (FoldedAscii(text[i]) != literal[i])
            return false;
    }
    return true;
}

// The same from the end of text: an ASCII byte there is always a whole character.
std::optional<bool> AsciiSuffixEquals(std::string_view text, std::string_view literal) {
    if (text.size() < literal.size())
        return false;
    for (size_t i = 1; i <= literal.size(); ++i) {
        const char byte = text[text.size() - i];
        if (!IsAscii(byte))
            return std::nullopt;
        if (FoldedAscii(byte) != literal[literal.size() - i])
            return false;
    }
    return true;
}

std::optional<bool> AsciiContains(std::string_view text, std::string_view literal) {
    // A match could start at any position, so one non-ASCII byte anywhere leaves the answer to the
    // token walk.
    if (!std::all_of(text.begin(), text.end(), IsAscii))
        return std::nullopt;
    if (text.size() < literal.size())
        return false;
    for (size_t start = 0; start + literal.size() <= text.size(); ++start) {
        size_t i = 0;
        while (i < literal.size() && FoldedAscii(text[start + i]) == literal[i])
            ++i;
        if (i == literal.size())
            return true;
    }
    return false;
}

} // namespace

LikePattern::LikePattern(const QString &pattern) {
    // The temporary bytes outlive the view on them, since both last until the end of this
    // statement and Folded returns its own copy.
    Compile(Folded(View(pattern.toUtf8())));
}

LikePattern::LikePattern(std::string_view utf8) {
    Compile(Folded(utf8));
}

void LikePattern::Compile(const std::u32string &folded) {
    for (size_t i = 0; i < folded.size(); ++i) {
        const char32_t c = folded[i];
        if (c == U'*') {
            // Adjacent runs collapse into one, which lets FindShape look at just the first and
            // last token.
            if (m_tokens.empty() || m_tokens.back().kind != Kind::AnyRun)
                m_tokens.push_back(Token::Of(Kind::AnyRun));
        } else if (c == U'?') {
            m_tokens.push_back(Token::Of(Kind::AnyChar));
        } else if (c == U'#') {
            m_tokens.push_back(Token::Of(Kind::AnyDigit));
        } else if (c == U'[') {
            const size_t close = folded.find(U']', i + 1);
            // Tokens read so far stay in the list, so both matching paths test m_valid before
            // using them.
            if (close == std::u32string::npos) {
                m_valid = false;
                return;
            }
            Token set = Token::Of(Kind::Set);
            size_t j = i + 1;
            if (j < close && folded[j] == U'!') {
                set.negated = true;
                ++j;
            }
            for (; j < close; ++j) {
                // A "-" makes a range only with a character on both sides before the bracket
                // closes: "[a-]" holds "a" and "-".
                if (j + 2 < close && folded[j + 1] == U'-') {
                    set.ranges.emplace_back(folded[j], folded[j + 2]);
                    j += 2;
                } else {
                    set.ranges.emplace_back(folded[j], folded[j]);
                }
            }
            // "[]" stands for nothing at all.
            if (!set.ranges.empty() || set.negated)
                m_tokens.push_back(std::move(set));
            i = close;
        } else {
            m_tokens.push_back(Token::Of(Kind::Literal, c));
        }
    }
    FindShape();
}

void LikePattern::FindShape() {
    const bool leadingRun = !m_tokens.empty() && m_tokens.front().kind == Kind::AnyRun;
    const size_t first = leadingRun ? 1 : 0;
    // A lone "*" counts as leading only, giving an empty literal with the Suffix shape, which
    // every text satisfies.
    const bool trailingRun = m_tokens.size() > first && m_tokens.back().kind == Kind::AnyRun;
    const size_t end = m_tokens.size() - (trailingRun ? 1 : 0);
    std::string literal;
    for (size_t i = first; i < end; ++i) {
        // Leaving here keeps the shape General, so "a?c" or a non-ASCII literal goes to the token
        // walk.
        if (m_tokens[i].kind != Kind::Literal || m_tokens[i].literal >= 0x80)
            return;
        literal += char(m_tokens[i].literal);
    }
    m_literal = std::move(literal);
    if (leadingRun)
        m_shape = trailingRun ? Shape::Contains : Shape::Suffix;
    else
        m_shape = trailingRun ? Shape::Prefix : Shape::Exact;
}

std::optional<bool> LikePattern::MatchesLiteral(std::string_view text) const {
    switch (m_shape) {
    case Shape::Exact: {
        const std::optional<bool> start = AsciiPrefixEquals(text, m_literal);
        // Past a literal of whole ASCII characters, any byte left is one character too many.
        return start && *start ? std::optional<bool>(text.size() == m_literal.size()) : start;
    }
    case Shape::Prefix:
        return AsciiPrefixEquals(text, m_literal);
    case Shape::Suffix:
        return AsciiSuffixEquals(text, m_literal);
    case Shape::Contains:
        return AsciiContains(text, m_literal);
    case Shape::General:
        break;
    }
    return std::nullopt;
}

bool LikePattern::MatchesOne(const Token &token, char32_t c) const {
    switch (token.kind) {
    case Kind::Literal:
        return token.literal == c;
    case Kind::AnyChar:
        return true;
    case Kind::AnyDigit:
        return QChar::isDigit(c);
    case Kind::Set: {
        bool inSet = false;
        for (const auto &[low, high] : token.ranges)
            inSet = inSet || (c >= low && c <= high);
        // "[!]" has no ranges and is negated, so it accepts any one character.
        return inSet != token.negated;
    }
    case Kind::AnyRun:
        break;
    }
    return false;
}

bool LikePattern::Matches(const QString &text) const {
    return Matches(View(text.toUtf8()));
}

bool LikePattern::Matches(std::string_view utf8) const {
    if (!m_valid)
        return false;
    if (const std::optional<bool> decided = MatchesLiteral(utf8))
        return *decided;
    return MatchesByTokens(utf8);
}

bool LikePattern::MatchesByTokens(std::string_view text) const {
    if (!m_valid)
        return false;
    // Greedy walk that backs up to the last "*" on a mismatch: linear for the usual patterns.
    const size_t tokenCount = m_tokens.size();
    size_t t = 0;
    size_t s = 0;
    size_t starToken = tokenCount;
    size_t starText = 0;
    while (s < text.size()) {
        if (t < tokenCount && m_tokens[t].kind == Kind::AnyRun) {
            starToken = t++;
            starText = s;
            continue;
        }
        size_t next = s;
        const char32_t c = FoldedAt(text, next);
        // With the tokens used up but text left, this fails too and the last run has to take more.
        if (t < tokenCount && MatchesOne(m_tokens[t], c)) {
            ++t;
            s = next;
        } else if (starToken < tokenCount) {
            // The run takes one more whole character and the tokens after it start again. For
            // "*ab" on "aab", "b" fails at the second "a", so the run takes the first "a" and "ab"
            // then matches. Earlier runs need no retry, as their shortest match leaves the most
            // text for the rest.
            t = starToken + 1;
            DecodeAt(text, starText);
            s = starText;
        } else {
            return false;
        }
    }
    // Runs left over at the end of the text match nothing; any other token left means the text was
    // too short.
    while (t < tokenCount && m_tokens[t].kind == Kind::AnyRun)
        ++t;
    return t == tokenCount;
}

#include "platform/richedit/RtfOrigin.h"

#include "platform/richedit/RtfWriter.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// How every file of the writer begins, marked or not.
const QByteArray kOwnHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil ";

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr std::string_view kWriterWords[] = {
    "rtf",    "ansi",     "ansicpg",  "deff",           "fonttbl", "f",   "fnil", "colortbl", "red",
    "green",  "blue",     "deftab",   "pard",           "plain",   "fs",  "b",    "i",        "ul",
    "strike", "cf",       "tab",      "line",           "u",       "par", "pict", "pngblip",  "picw",
    "pich",   "picwgoal", "pichgoal", kRtfExactSizeWord};

bool IsWriterWord(std::string_view word) {
    return std::find(std::begin(kWriterWords), std::end(kWriterWords), word) != std::end(kWriterWords);
}

// Every control word is one the writer writes, and the only control symbols are escaped braces and
// backslashes.
bool UsesOnlyWriterWords(const QByteArray &rtf) {
    const qsizetype size = rtf.size();
    for (qsizetype i = rtf.indexOf('\\'); i >= 0 && i + 1 < size; i = rtf.indexOf('\\', i)) {
        const char next = rtf[i + 1];
        if (!IsLetter(next)) {
            if (next != '\\' && next != '{' && next != '}')
                return false;
            i += 2;
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && IsLetter(rtf[end]))
            ++end;
        if (!IsWriterWord(std::string_view(rtf.constData() + i + 1, static_cast<size_t>(end - i - 1))))
            return false;
        i = end;
    }
    return true;
}

} // namespace

QByteArray RtfOrigin::GeneratorGroup() {
    return QByteArrayLiteral("{\\*\\generator Zarvo Orders;}");
}

bool RtfOrigin::IsOwnFile(const QByteArray &rtf) {
    if (!rtf.startsWith(kOwnHeader))
        return false;
    // The mark belongs to the header, which ends where the first paragraph begins.
    const qsizetype body = rtf.indexOf("\\pard");
    const qsizetype mark = rtf.indexOf(GeneratorGroup());
    if (mark >= 0 && (body < 0 || mark < body))
        return true;
    return UsesOnlyWriterWords(rtf);
}

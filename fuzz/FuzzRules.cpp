// Feeds arbitrary text to the validation-rule reader and the Like pattern matcher, as a database file's
// field catalogue could. The first byte picks the work; the rest is the rule, or a pattern and a text
// split at the first NUL. Besides the sanitizers' own findings it stops when a rule that was read
// refuses to judge a value, when a pattern without wildcards does not match its own text, or when the
// shortcut for literal patterns and the walk over the tokens disagree.
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/LikePattern.h"
#include "platform/dao/ValidationRule.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Expect(bool condition) {
    if (!condition)
        std::abort();
}

void JudgeEveryType(const ValidationRule &rule) {
    const struct {
        COleVariant value;
        short type;
    } values[] = {
        {COleVariant::Null(), dbText},
        {COleVariant::FromString(QStringLiteral("Food")), dbText},
        {COleVariant::FromLong(42), dbLong},
        {COleVariant::FromCurrency(-125000), dbCurrency},
        {COleVariant::FromDouble(2.5), dbDouble},
        {COleVariant::FromBool(true), dbBoolean},
        {COleVariant::FromDate(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC)), dbDate},
    };
    for (const auto &v : values)
        rule.Accepts(v.value, v.type);
}

void ReadRule(const QString &text) {
    try {
        JudgeEveryType(ValidationRule::Parse(text, QStringLiteral("Field")));
    } catch (const CDaoException &error) {
        // Refusing a rule is a correct answer; it must still say why.
        Expect(!error.GetDescription().isEmpty());
    }
}

// A pattern without wildcards or brackets matches its own text.
bool IsPlain(std::string_view pattern) {
    return pattern.find_first_of("*?#[") == std::string_view::npos;
}

std::string_view View(const QByteArray &bytes) {
    return {bytes.constData(), size_t(bytes.size())};
}

void MatchLike(const QByteArray &bytes) {
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray pattern = split < 0 ? bytes : bytes.left(split);
    const QByteArray text = split < 0 ? pattern : bytes.mid(split + 1);
    const LikePattern like(View(pattern));
    Expect(like.Matches(View(text)) == like.MatchesByTokens(View(text)));
    if (like.IsValid() && IsPlain(View(pattern)))
        Expect(like.Matches(View(pattern)));
    LikePattern(QString::fromUtf8(pattern)).Matches(QString::fromUtf8(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if (data[0] & 1)
        MatchLike(rest);
    else
        ReadRule(QString::fromUtf8(rest));
    return 0;
}

// Feeds arbitrary text to the validation-rule reader and the Like pattern matcher, as a database file's
// field catalogue could. The first byte picks the work; the rest is the rule, or a pattern and a text
// split at the first NUL. Besides the sanitizers' own findings it stops when a rule that was read
// refuses to judge a value, or when a pattern without wildcards does not match its own text.
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/LikePattern.h"
#include "platform/dao/ValidationRule.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <cstdlib>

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

// A pattern without wildcards or brackets matches its own text (characters outside the basic plane
// are folded by the whole text only, so they are left out of this check).
bool IsPlain(const QString &pattern) {
    for (const QChar c : pattern)
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') ||
            c == QLatin1Char('[') || c.isSurrogate())
            return false;
    return true;
}

void MatchLike(const QByteArray &bytes) {
    const qsizetype split = bytes.indexOf('\0');
    const QString pattern = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QString text = split < 0 ? pattern : QString::fromUtf8(bytes.mid(split + 1));
    const LikePattern like(pattern);
    like.Matches(text);
    if (like.IsValid() && IsPlain(pattern))
        Expect(like.Matches(pattern));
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

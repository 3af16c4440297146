#include "platform/dao/LikePattern.h"

namespace {

QChar Folded(QChar c) {
    return c.toCaseFolded();
}

} // namespace

LikePattern::LikePattern(const QString &pattern) {
    const QString folded = pattern.toCaseFolded();
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const QChar c = folded.at(i);
        if (c == QLatin1Char('*')) {
            if (m_tokens.empty() || m_tokens.back().kind != Kind::AnyRun)
                m_tokens.push_back(Token::Of(Kind::AnyRun));
        } else if (c == QLatin1Char('?')) {
            m_tokens.push_back(Token::Of(Kind::AnyChar));
        } else if (c == QLatin1Char('#')) {
            m_tokens.push_back(Token::Of(Kind::AnyDigit));
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = folded.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) {
                m_valid = false;
                return;
            }
            Token set = Token::Of(Kind::Set);
            qsizetype j = i + 1;
            if (j < close && folded.at(j) == QLatin1Char('!')) {
                set.negated = true;
                ++j;
            }
            for (; j < close; ++j) {
                if (j + 2 < close && folded.at(j + 1) == QLatin1Char('-')) {
                    set.ranges.emplace_back(folded.at(j), folded.at(j + 2));
                    j += 2;
                } else {
                    set.ranges.emplace_back(folded.at(j), folded.at(j));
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
}

bool LikePattern::MatchesOne(const Token &token, QChar c) const {
    switch (token.kind) {
    case Kind::Literal:
        return token.literal == c;
    case Kind::AnyChar:
        return true;
    case Kind::AnyDigit:
        return c.isDigit();
    case Kind::Set: {
        bool inSet = false;
        for (const auto &[low, high] : token.ranges)
            inSet = inSet || (c >= low && c <= high);
        return inSet != token.negated;
    }
    case Kind::AnyRun:
        break;
    }
    return false;
}

bool LikePattern::Matches(const QString &text) const {
    if (!m_valid)
        return false;
    // Greedy walk that backs up to the last "*" on a mismatch: linear for the usual patterns.
    const size_t tokenCount = m_tokens.size();
    size_t t = 0;
    qsizetype s = 0;
    size_t starToken = tokenCount;
    qsizetype starText = 0;
    while (s < text.size()) {
        if (t < tokenCount && m_tokens[t].kind == Kind::AnyRun) {
            starToken = t++;
            starText = s;
        } else if (t < tokenCount && MatchesOne(m_tokens[t], Folded(text.at(s)))) {
            ++t;
            ++s;
        } else if (starToken < tokenCount) {
            t = starToken + 1;
            s = ++starText;
        } else {
            return false;
        }
    }
    while (t < tokenCount && m_tokens[t].kind == Kind::AnyRun)
        ++t;
    return t == tokenCount;
}

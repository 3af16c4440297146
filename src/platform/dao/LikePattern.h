// The Like wildcards of the system's queries, case-insensitive: * any run, ? one character, # one
// digit, [abc] and [a-z] one of a set, [!...] one not in it; a wildcard inside brackets is literal.
#pragma once

#include <QString>

#include <vector>

class LikePattern {
public:
    explicit LikePattern(const QString &pattern);
    // False for an unclosed "[".
    bool IsValid() const { return m_valid; }
    bool Matches(const QString &text) const;

private:
    enum class Kind { Literal, AnyChar, AnyDigit, AnyRun, Set };
    struct Token {
        static Token Of(Kind kind, QChar literal = QChar()) {
            Token token;
            token.kind = kind;
            token.literal = literal;
            return token;
        }
        Kind kind = Kind::Literal;
        QChar literal;
        bool negated = false;
        std::vector<std::pair<QChar, QChar>> ranges;
    };
    bool MatchesOne(const Token &token, QChar c) const;

    std::vector<Token> m_tokens;
    bool m_valid = true;
};

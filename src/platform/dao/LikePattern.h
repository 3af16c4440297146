// The Like wildcards of the system's queries, case-insensitive: * any run, ? one character, # one
// digit, [abc] and [a-z] one of a set, [!...] one not in it; a wildcard inside brackets is literal.
// Characters are Unicode code points compared by their simple case folding; text in UTF-8 is matched
// where it lies, a byte that does not start a well-formed sequence counting as one U+FFFD.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LikePattern {
public:
    explicit LikePattern(const QString &pattern);
    explicit LikePattern(std::string_view utf8);
    // False for an unclosed "[".
    bool IsValid() const { return m_valid; }
    bool Matches(const QString &text) const;
    bool Matches(std::string_view utf8) const;
    // The walk over the tokens alone, without the shortcut that Matches takes for a literal with at most
    // a "*" at each end; the two always agree.
    bool MatchesByTokens(std::string_view utf8) const;

private:
    enum class Kind { Literal, AnyChar, AnyDigit, AnyRun, Set };
    // What the pattern is when it is an ASCII literal with at most a "*" at either end.
    enum class Shape { General, Exact, Prefix, Suffix, Contains };
    struct Token {
        static Token Of(Kind kind, char32_t literal = 0) {
            Token token;
            token.kind = kind;
            token.literal = literal;
            return token;
        }
        Kind kind = Kind::Literal;
        char32_t literal = 0;
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges;
    };
    void Compile(const std::u32string &folded);
    void FindShape();
    std::optional<bool> MatchesLiteral(std::string_view utf8) const;
    bool MatchesOne(const Token &token, char32_t c) const;

    std::vector<Token> m_tokens;
    Shape m_shape = Shape::General;
    std::string m_literal;
    bool m_valid = true;
};

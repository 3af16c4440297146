/*
 * Turns the text of a field's rule into a tree and tests values against it. Tokenise splits the
 * text, Parser builds the nodes by recursive descent, and Node::Evaluate walks them with the value
 * and its field type. The parser does not throw on a bad rule: it sets flags that Parse turns into
 * an exception, so a rule returned by Parse has a complete tree. Logic is three-valued, and
 * Accepts refuses a value only when the whole rule comes out False. Copies of a rule share one
 * tree, which is const.
 */
#include "platform/dao/ValidationRule.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/LikePattern.h"

#include <charconv>
#include <string>

namespace {

// Unknown is the result of testing a null value; it passes up through And, Or and Not unless
// another term settles the matter.
enum class Truth { False, True, Unknown };

Truth Of(bool value) {
    return value ? Truth::True : Truth::False;
}

// kind tells which member counts. A Number also keeps its source text, which text fields and Like
// use.
struct Constant {
    enum class Kind { Number, Text, Date } kind = Kind::Number;
    double number = 0;
    QString text;
    QDateTime date;
};

struct Token {
    enum class Kind { Word, Number, Text, Date, Symbol, End } kind = Kind::End;
    QString text;
};

// Clears *ok only for a literal or bracket left open; characters it does not know become symbols,
// which the parser refuses. On success the list ends in an End token, which Parser relies on.
std::vector<Token> Tokenise(const QString &rule, bool *ok) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    *ok = true;
    while (i < rule.size()) {
        const QChar c = rule.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('#') ||
                   c == QLatin1Char('[')) {
            // A literal closes with the character that opened it, so "it's" needs no doubling,
            // while 'it''s' gives the same text.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString text;
            qsizetype j = i + 1;
            for (;; ++j) {
                if (j >= rule.size()) {
                    *ok = false;
                    return tokens;
                }
                if (rule.at(j) == close) {
                    // A doubled quote inside a literal is one quote.
                    if (close != QLatin1Char(']') && j + 1 < rule.size() && rule.at(j + 1) == close) {
                        text += close;
                        ++j;
                        continue;
                    }
                    break;
                }
                text += rule.at(j);
            }
            const auto kind = c == QLatin1Char('#')   ? Token::Kind::Date
                              : c == QLatin1Char('[') ? Token::Kind::Word
                                                      : Token::Kind::Text;
            // The name in brackets is dropped: whatever it says, it stands for the field being
            // tested.
            tokens.push_back({kind, c == QLatin1Char('[') ? QStringLiteral("[field]") : text});
            i = j + 1;
        } else if (c.isDigit() || c == QLatin1Char('.') ||
                   ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i + 1 < rule.size() &&
                    (rule.at(i + 1).isDigit() || rule.at(i + 1) == QLatin1Char('.')))) {
            // A sign belongs to the number only when a digit or point follows it, so >-5 gives the
            // symbol > and the number -5. Something like 1.2.3 is taken whole here and refused by
            // ParseConstant.
            qsizetype j = i + 1;
            while (j < rule.size() && (rule.at(j).isDigit() || rule.at(j) == QLatin1Char('.')))
                ++j;
            tokens.push_back({Token::Kind::Number, rule.mid(i, j - i)});
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i + 1;
            while (j < rule.size() && (rule.at(j).isLetterOrNumber() || rule.at(j) == QLatin1Char('_')))
                ++j;
            tokens.push_back({Token::Kind::Word, rule.mid(i, j - i)});
            i = j;
        } else {
            // Two-character operators are tried first, or <= would be split into < and =.
            const QString two = rule.mid(i, 2);
            const bool pair =
                two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=");
            tokens.push_back({Token::Kind::Symbol, pair ? two : QString(c)});
            i += pair ? 2 : 1;
        }
    }
    tokens.push_back({Token::Kind::End, {}});
    return tokens;
}

} // namespace

// Or, And and Not use children, and Not has just one. Compare uses op and one constant, In one or
// more, Between exactly two. Like uses pattern, and IsNull uses negated.
struct ValidationRule::Node {
    enum class Kind { Or, And, Not, Compare, In, Between, Like, IsNull } kind;
    QString op;
    std::vector<std::shared_ptr<const Node>> children;
    std::vector<Constant> constants;
    std::shared_ptr<LikePattern> pattern;
    bool negated = false;

    Truth Evaluate(const COleVariant &value, short type) const;
};

namespace {

using Node = ValidationRule::Node;
using NodePtr = std::shared_ptr<const Node>;

class Parser {
public:
    Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

    // Tokens left over after a complete expression make the rule unreadable, as the 5 does in > 0
    // 5.
    NodePtr ParseAll() {
        NodePtr root = ParseOr();
        if (Peek().kind != Token::Kind::End)
            Fail();
        return root;
    }

    // Once set, it stays set. Parsing may run on for a few tokens and build nodes with null
    // children, but Parse throws before such a tree is evaluated.
    bool failed = false;
    bool tooDeep = false;

private:
    const Token &Peek() const { return m_tokens[m_at]; }
    // Stays on the End token instead of passing it, so Peek remains in range however often a
    // failed parse calls Take.
    Token Take() { return m_tokens[m_at < m_tokens.size() - 1 ? m_at++ : m_at]; }
    void Fail() { failed = true; }
    bool IsWord(const char *word) const {
        return Peek().kind == Token::Kind::Word &&
               Peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsSymbol(const char *symbol) const {
        return Peek().kind == Token::Kind::Symbol && Peek().text == QLatin1String(symbol);
    }
    void Expect(const char *symbol) {
        if (!IsSymbol(symbol))
            Fail();
        Take();
    }

    // A chain of terms joined by one operator is one node, so a long chain costs no depth.
    template <typename ParseTerm> NodePtr ParseChain(Node::Kind kind, const char *word, ParseTerm parseTerm) {
        // > 0 And < 10 And <> 5 becomes one And node with three children; a term with no operator
        // after it is returned as it is, without a node around it.
        NodePtr first = (this->*parseTerm)();
        if (failed || !IsWord(word))
            return first;
        auto chain = std::make_shared<Node>(Node{kind, {}, {std::move(first)}, {}, {}, false});
        while (!failed && IsWord(word)) {
            Take();
            chain->children.push_back((this->*parseTerm)());
        }
        return chain;
    }

    // Each level parses its terms with the next tighter one: Or binds loosest, then And, then Not.
    // So = 1 Or > 5 And < 9 reads as = 1 Or (> 5 And < 9).
    NodePtr ParseOr() { return ParseChain(Node::Kind::Or, "Or", &Parser::ParseAnd); }
    NodePtr ParseAnd() { return ParseChain(Node::Kind::And, "And", &Parser::ParseNot); }

    // Brackets and Not nest by recursion; a rule from a file must not be able to exhaust the stack.
    bool Deeper() {
        // Brackets and Not share the one count: level 200 is accepted and level 201 refused. The
        // callers lower the count again only after a level that was entered.
        if (++m_depth <= ValidationRule::kMaxNesting)
            return true;
        tooDeep = true;
        Fail();
        return false;
    }

    NodePtr ParseNot() {
        if (!IsWord("Not"))
            return ParsePredicate();
        Take();
        if (!Deeper())
            return nullptr;
        // Calls itself rather than ParseAnd, so Not covers just the next predicate: Not > 5 And <
        // 10 reads as (Not > 5) And < 10.
        NodePtr inner = ParseNot();
        --m_depth;
        return std::make_shared<Node>(Node{Node::Kind::Not, {}, {std::move(inner)}, {}, {}, false});
    }

    NodePtr ParsePredicate() {
        if (IsSymbol("(")) {
            Take();
            if (!Deeper())
                return nullptr;
            NodePtr inner = ParseOr();
            --m_depth;
            Expect(")");
            return inner;
        }
        // A rule may name its own field first: [Price] > 0.
        if (IsWord("[field]"))
            Take();
        // Starts out as an equality test, so a bare constant such as 5 means = 5.
        auto node = std::make_shared<Node>(Node{Node::Kind::Compare, QStringLiteral("="), {}, {}, {}, false});
        if (IsWord("In")) {
            Take();
            node->kind = Node::Kind::In;
            Expect("(");
            node->constants.push_back(ParseConstant());
            while (!failed && IsSymbol(",")) {
                Take();
                node->constants.push_back(ParseConstant());
            }
            Expect(")");
        } else if (IsWord("Between")) {
            Take();
            node->kind = Node::Kind::Between;
            node->constants.push_back(ParseConstant());
            // This And separates the two limits and is consumed here. ParseChain sees only a later
            // one, as in Between 1 And 9 And <> 5.
            if (!IsWord("And"))
                Fail();
            Take();
            node->constants.push_back(ParseConstant());
        } else if (IsWord("Like")) {
            Take();
            node->kind = Node::Kind::Like;
            node->pattern = std::make_shared<LikePattern>(ParseConstant().text);
            if (!node->pattern->IsValid())
                Fail();
        } else if (IsWord("Is")) {
            Take();
            node->kind = Node::Kind::IsNull;
            if (IsWord("Not")) {
                Take();
                node->negated = true;
            }
            if (!IsWord("Null"))
                Fail();
            Take();
        } else {
            // Brackets and commas are not taken as operators but left for ParseConstant, which
            // refuses them. Other symbols are taken and then checked against the six known ones.
            if (Peek().kind == Token::Kind::Symbol && !IsSymbol("(") && !IsSymbol(")") && !IsSymbol(","))
                node->op = Take().text;
            if (node->op != QLatin1String("=") && node->op != QLatin1String("<>") &&
                node->op != QLatin1String("<") && node->op != QLatin1String("<=") &&
                node->op != QLatin1String(">") && node->op != QLatin1String(">="))
                Fail();
            node->constants.push_back(ParseConstant());
        }
        return node;
    }

    Constant ParseConstant() {
        const Token token = Take();
        Constant constant;
        switch (token.kind) {
        case Token::Kind::Number: {
            const std::string s = token.text.toStdString();
            // from_chars accepts a leading minus but no plus, so the plus is stepped over.
            const char *begin = s.data() + (s[0] == '+' ? 1 : 0);
            const auto [end, error] = std::from_chars(begin, s.data() + s.size(), constant.number);
            // The whole token has to be used up: for 1.2.3 from_chars stops after 1.2, and the
            // rule fails.
            if (error != std::errc() || end != s.data() + s.size())
                Fail();
            constant.text = token.text;
            break;
        }
        case Token::Kind::Text:
            constant.kind = Constant::Kind::Text;
            constant.text = token.text;
            break;
        case Token::Kind::Date:
            constant.kind = Constant::Kind::Date;
            // The ISO format wants a T between date and time, so #2024-01-31 08:30# is read as
            // 2024-01-31T08:30.
            constant.date = QDateTime::fromString(
                token.text.trimmed().replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
            if (!constant.date.isValid())
                constant.date = QDateTime(QDate::fromString(token.text.trimmed(), Qt::ISODate), QTime(0, 0));
            if (!constant.date.isValid())
                Fail();
            // Relabels the clock reading as UTC without shifting it, so that comparisons go by the
            // date and time as written, whatever the local zone.
            constant.date = QDateTime(constant.date.date(), constant.date.time(), Qt::UTC);
            break;
        case Token::Kind::Word:
            ReadWordConstant(token.text, constant);
            break;
        default:
            Fail();
        }
        return constant;
    }

    void ReadWordConstant(const QString &word, Constant &constant) {
        for (const char *yes : {"Yes", "True", "On"})
            if (word.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) {
                // True is -1 here and in CompareTo's reading of a Boolean field, and the two have
                // to agree. The No words keep the default 0.
                constant.number = -1;
                return;
            }
        for (const char *no : {"No", "False", "Off"})
            if (word.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
                return;
        const bool today = word.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0;
        const bool now = word.compare(QLatin1String("Now"), Qt::CaseInsensitive) == 0;
        if (!(today || now)) {
            Fail();
            return;
        }
        // Date and Now count only with their empty brackets; a bare Date fails here.
        Expect("(");
        Expect(")");
        constant.kind = Constant::Kind::Date;
        // The clock is read once, during parsing. Date() takes midnight of the local day and Now()
        // the local time, both labelled UTC like the date literals.
        const QDateTime current = QDateTime::currentDateTime();
        constant.date = QDateTime(current.date(), today ? QTime(0, 0) : current.time(), Qt::UTC);
    }

    std::vector<Token> m_tokens;
    size_t m_at = 0;
    int m_depth = 0;
};

// -1, 0 or 1; nullopt when the value and constant cannot be compared.
std::optional<int> CompareTo(const COleVariant &value, short type, const Constant &constant) {
    // Text is compared as text, ignoring case, even against a number: "9" comes after 10 because
    // its first character does.
    if (type == dbText || type == dbMemo) {
        const QString other =
            constant.kind == Constant::Kind::Date ? constant.date.toString(Qt::ISODate) : constant.text;
        const int order = QString::compare(value.ToString(), other, Qt::CaseInsensitive);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    if (type == dbDate) {
        QDateTime other = constant.date;
        if (constant.kind == Constant::Kind::Text)
            other = QDateTime::fromString(constant.text, Qt::ISODate);
        // A number or a Yes/No word leaves constant.date unset, so it ends here as not comparable
        // with a date field.
        if (!other.isValid())
            return std::nullopt;
        const QDateTime mine = value.ToDate();
        const QDateTime theirs(other.date(), other.time(), Qt::UTC);
        return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
    }
    double other = constant.number;
    // A quoted number still works on a numeric field: "12" compares as 12, while "12a" or an empty
    // text cannot be compared.
    if (constant.kind == Constant::Kind::Text) {
        const std::string s = constant.text.trimmed().toStdString();
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), other);
        if (s.empty() || error != std::errc() || end != s.data() + s.size())
            return std::nullopt;
    } else if (constant.kind == Constant::Kind::Date) {
        return std::nullopt;
    }
    // A true Boolean counts as -1, so it matches = Yes and = -1 but not = 1.
    const double mine = type == dbBoolean ? (value.ToBool() ? -1.0 : 0.0) : value.ToDouble();
    return mine < other ? -1 : (mine > other ? 1 : 0);
}

// The last return stands for >=; ParsePredicate lets no operator through but the six.
bool Holds(const QString &op, int order) {
    if (op == QLatin1String("="))
        return order == 0;
    if (op == QLatin1String("<>"))
        return order != 0;
    if (op == QLatin1String("<"))
        return order < 0;
    if (op == QLatin1String("<="))
        return order <= 0;
    if (op == QLatin1String(">"))
        return order > 0;
    return order >= 0;
}

} // namespace

// The first switch handles the kinds that must run even for a null value: the joining ones, whose
// children decide, and IsNull. The second handles the tests that need an actual value.
Truth ValidationRule::Node::Evaluate(const COleVariant &value, short type) const {
    switch (kind) {
    case Kind::Or:
    case Kind::And: {
        // Or: True wins; And: False wins; otherwise Unknown taints the result.
        const Truth decisive = kind == Kind::Or ? Truth::True : Truth::False;
        bool unknown = false;
        for (const NodePtr &child : children) {
            const Truth truth = child->Evaluate(value, type);
            // For a null value, > 0 Or Is Null gives Unknown and then True, so the result is True.
            // > 0 And Is Not Null gives Unknown and then False, so it is False.
            if (truth == decisive)
                return decisive;
            unknown = unknown || truth == Truth::Unknown;
        }
        return unknown ? Truth::Unknown : (kind == Kind::Or ? Truth::False : Truth::True);
    }
    case Kind::Not: {
        const Truth inner = children[0]->Evaluate(value, type);
        return inner == Truth::Unknown ? inner : Of(inner == Truth::False);
    }
    case Kind::IsNull:
        return Of(value.IsNull() != negated);
    default:
        break;
    }
    if (value.IsNull())
        return Truth::Unknown;
    switch (kind) {
    case Kind::Compare: {
        const auto order = CompareTo(value, type, constants[0]);
        // A value that cannot be compared gives False rather than Unknown, because Accepts would
        // let Unknown through.
        return order ? Of(Holds(op, *order)) : Truth::False;
    }
    case Kind::In:
        // An empty optional does not equal 0, so a constant that cannot be compared is passed over
        // and the others still count.
        for (const Constant &constant : constants)
            if (CompareTo(value, type, constant) == 0)
                return Truth::True;
        return Truth::False;
    case Kind::Between: {
        const auto low = CompareTo(value, type, constants[0]);
        const auto high = CompareTo(value, type, constants[1]);
        // Both limits are included: Between 1 And 5 accepts 1 and 5. If either cannot be compared,
        // the result is False.
        return Of(low && high && *low >= 0 && *high <= 0);
    }
    default:
        return Of(pattern->Matches(value.ToString()));
    }
}

ValidationRule ValidationRule::Parse(const QString &rule, const QString &fieldName) {
    bool ok = false;
    Parser parser(Tokenise(rule, &ok));
    ValidationRule parsed;
    // Without ok the token list may lack its End token or be empty, and Parser must not read it.
    if (ok)
        parsed.m_root = parser.ParseAll();
    // Tested first because Deeper sets failed as well, and the general message would hide the real
    // reason. An empty rule ends at the second throw, since ParseConstant finds only the End
    // token.
    if (parser.tooDeep)
        throw CDaoException(
            QStringLiteral("The validation rule of the field '%1' nests brackets or Not more than %2 deep; "
                           "simplify the rule.")
                .arg(fieldName)
                .arg(kMaxNesting),
            daoErrSyntax);
    if (!ok || parser.failed)
        throw CDaoException(
            QStringLiteral("The validation rule '%1' of the field '%2' cannot be read. Use "
                           "comparisons such as > 0, In (...), Between ... And ..., or Like \"...\".")
                .arg(rule, fieldName),
            daoErrSyntax);
    return parsed;
}

bool ValidationRule::Accepts(const COleVariant &value, short fieldType) const {
    // Unknown passes, so a null value satisfies > 0 and is stopped only by a rule that comes out
    // False for it, such as Is Not Null.
    return m_root->Evaluate(value, fieldType) != Truth::False;
}

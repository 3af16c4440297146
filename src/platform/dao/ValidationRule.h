// A field's validation rule as the engine read it: comparisons (= <> < <= > >=) with the field as the
// left side, In (...), Between a And b, Like "...", Is [Not] Null, joined by And, Or, Not and
// brackets. Constants are numbers, "text" or 'text', #dates#, Yes/No/True/False/On/Off, Date() and
// Now(). A null value breaks only an Is Not Null rule.
#pragma once

#include "platform/dao/COleVariant.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class ValidationRule {
public:
    // Brackets and Not deeper than this are refused as unreadable.
    static constexpr int kMaxNesting = 200;

    // Throws CDaoException for a rule it cannot read.
    static ValidationRule Parse(const QString &rule, const QString &fieldName);

    bool Accepts(const COleVariant &value, short fieldType) const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
};

/*
 * Turns a field's options into checks on typed text and chosen options, and into filters for typed
 * characters. textValidatorFor and numberValidatorFor collect small closures in a vector and hand
 * it to firstFailure, so the order in which rules are pushed decides which message wins. The
 * closures hold copies of what they need (bounds, shown texts, the name or the whole field), so a
 * validator outlives the FormField reference it was built from and does not notice later option
 * changes. Checkbox and radio groups are checked directly, without closures.
 */
#include "ui/fields/field_input_rules.h"

#include "domain/common/number_text.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/text_pattern.h"
#include "domain/schema/field_option_values.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace sk {
namespace {

using Rule = std::function<std::optional<QString>(const QString&)>;

bool option(const FormField& field, const char* key) { return isTrueBoolean(field.option(key)); }

// Whitespace alone counts as blank, so a required field holding "   " fails the required rule.
bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// Looked up at each failing check and not when the validator is built, so a language change shows
// at the next check.
QString requiredMessage() { return QCoreApplication::translate("FieldInputRules", "This field cannot be empty."); }

// The returned closure owns the rules. With an empty list it would pass every text, which is why
// textValidatorFor tests for that case first.
FieldTextValidator firstFailure(std::vector<Rule> rules) {
    return [rules = std::move(rules)](const QString& text) -> std::optional<QString> {
        for (const Rule& rule : rules) {
            if (std::optional<QString> message = rule(text)) return message;
        }
        return std::nullopt;
    };
}

Rule requiredRule() {
    return [](const QString& text) -> std::optional<QString> {
        if (isBlank(text)) return requiredMessage();
        return std::nullopt;
    };
}

// A rule on the whole text that lets a blank one pass.
Rule wholeTextRule(QRegularExpression pattern, QString message) {
    // match() looks for the pattern anywhere in the text, so the pattern must bring its own ^ and
    // $ to cover the whole of it.
    return [pattern = std::move(pattern), message = std::move(message)](const QString& text) -> std::optional<QString> {
        if (isBlank(text) || pattern.match(text).hasMatch()) return std::nullopt;
        return message;
    };
}

// None when the filter is off or the pattern is missing or blank, so callers also use it to test
// whether the pattern rule applies at all.
std::optional<QString> regexPatternOf(const FormField& field) {
    if (!option(field, "regexFilterEnabled")) return std::nullopt;
    const std::optional<QString> pattern = trimmedString(field.option("regexPattern"));
    if (!pattern || pattern->isEmpty()) return std::nullopt;
    return pattern;
}

Rule patternRule(const FormField& field) {
    // Captures the field by value, because the rule is run long after the reference passed in may
    // be gone.
    return [field](const QString& text) { return patternRuleMessage(field, text); };
}

}  // namespace

std::optional<QString> patternRuleMessage(const FormField& field, const QString& text) {
    const std::optional<QString> pattern = regexPatternOf(field);
    if (!pattern) return std::nullopt;
    // Comes before the blank test, so that a broken pattern is reported even while the input is
    // still empty.
    if (!isValidPattern(*pattern)) return QStringLiteral("Invalid regex pattern");
    if (isBlank(text)) return std::nullopt;
    switch (searchPattern(*pattern, text)) {
    case PatternSearch::found: return std::nullopt;
    case PatternSearch::notFound: return QStringLiteral("Invalid format");
    case PatternSearch::invalid: return QStringLiteral("Invalid regex pattern");
    }
    // The switch has no default label, so a compiler can warn when a new PatternSearch value is
    // not handled.
    return std::nullopt;
}

// With "required" and a "minLength" of 3, "" gives the required message, "ab" the length message,
// and "abc" passes.
std::optional<FieldTextValidator> textValidatorFor(const FormField& field) {
    std::vector<Rule> rules;
    if (field.required()) rules.push_back(requiredRule());
    if (const std::optional<std::int64_t> minLength = asInt(field.option("minLength"))) {
        // The message shows the option's own text form, while the comparison uses the integer read
        // from it.
        const QString shown = textForm(field.option("minLength"));
        rules.push_back([minimum = *minLength, shown](const QString& text) -> std::optional<QString> {
            // size() counts UTF-16 units of the untrimmed text: " ab" has length 3, and a
            // character outside the basic plane counts as 2.
            if (isBlank(text) || text.size() >= minimum) return std::nullopt;
            return QCoreApplication::translate("FieldInputRules",
                                               "Value must have a length greater than or equal to %1.")
                .arg(shown);
        });
    }
    if (const std::optional<std::int64_t> maxLength = asInt(field.option("maxLength"))) {
        const QString shown = textForm(field.option("maxLength"));
        rules.push_back([maximum = *maxLength, shown](const QString& text) -> std::optional<QString> {
            // The bound is inclusive: with a maximum of 5, five characters pass and six fail. Six
            // spaces still pass, being blank.
            if (isBlank(text) || text.size() <= maximum) return std::nullopt;
            return QCoreApplication::translate("FieldInputRules", "Value must have a length less than or equal to %1.")
                .arg(shown);
        });
    }
    const QString name = fieldName(field);
    const bool letters = option(field, "alphabetsOnly");
    const bool digits = option(field, "numbersOnly");
    // Both flags together widen the set, so they need one combined rule. Pushing the two single
    // rules would reject "A1", since the letters rule refuses the 1 and the digits rule refuses
    // the A.
    if (letters && digits) {
        rules.push_back(wholeTextRule(QRegularExpression(QStringLiteral("^[A-Za-z0-9\\s]+$")),
                                      name + QStringLiteral(" must contain letters or digits only")));
    } else if (letters) {
        rules.push_back(wholeTextRule(QRegularExpression(QStringLiteral("^[A-Za-z\\s]+$")),
                                      name + QStringLiteral(" must contain letters only")));
    } else if (digits) {
        // Unlike the two letter classes this one has no \s, so "12 3" fails.
        rules.push_back(wholeTextRule(QRegularExpression(QStringLiteral("^[0-9]+$")),
                                      name + QStringLiteral(" must contain digits only")));
    }
    // Pushed last, so a pattern error shows only once the other rules pass; an empty required
    // field shows the required message even when its pattern is broken.
    if (regexPatternOf(field)) rules.push_back(patternRule(field));
    if (rules.empty()) return std::nullopt;
    return firstFailure(std::move(rules));
}

// Returns a validator even for a field without options, since the numeric rule is pushed
// unconditionally.
FieldTextValidator numberValidatorFor(const FormField& field) {
    std::vector<Rule> rules;
    if (field.required()) rules.push_back(requiredRule());
    rules.push_back([](const QString& text) -> std::optional<QString> {
        // The later numeric rules return none for text that does not read as a number, which
        // leaves the message to this rule.
        if (isBlank(text) || readRealText(text)) return std::nullopt;
        return QCoreApplication::translate("FieldInputRules", "Value must be numeric.");
    });
    // Captures the field by reference, which holds because it is called only inside this function;
    // the Rule it returns keeps copies only. A bound that does not read as a number gives no rule.
    const auto boundRule = [&field](const char* key, bool minimum) -> std::optional<Rule> {
        const std::optional<double> bound = asDouble(field.option(key));
        if (!bound) return std::nullopt;
        const QString shown = textForm(field.option(key));
        return Rule([bound = *bound, shown, minimum](const QString& text) -> std::optional<QString> {
            const std::optional<double> number = readRealText(text);
            if (!number) return std::nullopt;
            // Bounds are inclusive: with "min" 1, the number 1 passes and 0.5 fails.
            if (minimum && *number < bound)
                return QCoreApplication::translate("FieldInputRules", "Value must be greater than or equal to %1.")
                    .arg(shown);
            if (!minimum && *number > bound)
                return QCoreApplication::translate("FieldInputRules", "Value must be less than or equal to %1.")
                    .arg(shown);
            return std::nullopt;
        });
    };
    // The two bounds are not compared with each other: with "min" 10 and "max" 5, 7 fails as too
    // small and 12 as too large.
    if (std::optional<Rule> rule = boundRule("min", true)) rules.push_back(*rule);
    if (std::optional<Rule> rule = boundRule("max", false)) rules.push_back(*rule);
    const QString name = fieldName(field);
    if (option(field, "noDecimals") || option(field, "wholeNumbersOnly")) {
        rules.push_back([name](const QString& text) -> std::optional<QString> {
            const std::optional<double> number = readRealText(text);
            // Judges the value and not the spelling: 3.0 equals its truncation and passes, while
            // 3.5 truncates to 3 and fails.
            if (!number || std::trunc(*number) == *number) return std::nullopt;
            return name + QStringLiteral(" must be a whole number");
        });
    }
    if (option(field, "noNegative")) {
        rules.push_back([name](const QString& text) -> std::optional<QString> {
            const std::optional<double> number = readRealText(text);
            // Zero passes, negative zero included, since -0.0 >= 0 holds.
            if (!number || *number >= 0) return std::nullopt;
            return name + QStringLiteral(" cannot be negative");
        });
    }
    // The pattern is run on the typed text and not on the number, so "5" and "5.0" can fare
    // differently.
    if (regexPatternOf(field)) rules.push_back(patternRule(field));
    return firstFailure(std::move(rules));
}

// Keep these classes in step with the whole-text patterns in textValidatorFor; otherwise the input
// would let in characters its validator refuses, or block ones it accepts.
std::optional<QString> textInputCharacterClass(const FormField& field) {
    const bool letters = option(field, "alphabetsOnly");
    const bool digits = option(field, "numbersOnly");
    if (letters && digits) return QStringLiteral("[A-Za-z0-9\\s]");
    if (letters) return QStringLiteral("[A-Za-z\\s]");
    if (digits) return QStringLiteral("[0-9]");
    return std::nullopt;
}

// A class judges characters one at a time, so "1-2" gets through it; whether the whole text is a
// number is left to numberValidatorFor.
QString numberInputCharacterClass(const FormField& field) {
    const bool whole = option(field, "noDecimals") || option(field, "wholeNumbersOnly");
    const bool notNegative = option(field, "noNegative");
    if (notNegative) return whole ? QStringLiteral("[0-9]") : QStringLiteral("[0-9\\.]");
    // The hyphen stands first in the class, where it is a literal minus and not a range.
    return whole ? QStringLiteral("[-0-9]") : QStringLiteral("[-0-9\\.]");
}

std::optional<Json> numberInputReportedValue(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    if (std::optional<Json> number = readNumberText(trimmed)) return number;
    // Text that does not read as a number is reported as a string and not dropped.
    return toJson(trimmed);
}

QStringList fieldChoiceList(const FormField& field) { return asStringList(field.option("choices")); }

std::optional<QString> checkboxGroupRuleMessage(const FormField& field, const QStringList& selected) {
    const QString name = fieldName(field);
    if (field.required() && selected.isEmpty()) return name + QStringLiteral(" is required");
    const std::optional<std::int64_t> minimum = asInt(field.option("minSelections"));
    // An empty selection is not exempt here, unlike blank text in the length rules: an optional
    // group with "minSelections" 2 and nothing selected gets this message.
    if (minimum && selected.size() < *minimum)
        return name + QStringLiteral(" requires at least %1 selections").arg(*minimum);
    const std::optional<std::int64_t> maximum = asInt(field.option("maxSelections"));
    if (maximum && selected.size() > *maximum)
        return name + QStringLiteral(" allows at most %1 selections").arg(*maximum);
    return std::nullopt;
}

std::optional<QString> singleChoiceRuleMessage(const FormField& field, const QStringList& choices,
                                               const std::optional<QString>& chosen) {
    // Only a truly empty text counts as no choice; a single space goes on to the lookup below.
    if (!chosen || chosen->isEmpty()) {
        if (field.required()) return fieldName(field) + QStringLiteral(" is required");
        return std::nullopt;
    }
    // The comparison is exact and case-sensitive, so a stored choice that has since been renamed
    // or removed fails here.
    if (!choices.contains(*chosen)) return QStringLiteral("Please choose a valid option");
    return std::nullopt;
}

}  // namespace sk

#pragma once

#include <QValidator>

namespace sk {

// Keeps what a class code field may hold as it is typed: only "A"-"Z", "0"-"9" and "-", letters
// upper-cased, at most 3 ("1a!" becomes "1A", a fourth character is refused).
class ClassCodeFormatter final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

}  // namespace sk

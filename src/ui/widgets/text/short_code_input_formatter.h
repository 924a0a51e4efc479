#pragma once

#include <QValidator>

namespace sk {

// What a short code input (of a form, a class, a group) keeps as it is typed: "1a!" becomes "1A",
// and a fourth character is not taken (filterTypedShortCode).
class ShortCodeInputFormatter final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

}  // namespace sk

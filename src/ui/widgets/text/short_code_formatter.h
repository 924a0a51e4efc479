#pragma once

#include <QValidator>

namespace sk {

// Keeps what a code field may hold as it is typed (typedShortCode): "1a!" becomes "1A".
class ShortCodeFormatter final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

}  // namespace sk

#pragma once

#include <QRegularExpression>
#include <QValidator>

namespace sk {

// Lets only the characters of one character class ("[0-9]") into a line edit: every typed or
// pasted character outside it is dropped and the rest is kept, the cursor staying where it
// belongs. A multi-line field takes no validator; its owner applies filtered() after a change.
class CharacterFilter final : public QValidator {
public:
    CharacterFilter(const QString& characterClass, QObject* parent);

    // The text without the characters outside the class.
    QString filtered(const QString& text) const;

    State validate(QString& input, int& position) const override;

private:
    QRegularExpression allowed_;
};

}  // namespace sk

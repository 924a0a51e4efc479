/*
 * Tests text one character at a time against an anchored pattern and keeps the matches.
 */
#include "ui/fields/character_filter.h"

namespace sk {

CharacterFilter::CharacterFilter(const QString& characterClass, QObject* parent)
    : QValidator(parent), allowed_(QRegularExpression::anchoredPattern(characterClass)) {}

QString CharacterFilter::filtered(const QString& text) const {
    QString kept;
    kept.reserve(text.size());
    for (const QChar character : text) {
        if (allowed_.match(QString(character)).hasMatch()) kept.append(character);
    }
    return kept;
}

QValidator::State CharacterFilter::validate(QString& input, int& position) const {
    // Each side of the cursor is filtered alone, so the cursor can be recounted: with "[0-9]",
    // "1a2" at position 2 becomes "12" at position 1.
    const QString before = filtered(input.left(position));
    input = before + filtered(input.mid(position));
    position = static_cast<int>(before.size());
    return Acceptable;
}

}  // namespace sk

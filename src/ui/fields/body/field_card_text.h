#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace sk {

class ElidedTextLabel;
struct FormField;

// The text styles of the form body's cards.
enum class FieldCardTextStyle {
    markerTitle,  // a layout marker's title: 16 px bold
    emphasis,     // the spacer's height: 14 px semi-bold
    kindLabel,    // "Section", "Page": 12 px semi-bold, primary colour
    small,        // 12 px
    muted,        // descriptions and explanations: 12 px, muted
    mutedName,    // a field type's name standing in for a blank label: 12 px semi-bold, muted
    error,        // 12 px, the theme's error colour
};

// A wrapped label of plain text (never read as markup) in the style.
QLabel* fieldCardText(const QString& text, FieldCardTextStyle style, QWidget* parent);

// A card's title: the field's label trimmed, 16 px semi-bold; when that is empty, the English
// name of the field's type, 12 px semi-bold and muted (in every language).
void showFieldCardTitle(ElidedTextLabel& title, const FormField& field);

// Gives an existing label of fieldCardText the style.
void applyFieldCardTextStyle(QLabel& label, FieldCardTextStyle style);

}  // namespace sk

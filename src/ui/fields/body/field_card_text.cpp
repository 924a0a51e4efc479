/*
 * Gives card texts their size, weight and colour role. Plain labels are made by fieldCardText()
 * and styled through applyFieldCardTextStyle(), while an elided title has its own function because
 * its look depends on whether the field has a label.
 */
#include "ui/fields/body/field_card_text.h"

#include "domain/entities/form_field.h"
#include "ui/colour/scheme_colors.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QLabel>

namespace sk {

void applyFieldCardTextStyle(QLabel& label, FieldCardTextStyle style) {
    QPalette palette = label.palette();
    // The defaults are those of `small`; the cases below name just what differs from them.
    QPalette::ColorRole role = QPalette::WindowText;
    int size = 12;
    QFont::Weight weight = QFont::Normal;
    switch (style) {
    case FieldCardTextStyle::markerTitle: size = 16; weight = QFont::Bold; break;
    case FieldCardTextStyle::emphasis: size = 14; weight = QFont::DemiBold; break;
    case FieldCardTextStyle::kindLabel: weight = QFont::DemiBold; role = QPalette::Highlight; break;
    case FieldCardTextStyle::small: break;
    case FieldCardTextStyle::muted: role = QPalette::PlaceholderText; break;
    case FieldCardTextStyle::mutedName: weight = QFont::DemiBold; role = QPalette::PlaceholderText; break;
    case FieldCardTextStyle::error:
        // This style writes a colour into the label's own palette; the others just choose which
        // palette role to draw with.
        palette.setColor(QPalette::WindowText, SchemeColors::of(label.parentWidget()).error);
        break;
    }
    label.setPalette(palette);
    label.setForegroundRole(role);
    label.setFont(sizedFont(label.font(), size, weight));
}

void showFieldCardTitle(ElidedTextLabel& title, const FormField& field) {
    const QString label = field.label.value_or(QString()).trimmed();
    title.setText(label.isEmpty() ? displayName(field.type) : label);
    // Font and colour role are set in both cases because a title may be shown again for a changed
    // field, going from blank to named or back.
    title.setTextFont(sizedFont(title.font(), label.isEmpty() ? 12 : 16, QFont::DemiBold));
    title.setColorRole(label.isEmpty() ? QPalette::PlaceholderText : QPalette::WindowText);
}

QLabel* fieldCardText(const QString& text, FieldCardTextStyle style, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Left at its default, QLabel guesses from the text whether it is rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    applyFieldCardTextStyle(*label, style);
    return label;
}

}  // namespace sk

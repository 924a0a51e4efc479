/*
 * Turns a layout field into one child widget chosen by the field's type, and places it in the
 * preview's own layout. The field is copied in at construction and stays as it is, so rebuild()
 * runs from the constructor and again when the language changes. The box and the icons look up the
 * theme's colours when they paint, whereas the texts are translated when they are built.
 */
#include "ui/fields/body/form_field_non_data_preview.h"

#include "domain/schema/layout_sanitizers.h"
#include "ui/colour/scheme_colors.h"
#include "ui/fields/body/divider_line_preview.h"
#include "ui/fields/body/field_card_text.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {
namespace {

// A bordered, rounded box in the highest surface-container colour.
class MarkerBox final : public QWidget {
public:
    explicit MarkerBox(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const SchemeColors colors = SchemeColors::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors.outlineVariant, 1));
        painter.setBrush(colors.surfaceContainerHighest);
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the border inside the
        // widget: at a width of 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// An 18 px icon in the primary colour of the palette at each paint.
class MarkerIcon final : public QWidget {
public:
    MarkerIcon(QStringView name, QWidget* parent) : QWidget(parent), name_(name.toString()) { setFixedSize(18, 18); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintMaterialIcon(painter, name_, QRectF(rect()), SchemeColors::of(this).primary);
    }

private:
    QString name_;
};

}  // namespace

FormFieldNonDataPreview::FormFieldNonDataPreview(FormField field, QWidget* parent)
    : QWidget(parent), field_(std::move(field)), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(4);
    rebuild();
}

// An empty result makes buildTextualMarker() leave the title row out.
QString FormFieldNonDataPreview::markerTitle(const FormField& field) {
    const QString label = field.label.value_or(QString()).trimmed();
    if (!label.isEmpty()) return label;
    if (field.type == FormFieldType::pageBreak) return tr("Untitled Page");
    if (field.type == FormFieldType::section) return tr("Untitled Section");
    return {};
}

// Empties the layout before filling it, so the preview holds one marker however often this runs.
void FormFieldNonDataPreview::rebuild() {
    while (QLayoutItem* item = layout_->takeAt(0)) {
        // takeAt() hands over the layout item alone. The widget is still a child of the preview
        // and would stay on screen if it were not deleted as well.
        delete item->widget();
        delete item;
    }
    switch (field_.type) {
    case FormFieldType::sectionHeader:
    case FormFieldType::section:
    case FormFieldType::pageBreak: layout_->addWidget(buildTextualMarker()); break;
    case FormFieldType::divider: layout_->addWidget(new DividerLinePreview(field_, this)); break;
    case FormFieldType::spacer: layout_->addWidget(buildSpacerMarker()); break;
    default: layout_->addWidget(fieldCardText(tr("Invalid value"), FieldCardTextStyle::small, this)); break;
    }
}

// Builds the rows from the top down: kind, title, description, then the explanation. Kind and
// explanation belong to boxed markers, and a blank title or description adds no row, so no empty
// gap is left for it.
QWidget* FormFieldNonDataPreview::buildTextualMarker() {
    const QString title = markerTitle(field_);
    const QString description = field_.description.value_or(QString()).trimmed();
    const bool boxed = field_.type != FormFieldType::sectionHeader;
    QWidget* holder = boxed ? new MarkerBox(this) : new QWidget(this);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(boxed ? QMargins(12, 10, 12, 10) : QMargins());
    column->setSpacing(4);
    if (boxed) {
        const bool section = field_.type == FormFieldType::section;
        auto* kind = new QHBoxLayout;
        kind->setSpacing(6);
        kind->addWidget(new MarkerIcon(section ? u"view_agenda" : u"description", holder));
        kind->addWidget(fieldCardText(section ? tr("Section") : tr("Page"), FieldCardTextStyle::kindLabel, holder));
        // Takes up the spare width, which keeps the icon and the kind together at the left.
        kind->addStretch(1);
        column->addLayout(kind);
    }
    if (!title.isEmpty()) column->addWidget(fieldCardText(title, FieldCardTextStyle::markerTitle, holder));
    if (!description.isEmpty()) column->addWidget(fieldCardText(description, FieldCardTextStyle::muted, holder));
    if (boxed) {
        column->addWidget(fieldCardText(field_.type == FormFieldType::section
                                            ? tr("Fields below start a new section and a new PDF page.")
                                            : tr("Fields below start a new page during filling and PDF export."),
                                        FieldCardTextStyle::muted, holder));
    }
    // A section header with neither text has an empty column; the fixed height of 0 keeps the
    // layout from giving it room.
    if (!boxed && title.isEmpty() && description.isEmpty()) holder->setFixedHeight(0);
    return holder;
}

QWidget* FormFieldNonDataPreview::buildSpacerMarker() {
    auto* box = new MarkerBox(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    row->addWidget(new MarkerIcon(u"space_bar", box));
    // The number shown is the sanitized height, which can differ from the stored option. The
    // stretch of 1 gives this text the spare width and so pushes "PDF only" to the right edge.
    row->addWidget(fieldCardText(tr("Spacer: %1 px").arg(sanitizeSpacerHeightPx(field_.option("height"))),
                                 FieldCardTextStyle::emphasis, box),
                   1);
    row->addWidget(fieldCardText(tr("PDF only"), FieldCardTextStyle::muted, box));
    return box;
}

void FormFieldNonDataPreview::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The labels hold text that tr() had already translated, so they have to be built again to
    // show the new language.
    if (event->type() == QEvent::LanguageChange) rebuild();
}

}  // namespace sk

#pragma once

#include "domain/entities/form_field.h"

#include <QWidget>

class QVBoxLayout;

namespace sk {

// How a layout field shows inside its card: a section header as its title and description; a
// section or page break as a boxed marker with its kind, title, description and what it does to
// the fields below; a divider as the line it draws; a spacer as a marker of its height ("PDF
// only": the space itself shows in the PDF). Any other type shows "Invalid value". Texts from
// the template are plain text. Follows the active language.
class FormFieldNonDataPreview final : public QWidget {
    Q_OBJECT
public:
    explicit FormFieldNonDataPreview(FormField field, QWidget* parent = nullptr);

    const FormField& field() const { return field_; }

    // The marker's title: the label trimmed; else "Untitled Page" for a page break, "Untitled
    // Section" for a section and nothing for a section header.
    static QString markerTitle(const FormField& field);

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    QWidget* buildTextualMarker();
    QWidget* buildSpacerMarker();

    FormField field_;
    QVBoxLayout* layout_;
};

}  // namespace sk

#pragma once

#include "domain/entities/form_field.h"

#include <QWidget>

namespace sk {

class FormFieldCardMetaRow;
class FormFieldNonDataPreview;

// The card of a layout field (section header, divider, spacer, section, page break): the head
// row with its ordinal and title (the label trimmed, else the type's English name small and
// muted) and More Info, then the field's marker.
class SharedNonDataFieldCard final : public QWidget {
    Q_OBJECT
public:
    SharedNonDataFieldCard(FormField field, int ordinal, QWidget* parent = nullptr);

    const FormField& field() const { return field_; }
    // Another number for the same field: only the badge changes.
    void setOrdinal(int ordinal);
    FormFieldCardMetaRow* metaRow() const { return metaRow_; }
    FormFieldNonDataPreview* preview() const { return preview_; }

private:
    FormField field_;
    FormFieldCardMetaRow* metaRow_;
    FormFieldNonDataPreview* preview_;
};

}  // namespace sk

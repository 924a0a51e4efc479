#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "ui/fields/field_display_mode.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace sk {

class InlineFillController;
struct FieldInputEnvironment;

// What each host of a form body hands it as the fields list's view (field, ordinal), one per
// place a fields list shows. Everything referred to must outlive the blocks.
using FieldsListViewBuilder = std::function<QWidget*(const FormField&, int ordinal)>;

// The form builder's card: the block in `mode()` (builder, or builderPreview while the builder
// previews the form), its row edits going to `onOptionsChanged`. The builder makes the block anew
// for each change of the field, its own row edits included: the block's working answers, open
// rows and edited label are kept by field id for as long as the builder keeps this.
FieldsListViewBuilder builderFieldsListBuilder(const FieldInputEnvironment& environment,
                                               std::function<FieldDisplayMode()> mode,
                                               std::function<void(const Json&)> onOptionsChanged);

// The fill of a form: the field's common value of the fill session, each change written back to
// it at once; the row notes' images belong to the fill's draft.
FieldsListViewBuilder fillFieldsListBuilder(InlineFillController& fill, const FieldInputEnvironment& environment);

// A saved record's page: the stored value, locked, the images those of `recordId`.
FieldsListViewBuilder lockedFieldsListBuilder(std::function<std::optional<Json>(const FormField&)> valueOf,
                                              QString recordId, const FieldInputEnvironment& environment);

}  // namespace sk

#pragma once

#include "domain/entities/form_field.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk {

// Who registered a form's outline: the form builder or a view that fills the form.
enum class FormSubpagePanelMode { builder, fill };

enum class FormSubpageJumpTargetKind { field, section, page, preview };

// Where a form screen should bring the teacher. In builder mode always a field (page breaks and
// sections are fields there); in fill mode a page or section names its first plain field, when
// it has one, and the preview names "pdf-preview".
struct FormSubpageJumpTarget {
    FormSubpageJumpTargetKind kind = FormSubpageJumpTargetKind::field;
    std::optional<QString> fieldId;
    std::optional<QString> sectionId;
    std::optional<QString> pageId;
    int pageIndex = 0;

    bool operator==(const FormSubpageJumpTarget&) const = default;
};

// A command from the outline to the form screen, numbered from one counter shared by jumps and
// reorders, so that a screen takes each up once and clears exactly the one it handled.
struct FormSubpageJumpCommand {
    int sequence = 0;
    FormSubpageJumpTarget target;

    bool operator==(const FormSubpageJumpCommand&) const = default;
};

// Move the field at `oldIndex` to `newIndex`, counted as positions before the field is taken out
// (so a move to the end is the field count), as the builder's own reordering counts.
struct FormSubpageReorderCommand {
    int sequence = 0;
    int oldIndex = 0;
    int newIndex = 0;

    bool operator==(const FormSubpageReorderCommand&) const = default;
};

// What the outline registry keeps for one route. A default value is the empty state the outline
// shows for a new form that has not registered yet: builder mode, no fields, nothing selected.
struct FormSubpagePanelState {
    FormSubpagePanelMode mode = FormSubpagePanelMode::builder;
    QList<FormField> fields;  // in display order, as registered
    bool includePreviewEntry = false;
    bool isPreviewAvailable = false;  // the preview entry can be chosen
    std::optional<QString> selectedEntryId;
    std::optional<FormSubpageJumpCommand> jumpCommand;
    std::optional<FormSubpageReorderCommand> reorderCommand;

    bool operator==(const FormSubpagePanelState&) const = default;
};

}  // namespace sk

#pragma once

#include "domain/entities/form_field_type.h"
#include "state/lists/combined_form_item.h"
#include "ui/lists/modular_list_item.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QPainter;
class QPalette;
class QRect;

namespace sk {

// What a form's or table form's row shows beside its avatar.
struct FormRowContent {
    bool tableForm = false;
    QString title;                         // a template's title, a table form's display title
    std::optional<std::int64_t> version;   // templates: shown as " - v<version>"
    QString description;                   // templates; empty when none
    QString fieldCount;                    // templates: "7 fields"
    QStringList linkIds;                   // templates: at most three show as tags
    QList<FormFieldType> fieldTypes;       // templates: the distinct types of the first five fields
    QString moreFields;                    // templates: "+2" past five fields; empty otherwise
    QString className;                     // table forms
    QString topicTabs;                     // table forms: "1 topic tab", "3 topic tabs"

    bool operator==(const FormRowContent&) const = default;
};

// The row of a forms library item: its content, the subtitle "Missing Record Type dependency"
// when `missingRecordType`, the avatar's code (a template's code or title; a table form's code or
// its class's, else its title) in the item's colour (else the consistent colour of its id), the
// pinned and deleted bands, and the item's route as where a tap leads.
ModularListItem formListItem(const CombinedFormItem& item, const QStringList& linkIds, bool missingRecordType);

// The height of a form's row and the painting of its text area.
int formRowHeight(const ModularListItem& item);
void paintFormRowText(QPainter& painter, const QRect& rect, const ModularListItem& item, const QPalette& palette);

}  // namespace sk

Q_DECLARE_METATYPE(sk::FormRowContent)

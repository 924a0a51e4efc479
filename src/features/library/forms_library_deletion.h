#pragma once

#include "state/lists/combined_form_item.h"
#include "ui/dialogs/dependency_impact_content.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace sk {

class AppNotificationService;
class FormTemplateDependencyService;
class FormTemplateService;

// Deletes a table form (a transit table); the transit tables' own code does the work.
class TableFormDeleter {
public:
    virtual ~TableFormDeleter() = default;
    // True when the table form is gone.
    virtual bool deleteTableForm(const QString& tableId) = 0;
};

// What a deletion from the forms library uses; all outlive the call.
struct FormsLibraryDeletion {
    FormTemplateService& templates;
    FormTemplateDependencyService& dependencies;
    TableFormDeleter& tables;
    AppNotificationService& notifications;
    // Shows the warning about forms that take a deleted form as their Record Type source; true
    // when the teacher goes ahead (and the screen that asked is still there).
    std::function<bool(const DependencyImpactContent& warning)> confirm;
};

// Deletes the forms library's items with these ids (Edit List's removals or "Delete Selected").
// An id whose item is a table form deletes that table form; every other id a template. Before
// anything is deleted, the forms that use one of the templates as their Record Type source are
// gathered (a failed look-up counts as none) and, when there are any, the warning asks; declined,
// nothing is deleted. Then the table forms go, then the templates, in the given order; the first
// failure is reported and the rest stay. A deletion of templates that all went through says
// "Changes saved"; one of table forms alone says nothing. True when every deletion went through
// (and for no ids).
bool commitDeletedFormItems(const QStringList& ids, const std::vector<CombinedFormItem>& items,
                            FormsLibraryDeletion& deletion);

}  // namespace sk

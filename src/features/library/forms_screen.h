#pragma once

#include "features/library/forms_library_deletion.h"
#include "state/lists/combined_form_item.h"
#include "ui/lists/library_list_frame.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace sk {

class ClassSelectorRecordsCompilerService;
class FormTemplateDependencyService;
class FormTemplateService;
class PanelSources;

// What the forms library reads, writes and asks through; all outlive it.
struct FormsScreenSeams {
    ModularViewSeams view;
    ModularListSeams list;
    FormTemplateService& templates;
    FormTemplateDependencyService& dependencies;
    TableFormDeleter& tables;
    const ClassSelectorRecordsCompilerService& compilers;
    // Reads the templates again (the error state's "Retry"); the combined list follows.
    std::function<void()> retry;
};

// "/forms": the teacher's form templates and table forms in one list, in the shared list frame
// (search, sort, "Edit List", bulk selection with "Delete Selected"), ordered by
// orderCombinedFormItems with the stored order "forms_library" and searched by
// filterCombinedFormItems. A row shows a template's version, description, field count, Link IDs
// and field types (and "Missing Record Type dependency" when its records compiler's source form is
// gone), or a table form's class and topic tabs; a click or Enter opens the item's page. The
// floating "Create Table Form" (also Ctrl+N) opens "/forms/table/new". While the list loads it
// shows six placeholder rows, on a failure "Error loading forms" with "Retry", and with no form
// "No forms yet" (with its own "Create Table Form" and no floating button). Coming back from making
// a class for a new table form ("tableFormResume=1&newClassId=<id>"), it reopens the creation with
// that class once. It keeps no state of its own beyond that class id: it follows the items, the
// stored order, the page view settings and the Link IDs through `sources`.
class FormsScreen final : public QWidget {
    Q_OBJECT
public:
    using Shown = LibraryListFrame::Shown;

    FormsScreen(std::unique_ptr<PanelSources> sources, FormsScreenSeams seams, QWidget* parent = nullptr);
    ~FormsScreen() override;

    // The frame shows the states, the list and the floating button.
    LibraryListFrame& frame() const { return *frame_; }

    // Deletes the items with these ids (Edit List's removals and "Delete Selected"): see
    // commitDeletedFormItems. True when every deletion went through.
    QCoro::Task<bool> commitDeletedItems(QStringList ids);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void showForms();
    void retranslate();
    // Reopens the table form's creation with the class the teacher just made, once per class.
    void resumeTableFormCreation();

    std::unique_ptr<PanelSources> sources_;
    FormsScreenSeams seams_;
    std::vector<CombinedFormItem> items_;    // as the library holds them
    std::vector<CombinedFormItem> ordered_;  // by the stored order and the stored sort
    QStringList storedOrder_;
    QHash<QString, QStringList> linkIds_;
    QList<FormTemplate> availableSources_;
    std::vector<ClassGroup> classes_;  // archived ones included
    std::optional<QString> lastResumedClassId_;
    LibraryListFrame* frame_;
};

}  // namespace sk

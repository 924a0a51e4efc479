#pragma once

#include "domain/entities/class_group.h"
#include "ui/lists/library_list_frame.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace sk {

class AppNotificationHostController;
class ClassGroupService;
class Clock;
class PanelSources;

// What the classes screen reads, writes and asks through; all outlive it.
struct ClassesScreenSeams {
    ModularViewSeams view;
    ModularListSeams list;
    ClassGroupService& classes;
    const Clock& clock;
    // Drops and follows the classes again (the error state's "Retry").
    std::function<void()> retry;
};

// "/classes": the teacher's live classes in the shared list frame (search, sort, "Edit List",
// bulk selection with "Delete Selected"), ordered by orderClassGroups and searched by
// filterClassGroups, with "Create Class" (also Ctrl+N) leading to "/classes/new". While the classes
// load it shows placeholder rows, on a failure "Error loading classes" with "Retry", and without
// any class "No classes yet". It keeps no state of its own: it follows the classes, their student
// counts, the stored order and the page view settings through `sources`.
class ClassesScreen final : public QWidget {
    Q_OBJECT
public:
    using Shown = LibraryListFrame::Shown;

    ClassesScreen(std::unique_ptr<PanelSources> sources, ClassesScreenSeams seams, QWidget* parent = nullptr);
    ~ClassesScreen() override;

    Shown shown() const { return frame_->shown(); }
    ModularContentView* contentView() const { return frame_->contentView(); }
    ModularContentList* list() const { return frame_->list(); }
    EmptyState* noResults() const { return frame_->noResults(); }
    QPushButton* createButton() const { return frame_->createButton(); }
    QWidget* currentState() const { return frame_->currentState(); }

    // The bulk delete of the selected classes, in list order; true when the selection may end.
    QCoro::Task<bool> deleteSelectedClasses(QStringList ids);

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void showClasses();
    // The screen's states and texts, in the language of the moment.
    void retranslate();

    std::unique_ptr<PanelSources> sources_;
    ClassesScreenSeams seams_;
    std::vector<ClassGroup> ordered_;  // by the stored order and the stored sort
    QStringList storedOrder_;
    std::vector<std::int64_t> counts_;
    LibraryListFrame* frame_;
};

}  // namespace sk

#pragma once

#include "domain/entities/class_group.h"
#include "ui/lists/modular_content_list.h"
#include "ui/lists/modular_content_view.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QStackedWidget;

namespace sk {

class AppNotificationHostController;
class ClassGroupService;
class Clock;
class EmptyState;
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
    enum class Shown { loading, error, empty, list };

    ClassesScreen(std::unique_ptr<PanelSources> sources, ClassesScreenSeams seams, QWidget* parent = nullptr);
    ~ClassesScreen() override;

    Shown shown() const { return shown_; }
    ModularContentView* contentView() const { return view_; }
    ModularContentList* list() const { return list_; }
    EmptyState* noResults() const { return noResults_; }
    QPushButton* createButton() const { return create_; }
    QWidget* currentState() const;

    // The bulk delete of the selected classes, in list order; true when the selection may end.
    QCoro::Task<bool> deleteSelectedClasses(QStringList ids);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void showClasses();
    void placeCreateButton();
    QWidget* buildStates();
    // The empty, error and no-result states, in the language of the moment.
    void buildEmptyStates();

    std::unique_ptr<PanelSources> sources_;
    ClassesScreenSeams seams_;
    std::vector<ClassGroup> ordered_;  // by the stored order and the stored sort
    QStringList storedOrder_;
    std::vector<std::int64_t> counts_;
    Shown shown_ = Shown::loading;
    QStackedWidget* states_;
    QWidget* loading_;
    EmptyState* error_ = nullptr;
    EmptyState* empty_ = nullptr;
    ModularContentView* view_;
    QStackedWidget* body_;
    ModularContentList* list_;
    EmptyState* noResults_ = nullptr;
    QPushButton* create_;
    bool syncQueued_ = false;
};

}  // namespace sk

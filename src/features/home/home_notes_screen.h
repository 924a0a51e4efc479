#pragma once

#include "core/time/clock.h"
#include "features/home/home_row_list.h"
#include "state/home/home_dashboard_sources.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

namespace sk {

class AppAnchorMenuButton;
class AppSkeletonizer;
class DesktopSeam;
class HomeFeaturedNotesModel;
class HomeNoteCardList;
class HomeNotesClassFallback;
class HomePanelEmptyState;


struct HomeNotesScreenSeams {
    std::function<void(const QString& location)> go;          // the router's go
    std::function<void(const QString& message)> showError;   // the error banner
    DesktopSeam& desktop;
    const Clock& clock;
    AnimationSeams animation = AnimationSeams::system();
};

// The home notes page, "/home/notes": the header card (the add field, whose Enter adds as "Add
// Note" does, the counts and "Clear Completed"), then the notes open first, each newest change
// first, ticked with a click or Space, edited with F2 or its menu's "Edit Note" and deleted with
// Delete or "Delete Note"; without notes the five newest classes, or "No notes yet" with its own
// "Add Note" when there are none either. Given a note's id ("?edit="), it opens that note's
// edit dialog once the notes are there and then goes to "/home/notes". Every change goes through
// the dashboard's notifier; a failed one shows its sentence.
class HomeNotesScreen final : public QWidget {
    Q_OBJECT
public:
    HomeNotesScreen(std::unique_ptr<HomeDashboardSources> sources, HomeNotesScreenSeams seams, std::optional<QString> editId,
                    QWidget* parent = nullptr);
    ~HomeNotesScreen() override;

    QLineEdit* addField() const { return addField_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* clearButton() const { return clear_; }
    QListView* noteList() const;
    // The current note's menu ("Edit Note", "Delete Note").
    AppAnchorMenuButton* noteMenu() const;
    QPushButton* emptyAddButton() const { return emptyAdd_; }
    bool showsSkeleton() const;
    bool showsEmptyState() const;
    // The classes listed in place of the notes; none unless they show.
    std::vector<HomeListRow> fallbackClasses() const;
    QStringList chipTexts() const;
    bool showsNotes() const;
    bool showsFailure() const;

    // The edit dialog with `text`; its field's text, trimmed, when it is accepted.
    static std::optional<QString> askForText(DesktopSeam& desktop, QWidget* parent, const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showState();
    void retranslate();
    void restyle();
    void addNote();
    void editNote(const HomeTodoNote& note);
    void deleteNote(const QString& id);
    void toggle(const QString& id);
    void clearCompleted();
    void openPendingEdit(const std::vector<HomeTodoNote>& sorted);
    std::optional<HomeTodoNote> currentNote() const;
    std::optional<HomeTodoNote> noteOf(const QString& id) const;

    std::unique_ptr<HomeDashboardSources> sources_;
    HomeNotesScreenSeams seams_;
    std::optional<QString> pendingEdit_;
    bool autoOpening_ = false;
    QStackedWidget* stack_;
    QLabel* title_;
    QLabel* line_;
    QLineEdit* addField_;
    QPushButton* add_;
    std::vector<QLabel*> chips_;
    QPushButton* clear_;
    QStackedWidget* body_;
    HomeNoteCardList* list_;
    HomeFeaturedNotesModel* model_;
    HomePanelEmptyState* empty_;
    QPushButton* emptyAdd_;
    HomeNotesClassFallback* fallback_;
    HomePanelEmptyState* failure_;
    AppSkeletonizer* skeleton_;
};

}  // namespace sk

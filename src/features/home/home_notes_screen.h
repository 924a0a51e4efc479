#pragma once

#include "core/time/clock.h"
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

class DesktopSeam;
class HomeFeaturedNotesModel;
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
// first, ticked with a click or Space, edited with F2 or "Edit Note" and deleted with Delete or
// "Delete Note"; "No notes yet" without notes. Given a note's id ("?edit="), it opens that note's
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
    QPushButton* editButton() const { return edit_; }
    QPushButton* deleteButton() const { return delete_; }
    QListView* noteList() const;
    QStringList chipTexts() const;
    bool showsNotes() const;
    bool showsFailure() const;

    // The edit dialog with `text`; its field's text, trimmed, when it is accepted.
    static std::optional<QString> askForText(DesktopSeam& desktop, QWidget* parent, const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState();
    void retranslate();
    void addNote();
    void editNote(const HomeTodoNote& note);
    void editCurrent();
    void deleteCurrent();
    void toggle(const QString& id);
    void clearCompleted();
    void openPendingEdit(const std::vector<HomeTodoNote>& sorted);
    std::optional<HomeTodoNote> currentNote() const;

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
    QListView* list_;
    HomeFeaturedNotesModel* model_;
    QPushButton* edit_;
    QPushButton* delete_;
    HomePanelEmptyState* empty_;
    HomePanelEmptyState* failure_;
};

}  // namespace sk

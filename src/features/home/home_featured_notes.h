#pragma once

#include "domain/entities/app_state/home_dashboard_state.h"
#include "features/home/home_row_list.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class QStackedWidget;

namespace sk {

class HomeNotesClassFallback;
class HomePanelEmptyState;

// The notes panel's note cards, one row per note in the order given.
class HomeFeaturedNotesModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { CompletedRole = Qt::UserRole + 1, IdRole, TimeRole };

    using QAbstractListModel::QAbstractListModel;

    // The notes, and the time their relative times (TimeRole) count from.
    void setNotes(std::vector<HomeTodoNote> notes, const Timestamp& now = {});
    const std::vector<HomeTodoNote>& notes() const { return notes_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Ticking a row asks for its note to be toggled; the row follows the stored note.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void toggleRequested(const QString& id);

private:
    std::vector<HomeTodoNote> notes_;
    Timestamp now_;
};

// Every note as a card with its whole text: an open one plain with an empty circle, a completed
// one struck through with a tick. A click, Enter or Space opens the note on the notes page
// ("/home/notes?edit=" and its id); Tab moves from note to note.
class HomeFeaturedNoteList final : public QListView {
    Q_OBJECT
public:
    explicit HomeFeaturedNoteList(const AnimationSeams& seams, QWidget* parent = nullptr);

    HomeFeaturedNotesModel& noteModel() { return model_; }

signals:
    void opened(const QString& route);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void open(const QModelIndex& index);

    HomeFeaturedNotesModel model_;
};

// The notes panel's body: the note cards over the pills (how many notes, how many pending, when
// the first one changed); without notes the first three recent classes under "No notes yet,
// showing classes"; without classes either, "No notes yet".
class HomeFeaturedNotesBody final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::size_t kFallbackClasses = 3;

    explicit HomeFeaturedNotesBody(const AnimationSeams& seams, QWidget* parent = nullptr);

    // `notes` in the panel's order, `classes` the recent classes' rows.
    void show(const std::vector<HomeTodoNote>& notes, const std::vector<HomeListRow>& classes, const Timestamp& now);

    HomeFeaturedNoteList* noteList() const { return notes_; }
    // The pills' row, which the panel lays over the notes; the body does not hold it.
    QWidget* pillBar() const { return pillBar_; }
    QStringList pillTexts() const;
    // The class rows of the fallback, as shown.
    std::vector<HomeListRow> fallbackClasses() const;
    HomePanelEmptyState* emptyState() const { return empty_; }
    bool showsEmptyState() const;

signals:
    void opened(const QString& route);

private:
    QStackedWidget* pages_;
    HomeFeaturedNoteList* notes_;
    QWidget* pillBar_;
    std::vector<QLabel*> pills_;
    HomeNotesClassFallback* fallback_;
    HomePanelEmptyState* empty_;
    QWidget* emptyPage_;
};

}  // namespace sk

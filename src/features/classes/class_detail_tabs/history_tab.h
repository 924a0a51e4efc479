#pragma once

#include "features/classes/class_detail_tabs/class_timeline.h"
#include "ui/filters/history_filter_sheet.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QListView;
class QStackedWidget;

namespace sk {

class ClassHistorySources;
class ClassTimelineListModel;
class Clock;
class DesktopSeam;
class EmptyState;
class HistoryFilterButton;

// What the history tab asks through; all outlive it.
struct HistoryTabSeams {
    DesktopSeam& desktop;  // runs the filter sheet
    const Clock& clock;
    std::function<void(const QString& route)> navigate;
    FilterDatePicker pickDate = pickFilterDateFromCalendar;
    AnimationSeams animation = AnimationSeams::system();
};

// The "History" tab of a class page: the class's saved records and activity-log entries in one
// timeline, newest first, under "Class Timeline" with the record count and, once the class has a
// record, the date filter button. A record opens "/records/<id>" (a click, or Enter on it); an
// entry opens nothing. While the class or its records load it shows placeholder tiles; when they
// cannot be read, a plain error state. Once the class has shown, its going away (deleted, or no
// longer readable) sends the teacher to "/classes", once. The filter lives as long as the tab.
class HistoryTab final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, message, timeline, nothing };

    HistoryTab(std::unique_ptr<ClassHistorySources> sources, HistoryTabSeams seams, QWidget* parent = nullptr);
    ~HistoryTab() override;

    const QString& classId() const;
    Shown shown() const;
    const RecordFilterOptions& filter() const { return filter_; }
    const ClassTimeline& timeline() const { return timeline_; }

    // Asks for the date range in the filter sheet; an applied range replaces the current one.
    void editFilter();
    // What choosing the row does: a record opens it.
    void open(int row);

    QLabel* countLabel() const { return count_; }
    HistoryFilterButton* filterButton() const { return filterButton_; }
    QListView* list() const { return list_; }
    // The empty or error state shown instead of the timeline; null while there is none.
    EmptyState* messageState() const { return message_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildLoading();
    QWidget* buildTimelinePage();
    QWidget* buildHeader(QLabel*& count, QWidget* parent);
    void showState();
    void showMessage(const QString& icon, const QString& title, const QString& text = {});
    void scheduleRedirect();
    void retranslate();

    std::unique_ptr<ClassHistorySources> sources_;
    HistoryTabSeams seams_;
    RecordFilterOptions filter_;
    ClassTimeline timeline_;
    bool classSeen_ = false;
    bool redirectScheduled_ = false;
    QStackedWidget* states_;
    QWidget* loading_;
    QWidget* page_;
    QWidget* nothing_;
    EmptyState* message_ = nullptr;
    QString messageTitle_;
    QList<QLabel*> titles_;
    QLabel* loadingCount_ = nullptr;
    QLabel* count_ = nullptr;
    HistoryFilterButton* filterButton_ = nullptr;
    ClassTimelineListModel* model_ = nullptr;
    QListView* list_ = nullptr;
};

}  // namespace sk

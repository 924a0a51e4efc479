#pragma once

#include "features/records/records_screen_seams.h"
#include "state/records/recent_saved_records.h"

#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QStackedWidget;

namespace sk {

class BulkSelectionToolbar;
class EmptyState;
class RecordBrowserList;
class RecordsBrowserSources;
struct RecordBrowserRow;

// The root of the records browser: the "Saved Records" and "Imported Records" folders with their
// counts, then the 15 most recent records with how long ago each was saved. A long press or Space
// on a recent record starts their selection, with the selection toolbar above the list. Without
// any saved or imported record (also while they load) it shows only "No records yet", which
// offers "Create New Form" and "Import Records".
class RecordsRootView final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { empty, folders };

    RecordsRootView(RecordsBrowserSources& sources, RecordsScreenSeams seams, std::function<void()> importRecords,
                    QWidget* parent = nullptr);
    ~RecordsRootView() override;

    Shown shown() const { return shown_; }
    RecordBrowserList* list() const { return list_; }
    BulkSelectionToolbar* selectionToolbar() const { return toolbar_; }
    EmptyState* emptyState() const { return empty_; }
    // What stands below the folders while the recent records load, fail or are none; else null.
    QWidget* recentState() const;

    // "Delete Selected" of the selected recent records; true when the selection may end.
    QCoro::Task<bool> deleteSelected(QStringList ids);

private:
    void rebuild();
    void showToolbar();
    void open(const RecordBrowserRow& row);
    void buildStates();

    RecordsBrowserSources& sources_;
    RecordsScreenSeams seams_;
    std::function<void()> importRecords_;
    Shown shown_ = Shown::empty;
    QStringList recentIds_;
    bool syncQueued_ = false;

    QStackedWidget* pages_;
    QWidget* emptyPage_ = nullptr;
    EmptyState* empty_ = nullptr;
    QWidget* content_;
    BulkSelectionToolbar* toolbar_;
    RecordBrowserList* list_;
    QStackedWidget* recentStates_;
    QWidget* recentLoading_;
    QWidget* recentError_ = nullptr;
    QWidget* recentEmpty_ = nullptr;
};

}  // namespace sk

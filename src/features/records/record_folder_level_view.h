#pragma once

#include "features/records/record_browser_rows.h"
#include "features/records/records_screen_seams.h"
#include "state/records/record_folder_level.h"

#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QStackedWidget;

namespace sk {

class EmptyState;
class ModularContentView;
class RecordBrowserList;
class RecordsBrowserSources;
struct RecordBrowserRow;

// One level of the records browser below its root, for the folder state it was made for: the
// saved records' folders, the imported records, a transit table's topic pages, a topic page's
// template folders or a template folder's records. Framed by the shared list frame (search, sort,
// the selection toolbar with "Delete Selected"); folders in one card, records as package files
// by save day. While its streams load it shows placeholder rows, on a failure "Error loading
// records", and an empty state or "No matching records" when nothing is listed. It keeps no state
// of its own: what it lists comes from `sources`, the search and sort from the page-view
// settings, the selection from the one bulk selection.
class RecordFolderLevelView final : public QWidget {
    Q_OBJECT
public:
    RecordFolderLevelView(RecordFolderState state, RecordsBrowserSources& sources, RecordsScreenSeams seams,
                          std::function<void()> importRecords, QWidget* parent = nullptr);
    ~RecordFolderLevelView() override;

    const RecordFolderState& folderState() const { return state_; }
    RecordFolderContent::Shown shown() const { return shown_; }
    ModularContentView* contentView() const { return view_; }
    RecordBrowserList* list() const { return list_; }
    EmptyState* emptyState() const { return empty_; }
    QWidget* currentState() const;

    // "Delete Selected" of the selected ids (folder keys or record ids): deletes what they hold
    // after asking; true when the selection may end.
    QCoro::Task<bool> deleteSelected(QStringList ids);

private:
    void relist();
    void reshow();
    void open(const RecordBrowserRow& row);
    void buildStates();

    RecordFolderState state_;
    RecordFolderLevel level_;
    RecordsBrowserSources& sources_;
    RecordsScreenSeams seams_;
    std::function<void()> importRecords_;
    RecordFolderListing listing_;
    RecordFileNames fileNames_;
    RecordFolderContent::Shown shown_ = RecordFolderContent::Shown::loading;

    ModularContentView* view_;
    QStackedWidget* body_;
    QWidget* loading_;
    RecordBrowserList* list_;
    EmptyState* error_ = nullptr;
    EmptyState* empty_ = nullptr;
    QWidget* emptyPage_ = nullptr;
    EmptyState* noMatch_ = nullptr;
};

}  // namespace sk

#pragma once

#include "features/records/records_screen_seams.h"

#include <QWidget>

#include <memory>

class QPushButton;

namespace sk {

class RecordFolderLevelView;
class RecordPathBar;
class RecordsBrowserSources;
class RecordsRootView;

// "/records": the folder browser of the teacher's kept records. It shows the level the records
// folder stands at: the root (the two top folders and the recent records) with an "Import
// Records" button once there is any record, or a deeper level under the path bar. A record opens
// "/records/<id>". Alt+Up, Backspace in a list and the shell's back button go one level up. It
// keeps no state of its own: the level lives in the records folder for the whole run, what it
// lists comes through `sources`.
class RecordsScreen final : public QWidget {
    Q_OBJECT
public:
    RecordsScreen(std::unique_ptr<RecordsBrowserSources> sources, RecordsScreenSeams seams, QWidget* parent = nullptr);
    ~RecordsScreen() override;

    RecordPathBar* pathBar() const { return pathBar_; }
    // The level shown: the root view or a folder level view.
    QWidget* level() const { return level_; }
    RecordsRootView* rootView() const;
    RecordFolderLevelView* folderView() const;
    QPushButton* importButton() const { return import_; }

    // Opens the record import sheet.
    void importRecords();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The level of the folder's state, made anew when it is another level (or `anew`).
    void showLevel(bool anew = false);
    void showImportButton();
    void retranslate();

    std::unique_ptr<RecordsBrowserSources> sources_;
    RecordsScreenSeams seams_;
    RecordPathBar* pathBar_;
    QWidget* level_ = nullptr;
    QPushButton* import_;
};

}  // namespace sk

#pragma once

#include "ui/dialogs/bottom_sheet_dialog.h"

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace sk {

class AppNotificationHostController;
class DesktopSeam;
class ImportService;
class RecordExportErrorCard;
class RecordImportController;
class RecordImportDuplicateCard;
class RecordImportResultsCard;

// What the import sheet works with; all outlive the sheet.
struct RecordImportSheetSeams {
    ImportService& imports;
    DesktopSeam& desktop;  // the sheet itself and the file dialog
    AppNotificationHostController& notifications;
};

// "Import Records": the sheet that brings saved records in from a record package (".krcd"). The
// teacher picks a file ("Browse Files", or drops one on the sheet); the sheet shows what its
// validation found, asks what becomes of the records that exist here already, and imports them.
// Every decision is the controller's; the sheet shows its state. Enter on a focused button runs
// it, the arrow keys move between the duplicate options, Escape closes.
class RecordImportSheet final : public BottomSheetDialog {
    Q_OBJECT
public:
    RecordImportSheet(RecordImportSheetSeams seams, QWidget* parent);
    ~RecordImportSheet() override;

    using BottomSheetDialog::show;
    // Opens the sheet over `parent`'s window through the desktop and answers once it closed: true
    // after an import without errors, false when its close button closed it, none otherwise.
    static std::optional<bool> show(RecordImportSheetSeams seams, QWidget* parent);

    RecordImportController& controller() const { return *controller_; }
    QPushButton* browseButton() const { return browse_; }
    QLabel* fileNameLabel() const { return fileName_; }
    QLabel* fileSizeLabel() const { return fileSize_; }
    QToolButton* clearButton() const { return clear_; }
    RecordExportErrorCard* errorCard() const { return errorCard_; }
    RecordImportResultsCard* resultsCard() const { return results_; }
    RecordImportDuplicateCard* duplicateCard() const { return duplicates_; }
    QPushButton* importButton() const { return import_; }

    // What "Browse Files" and a dropped file do.
    void pickFile();
    void takeDroppedFile(const QString& path);

protected:
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* buildFileCard();
    void runImport();
    void showState();
    void focusAfterValidation();
    void retranslate();

    DesktopSeam& desktop_;
    std::unique_ptr<RecordImportController> controller_;
    QLabel* cardTitle_ = nullptr;
    QLabel* cardText_ = nullptr;
    QStackedWidget* fileSlot_ = nullptr;
    QPushButton* browse_ = nullptr;
    QLabel* fileName_ = nullptr;
    QLabel* fileSize_ = nullptr;
    QToolButton* clear_ = nullptr;
    RecordExportErrorCard* errorCard_ = nullptr;
    RecordImportResultsCard* results_ = nullptr;
    RecordImportDuplicateCard* duplicates_ = nullptr;
    QPushButton* import_ = nullptr;
};

}  // namespace sk

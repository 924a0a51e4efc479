#pragma once

#include "domain/entities/saved_record.h"
#include "ui/dialogs/bottom_sheet_dialog.h"

#include <QList>

#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace sk {

class DesktopSeam;
class ExportFormatTiles;
class RecordExportActions;
class RecordExportController;
class RecordExportErrorCard;
class RecordExportOptionsView;
class RecordExportSuccessCard;

// What the export sheet works with; both outlive the sheet.
struct RecordExportSheetSeams {
    RecordExportActions& actions;
    DesktopSeam& desktop;  // the sheet itself and the export settings dialog
};

// "Export Records": the sheet in which a teacher turns saved records into a file. It sums up the
// records (how many, their students, their templates), offers the four formats with the options of
// the chosen one, and saves, shares (PDF and XLSX) or prints (PDF) through the export service,
// showing the saved file or the error under the options. Every decision is the controller's; the
// sheet shows its state. Ctrl+S saves, Ctrl+P prints a PDF; Escape, the close button and a press
// beside the sheet close it, and an action still running then finishes unseen.
class RecordExportSheet final : public BottomSheetDialog {
    Q_OBJECT
public:
    RecordExportSheet(QList<SavedRecord> records, RecordExportSheetSeams seams, QWidget* parent);
    ~RecordExportSheet() override;

    using BottomSheetDialog::show;
    // Opens the sheet over `parent`'s window and returns once it closed; when `parent` is not
    // shown, nothing opens.
    static void show(QWidget* parent, QList<SavedRecord> records, RecordExportSheetSeams seams);

    RecordExportController& controller() const { return *controller_; }
    QLabel* summaryRow(int row) const { return summaryRows_.at(static_cast<std::size_t>(row)); }
    ExportFormatTiles* formatTiles() const { return tiles_; }
    RecordExportOptionsView* optionsView() const { return options_; }
    RecordExportErrorCard* errorCard() const { return errorCard_; }
    RecordExportSuccessCard* successCard() const { return successCard_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* shareButton() const { return share_; }
    QPushButton* printButton() const { return print_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildSummaryCard();
    void buildButtons();
    void showState();
    void retranslate();

    std::unique_ptr<RecordExportController> controller_;
    QLabel* summaryTitle_ = nullptr;
    std::array<QLabel*, 3> summaryRows_{};
    QLabel* selectFormat_ = nullptr;
    ExportFormatTiles* tiles_ = nullptr;
    RecordExportOptionsView* options_ = nullptr;
    RecordExportErrorCard* errorCard_ = nullptr;
    RecordExportSuccessCard* successCard_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* share_ = nullptr;
    QPushButton* print_ = nullptr;
};

}  // namespace sk

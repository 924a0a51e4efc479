#pragma once

#include "application/transit/export/transit_table_export_service.h"
#include "ui/dialogs/bottom_sheet_dialog.h"

#include <QList>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace sk {

class ChoiceTiles;
class DesktopSeam;
class TransitTableExportController;

// "Export" of a whole transit table: a sheet of 72 % of the window's height (45 % to 95 %) with
// the export's summary, the three formats (the archive, PDF, Excel; PDF at first), the error of
// a failed export and "Export". The arrow keys and Space choose a format, Enter exports, Escape
// and the close button close the sheet without a result. A finished export (saved, or its dialog
// closed) closes the sheet with its result; a failed one keeps it open with the message.
class TransitTableExportSheet final : public BottomSheetDialog {
    Q_OBJECT
public:
    static constexpr BottomSheetStops kStops{0.72, 0.45, 0.95};

    // `exports` outlives the sheet.
    TransitTableExportSheet(const TransitTableExportService& exports, TransitTableExportInput input, QWidget* parent);
    ~TransitTableExportSheet() override;

    // Shows the sheet over `parent` until it closes: the export's result, none when it was closed
    // without exporting.
    static std::optional<TransitTableExportResult> show(QWidget* parent, const TransitTableExportService& exports,
                                                        TransitTableExportInput input, DesktopSeam& desktop);

    const std::optional<TransitTableExportResult>& exportResult() const { return result_; }
    TransitTableExportController& controller() const { return *controller_; }
    ChoiceTiles* formatTiles() const { return tiles_; }
    QPushButton* exportButton() const { return export_; }
    QLabel* errorLabel() const { return error_; }
    const QList<QLabel*>& summaryLines() const { return summaryLines_; }

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildSummaryCard();
    void showState();
    void retranslate();

    std::unique_ptr<TransitTableExportController> controller_;
    std::optional<TransitTableExportResult> result_;
    QLabel* summaryTitle_ = nullptr;
    QList<QLabel*> summaryLines_;
    QLabel* selectFormat_ = nullptr;
    ChoiceTiles* tiles_ = nullptr;
    QWidget* errorCard_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* export_ = nullptr;
};

}  // namespace sk

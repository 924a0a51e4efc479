#pragma once

#include "state/transit/transit_pdf_preview_controller.h"
#include "ui/dialogs/bottom_sheet_dialog.h"

#include <optional>

class QLabel;
class QPushButton;

namespace sk {

class ChoiceTiles;
class DesktopSeam;

// The format picker of the column and full-form PDF previews: a sheet of 92 % of the window's
// height titled by its caller, with "Export Summary", "Select Format", the tiles PDF, Excel and CSV
// (PDF at first) and "Export", which closes it with the chosen format. The arrow keys and Space
// choose, Enter exports, Escape and the close button close it without a choice.
class TransitPreviewExportSheet final : public BottomSheetDialog {
    Q_OBJECT
public:
    static constexpr BottomSheetStops kStops{0.92, 0.45, 0.95};

    TransitPreviewExportSheet(const QString& title, QWidget* parent);

    TransitPreviewExportFormat selected() const { return selected_; }
    // The format chosen with "Export"; none until then.
    const std::optional<TransitPreviewExportFormat>& choice() const { return choice_; }
    ChoiceTiles* formatTiles() const { return tiles_; }
    QPushButton* exportButton() const { return export_; }

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void select(TransitPreviewExportFormat format);
    void retranslate();

    TransitPreviewExportFormat selected_ = TransitPreviewExportFormat::pdf;
    std::optional<TransitPreviewExportFormat> choice_;
    QLabel* summaryTitle_ = nullptr;
    QLabel* selectFormat_ = nullptr;
    ChoiceTiles* tiles_ = nullptr;
    QPushButton* export_ = nullptr;
};

// Shows the picker over `parent` until it closes: the chosen format, none when it was closed
// without one (or `parent` went meanwhile).
std::optional<TransitPreviewExportFormat> showTransitPreviewExportSheet(QWidget* parent, const QString& title,
                                                                        DesktopSeam& desktop);

}  // namespace sk

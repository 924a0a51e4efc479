/*
 * Lets the user pick one export format and hands it back as a value. The position of a tile is the
 * link between the parts: kPreviewFormatOrder maps it to a format, previewFormatIndex() maps a
 * format back, and the icons and texts are listed in the same order. `selected_` follows the
 * tiles, while `choice_` is filled when the export button is clicked.
 * showTransitPreviewExportSheet() runs the sheet and reads `choice_` once the modal loop ends.
 */
#include "features/transit/transit_preview_export_sheet.h"

#include "features/transit/transit_export_cards.h"
#include "features/transit/transit_export_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/choice/choice_tiles.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// The picker's order; not that of the format's declaration.
constexpr TransitPreviewExportFormat kPreviewFormatOrder[] = {TransitPreviewExportFormat::pdf, TransitPreviewExportFormat::xlsx,
                                                     TransitPreviewExportFormat::csv};

// Finds the tile of a format: pdf gives 0, xlsx 1 and csv 2. A value outside the table falls back
// to 0, the PDF tile.
int previewFormatIndex(TransitPreviewExportFormat format) {
    for (int index = 0; index < 3; ++index)
        if (kPreviewFormatOrder[index] == format) return index;
    return 0;
}

}  // namespace

TransitPreviewExportSheet::TransitPreviewExportSheet(const QString& title, QWidget* parent)
    : BottomSheetDialog(parent, kStops) {
    setObjectName(QStringLiteral("TransitPreviewExportSheet"));
    setTitle(title);
    QVBoxLayout* body = bodyLayout();
    QList<QLabel*> noLines;
    // The call fills in summaryTitle_, which retranslate() later writes to.
    body->addWidget(transitExportSummaryCard(summaryTitle_, noLines, {}, this));
    selectFormat_ = dialogText({}, DialogTextStyle::entryTitle, this);
    body->addWidget(selectFormat_);
    // The icons have to stay in the order of kPreviewFormatOrder, since a tile is known by its
    // index alone.
    tiles_ = new ChoiceTiles({QStringLiteral("picture_as_pdf"), QStringLiteral("grid_on"), QStringLiteral("table_view")},
                             this);
    body->addWidget(tiles_);
    export_ = new QPushButton(this);
    export_->setObjectName(QStringLiteral("TransitPreviewExportButton"));
    applyButtonRole(*export_, ButtonRole::filled);
    export_->setAutoDefault(false);
    export_->setMinimumHeight(44);
    export_->setIcon(materialIcon(u"download", installedColorScheme().onPrimary));
    body->addWidget(export_);
    body->addStretch(1);

    connect(tiles_, &ChoiceTiles::chosenIndex, this, [this](int index) { select(kPreviewFormatOrder[index]); });
    // Choosing a tile does not fill `choice_`: with CSV selected and the sheet then closed by
    // Escape, `selected_` is csv but `choice_` is still empty, and the caller gets none.
    connect(export_, &QPushButton::clicked, this, [this] {
        choice_ = selected_;
        accept();
    });
    // Needs the labels, the tiles and the button, so it runs after all of them are made.
    retranslate();
    select(selected_);
    // With the focus on the selected tile the keyboard can change the format at once.
    tiles_->tileAt(previewFormatIndex(selected_))->setFocus();
}

void TransitPreviewExportSheet::select(TransitPreviewExportFormat format) {
    selected_ = format;
    tiles_->setSelected(previewFormatIndex(format));
}

void TransitPreviewExportSheet::keyPressEvent(QKeyEvent* event) {
    // Goes through the button's click, so `choice_` is set by the same handler as for the mouse.
    // With a modifier held the key is left to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        export_->click();
        return;
    }
    BottomSheetDialog::keyPressEvent(event);
}

void TransitPreviewExportSheet::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    BottomSheetDialog::changeEvent(event);
}

void TransitPreviewExportSheet::retranslate() {
    summaryTitle_->setText(TransitExportTexts::exportSummary());
    selectFormat_->setText(TransitExportTexts::selectFormat());
    // Both arrays are read by tile index; a new or moved format needs the same change here, in the
    // icons and in kPreviewFormatOrder, and the loops that stop at 3 have to match.
    const QString titles[] = {TransitExportTexts::pdfTitle(), TransitExportTexts::excelTitle(),
                              TransitExportTexts::csvTitle()};
    const QString descriptions[] = {TransitExportTexts::pdfPreview(), TransitExportTexts::excelPreviewDescription(),
                                    TransitExportTexts::csvDescription()};
    for (int index = 0; index < 3; ++index) {
        tiles_->tileAt(index)->setText(titles[index]);
        tiles_->tileAt(index)->setAccessibleName(titles[index]);
        tiles_->tileAt(index)->setDescription(descriptions[index]);
    }
    export_->setText(TransitExportTexts::exportTitle());
}

std::optional<TransitPreviewExportFormat> showTransitPreviewExportSheet(QWidget* parent, const QString& title,
                                                                        DesktopSeam& desktop) {
    if (!parent || !parent->isVisible()) return std::nullopt;
    QPointer<TransitPreviewExportSheet> sheet = new TransitPreviewExportSheet(title, parent);
    desktop.runModal(*sheet);
    // The sheet went together with its parent during the modal loop, so there is no choice left to
    // read.
    if (!sheet) return std::nullopt;
    // Copied before the delete, because choice() returns a reference into the sheet.
    std::optional<TransitPreviewExportFormat> choice = sheet->choice();
    delete sheet.data();
    return choice;
}

}  // namespace sk

#include "features/records/widgets/record_import_sheet.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {

RecordImportSheet::RecordImportSheet(QWidget* parent)
    : BottomSheetDialog(parent), notice_(dialogText({}, DialogTextStyle::body, this)) {
    notice_->setAlignment(Qt::AlignCenter);
    bodyLayout()->addSpacing(24);
    bodyLayout()->addWidget(notice_);
    bodyLayout()->addStretch(1);
    closeButton()->setFocus();
    retranslate();
}

std::optional<bool> RecordImportSheet::show(DesktopSeam& desktop, QWidget* parent) {
    RecordImportSheet sheet(parent);
    if (desktop.runModal(sheet) == kClosedByButton) return false;
    return std::nullopt;
}

void RecordImportSheet::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    BottomSheetDialog::changeEvent(event);
}

void RecordImportSheet::retranslate() {
    setTitle(tr("Import Records"));
    notice_->setText(tr("Importing record packages is not available yet."));
}

}  // namespace sk

/*
 * Builds the sheet's body from a title line and either a timeline or a line for the empty case,
 * chosen once in the constructor. The timeline view has no scrolling of its own: it fixes its
 * height to the sum of its rows at the current width, and measures again when it is resized.
 */
#include "ui/sheets/form_revision_history_sheet.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/sheets/form_revision_list_model.h"
#include "ui/sheets/form_revision_timeline_delegate.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

// A line in the medium body style, muted.
QLabel* mutedLine(const QString& text, QWidget* parent) {
    // The small style supplies the muted look; only its size is raised to 14 px.
    QLabel* line = dialogText(text, DialogTextStyle::small, parent);
    QFont font = line->font();
    font.setPixelSize(14);
    line->setFont(font);
    return line;
}

}  // namespace

FormRevisionTimelineView::FormRevisionTimelineView(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("FormRevisionTimeline"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Texts wrap, so rows differ in height and each has to be measured.
    setUniformItemSizes(false);
    viewport()->setAutoFillBackground(false);
    setItemDelegate(new FormRevisionTimelineDelegate(this));
}

void FormRevisionTimelineView::resizeEvent(QResizeEvent* event) {
    // The base class goes first, so that the rows are measured against the new viewport width.
    QListView::resizeEvent(event);
    fitRows();
}

void FormRevisionTimelineView::fitRows() {
    // A resize can arrive before setModel.
    if (!model()) return;
    int height = 0;
    for (int row = 0; row < model()->rowCount(); ++row) height += sizeHintForRow(row);
    // Setting the height causes another resize, which comes back here; the comparison ends that
    // loop once the height fits. Rows of 107 and 124 px give 231.
    if (height != this->height()) setFixedHeight(height);
}

FormRevisionHistorySheet::FormRevisionHistorySheet(const QList<FormTemplateRevision>& revisions,
                                                   const QString& formTitle, QWidget* parent)
    : BottomSheetDialog(parent, kStops), model_(new FormRevisionListModel(revisions, this)) {
    setObjectName(QStringLiteral("FormRevisionHistorySheet"));
    setTitle(QStringLiteral("Revision History"));
    formTitle_ = mutedLine(formTitle, panel());
    bodyLayout()->addWidget(formTitle_);
    if (model_->rowCount() == 0) {
        empty_ = mutedLine(QStringLiteral("No revisions have been recorded yet."), panel());
        bodyLayout()->addWidget(empty_);
    } else {
        timeline_ = new FormRevisionTimelineView(panel());
        timeline_->setModel(model_);
        bodyLayout()->addWidget(timeline_);
    }
    bodyLayout()->addStretch(1);
}

void showFormRevisionHistorySheet(DesktopSeam& desktop, QWidget* parent, const QList<FormTemplateRevision>& revisions,
                                  const QString& formTitle) {
    FormRevisionHistorySheet sheet(revisions, formTitle, parent);
    // The sheet lives on this stack frame, which works because runModal returns only after it is
    // closed.
    desktop.runModal(sheet);
}

}  // namespace sk

/*
 * Shows a small panel with a progress indicator that stays until the code that opened it calls
 * finish(), with BlockingProgress tying that call to a scope.
 */
#include "ui/dialogs/blocking_progress_dialog.h"

#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kPanelSide = 96;

}  // namespace

BlockingProgressDialog::BlockingProgressDialog(QWidget* parent)
    : BarrierDialog(withOpacity(installedColorScheme().shadow, 0.45), parent) {
    setObjectName(QStringLiteral("BlockingProgressDialog"));
    panel_ = new QWidget(this);
    // The dialog's own background is translucent, so the panel has to paint one for itself.
    panel_->setAutoFillBackground(true);
    panel_->setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(panel_);
    layout->addWidget(new MediaProcessingLoadingIndicator(40, installedColorScheme().primary, {}, panel_), 0,
                      Qt::AlignCenter);
}

void BlockingProgressDialog::finish() {
    // Set before done(), so that closeEvent() lets through a close that comes from here on.
    finishing_ = true;
    done(QDialog::Accepted);
}

QRect BlockingProgressDialog::panelGeometry() const { return panel_->geometry(); }

void BlockingProgressDialog::resizeEvent(QResizeEvent* event) {
    QRect panel(0, 0, kPanelSide, kPanelSide);
    // In an 800 x 600 dialog the panel's top left corner lands at (352, 252).
    panel.moveCenter(rect().center());
    panel_->setGeometry(panel);
    BarrierDialog::resizeEvent(event);
}

void BlockingProgressDialog::closeEvent(QCloseEvent* event) {
    if (!finishing_) {
        event->ignore();
        return;
    }
    BarrierDialog::closeEvent(event);
}

BlockingProgress::BlockingProgress(QWidget* anchor) {
    auto* dialog = new BlockingProgressDialog(anchor ? anchor->window() : nullptr);
    // The dialog deletes itself once done, so nobody else may delete it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog_ = dialog;
    dialog->open();
}

BlockingProgress::~BlockingProgress() {
    // The pointer is null when the parent window was destroyed first and took the dialog with it.
    if (dialog_) dialog_->finish();
}

}  // namespace sk

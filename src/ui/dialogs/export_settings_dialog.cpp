/*
 * Asks for three export flags in a popup dialog and returns them as an optional. Each check box
 * writes straight into a working copy that starts from the initial settings, so a flag without a
 * row keeps its initial value. Only the export button copies the working copy into the answer;
 * closing in another way leaves the answer empty.
 */
#include "ui/dialogs/export_settings_dialog.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

ExportSettingsDialog::ExportSettingsDialog(TemplateExportSettingsOffer offer, TemplateExportSettings initial,
                                           QWidget* parent)
    : QDialog(parent), settings_(initial) {
    // A popup window closes on a press outside it, which rejects the dialog as Escape does; the
    // press itself goes nowhere, so it never also works the control beneath it.
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_NoMouseReplay);
    setModal(true);
    QVBoxLayout* layout = dialogColumn(*this, 0);
    title_ = dialogText({}, DialogTextStyle::title, this);
    layout->addWidget(title_);
    layout->addSpacing(16);
    explanation_ = dialogText({}, DialogTextStyle::small, this);
    layout->addWidget(explanation_);
    layout->addSpacing(16);
    header_ = addRow(*layout, offer.header, &TemplateExportSettings::includeTemplateHeader);
    footer_ = addRow(*layout, offer.footer, &TemplateExportSettings::includeTemplateFooter);
    pageNumbers_ = addRow(*layout, offer.pageNumbers, &TemplateExportSettings::includePageNumbers);
    layout->addSpacing(12);
    note_ = dialogText({}, DialogTextStyle::small, this);
    QFont italic = note_->font();
    italic.setItalic(true);
    note_->setFont(italic);
    layout->addWidget(note_);
    layout->addSpacing(24);
    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    export_ = foot.confirm;
    // The answer is stored before accept() ends the modal run, because ask() reads it as soon as
    // runModal() returns.
    connect(export_, &QPushButton::clicked, this, [this] {
        answer_ = settings_;
        accept();
    });
    layout->addLayout(foot.row);
    setMinimumWidth(400);
    setMaximumWidth(480);
    // Runs last, since it writes to the labels and buttons created above.
    retranslate();
}

// Returns null for a row that is not offered, so code using the row pointers has to test them
// first. The member pointer names the flag that the row reads at the start and writes on each
// toggle. The state is set before the signal is connected, so filling in the initial value does
// not write it back.
QCheckBox* ExportSettingsDialog::addRow(QVBoxLayout& column, bool shown, bool TemplateExportSettings::*flag) {
    if (!shown) return nullptr;
    auto* row = new QCheckBox(this);
    row->setChecked(settings_.*flag);
    connect(row, &QCheckBox::toggled, this, [this, flag](bool on) { settings_.*flag = on; });
    column.addWidget(row);
    column.addSpacing(4);
    return row;
}

std::optional<TemplateExportSettings> ExportSettingsDialog::ask(DesktopSeam& desktop, QWidget* parent,
                                                                TemplateExportSettingsOffer offer,
                                                                TemplateExportSettings initial) {
    ExportSettingsDialog dialog(offer, initial, parent);
    // The modal result can be ignored: the answer holds a value only after a click on the export
    // button.
    desktop.runModal(dialog);
    return dialog.answer();
}

void ExportSettingsDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void ExportSettingsDialog::paintEvent(QPaintEvent*) {
    // Outlined, so that the dialog stands apart from a sheet of the same colour beneath it.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(installedColorScheme().outlineVariant);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size. For
    // a dialog 400 wide the rectangle is cut to 399, which puts the edges on columns 0 and 399,
    // both inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ExportSettingsDialog::retranslate() {
    title_->setText(tr("Export Settings"));
    setWindowTitle(title_->text());
    explanation_->setText(
        tr("Customize template export options. These defaults come from the template and can be changed "
           "permanently by editing the template."));
    if (header_) header_->setText(tr("Include header image"));
    if (footer_) footer_->setText(tr("Include footer image"));
    if (pageNumbers_) pageNumbers_->setText(tr("Include page numbers"));
    note_->setText(tr("These are the template's default export settings."));
    cancel_->setText(tr("Cancel"));
    export_->setText(tr("Export"));
}

}  // namespace sk

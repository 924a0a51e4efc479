#pragma once

#include "ui/dialogs/template_export_settings.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QVBoxLayout;
class QPushButton;

namespace sk {

class DesktopSeam;

// "Export Settings": before a PDF of saved records is written, printed or shared, the teacher
// chooses whether the templates' header image, footer image and page numbers go in. Only the
// offered rows show, each starting from `initial`; "Export" answers all three flags, those whose
// row was not shown as `initial` has them. "Cancel", Escape and a press outside the dialog answer
// none. Nothing is changed in the templates or the records.
class ExportSettingsDialog final : public QDialog {
    Q_OBJECT
public:
    ExportSettingsDialog(TemplateExportSettingsOffer offer, TemplateExportSettings initial,
                         QWidget* parent = nullptr);

    // Asks through the desktop over `parent`.
    static std::optional<TemplateExportSettings> ask(DesktopSeam& desktop, QWidget* parent,
                                                     TemplateExportSettingsOffer offer,
                                                     TemplateExportSettings initial);

    // The flags as ticked so far.
    const TemplateExportSettings& settings() const { return settings_; }
    // What "Export" gave; none before, and when the dialog closed another way.
    const std::optional<TemplateExportSettings>& answer() const { return answer_; }

    QCheckBox* headerRow() const { return header_; }
    QCheckBox* footerRow() const { return footer_; }
    QCheckBox* pageNumbersRow() const { return pageNumbers_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* exportButton() const { return export_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCheckBox* addRow(QVBoxLayout& column, bool shown, bool TemplateExportSettings::*flag);
    void retranslate();

    TemplateExportSettings settings_;
    std::optional<TemplateExportSettings> answer_;
    QLabel* title_;
    QLabel* explanation_;
    QLabel* note_;
    QCheckBox* header_ = nullptr;
    QCheckBox* footer_ = nullptr;
    QCheckBox* pageNumbers_ = nullptr;
    QPushButton* cancel_;
    QPushButton* export_;
};

}  // namespace sk

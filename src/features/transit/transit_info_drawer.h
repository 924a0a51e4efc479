#pragma once

#include "state/transit/transit_info_rules.h"
#include "state/transit/transit_table_info_controller.h"
#include "ui/widgets/colour/app_color_picker_field.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;

namespace sk {

class AppNotificationHostController;
class AppTextField;
class DesktopSeam;
class FormInfoCard;
class FormInfoDrawerShell;
class FormInfoSummaryCard;
class PlannedCall;
class TimerSource;
class TransitEditorSources;
class TransitTableEditorController;

// What the drawer asks of the program; all outlive it.
struct TransitInfoDrawerSeams {
    DesktopSeam& desktop;
    AppNotificationHostController& notifications;
    TimerSource& timers;
    std::function<void(const QString& location)> go;
    const TransitTableExportService* exports = nullptr;  // none: Export and PDF Preview stay off
    AppColorPickerField::Picker pickColor;              // the metadata dialog's; the colour dialog when empty
};

// The transit editor's "Form Info" drawer, in the editor's right-hand slot: the table's summary
// ("Basic Information"), the six actions in a flowing row (Export, PDF Preview, Pin or Unpin,
// Duplicate, Archive or Restore, Delete in the error colour) and "Export Settings" with the
// teacher, subject and class the exports print. A field commits on Enter and on losing the focus
// and is never overwritten while it has the focus. The pencil closes the drawer and opens the
// metadata dialog 180 ms later; Escape closes the drawer. Export and PDF Preview open the export
// sheets once the pending rows are saved.
class TransitInfoDrawer final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMetadataDialogDelayMs = 180;
    enum class Action { exportTable, pdfPreview, togglePin, duplicate, toggleArchived, remove };

    TransitInfoDrawer(TransitTableInfoController& info, TransitTableEditorController& editor,
                      TransitEditorSources& sources, TransitInfoDrawerSeams seams, QWidget* parent = nullptr);
    ~TransitInfoDrawer() override;

    // Shows the sources' latest table, class and students.
    void showLatest();
    void run(Action action);
    // Closes the drawer and opens the metadata dialog after the delay.
    void startEditMetadata();

    FormInfoDrawerShell* shell() const { return shell_; }
    FormInfoSummaryCard* summary() const { return summary_; }
    QPushButton* button(Action action) const { return buttons_.value(static_cast<int>(action)); }
    AppTextField* exportField(TransitExportLabel label) const { return fields_.value(static_cast<int>(label)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildActions();
    QWidget* buildExportSettings();
    void retranslate();
    void syncExportFields();
    void commit(TransitExportLabel label);
    void tell(TransitTableInfoController::Notice notice);
    void showMetadataDialog();
    QString className() const;

    TransitTableInfoController& info_;
    TransitTableEditorController& editor_;
    TransitEditorSources& sources_;
    TransitInfoDrawerSeams seams_;
    FormInfoDrawerShell* shell_;
    FormInfoSummaryCard* summary_;
    QList<QPushButton*> buttons_;
    FormInfoCard* exportCard_ = nullptr;
    QList<AppTextField*> fields_;
    std::unique_ptr<PlannedCall> metadataDialog_;
};

}  // namespace sk

#pragma once

#include "features/fill/inline_fill/template_inline_fill.h"
#include "state/notifications/app_notification_service.h"
#include "state/transit/transit_full_form_controller.h"
#include "ui/router/page_leave_guard.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace sk {

class ClassSelectorRecordsCompilerService;
class ClassSelectorSources;
class DesktopSeam;
class TemplateInlineFillSources;
class TransitTableExportService;
struct FieldInputEnvironment;

// What the full form leans on; all outlive it but the fill sources, which it keeps.
struct TransitFullFormScreenSeams {
    std::unique_ptr<TemplateInlineFillSources> fillSources;
    // The fill view's seams over those sources.
    std::function<TemplateInlineFillSeams(TemplateInlineFillSources&)> fill;
    AppNotificationService notifications;
    const FieldInputEnvironment& environment;
    const ClassSelectorRecordsCompilerService& compiler;
    std::function<std::unique_ptr<ClassSelectorSources>()> classSelectorSources;
    DesktopSeam& desktop;
    std::function<void(const QString& location)> go;  // a saved record's page
    std::function<void()> back;                       // "Cancel" and Escape
    // "Export": the PDF preview with its CSV and workbook; none: the button does nothing.
    const TransitTableExportService* previewExports = nullptr;
};

// A transit column filled through its whole starter form: the load and error texts, then the
// fill view of the prepared form (its class fixed to the table's, every choice and note written
// back to the sheet) with "Cancel", "Export" and "Save Record" under its last page, all three off
// while a save runs. "Export" checks the form, asks when optional fields are still empty, and opens
// the PDF preview; a saved record opens at "/records/<id>". Leaving the page or closing the window
// writes what still waits.
class TransitFullFormScreen final : public QWidget, public PageLeaveGuard {
    Q_OBJECT
public:
    TransitFullFormScreen(std::unique_ptr<TransitFullFormController> controller, TransitFullFormScreenSeams seams,
                          QWidget* parent = nullptr);
    ~TransitFullFormScreen() override;

    TransitFullFormController& controller() const { return *controller_; }
    QLabel* message() const { return message_; }
    // The fill view once the form is ready, else null.
    TemplateInlineFill* fillView() const { return fill_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* saveButton() const { return save_; }

    QCoro::Task<LeaveAnswer> canLeave() override;
    void flushPendingWork() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildActions();
    void refresh();
    void refreshButtons();
    void retranslate();
    void ensureFill();
    QWidget* buildClassSelector(const FormField& field, int ordinal, InlineFillController& fill);
    QWidget* buildStatistics(const FormField& field, int ordinal, InlineFillController& fill);
    void showNotice(TransitFullFormController::Notice notice, const QString& message);
    void saveRecord();
    void openPreview();

    std::unique_ptr<TransitFullFormController> controller_;
    TransitFullFormScreenSeams seams_;
    QStackedWidget* pages_ = nullptr;
    QLabel* message_ = nullptr;
    QPointer<TemplateInlineFill> fill_;
    QWidget* actions_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace sk

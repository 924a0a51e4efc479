#pragma once

#include "state/notifications/app_notification_service.h"
#include "state/transit/transit_column_subpage_controller.h"
#include "ui/router/page_leave_guard.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace sk {

class ClassSelectorBlock;
class ClassSelectorRecordsCompilerService;
class ClassSelectorSources;
class DesktopSeam;
class TransitTableExportService;
class StatisticsFieldBlock;
struct FieldInputEnvironment;

// What the page leans on; all outlive it.
struct TransitColumnSubpageSeams {
    AppNotificationService notifications;
    const FieldInputEnvironment& environment;
    const ClassSelectorRecordsCompilerService& compiler;
    std::function<std::unique_ptr<ClassSelectorSources>()> classSelectorSources;
    std::function<void(const QString& location)> push;  // "Fill Full Form"
    // "Export": the column's PDF preview with its CSV and workbook; none: the button does nothing.
    const TransitTableExportService* previewExports = nullptr;
    DesktopSeam* desktop = nullptr;
};

// One column of a transit table on its own page: the load and error texts, then "Fill Full Form",
// "Export" and "Save", the "Show Statistics In Export" toggle, the class selector with one cell
// per student (and their notes on a subtopic column), and the column's statistics as field 2.
// Leaving the page or closing the window writes the notes still waiting.
class TransitColumnSubpageScreen final : public QWidget, public PageLeaveGuard {
    Q_OBJECT
public:
    TransitColumnSubpageScreen(std::unique_ptr<TransitColumnSubpageController> controller,
                               TransitColumnSubpageSeams seams, QWidget* parent = nullptr);
    ~TransitColumnSubpageScreen() override;

    TransitColumnSubpageController& controller() const { return *controller_; }
    QLabel* message() const { return message_; }
    QPushButton* fullFormButton() const { return fullForm_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* statisticsToggle() const { return statisticsToggle_; }
    ClassSelectorBlock* classSelector() const { return classSelector_; }
    StatisticsFieldBlock* statistics() const { return statistics_; }

    QCoro::Task<LeaveAnswer> canLeave() override;
    void flushPendingWork() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildContent();
    void refresh();
    void refreshFill();
    void retranslate();
    void showNotice(TransitColumnSubpageController::Notice notice);
    void ensureBlocks();
    void openPreview();

    std::unique_ptr<TransitColumnSubpageController> controller_;
    TransitColumnSubpageSeams seams_;
    QStackedWidget* pages_ = nullptr;
    QLabel* message_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPushButton* fullForm_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* statisticsToggle_ = nullptr;
    ClassSelectorBlock* classSelector_ = nullptr;
    StatisticsFieldBlock* statistics_ = nullptr;
};

}  // namespace sk

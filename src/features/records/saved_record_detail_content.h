#pragma once

#include "application/export/pdf/saved_record_pdf_exporter.h"
#include "features/records/saved_record_details_actions.h"
#include "features/records/saved_record_details_drawer.h"
#include "features/records/saved_record_form_body.h"
#include "state/notifications/app_notification_service.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sk {

class DeferredAppBarActions;
class DesktopSeam;
class FormBackgroundBody;
class RecordExportActions;
class RecordPathBar;
class RecordPdfPreviewSheet;
class SavedRecordDetailController;
class SavedRecordPdfPreviewController;
class ShellAppBarActionsRegistry;

// What the record's page reaches besides its controller; everything outlives the page.
struct SavedRecordDetailContentSeams {
    SavedRecordFormBodySeams form;
    ShellAppBarActionsRegistry& appBar;
    DesktopSeam& desktop;
    SavedRecordPdfRender render;
    RecordExportActions& exports;
    // The details drawer's services.
    const FormNoteAssetService& notes;
    SavedRecordService& records;
    SavedRecordReconstructionService& reconstruction;
    AppNotificationService notifications;
    ValueNotifier<std::optional<QString>>& createdClassNotice;
    // "Reuse Data in Form": starts the reuse flow over the page and does not wait for it.
    std::function<void(QPointer<QWidget> host, SavedRecord record)> reuseInForm;
};

// The page of a shown record: the path bar, then over the snapshot's background the title (below
// 600 pixels of width), the action strip, the locked form, the action strip again; the floating
// "Export" button (enabled only while the record is ready, its icon the share icon while the
// preview is open) and "Info" in the shell's app bar, which opens the details drawer at the right.
// Export buttons open the export sheet of the record; PDF Preview the preview sheet.
class SavedRecordDetailContent final : public QWidget, public SavedRecordDetailsQuestions {
    Q_OBJECT
public:
    static constexpr int kNarrowWidth = 600;

    SavedRecordDetailContent(SavedRecordDetailController& controller, SavedRecordDetailContentSeams seams,
                             QWidget* parent = nullptr);
    ~SavedRecordDetailContent() override;

    // Shows the controller's record again when it differs from the one shown.
    void showState();
    // Opens the preview sheet and returns once it closed.
    void showPdfPreview();
    void showExportSheet();

    RecordPathBar* pathBar() const { return pathBar_; }
    QLabel* title() const { return title_; }
    QPushButton* floatingExport() const { return floating_; }
    SavedRecordFormBody* form() const { return form_; }
    QList<QPushButton*> stripButtons() const;
    SavedRecordDetailsDrawer* drawer() const { return drawer_; }

    bool confirm(const QString& title, const QString& message, const QString& confirmLabel, bool destructive) override;
    RecordPdfPreviewSheet* openPreviewSheet() const;
    const SavedRecordPdfPreviewController& preview() const { return *preview_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildColumn();
    QWidget* actionStrip();
    void placeOverlays();
    void runDrawerAction(SavedRecordDetailsDrawer::Action action);
    void syncAppBar();
    void retranslate();

    SavedRecordDetailController& controller_;
    SavedRecordDetailContentSeams seams_;
    std::unique_ptr<SavedRecordPdfPreviewController> preview_;
    RecordPathBar* pathBar_;
    FormBackgroundBody* background_;
    QWidget* column_;
    QVBoxLayout* columnLayout_;
    QLabel* title_ = nullptr;
    SavedRecordFormBody* form_ = nullptr;
    QList<QPushButton*> strip_;
    QPushButton* floating_;
    SavedRecordDetailsDrawer* drawer_;
    SavedRecordDetailsActions* actions_;
    DeferredAppBarActions* appBar_;
    QPointer<RecordPdfPreviewSheet> sheet_;
    std::optional<SavedRecord> shown_;
};

}  // namespace sk

#pragma once

#include "application/export/export_service.h"
#include "ui/dialogs/template_export_settings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace sk {

class RecordExportActions;

// What the sheet says about the records it exports.
struct RecordExportSummary {
    qsizetype recordCount = 0;
    // Every record's students added up: a student in two records counts twice.
    qsizetype studentCount = 0;
    // The records' distinct template titles (compared exactly), in the order they first appear.
    QStringList templateTitles;

    static RecordExportSummary of(const QList<SavedRecord>& records);
    bool operator==(const RecordExportSummary&) const = default;
};

// Which of the PDF's template settings apply to the records: the header when a record's template
// has its header on and a header image, the footer likewise, page numbers when a record's
// template has them on.
TemplateExportSettingsOffer templateExportSettingsOffer(const QList<SavedRecord>& records);

// Asks the teacher for the template settings of one PDF, offering `offer`, starting from
// `current`; none when the question was dismissed.
using TemplateExportSettingsPrompt = std::function<std::optional<TemplateExportSettings>(
    const TemplateExportSettingsOffer& offer, const TemplateExportSettings& current)>;

// The decisions of the record export sheet over a list of records fixed for its life: the chosen
// format and options, and saving, sharing and printing through the export service, with the
// outcome of the last save (or the error of the last action) kept to be shown.
//
// One action runs at a time: while `isExporting` holds, save, share and print do nothing. Every
// PDF action first settles the template settings (the prompt is asked only when one applies; a
// dismissed prompt stops the action with nothing changed; a choice is kept for the next PDF
// action). A cancelled save dialog ends quietly; any other export error shows its message; any
// other failure the user-facing sentence of it, or "An unexpected error occurred". The service
// is never stopped: when the controller is destroyed while an action runs, the action still
// finishes and its outcome is dropped. Main thread only.
class RecordExportController final : public QObject {
    Q_OBJECT
public:
    struct State {
        ExportFormat selectedFormat = ExportFormat::pdf;
        bool isExporting = false;
        std::optional<QString> errorMessage;   // the error card
        std::optional<ExportResult> lastResult;  // the success card: the last saved file
        bool includeSummaryPage = true;
        std::optional<QString> organizationName;  // none for an empty entry
        TemplateExportSettings templateSettings;
        bool includeHeaderStyling = true;
        bool sheetPerTemplate = true;
        bool includeSummarySheet = true;

        bool operator==(const State&) const = default;
    };

    // `actions` must outlive the controller.
    RecordExportController(QList<SavedRecord> records, RecordExportActions& actions,
                           TemplateExportSettingsPrompt prompt, QObject* parent = nullptr);

    const State& state() const { return state_; }
    const RecordExportSummary& summary() const { return summary_; }

    // Two or more records: the summary page, the organisation name (printed only on a batch's
    // summary page) and the summary sheet are offered.
    bool offersBatchOptions() const { return summary_.recordCount >= 2; }
    // Two or more distinct template titles: one sheet per template is offered.
    bool offersSheetPerTemplate() const { return summary_.templateTitles.size() >= 2; }
    static bool offersShare(ExportFormat format) { return format == ExportFormat::pdf || format == ExportFormat::xlsx; }
    static bool offersPrint(ExportFormat format) { return format == ExportFormat::pdf; }

    // The options the service is given; a switch that is not offered still passes its value.
    SavedRecordPdfOptions pdfOptions() const;
    XlsxExportOptions xlsxOptions() const;

    // Chooses a format and clears the shown outcome, also for the format already chosen.
    void selectFormat(ExportFormat format);
    void setIncludeSummaryPage(bool on);
    // An empty entry is kept as none.
    void setOrganizationName(const QString& text);
    void setIncludeHeaderStyling(bool on);
    void setSheetPerTemplate(bool on);
    void setIncludeSummarySheet(bool on);

    // "Save to Device": the chosen format through the save dialog; the result shows.
    QCoro::Task<> save();
    // "Share" (PDF and XLSX) and "Print" (PDF): nothing shows on success, an earlier result stays.
    QCoro::Task<> share();
    QCoro::Task<> print();

signals:
    void changed();

private:
    // A share or print call of the service.
    using HandOverCall = std::function<QCoro::Task<Result<bool, ExportError>>()>;
    // Runs a share or print (`action` names it in the log): nothing shows on success, and an
    // earlier result stays.
    QCoro::Task<> handOver(HandOverCall call, const char* action);
    // Settles the template settings for a PDF action: false when the action must not start.
    bool configureTemplateExportSettings();
    void setState(State next);

    QList<SavedRecord> records_;
    RecordExportSummary summary_;
    TemplateExportSettingsOffer offer_;
    RecordExportActions& actions_;
    TemplateExportSettingsPrompt prompt_;
    State state_;
};

}  // namespace sk

/*
 * Holds the state of the record export sheet and runs its save, share and print actions. Each
 * change copies the state, edits the copy and passes it to setState(), so listeners see one
 * complete change per signal. An action settles the PDF template settings if needed, marks itself
 * busy, awaits the service through attemptExport() and turns the attempt into a result or an error
 * message. Since the controller can be destroyed during a prompt or a wait, a QPointer is checked
 * before members are touched again.
 */
#include "features/records/widgets/record_export_controller.h"

#include "application/errors/user_facing_error.h"
#include "core/logging/log.h"
#include "features/records/widgets/record_export_actions.h"
#include "features/records/widgets/record_export_texts.h"

#include <QPointer>
#include <QSet>

#include <exception>

namespace sk {

namespace {

const QString kExportLog = QStringLiteral("RecordExportSheet");

// What one call of the service came to: its answer, or what it threw.
template <class T>
struct ExportAttempt {
    // Filled when the call returned a Result, be it success or error. It stays empty when
    // something was thrown, and then the field below is set.
    std::optional<Result<T, ExportError>> answer;
    std::exception_ptr thrown;
};

// Runs one call of the service; `start` makes the call (it runs before the first wait).
template <class T, class Start>
QCoro::Task<ExportAttempt<T>> attemptExport(Start start) {
    ExportAttempt<T> attempt;
    try {
        // The call stands inside the try block because start() itself can throw before there is a
        // task to await.
        QCoro::Task<Result<T, ExportError>> running = start();
        attempt.answer.emplace(co_await running);
    } catch (...) {
        attempt.thrown = std::current_exception();
    }
    co_return attempt;
}

// The error card's text of an attempt; none for a success, and for a cancelled save dialog when
// `quietWhenCancelled`.
template <class T>
std::optional<QString> failureMessage(const ExportAttempt<T>& attempt, const char* action, bool quietWhenCancelled) {
    if (attempt.answer) {
        if (attempt.answer->isSuccess()) return std::nullopt;
        const ExportError& error = attempt.answer->error();
        if (quietWhenCancelled && error.isCancelled()) return std::nullopt;
        log(QStringLiteral("%1 failed").arg(QLatin1String(action)), kExportLog, LogLevel::warning, error.message());
        return error.message();
    }
    const AnyError thrown(attempt.thrown);
    log(QStringLiteral("%1 failed unexpectedly").arg(QLatin1String(action)), kExportLog, LogLevel::warning,
        thrown.textForm());
    return userFacingErrorMessage(thrown, RecordExportTexts::unexpectedError());
}

}  // namespace

// Three records titled Intake, Review and Intake with 3, 2 and 1 students give a recordCount of 3,
// a studentCount of 6 and the titles Intake, Review. The set only speeds up the duplicate check;
// the list keeps the order.
RecordExportSummary RecordExportSummary::of(const QList<SavedRecord>& records) {
    RecordExportSummary summary;
    summary.recordCount = records.size();
    QSet<QString> seen;
    for (const SavedRecord& record : records) {
        summary.studentCount += record.students.size();
        const QString& title = record.templateSnapshot.title;
        if (!seen.contains(title)) {
            seen.insert(title);
            summary.templateTitles.append(title);
        }
    }
    return summary;
}

// One fitting record is enough for each setting, and different records may supply different ones.
// If one has a usable header image and another has page numbers on, both are offered. An empty
// list offers nothing.
TemplateExportSettingsOffer templateExportSettingsOffer(const QList<SavedRecord>& records) {
    TemplateExportSettingsOffer offer;
    for (const SavedRecord& record : records) {
        const TemplateSnapshot& snapshot = record.templateSnapshot;
        offer.header = offer.header || (snapshot.headerEnabled && snapshot.headerImage && !snapshot.headerImage->isEmpty());
        offer.footer = offer.footer || (snapshot.footerEnabled && snapshot.footerImage && !snapshot.footerImage->isEmpty());
        offer.pageNumbers = offer.pageNumbers || snapshot.pageNumbersEnabled;
    }
    return offer;
}

// The summary and the offer are computed from records_, not from the parameter, which has been
// moved from by then. This relies on records_ being declared before them in the class.
RecordExportController::RecordExportController(QList<SavedRecord> records, RecordExportActions& actions,
                                               TemplateExportSettingsPrompt prompt, QObject* parent)
    : QObject(parent),
      records_(std::move(records)),
      summary_(RecordExportSummary::of(records_)),
      offer_(templateExportSettingsOffer(records_)),
      actions_(actions),
      prompt_(std::move(prompt)) {}

SavedRecordPdfOptions RecordExportController::pdfOptions() const {
    // Portrait; the exporter lays every page out on A4 (595.28 x 841.89 points) by itself.
    SavedRecordPdfOptions options;
    options.orientation = pdf::PageOrientation::portrait;
    options.summaryCaption = state_.organizationName;
    options.includeSummaryPage = state_.includeSummaryPage;
    options.includeTemplateHeader = state_.templateSettings.includeTemplateHeader;
    options.includeTemplateFooter = state_.templateSettings.includeTemplateFooter;
    options.includePageNumbers = state_.templateSettings.includePageNumbers;
    return options;
}

XlsxExportOptions RecordExportController::xlsxOptions() const {
    // Metadata is switched off here, just as save() passes false for CSV; the state has no switch
    // for it.
    return XlsxExportOptions{.includeMetadata = false,
                             .includeHeaderStyling = state_.includeHeaderStyling,
                             .sheetPerTemplate = state_.sheetPerTemplate,
                             .includeSummarySheet = state_.includeSummarySheet};
}

void RecordExportController::selectFormat(ExportFormat format) {
    // The outcome is cleared together with the format change, so listeners never see the new
    // format beside the old format's result.
    State next = state_;
    next.selectedFormat = format;
    next.errorMessage.reset();
    next.lastResult.reset();
    setState(std::move(next));
}

void RecordExportController::setIncludeSummaryPage(bool on) {
    State next = state_;
    next.includeSummaryPage = on;
    setState(std::move(next));
}

void RecordExportController::setOrganizationName(const QString& text) {
    State next = state_;
    next.organizationName = text.isEmpty() ? std::nullopt : std::optional(text);
    setState(std::move(next));
}

void RecordExportController::setIncludeHeaderStyling(bool on) {
    State next = state_;
    next.includeHeaderStyling = on;
    setState(std::move(next));
}

void RecordExportController::setSheetPerTemplate(bool on) {
    State next = state_;
    next.sheetPerTemplate = on;
    setState(std::move(next));
}

void RecordExportController::setIncludeSummarySheet(bool on) {
    State next = state_;
    next.includeSummarySheet = on;
    setState(std::move(next));
}

// Returns true at once when no record has a setting to offer, so the PDF goes ahead with the
// current settings and no question.
bool RecordExportController::configureTemplateExportSettings() {
    if (!offer_.any()) return true;
    QPointer<RecordExportController> self(this);
    // Without a prompt function the answer is none, which stops the action just as a dismissed
    // prompt does.
    const std::optional<TemplateExportSettings> chosen = prompt_ ? prompt_(offer_, state_.templateSettings) : std::nullopt;
    // The controller may have been destroyed while the prompt was open, so self is checked before
    // state_ is touched. The false also makes the calling action end without using members.
    if (!self || !chosen) return false;
    State next = state_;
    next.templateSettings = *chosen;
    setState(std::move(next));
    return true;
}

QCoro::Task<> RecordExportController::save() {
    if (state_.isExporting) co_return;
    // The format is read once, so the call made below matches the one checked here even if the
    // selection changes during the prompt.
    const ExportFormat format = state_.selectedFormat;
    if (format == ExportFormat::pdf && !configureTemplateExportSettings()) co_return;
    // Copied after the prompt, because the prompt may have stored new template settings that an
    // earlier copy would overwrite.
    State busy = state_;
    busy.isExporting = true;
    busy.errorMessage.reset();
    busy.lastResult.reset();
    setState(std::move(busy));

    QPointer<RecordExportController> self(this);
    // Uses this without a check because it runs before the first wait. The service receives its
    // own copy of the records and options, so it needs nothing from the controller later on.
    auto start = [this, format]() -> QCoro::Task<Result<ExportResult, ExportError>> {
        switch (format) {
            case ExportFormat::vasorec: return actions_.exportToVasoRec(records_);
            case ExportFormat::csv: return actions_.exportToCsv(records_, false);
            case ExportFormat::xlsx: return actions_.exportToXlsx(records_, xlsxOptions());
            case ExportFormat::pdf: break;
        }
        return actions_.exportToPdf(records_, pdfOptions());
    };
    auto running = attemptExport<ExportResult>(start);
    const ExportAttempt<ExportResult> attempt = co_await running;
    // Closed meanwhile: the file is saved all the same, and nothing is left to show it in.
    if (!self) co_return;
    // Starts from the current state rather than the busy copy, so options changed during the
    // export are kept.
    State next = state_;
    next.isExporting = false;
    // The true keeps a cancelled save dialog quiet: no error and no result, only the busy flag
    // cleared.
    next.errorMessage = failureMessage(attempt, "save", true);
    if (attempt.answer && attempt.answer->isSuccess()) next.lastResult = attempt.answer->value();
    setState(std::move(next));
}

QCoro::Task<> RecordExportController::share() {
    const ExportFormat format = state_.selectedFormat;
    if (!offersShare(format)) co_return;
    auto running = handOver(
        [this, format] {
            if (format == ExportFormat::xlsx) return actions_.shareXlsx(records_, xlsxOptions());
            return actions_.sharePdf(records_, pdfOptions());
        },
        "share");
    co_await running;
}

QCoro::Task<> RecordExportController::print() {
    if (!offersPrint(state_.selectedFormat)) co_return;
    auto running = handOver([this] { return actions_.printPdf(records_, pdfOptions()); }, "print");
    co_await running;
}

// Common path of share() and print(). Unlike save() it leaves lastResult alone, so a file saved
// earlier stays shown, and a cancelled call is reported with its message.
QCoro::Task<> RecordExportController::handOver(HandOverCall call, const char* action) {
    if (state_.isExporting) co_return;
    if (state_.selectedFormat == ExportFormat::pdf && !configureTemplateExportSettings()) co_return;
    State busy = state_;
    busy.isExporting = true;
    busy.errorMessage.reset();
    setState(std::move(busy));

    QPointer<RecordExportController> self(this);
    auto running = attemptExport<bool>(std::move(call));
    const ExportAttempt<bool> attempt = co_await running;
    if (!self) co_return;
    State next = state_;
    next.isExporting = false;
    next.errorMessage = failureMessage(attempt, action, false);
    setState(std::move(next));
}

void RecordExportController::setState(State next) {
    // Setting an option to the value it already has ends here, so a view that echoes the state
    // back causes no further signal.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk

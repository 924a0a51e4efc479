#pragma once

#include "application/archive/archive_package_codec.h"
#include "application/records/saved_record_service_error.h"
#include "application/transit/full_form/transit_full_form.h"
#include "application/transit/subpage/transit_starter_templates.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record.h"
#include "state/fill/inline_fill_controller.h"
#include "state/transit/transit_editor_sources.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sk {

class AttachmentService;
class Clock;
class ExportService;
class PlannedCall;
class PostFrameScheduler;
class SavedRecordPdfExporter;
class SavedRecordService;
class TimerSource;
class TransitTableService;

// The starter forms as full forms show them (localised, attachment pairs merged, statistics
// connected), prepared once for each kind of column, table language and star choices. The
// starter forms handed in must stay the same for its life: the program's built-in ones never
// change while it runs, so its full forms share one. Main thread only.
class TransitFullFormPreparedTemplates {
public:
    // Valid until the next call.
    const FormTemplate& prepared(const TransitStarterTemplates& starters, bool tpColumn,
                                 TransitTableLanguage language, const Json& starChoiceSettings);

private:
    struct Entry {
        bool tpColumn = false;
        TransitTableLanguage language = TransitTableLanguage::english;
        std::string starChoiceSettings;  // as written, so that 5 and 5.0 stay apart
        FormTemplate form;
    };
    std::vector<Entry> entries_;
};

// What the full form works with; all outlive it.
struct TransitFullFormServices {
    TransitTableService& tables;
    InlineFillController& fill;  // the program's one fill session
    SavedRecordService& records;
    AttachmentService& attachments;
    TimerSource& timers;
    const Clock& clock;
    PostFrameScheduler& frames;
    std::function<Result<TransitStarterTemplates, ArchiveFormatError>()> loadStarterTemplates;
    // The PDF preview and spreadsheets; none: they fail.
    const SavedRecordPdfExporter* pdf = nullptr;
    ExportService* exports = nullptr;
    // The prepared forms; by default the full form's own.
    std::shared_ptr<TransitFullFormPreparedTemplates> preparedTemplates =
        std::make_shared<TransitFullFormPreparedTemplates>();
};

// One column of a transit table filled through its whole starter form on the program's fill
// session, kept in step with the sheet both ways.
//
// Towards the fill: once the session holds the prepared form (its draft not restored), the form
// is prefilled after the frame whenever the session, the prefill signature (class label, export
// names, the subtopic, the students) or the column's values and notes in the sheet disagree with
// it: the class, the column's remembered common values over those filled in by label (the first
// ones stored once), every student's choice and note, a TP column's compiled subtopics, and on a
// new session the column's note images. A student whose stored value names no choice, and a note
// or common value still waiting to be written, are left as the fill has them.
//
// Towards the sheet: a choice is written at once (only this column's cell), a choice for many
// students in one write, a note 500 ms after its student's last keystroke, a subtopic column's
// common values 1200 ms after the last edit (put back to wait when the write fails). Leaving
// writes everything still waiting at once, quietly. Only this column's part of the sheet (and the
// table but for its time stamp) rebuilds the form. Main thread only.
class TransitFullFormController final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kNoteSaveDelay{500};
    static constexpr std::chrono::milliseconds kCommonValueSaveDelay{1200};

    enum class View { loading, tableFailed, tableMissing, studentsLoading, studentsFailed, templatesFailed, ready };
    Q_ENUM(View)
    enum class Notice {
        somethingWentWrong,
        subtopicDefaultsFailed,
        tableNotFound,
        studentsFailed,
        saveFailed,  // with the message to show
        recordSaved,
    };
    Q_ENUM(Notice)

    struct State {
        View view = View::loading;
        std::optional<TransitColumn> column;
        QString classLabel;
        bool savingRecord = false;

        bool operator==(const State&) const = default;
    };

    // The checks before the PDF preview.
    struct PreviewCheck {
        bool ready = false;
        std::optional<QString> blockingMessage;
        bool hasEmptyOptionalFields = false;
    };

    TransitFullFormController(std::unique_ptr<TransitEditorSources> sources, TransitColumnRoute route,
                              TransitFullFormServices services, QString missingSubtopicLabel,
                              QObject* parent = nullptr);
    // Writes what still waits, quietly.
    ~TransitFullFormController() override;

    const State& state() const { return state_; }
    const TransitColumnRoute& route() const { return route_; }
    InlineFillController& fill() const { return services_.fill; }
    // Ready only: the starter form of the column, localised, its attachment pairs merged.
    const FormTemplate& preparedTemplate() const { return prepared_; }
    const QList<Student>& students() const { return students_; }
    const TransitFullFormSheetProjection& projection() const { return projection_; }
    // The form's own location, under which the fill view registers its outline.
    QString routePath() const;
    // How many prefills ran.
    int prefillCount() const { return prefillCount_; }

    // The star choice a student's stored value names in the prepared class selector; none when it
    // names none.
    std::optional<QString> storedChoice(const QString& studentId) const;
    // The fill's answer when it is not empty, else the stored choice.
    Json studentValue(const QString& studentId, const QString& fieldId) const;
    // The per-student values the statistics count (the sheet's choice where the fill has none).
    Json statisticsValues() const;

    // The class selector's edits: the fill first, then the sheet.
    void chooseValue(const QString& studentId, const QString& fieldId, const Json& value);
    void chooseValues(const QStringList& studentIds, const QString& fieldId, const Json& value);
    void pasteValues(const QString& fieldId, const InlineFillController::StudentValueWrites& values);
    void editNote(const QString& studentId, const QString& note);
    // The draft's note images become the column's shared ones.
    void noteAttachmentsChanged(const FormField& field);
    // A common value the fill view wrote; a subtopic column remembers it in the sheet.
    void commonValueChanged(const FormField& field, const Json& value);
    // Leaving the page or closing the window: waiting notes and common values written now, quietly.
    void flushPendingWork();

    // "Save Record": the checks with `messages` (errors shown), then the record stored under the
    // saved full-form template with the source reference, and the draft's attachments copied to
    // it. Nothing while a save runs.
    void saveRecord(const InlineFillSubmissionMessages& messages);
    // "Export": the checks (errors shown) and whether optional fields are still empty.
    PreviewCheck checkPreview(const InlineFillSubmissionMessages& messages);
    QString pdfFileName() const;
    // The unsaved record's PDF (the draft's attachments shown); none, logged, when it cannot be
    // made. `missingClass` is the text for a class that cannot be found.
    QCoro::Task<std::optional<QByteArray>> previewPdf(QString missingClass) const;
    // The unsaved record as CSV (with its metadata) or a workbook (metadata rows, no summary
    // sheet) through the save dialog: success when saved or cancelled, else the sentence to show.
    QCoro::Task<Result<Unit, QString>> exportSpreadsheet(bool workbook, QString missingClass) const;
    // The record the preview and the spreadsheets show (nothing stored).
    Result<SavedRecord, QString> composePreviewRecord(const QString& missingClass) const;

signals:
    void changed();
    // The table, the students or this column's part of the sheet changed what the form shows.
    void sourcesChanged();
    void notice(TransitFullFormController::Notice notice, const QString& message);
    void recordSaved(const QString& recordId);

private:
    struct Inputs {
        std::optional<TransitTable> table;  // its update time cleared: every write stamps it
        QList<Student> students;
        QString className;
        TransitFullFormSheetProjection projection;
        bool operator==(const Inputs&) const = default;
    };

    void takeSources();
    // From the table as the sources give it and its column, resolved whenever there is a table.
    void rebuild(const AsyncValue<std::optional<TransitTable>>& table, std::optional<TransitColumn> resolved);
    void setState(State state);
    void onFillChanged();
    // Ready, and the session holds the prepared form, its draft looked up.
    bool fillHoldsTheForm() const;
    void decidePrefill();
    bool hasClassSelectorDrift() const;
    void applyPrefill();
    void prefillClassSelector(const FormField& field, bool newSession);
    QString sessionKey() const;
    QString prefillSignature() const;
    const TransitSubtopic* activeSubtopic() const;
    const FormField* classSelectorField() const;
    QString storedValueFromChoice(const Json& choice) const;
    // The fill's answer of the student under the field's id, else under "field"; empty for none.
    QString fillChoice(const QString& studentId, const QString& fieldId) const;
    void saveNote(const QString& studentId, bool quiet);
    void flushCommonValues(bool showError);
    void finishSave(InlineFillSubmissionSnapshot snapshot);

    std::unique_ptr<TransitEditorSources> sources_;
    TransitColumnRoute route_;
    TransitFullFormServices services_;
    QString missingSubtopicLabel_;
    State state_;
    Inputs inputs_;
    std::optional<TransitColumn> resolvedColumn_;  // of `inputs_.table`
    std::optional<TransitTable> table_;
    QList<Student> students_;
    TransitFullFormSheetProjection projection_ = TransitFullFormSheetProjection::loading();
    std::optional<Result<TransitStarterTemplates, ArchiveFormatError>> starters_;
    FormTemplate prepared_;
    std::optional<QString> lastPrefillSessionKey_;
    std::optional<QString> lastPrefillSignature_;
    std::pair<bool, QString> followedFill_;  // the session's draft-loaded flag and template id
    bool prefillScheduled_ = false;
    int prefillCount_ = 0;
    QMap<QString, QString> pendingNotes_;
    std::map<QString, std::unique_ptr<PlannedCall>> noteTimers_;
    QMap<QString, Json> pendingCommonValues_;
    std::unique_ptr<PlannedCall> commonValueTimer_;
    // Stored values to their option ids under the column's current star choices.
    mutable QHash<QString, std::optional<QString>> choiceIds_;
};

}  // namespace sk

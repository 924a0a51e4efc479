#pragma once

#include "application/archive/archive_package_codec.h"
#include "application/records/saved_record_composition.h"
#include "application/records/saved_record_service_error.h"
#include "application/transit/subpage/transit_column.h"
#include "application/transit/subpage/transit_starter_templates.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record.h"
#include "state/fill/inline_fill_state.h"
#include "state/transit/transit_editor_sources.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace sk {

class AttachmentService;
class Clock;
class ExportService;
class SavedRecordPdfExporter;
class PlannedCall;
class SavedRecordService;
class TimerSource;
class TransitTableService;

// What the column subpage works with; all outlive it.
struct TransitColumnSubpageServices {
    TransitTableService& tables;
    SavedRecordService& records;
    AttachmentService& attachments;
    TimerSource& timers;
    const Clock& clock;
    // The built-in starter forms; run once, when the page first has its table and students.
    std::function<Result<TransitStarterTemplates, ArchiveFormatError>()> loadStarterTemplates;
    // The column's PDF preview and spreadsheets; none: they fail.
    const SavedRecordPdfExporter* pdf = nullptr;
    ExportService* exports = nullptr;
};

// The texts the page makes in the interface's language.
struct TransitColumnSubpageTexts {
    QString missingSubtopicLabel;  // "Subtopic label" / "Label subtopik"
    QString statisticsLabel;       // "Statistics" / "Statistik"
};

// One column of a transit table on a page of its own: the class's students with one star-choice
// cell each (and a note each on a subtopic column), written straight into the table's sheet, the
// column's statistics, and the column kept as a saved record. The column's page is resolved once
// from the route and keys every read and write.
//
// A value is shown at once (pending) and saved on the next turn of the event loop; a save that
// succeeds drops the pending value only while it is still the one it sent. A note is saved 500 ms
// after its student's last keystroke, one timer per student; leaving the page writes every waiting
// note at once. Main thread only.
class TransitColumnSubpageController final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kNoteSaveDelay{500};

    enum class View {
        loading,
        tableFailed,
        tableMissing,
        studentsLoading,
        studentsFailed,
        noStudents,
        templatesFailed,
        ready
    };
    Q_ENUM(View)
    enum class Notice { somethingWentWrong, recordSaved };
    Q_ENUM(Notice)

    struct State {
        View view = View::loading;
        std::optional<TransitColumn> column;
        bool showStatisticsInExport = false;
        bool savingRecord = false;

        bool operator==(const State&) const = default;
    };

    TransitColumnSubpageController(std::unique_ptr<TransitEditorSources> sources, TransitColumnRoute route,
                                   TransitColumnSubpageServices services, TransitColumnSubpageTexts texts,
                                   QObject* parent = nullptr);
    ~TransitColumnSubpageController() override;

    const State& state() const { return state_; }
    const TransitColumnRoute& route() const { return route_; }
    // Ready only: the class, its students as the stream gives them, the working template's fields.
    const std::optional<ClassGroup>& classGroup() const { return sources_->classGroup(); }
    const QList<Student>& students() const { return students_; }
    const FormField& classSelectorField() const;
    const FormField& statisticsField() const;
    // The page's fill: the working template, every student's cell (under "field" and the class
    // selector's id, touched) and note, a TP column's compiled subtopics, the open note rows.
    const InlineFillState& fill() const { return fill_; }
    // Where the column's note images are linked.
    QString attachmentEntryId() const;
    QString fullFormRoute() const;

    // A student's stored value: the pending one, else the sheet's, else the column's seeded value
    // or the table's default (subtopic columns; a TP column's is empty).
    QString storedValue(const QString& studentId) const;
    // The star-choice option of that value ("" for none).
    QString columnValue(const QString& studentId) const;
    QString columnNote(const QString& studentId) const;

    void chooseValue(const QString& studentId, const Json& value);
    void chooseValues(const QStringList& studentIds, const Json& value);
    void editNote(const QString& studentId, const QString& note);
    void setNoteRowExpanded(const QString& studentId, bool expanded);
    void setShowStatisticsInExport(bool show);
    // Leaving the page or closing the window: every waiting note is written now, without notices.
    void flushPendingNotes();

    // The column as a record (nothing stored): the working template with or without its statistics
    // field, the source reference with the column label only when `withColumnLabel`.
    Result<SavedRecord, SavedRecordError> composeRecord(bool includeStatistics, bool withColumnLabel) const;
    // "Export": the preview's file name (the export time and the template's title) and its PDF
    // (A4 portrait, no summary page, the template's header, footer and page numbers, the note
    // images of the column's entry); none when it cannot be made, with a log line saying why.
    QString pdfFileName() const;
    QCoro::Task<std::optional<QByteArray>> previewPdf() const;
    // The preview's CSV (with the metadata) or workbook (with the metadata rows, no summary sheet)
    // of the column without its statistics, through the export service's save dialog. Success when
    // saved or cancelled, else the sentence to show.
    QCoro::Task<Result<Unit, QString>> exportSpreadsheet(bool workbook) const;

    // What "Save" hands to the saved record service: the fill under the saved subpage template, and
    // the source reference with the column label.
    SavedRecordFill saveFill() const;
    QString savedSourceReference() const;
    // "Save": stores the column as a saved record (statistics as the toggle says) and copies the
    // column's note images to it. Does nothing while a save runs.
    void saveRecord();

signals:
    void changed();
    // The sheet or the students changed what the cells show.
    void fillChanged();
    void notice(TransitColumnSubpageController::Notice notice);

private:
    void rebuild();
    // The working template with its class selector and statistics fields, from the column, the
    // table and the starter forms.
    void buildTemplate();
    void rebuildFill();
    void sendValues(const QMap<QString, QString>& storedByStudent);
    void saveNote(const QString& studentId, bool quiet);
    void setState(State state);
    std::optional<TransitStudentRow> studentRow(const QString& studentId) const;
    // The column's star-choice option of a stored value ("" for none), looked up once per value.
    QString choiceIdOf(const QString& storedValue) const;
    FormTemplate recordTemplate(bool includeStatistics) const;
    // The record's template, class and students, without values.
    SavedRecordFill unfilledRecord(FormTemplate formTemplate) const;
    SavedRecordFill recordFill(FormTemplate formTemplate) const;
    // The template a saved record of the column is filed under.
    FormTemplate savedRecordTemplate() const;
    // Exchanges the fill's values with `values`, which the record takes them in.
    void swapRecordValues(SavedRecordValues& values);

    std::unique_ptr<TransitEditorSources> sources_;
    TransitColumnRoute route_;
    TransitColumnSubpageServices services_;
    TransitColumnSubpageTexts texts_;
    Timestamp openedAt_;  // the working template's time
    State state_;
    std::optional<TransitTable> table_;
    QList<Student> students_;
    std::optional<Result<TransitStarterTemplates, ArchiveFormatError>> starters_;
    // The class selector field, then the statistics field; they are read from here.
    FormTemplate workingTemplate_;
    InlineFillState fill_;
    QMap<QString, QString> pendingValues_;
    // Values stored but not yet back from the sheet's stream, so that a cell never shows its old
    // value in between.
    struct SavedValue {
        QString value;
        std::optional<TransitStudentRow> rowBefore;
    };
    QMap<QString, SavedValue> savedValues_;
    QMap<QString, QString> pendingNotes_;
    std::map<QString, std::unique_ptr<PlannedCall>> noteTimers_;
    QSet<QString> expandedNotes_;
    // Stored values to their option ids under the column's current star choices.
    mutable QHash<QString, QString> choiceIds_;
};

}  // namespace sk

#pragma once

#include "application/transit/transit_table_service.h"
#include "domain/entities/transit/transit_paste_grid.h"
#include "state/transit/transit_cell_values.h"

#include <QMap>
#include <QObject>
#include <QList>
#include <QStringList>
#include <QString>

#include <optional>
#include <vector>

namespace sk {

// The shared state of one transit table's editor and the decisions its pieces share: the page
// shown, the inline editors (topic title, header label, subject, subtopic label), the header
// labels typed here, the cell edits not yet stored, sorting and the modes. It serves one table
// for life: every write names that table, so edits made here never reach another.
//
// Each inline editor commits once however many ways it is asked (Enter and focus loss both
// fire): only the first commit of an open editor runs. What the teacher is told goes out as a
// notice, which the screen words. Main thread only; the service outlives the controller.
// A column staged in bulk mode, under "subtopic:<subtopicId>" or "__tp__:<pageId>" (the page shown
// when it was staged, which is the page it is written to). Values go by student id, so that a
// sort, or a student added meanwhile, never moves a mark onto another pupil.
struct TransitBulkColumn {
    QString key;
    TransitTableEditTableColumnDraft column;
    bool operator==(const TransitBulkColumn&) const = default;
};

// "subtopic:<subtopicId>".
QString transitBulkSubtopicKey(const QString& subtopicId);
// The values of a column shown row by row, by the id of each row's student; rows beyond the
// values get none.
QMap<QString, QString> transitValuesByStudent(const std::vector<Student>& students, const QStringList& values);

class TransitTableEditorController final : public QObject {
    Q_OBJECT
public:
    enum class Notice {
        somethingWentWrong,
        topicTabNotCreated,
        subjectNotUpdated,
        topicTabDeleted,
        maximumColumnsReached,         // a warning: the page holds 9 columns
        maximumColumnsRefused,         // an error: the service refused the tenth
        subtopicNotAdded,
        tpScoresCalculated,
        changesSaved,
        starChoiceOptionInUse,
        bulkEditsStaged,     // "Edits staged for bulk confirm. Use Cancel to discard them."
        bulkEditsApplied,
    };
    Q_ENUM(Notice)

    struct State {
        std::optional<QString> selectedTopicPageId;
        std::optional<QString> inlineTopicEditId;
        std::optional<QString> inlineHeaderEditKey;
        bool editingSubject = false;
        std::optional<QString> inlineSubtopicEditId;
        QMap<QString, QString> localHeaderOverrides;
        TransitPendingRowEdits pendingRowEdits;
        std::optional<bool> numberSortAscending;
        std::optional<bool> nameSortAscending;
        bool subtopicDeleteMode = false;
        QStringList stagedSubtopicDeletions;  // in the order they were marked, of any page
        bool bulkEditMode = false;
        QList<TransitBulkColumn> bulkColumns;  // in staging order; staging again keeps the place
        bool infoDrawerOpen = false;

        bool operator==(const State&) const = default;
    };

    TransitTableEditorController(TransitTableService& tables, QString tableId, QObject* parent = nullptr);

    const QString& tableId() const { return tableId_; }
    // The service every write of this editor goes through.
    TransitTableService& tables() const { return tables_; }
    const State& state() const { return state_; }

    // --- Rows

    // Records a cell's new value among the pending edits; a value equal to the stored one (for a
    // TP cell: a stored TP that is not empty) leaves no entry.
    void setSubtopicValue(const std::optional<TransitSheet>& sheet, const QString& studentId, const QString& subtopicId,
                          const QString& value);
    void setTpValue(const std::optional<TransitSheet>& sheet, const QString& studentId, const QString& pageId,
                    const QString& value);
    // Starts saving the row's pending edits with the TP of the page shown; the write runs after
    // the frame, in the order the saves started, and the call does not wait for it. A save that
    // succeeds drops the entries it sent that nobody changed since; one that fails keeps them and
    // says so once.
    void saveRow(const TransitTable& table, const std::optional<TransitSheet>& sheet, const QString& studentId);
    // A cell choice: records it and starts its row's save.
    void chooseCellValue(const TransitTable& table, const std::optional<TransitSheet>& sheet, const QString& studentId,
                         const QString& columnKey, const QString& value);
    // Runs the saves started, then saves every row still pending, one after the other; false when
    // a row keeps edits.
    bool flushPendingRows(const TransitTable& table, const std::optional<TransitSheet>& sheet);
    bool hasPendingRows() const { return !state_.pendingRowEdits.isEmpty(); }
    bool hasRowSavesWaiting() const { return !rowSaves_.isEmpty(); }

    void toggleNumberSort();
    void toggleNameSort();

    // --- Automatic TP

    enum class TpAutoFillMode { onlyFillEmpty, fillAndReplaceAll };
    // Some student shown has a TP on the page shown (pending, stored or the page's default).
    bool anyTpOnShownPage(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                          const std::vector<Student>& students) const;
    // Writes every student's level on the page shown, in the order given, from the subtopics of
    // that page; keeps a TP that is not empty in `onlyFillEmpty`. Stops at the first row that
    // cannot be saved.
    void autoFillTp(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                    const std::vector<Student>& students, TpAutoFillMode mode);

    // --- Subtopic columns

    // Adds a column to the page shown with the suggested label and dated `now` (UTC); refused
    // before the service with 9 columns on the page.
    void addSubtopic(const TransitTable& table, const Timestamp& now);
    void beginSubtopicEdit(const QString& subtopicId);
    // Renames to the trimmed text when it is not empty and differs; closes the editor.
    void commitSubtopicEdit(const TransitTable& table, const QString& subtopicId, const QString& text);
    void cancelSubtopicEdit();
    // None clears the date.
    void setSubtopicDate(const QString& subtopicId, const std::optional<QString>& tarikDate);
    void beginSubtopicDeleteMode();
    void cancelSubtopicDeleteMode();
    void toggleSubtopicDeletion(const QString& subtopicId);
    // The options menu's "Delete subtopic": delete mode on with one more mark.
    void markSubtopicForDeletion(const QString& subtopicId);
    // After the teacher confirmed: removes the marked columns in the order marked; each leaves
    // the marks as it goes, so a retry after a failure removes the rest.
    void deleteMarkedSubtopics();
    // On: delete mode is left and nothing is staged. Off: the staged columns are dropped.
    void setBulkEditMode(bool on);

    // --- Bulk column edits

    // Stages the column (a TP column for page `pageId`), replacing a column of the same key in its
    // place.
    void stageBulkColumn(const QString& pageId, const TransitTableEditTableColumnDraft& column);
    // What the edit-table page handed back, staged in its order; bulk mode is on afterwards.
    void stageEditTableColumns(const QString& pageId, const QList<TransitTableEditTableColumnDraft>& columns);
    // The staged value the cell shows in bulk mode, or none.
    std::optional<QString> bulkPreviewValue(const QString& columnKey, const QString& studentId) const;
    // What the column's cells show now, row by row: the staged value, else the cell's value.
    QStringList shownColumnValues(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                  const std::vector<Student>& students, const QString& columnKey) const;
    QStringList bulkColumnLabels() const;

    enum class BulkConfirmation { leftMode, rowsNotSaved, askTeacher };
    // Nothing staged: leaves bulk mode. Otherwise saves the pending rows first; the teacher is
    // asked only when they all went.
    BulkConfirmation beginBulkConfirmation(const TransitTable& table, const std::optional<TransitSheet>& sheet);
    // After the teacher confirmed: writes the staged cells of each student in the order given,
    // and nothing else of the row, so a single cell saved beside stays. A TP column goes to the
    // page of its key. A failing row stops with bulk mode and the staged columns kept.
    bool applyBulkColumnEdits(const TransitTable& table, const std::vector<Student>& students);

    // --- Topic pages

    // Shows another page after the pending rows were saved; stays when they could not be.
    bool openTopicPage(const TransitTable& table, const std::optional<TransitSheet>& sheet, const QString& pageId);
    void beginTopicEdit(const QString& pageId);
    // Renames the edited page to the trimmed text when it is not empty and differs; closes the editor.
    void commitTopicEdit(const TransitTable& table, const QString& pageId, const QString& text);
    // Closes the title editor without renaming.
    void cancelTopicEdit();
    // Moves a page as a list reports it: `newIndex` counts the places before the page is taken out.
    void reorderTopicPages(const TransitTable& table, qsizetype oldIndex, qsizetype newIndex);
    // After the teacher confirmed: saves the rows, removes the page and selects the one before it.
    void deleteTopicPage(const TransitTable& table, const std::optional<TransitSheet>& sheet, const QString& pageId);
    // Saves the rows, adds a page with the suggested title and shows it.
    void createTopicPage(const TransitTable& table, const std::optional<TransitSheet>& sheet);

    // --- Header labels and the subject

    void beginHeaderEdit(const QString& key);
    // Takes the label as the screen's (a blank one removes the screen's), stores the merged labels.
    void commitHeaderEdit(const TransitTable& table, const QString& key, const QString& text);
    void beginSubjectEdit();
    void commitSubjectEdit(const TransitTable& table, const QString& text);
    // Closes the header, subject and subtopic label editors without a change.
    void cancelInlineEdits();

    // --- The info drawer and the star choices

    void setInfoDrawerOpen(bool open);
    // Stores both star-choice sets (the service rewrites the cells their changed symbols held).
    void saveStarChoiceSettings(const TransitTable& table, const Json& subtopicSettings, const Json& tpSettings);

    // --- Leaving

    // The texts in the inline editors that are open, as the screen holds them.
    struct OpenEditorTexts {
        QString topicTitle;
        QString headerLabel;
        QString subject;
    };
    // Commits every open inline editor as focus loss would, then saves the pending rows; true
    // when nothing is left unsaved.
    bool prepareToLeave(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                        const OpenEditorTexts& texts);

signals:
    void changed();
    void notice(TransitTableEditorController::Notice notice);
    // After each row write, with whether it was stored.
    void rowSaved(const QString& studentId, bool stored);
    // After a row write that was stored and the pending edits it sent went, with the sheet as
    // stored: what shows the cells can take it then, before the sheet's stream brings it.
    void sheetStored(const TransitSheet& sheet);

private:
    struct RowSave {
        QString studentId;
        QMap<QString, QString> edits;  // as they stood when the save started
        QString pageId;
        QString tpValue;
    };
    void setState(State next);
    void recordEdit(const QString& studentId, const QString& key, const QString& value, bool sameAsStored);
    void runRowSaves();
    bool writeRow(const RowSave& save);
    void dropSentEdits(const QString& studentId, const QMap<QString, QString>& sent, State& next) const;

    TransitTableService& tables_;
    const QString tableId_;
    State state_;
    QList<RowSave> rowSaves_;
    bool rowSavesPlanned_ = false;
    bool committingTopic_ = false;
    bool committingHeader_ = false;
    bool committingSubject_ = false;
    bool committingSubtopic_ = false;
};

}  // namespace sk

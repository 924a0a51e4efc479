#pragma once

#include "application/transit/transit_table_service.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace sk {

// The shared state of one transit table's editor and the decisions its pieces share: the page
// shown, the inline editors (topic title, header label, subject, subtopic label), the header
// labels typed here, the cell edits not yet stored, sorting and the modes. It serves one table
// for life: every write names that table, so edits made here never reach another.
//
// Each inline editor commits once however many ways it is asked (Enter and focus loss both
// fire): only the first commit of an open editor runs. What the teacher is told goes out as a
// notice, which the screen words. Main thread only; the service outlives the controller.
class TransitTableEditorController final : public QObject {
    Q_OBJECT
public:
    enum class Notice { somethingWentWrong, topicTabNotCreated, subjectNotUpdated, topicTabDeleted };
    Q_ENUM(Notice)

    struct State {
        std::optional<QString> selectedTopicPageId;
        std::optional<QString> inlineTopicEditId;
        std::optional<QString> inlineHeaderEditKey;
        bool editingSubject = false;
        std::optional<QString> inlineSubtopicEditId;
        QMap<QString, QString> localHeaderOverrides;
        // By student id: column key to stored value, not yet saved.
        QMap<QString, QMap<QString, QString>> pendingRowEdits;
        std::optional<bool> numberSortAscending;
        std::optional<bool> nameSortAscending;
        bool subtopicDeleteMode = false;
        QSet<QString> stagedSubtopicDeletions;
        bool bulkEditMode = false;

        bool operator==(const State&) const = default;
    };

    TransitTableEditorController(TransitTableService& tables, QString tableId, QObject* parent = nullptr);

    const QString& tableId() const { return tableId_; }
    const State& state() const { return state_; }

    // --- Rows

    // Puts the cell's value among the pending edits and saves its row at once.
    void editCell(const TransitTable& table, const std::optional<TransitSheet>& sheet, const QString& studentId,
                  const QString& columnKey, const QString& value);
    // Saves every row with pending edits, one after the other; true when all were saved. A row
    // whose save failed keeps its edits (and says so once).
    bool flushPendingRows(const TransitTable& table, const std::optional<TransitSheet>& sheet);
    bool hasPendingRows() const { return !state_.pendingRowEdits.isEmpty(); }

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

private:
    void setState(State next);
    bool saveRow(const TransitTable& table, const std::optional<TransitSheet>& sheet, const QString& studentId);

    TransitTableService& tables_;
    const QString tableId_;
    State state_;
    bool committingTopic_ = false;
    bool committingHeader_ = false;
    bool committingSubject_ = false;
};

}  // namespace sk

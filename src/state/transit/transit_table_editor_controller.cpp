#include "state/transit/transit_table_editor_controller.h"

#include "domain/common/unicode_text.h"
#include "state/transit/transit_header_labels.h"
#include "state/transit/transit_topic_page_rules.h"

#include <algorithm>

namespace sk {
namespace {

const QString kTpColumnPrefix = QStringLiteral("__tp__:");
const QString kTpColumn = QStringLiteral("__tp__");

}  // namespace

TransitTableEditorController::TransitTableEditorController(TransitTableService& tables, QString tableId, QObject* parent)
    : QObject(parent), tables_(tables), tableId_(std::move(tableId)) {}

void TransitTableEditorController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

// --- Rows

void TransitTableEditorController::editCell(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                            const QString& studentId, const QString& columnKey, const QString& value) {
    State next = state_;
    next.pendingRowEdits[studentId].insert(columnKey, value);
    setState(std::move(next));
    if (!saveRow(table, sheet, studentId)) Q_EMIT notice(Notice::somethingWentWrong);
}

bool TransitTableEditorController::saveRow(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                           const QString& studentId) {
    if (table.id != tableId_) return false;  // never another table's edits
    const QMap<QString, QString> edits = state_.pendingRowEdits.value(studentId);
    QMap<QString, QString> subtopicValues;
    std::optional<QString> tpPageId;
    QString tpValue;
    for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
        if (it.key() == kTpColumn) {
            tpPageId = resolvedTopicPages(table).first().id;
            tpValue = it.value();
        } else if (it.key().startsWith(kTpColumnPrefix)) {
            tpPageId = it.key().mid(kTpColumnPrefix.size());
            tpValue = it.value();
        } else {
            subtopicValues.insert(it.key(), it.value());
        }
    }
    if (!tpPageId) {
        // The row's TP stays as stored: it is written back as it is.
        const TransitStudentRow stored = sheet ? sheet->rows.value(studentId) : TransitStudentRow{};
        tpPageId = resolvedTopicPages(table).first().id;
        tpValue = stored.tpValuesByPageId.value(*tpPageId, stored.tpValue);
    }
    if (tables_.saveRow(tableId_, studentId, subtopicValues, tpPageId, tpValue).isFailure()) return false;
    State next = state_;
    // Edits typed while this save ran stay pending.
    if (next.pendingRowEdits.value(studentId) == edits) next.pendingRowEdits.remove(studentId);
    setState(std::move(next));
    return true;
}

bool TransitTableEditorController::flushPendingRows(const TransitTable& table, const std::optional<TransitSheet>& sheet) {
    bool allSaved = true;
    for (const QString& studentId : state_.pendingRowEdits.keys()) allSaved = saveRow(table, sheet, studentId) && allSaved;
    if (!allSaved) Q_EMIT notice(Notice::somethingWentWrong);
    return allSaved;
}

// --- Topic pages

bool TransitTableEditorController::openTopicPage(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                                 const QString& pageId) {
    if (pageId == resolvedSelectedTopicPageId(table, state_.selectedTopicPageId)) return true;
    if (!flushPendingRows(table, sheet)) return false;
    State next = state_;
    next.selectedTopicPageId = pageId;
    next.inlineTopicEditId.reset();
    setState(std::move(next));
    return true;
}

void TransitTableEditorController::beginTopicEdit(const QString& pageId) {
    if (state_.inlineTopicEditId == pageId) return;
    State next = state_;
    next.inlineTopicEditId = pageId;
    setState(std::move(next));
}

void TransitTableEditorController::commitTopicEdit(const TransitTable& table, const QString& pageId, const QString& text) {
    if (state_.inlineTopicEditId != pageId || committingTopic_) return;
    committingTopic_ = true;
    const QString title = trimUnicode(text);
    QString stored;
    for (const TransitTopicPage& page : resolvedTopicPages(table))
        if (page.id == pageId) stored = trimUnicode(page.title);
    if (!title.isEmpty() && title != stored && tables_.renameTopicPage(tableId_, pageId, title).isFailure())
        Q_EMIT notice(Notice::somethingWentWrong);
    State next = state_;
    next.inlineTopicEditId.reset();
    setState(std::move(next));
    committingTopic_ = false;
}

void TransitTableEditorController::cancelTopicEdit() {
    State next = state_;
    next.inlineTopicEditId.reset();
    setState(std::move(next));
}

void TransitTableEditorController::reorderTopicPages(const TransitTable& table, qsizetype oldIndex, qsizetype newIndex) {
    if (oldIndex == newIndex) return;
    QList<TransitTopicPage> pages = resolvedTopicPages(table);
    if (oldIndex < 0 || oldIndex >= pages.size()) return;
    const TransitTopicPage moved = pages.takeAt(oldIndex);
    const qsizetype target = std::clamp<qsizetype>(oldIndex < newIndex ? newIndex - 1 : newIndex, 0, pages.size());
    pages.insert(target, moved);
    QStringList ids;
    for (const TransitTopicPage& page : pages) ids.append(page.id);
    if (tables_.reorderTopicPages(tableId_, ids).isFailure()) {
        Q_EMIT notice(Notice::somethingWentWrong);
        return;
    }
    State next = state_;
    next.inlineTopicEditId.reset();
    setState(std::move(next));
}

void TransitTableEditorController::deleteTopicPage(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                                   const QString& pageId) {
    const QList<TransitTopicPage> before = resolvedTopicPages(table);
    if (before.size() <= 1) return;
    if (!flushPendingRows(table, sheet)) return;
    const auto removed = tables_.removeTopicPage(tableId_, pageId);
    if (removed.isFailure()) {
        Q_EMIT notice(Notice::somethingWentWrong);
        return;
    }
    State next = state_;
    next.selectedTopicPageId = selectedTopicPageAfterDelete(before, pageId, removed.value());
    next.inlineTopicEditId.reset();
    setState(std::move(next));
    Q_EMIT notice(Notice::topicTabDeleted);
}

void TransitTableEditorController::createTopicPage(const TransitTable& table, const std::optional<TransitSheet>& sheet) {
    if (!flushPendingRows(table, sheet)) return;
    const auto added = tables_.addTopicPage(tableId_, suggestNextTopicPageTitle(table));
    if (added.isFailure()) {
        Q_EMIT notice(Notice::topicTabNotCreated);
        return;
    }
    State next = state_;
    next.selectedTopicPageId = resolvedTopicPages(added.value()).last().id;
    setState(std::move(next));
}

// --- Header labels and the subject

void TransitTableEditorController::beginHeaderEdit(const QString& key) {
    State next = state_;
    next.inlineHeaderEditKey = key;
    setState(std::move(next));
}

void TransitTableEditorController::commitHeaderEdit(const TransitTable& table, const QString& key, const QString& text) {
    if (state_.inlineHeaderEditKey != key || committingHeader_) return;
    committingHeader_ = true;
    State next = state_;
    next.localHeaderOverrides = headerOverridesAfterCommit(next.localHeaderOverrides, key, text);
    setState(std::move(next));
    if (tables_.updateHeaderOverrides(tableId_, resolvedHeaderOverrides(table, state_.localHeaderOverrides)).isFailure())
        Q_EMIT notice(Notice::somethingWentWrong);
    State closed = state_;
    closed.inlineHeaderEditKey.reset();
    setState(std::move(closed));
    committingHeader_ = false;
}

void TransitTableEditorController::beginSubjectEdit() {
    State next = state_;
    next.editingSubject = true;
    setState(std::move(next));
}

void TransitTableEditorController::commitSubjectEdit(const TransitTable& table, const QString& text) {
    if (!state_.editingSubject || committingSubject_) return;
    committingSubject_ = true;
    const QString subject = trimUnicode(text);
    if (!subject.isEmpty() && subject != trimUnicode(table.subjectName) &&
        tables_.updateSubjectName(tableId_, subject).isFailure())
        Q_EMIT notice(Notice::subjectNotUpdated);
    State next = state_;
    next.editingSubject = false;
    setState(std::move(next));
    committingSubject_ = false;
}

// --- Leaving

bool TransitTableEditorController::prepareToLeave(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                                  const OpenEditorTexts& texts) {
    if (state_.inlineTopicEditId) commitTopicEdit(table, *state_.inlineTopicEditId, texts.topicTitle);
    if (state_.inlineHeaderEditKey) commitHeaderEdit(table, *state_.inlineHeaderEditKey, texts.headerLabel);
    if (state_.editingSubject) commitSubjectEdit(table, texts.subject);
    return flushPendingRows(table, sheet);
}

}  // namespace sk

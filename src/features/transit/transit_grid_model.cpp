/*
 * Turns a transit table, its sheet, the students and the editor controller's state into the rows,
 * columns, spans and role values that a Qt view paints. Input comes through show(), through a
 * sheet the controller has stored, and through the controller's changed signal. Each path compares
 * the new input with the copy kept here and repaints single rows, repaints everything or resets
 * the model. refreshEverything() rebuilds the page id, subtopics, ordered students and row index,
 * which data() and the geometry methods then read. Until show() has supplied a table, the model
 * has no rows and no columns.
 */
#include "features/transit/transit_grid_model.h"

#include "domain/entities/transit/transit_star_choices.h"
#include "features/transit/transit_texts.h"
#include "state/transit/transit_cell_values.h"
#include "state/transit/transit_header_labels.h"
#include "state/transit/transit_topic_page_rules.h"

#include <QDateTime>
#include <QSet>

#include <utility>

namespace sk {
namespace {

// Sized by kHeaderRows: raising that constant without adding a number here still compiles and
// gives the new row a height of 0.
constexpr int kHeaderRowHeights[TransitGridModel::kHeaderRows] = {32, 32, 42, 42, 46};
constexpr int kStudentRowHeight = 48;
constexpr int kGapRowHeight = 18;
constexpr int kFootRowHeight = 150;

// The date label of a column: "dd/MM" in local time, the text itself when it is no time.
QString dateLabel(const std::optional<QString>& tarikDate) {
    if (!tarikDate || tarikDate->isEmpty()) return {};
    const std::optional<Timestamp> time = Timestamp::parseIso8601(*tarikDate);
    if (!time) return *tarikDate;
    // A time is stored in UTC, so it must become local before the day is read: at UTC+7, 17:00 UTC
    // on the 4th is midnight on the 5th and shows as the 5th.
    return time->toDateTime().toLocalTime().toString(QStringLiteral("dd/MM"));
}

// Whether the grid shows the two alike: a sheet write moves the table's time, nothing it shows.
bool showsAlike(const TransitTable& a, const TransitTable& b) {
    // When this returns true, show() keeps the resolved settings and may skip repainting, so a
    // table field that the grid starts to show has to be compared here too.
    return a.id == b.id && a.subtopics == b.subtopics && a.topicPages == b.topicPages && a.topicName == b.topicName &&
           a.subjectName == b.subjectName && a.headerOverrides == b.headerOverrides && a.tableType == b.tableType &&
           a.tableLanguage == b.tableLanguage && a.subtopicStarChoiceSettings == b.subtopicStarChoiceSettings &&
           a.tpStarChoiceSettings == b.tpStarChoiceSettings;
}

}  // namespace

// state_ is a copy taken at construction, so the first changed signal is compared with the state
// the controller had at that moment.
TransitGridModel::TransitGridModel(TransitTableEditorController& controller, QObject* parent)
    : QAbstractTableModel(parent), controller_(controller), state_(controller.state()) {
    connect(&controller_, &TransitTableEditorController::changed, this, &TransitGridModel::takeControllerState);
    connect(&controller_, &TransitTableEditorController::sheetStored, this, &TransitGridModel::takeStoredSheet);
}

void TransitGridModel::takeStoredSheet(const TransitSheet& sheet) {
    // A sheet of another table, or one that comes before the first show(), is dropped.
    if (!table_ || sheet.tableId != table_->id) return;
    // Table and students are passed back unchanged, so show() finds only the sheet different and
    // can repaint just the saved rows.
    show(*table_, sheet, students_);
}

// Sorts an update into three outcomes: nothing shown has changed and no signal goes out, only some
// students' rows differ and those are repainted, or everything is rebuilt.
void TransitGridModel::show(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                            std::vector<Student> students) {
    const bool tableChanged = !table_ || !showsAlike(*table_, table);
    // A table that looks the same is still stored, because the early returns below would otherwise
    // leave table() handing out the older one.
    if (!tableChanged) table_ = table;
    const bool studentsChanged = students != students_;
    if (tableChanged) {
        // Settings and options are resolved once per table change rather than per cell, as data()
        // runs for every painted cell and role.
        subtopicSettings_ = table.resolvedSubtopicStarChoiceSettings();
        tpSettings_ = table.resolvedTpStarChoiceSettings();
        subtopicOptions_ = classSelectorStarChoiceOptionsFromSettings(subtopicSettings_);
        tpOptions_ = classSelectorStarChoiceOptionsFromSettings(tpSettings_);
        // The cached choice ids and tones were worked out from the old settings; kept, they would
        // go on answering for values seen before.
        subtopicLookups_.clear();
        tpLookups_.clear();
    }
    // The row-by-row path needs a sheet on both sides. A change in the shared form values is not
    // tied to one row, so it falls through to the full refresh.
    if (!tableChanged && !studentsChanged && sheet && sheet_ &&
        sheet->subtopicSharedFormValues == sheet_->subtopicSharedFormValues) {
        // A row save: only the rows whose values changed are painted again.
        const std::optional<TransitSheet> before = std::exchange(sheet_, sheet);
        // The new sheet is already in sheet_ here, since views call data() from within
        // dataChanged. A student without a row in either sheet compares as two default rows and is
        // not repainted.
        for (auto row = rowOfStudent_.cbegin(); row != rowOfStudent_.cend(); ++row)
            if (before->rows.value(row.key()) != sheet->rows.value(row.key()))
                Q_EMIT dataChanged(index(*row, 0), index(*row, columnCount() - 1));
        return;
    }
    if (!tableChanged && !studentsChanged && sheet == sheet_) return;
    table_ = table;
    sheet_ = sheet;
    students_ = std::move(students);
    // A change of the sheet alone passes false: it can alter values but not the rows or columns,
    // so a reset is never needed for it.
    refreshEverything(tableChanged || studentsChanged);
}

// Tells cell edits from all other state changes, so that choosing one value repaints one row and
// not the whole grid.
void TransitGridModel::takeControllerState() {
    const TransitTableEditorController::State& next = controller_.state();
    if (next == state_) return;
    // Puts the new edits into a copy of the old state: if that equals the new state, the edits
    // were the only difference. A field added to State is covered as soon as its comparison covers
    // it.
    TransitTableEditorController::State onlyEdits = state_;
    onlyEdits.pendingRowEdits = next.pendingRowEdits;
    if (!(onlyEdits == next)) {
        state_ = next;
        refreshEverything(true);
        return;
    }
    // Only cell edits changed: their rows alone are painted again.
    QSet<QString> touched;
    // Two passes are needed. With old edits for A and B, and new ones for an unchanged A and for
    // C, this pass finds C and the next finds B, whose edit is gone; A is not repainted.
    for (auto it = next.pendingRowEdits.cbegin(); it != next.pendingRowEdits.cend(); ++it)
        if (state_.pendingRowEdits.value(it.key()) != it.value()) touched.insert(it.key());
    for (auto it = state_.pendingRowEdits.cbegin(); it != state_.pendingRowEdits.cend(); ++it)
        if (!next.pendingRowEdits.contains(it.key())) touched.insert(it.key());
    // Has to come before the signals, because data() resolves cell values from
    // state_.pendingRowEdits.
    state_ = next;
    for (const QString& studentId : touched) {
        const auto row = rowOfStudent_.constFind(studentId);
        // An edit can belong to a student the grid does not list; there is no row to repaint then.
        if (row == rowOfStudent_.cend()) continue;
        Q_EMIT dataChanged(index(*row, 0), index(*row, columnCount() - 1));
    }
}

// Builds the new lists in locals first, so their sizes can be compared with the shown ones before
// anything is replaced.
void TransitGridModel::refreshEverything(bool structureChanged) {
    if (!table_) return;
    const QString pageId = resolvedSelectedTopicPageId(*table_, state_.selectedTopicPageId);
    QList<TransitSubtopic> subtopics = transitSubtopicsForPage(*table_, pageId);
    std::vector<Student> ordered = orderedTransitStudents(students_, state_.numberSortAscending, state_.nameSortAscending);
    // A re-sort of the same 30 students on the same page keeps every count, so it only repaints;
    // going from 3 subtopics to 4, or to another page, resets.
    const bool reset = structureChanged && (subtopics.size() != subtopics_.size() || ordered.size() != ordered_.size() ||
                                            pageId != pageId_);
    // rowCount() and columnCount() read subtopics_ and ordered_, so on a reset these may change
    // only between the begin and end calls.
    if (reset) beginResetModel();
    pageId_ = pageId;
    subtopics_ = std::move(subtopics);
    ordered_ = std::move(ordered);
    rowOfStudent_.clear();
    // Stores model rows, header included: the first student is at row 5, ready for index() without
    // a further offset.
    for (int row = 0; row < int(ordered_.size()); ++row) rowOfStudent_.insert(ordered_[size_t(row)].id, kHeaderRows + row);
    if (reset) {
        endResetModel();
    } else if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

int TransitGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !table_) return 0;
    // 30 students give 5 + 30 + 2 = 37 rows; the last two are the gap and the foot.
    return kHeaderRows + int(ordered_.size()) + 2;
}

int TransitGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !table_) return 0;
    // With 3 subtopics in columns 2 to 4, the action column is 5, TP is 6 and the spacer is 7, so
    // the count is 8.
    return tpColumn() + 2;
}

// With 30 students, rows 5 to 34 are student rows, row 35 is the gap and row 36 is the foot.
int TransitGridModel::rowHeightOf(int row) const {
    if (row < kHeaderRows) return kHeaderRowHeights[row];
    const int student = row - kHeaderRows;
    if (student < int(ordered_.size())) return kStudentRowHeight;
    return student == int(ordered_.size()) ? kGapRowHeight : kFootRowHeight;
}

// Header rows give a negative position and the two bottom rows one past the end; both return null.
// The pointer leads into ordered_ and holds only until the next refresh.
const Student* TransitGridModel::studentAt(int row) const {
    const int student = row - kHeaderRows;
    return student >= 0 && student < int(ordered_.size()) ? &ordered_[size_t(student)] : nullptr;
}

// Null for the number and name columns and for those after the last subtopic. The pointer leads
// into subtopics_, which the next refresh replaces.
const TransitSubtopic* TransitGridModel::subtopicAt(int column) const {
    const int at = column - kFirstSubtopicColumn;
    return at >= 0 && at < subtopics_.size() ? &subtopics_[at] : nullptr;
}

// Every kind except tpValue gets the subtopic options, so callers should ask only for data cells.
const QList<ClassSelectorStarChoiceOption>& TransitGridModel::optionsFor(Kind kind) const {
    return kind == Kind::tpValue ? tpOptions_ : subtopicOptions_;
}

QList<QRect> TransitGridModel::spans() const {
    QList<QRect> all;
    if (!table_) return all;
    // The heights leave room for the cells below: number and TP cover rows 0 to 3 above their
    // buttons in row 4, the name covers rows 0 and 1 above two more labels, and the bulk button
    // covers rows 1 and 2 above the delete button in row 3.
    all << QRect(kNumberColumn, 0, 1, 4) << QRect(kNameColumn, 0, 1, 2) << QRect(tpColumn(), 0, 1, 4)
        << QRect(actionColumn(), 1, 1, 2);
    // The theme and subject cells stretch over all subtopic columns; with a single subtopic there
    // is nothing to stretch over.
    if (subtopics_.size() > 1) all << QRect(kFirstSubtopicColumn, 0, int(subtopics_.size()), 1)
                                   << QRect(kFirstSubtopicColumn, 1, int(subtopics_.size()), 1);
    // One row action button serves all students, so its cell runs down the whole student block.
    if (!ordered_.empty()) all << QRect(actionColumn(), kHeaderRows, 1, int(ordered_.size()));
    return all;
}

// Only the top left cell of a span reports the larger size; the cells it covers answer 1 by 1 like
// ordinary ones.
QSize TransitGridModel::span(const QModelIndex& index) const {
    for (const QRect& span : spans())
        if (span.topLeft() == QPoint(index.column(), index.row())) return span.size();
    return {1, 1};
}

Qt::ItemFlags TransitGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const auto kind = index.data(KindRole).value<Kind>();
    if (kind == Kind::empty) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only texts typed in place are editable. Dates and student values are enabled but not
    // editable, as they are picked through the panel instead.
    if (kind == Kind::headerLabel || kind == Kind::subject || kind == Kind::subtopicLabel) flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TransitGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !table_) return {};
    const int row = index.row();
    const int column = index.column();
    if (row < kHeaderRows) return headerRowData(row, column, role);
    if (const Student* student = studentAt(row)) return studentData(*student, column, role);
    // The gap and foot rows carry nothing but their kind.
    return role == KindRole ? QVariant::fromValue(Kind::empty) : QVariant();
}

// Picks the cell by column, then by row. Whatever matches no branch, including cells covered by a
// span, drops to the last line and is empty.
QVariant TransitGridModel::headerRowData(int row, int column, int role) const {
    const auto headerLabel = [&](const QString& key) -> QVariant {
        switch (role) {
            case KindRole: return QVariant::fromValue(Kind::headerLabel);
            case Qt::DisplayRole:
            case Qt::EditRole: return shownHeaderLabel(*table_, state_.localHeaderOverrides, key);
            case KeyRole: return key;
            case EditingRole: return state_.inlineHeaderEditKey == key;
            default: return {};
        }
    };
    if (column == kNumberColumn) {
        if (row == 0) return headerLabel(kTransitHeaderNo);
        if (row == 4) return buttonData(Button::numberSort, role);
    } else if (column == kNameColumn) {
        if (row == 0) return headerLabel(kTransitHeaderName);
        if (row == 2) return headerLabel(kTransitHeaderStandardLesson);
        if (row == 3) return headerLabel(kTransitHeaderDate);
        if (row == 4) return buttonData(Button::nameSort, role);
    } else if (const TransitSubtopic* subtopic = subtopicAt(column)) {
        const bool first = column == kFirstSubtopicColumn;
        // Theme and subject belong to the first subtopic column alone; the other columns of these
        // rows lie under its span.
        if (row == 0 && first) return headerLabel(kTransitHeaderTheme);
        if (row == 1 && first) {
            switch (role) {
                case KindRole: return QVariant::fromValue(Kind::subject);
                case Qt::DisplayRole: return transitSubjectCellText(*table_);
                // Editing starts from the stored subject name, not from the cell text, which is
                // built from the whole table.
                case Qt::EditRole: return table_->subjectName;
                case KeyRole: return QStringLiteral("subject");
                case EditingRole: return state_.editingSubject;
                default: return {};
            }
        }
        const bool staged = state_.stagedSubtopicDeletions.contains(subtopic->id);
        if (row == 2 || row == 3) {
            switch (role) {
                case KindRole: return QVariant::fromValue(row == 2 ? Kind::subtopicLabel : Kind::subtopicDate);
                case Qt::DisplayRole:
                case Qt::EditRole: return row == 2 ? subtopic->label : dateLabel(subtopic->tarikDate);
                case Qt::ToolTipRole: return row == 2 ? QVariant(subtopic->label) : QVariant();
                case KeyRole: return subtopic->id;
                case StagedRole: return staged;
                case EditingRole: return row == 2 && state_.inlineSubtopicEditId == subtopic->id;
                default: return {};
            }
        }
        if (row == 4) {
            // Key and deletion mark are answered here because buttonData() does not know which
            // column it is asked about.
            if (role == KeyRole) return subtopic->id;
            if (role == StagedRole) return staged;
            return buttonData(Button::column, role);
        }
    } else if (column == actionColumn()) {
        if (row == 0) return buttonData(Button::settings, role);
        if (row == 1) return buttonData(Button::bulkToggle, role);
        if (row == 3) return buttonData(Button::deleteToggle, role);
        if (row == 4) return buttonData(Button::action, role);
    } else if (column == tpColumn()) {
        if (row == 0) return headerLabel(kTransitHeaderTp);
        if (row == 4) return buttonData(Button::tpColumn, role);
    }
    return role == KindRole ? QVariant::fromValue(Kind::empty) : QVariant();
}

QVariant TransitGridModel::buttonData(Button button, int role) const {
    const bool bulk = state_.bulkEditMode;
    const bool deleting = state_.subtopicDeleteMode;
    if (role == KindRole) return QVariant::fromValue(Kind::button);
    if (role == ButtonRole) return QVariant::fromValue(button);
    // For a button this number is the mode, not a Tone: 1 means bulk edit and 2 means delete mode,
    // while on a data cell 1 is mastered and 2 is absent.
    if (role == ToneRole) return bulk ? 1 : deleting ? 2 : 0;
    if (role != Qt::DisplayRole && role != IconRole && role != Qt::ToolTipRole) return {};
    const auto face = [&](const char* icon, const QString& label) -> QVariant {
        if (role == IconRole) return QString::fromLatin1(icon);
        if (role == Qt::ToolTipRole) return label;
        return label;
    };
    const auto sortFace = [&](std::optional<bool> ascending, const char* unsortedIcon, bool letters) -> QVariant {
        // An unset order shows the unsorted icon and no text. An ascending name sort shows the
        // upward arrow with "A-Z"; the number sort has no text in either direction.
        const char* icon = !ascending ? unsortedIcon : *ascending ? "arrow_upward" : "arrow_downward";
        QString label;
        if (letters && ascending) label = *ascending ? QStringLiteral("A-Z") : QStringLiteral("Z-A");
        return face(icon, label);
    };
    // Bulk mode is tested before delete mode, as in TransitGridPanel::press(). The two must keep
    // the same order, or a button would show one action and do another.
    switch (button) {
        // Shown as an icon alone: the display text is empty while the tooltip keeps the label.
        case Button::settings: return role == Qt::DisplayRole ? QVariant(QString()) : face("settings", TransitTexts::settings());
        case Button::bulkToggle: return bulk ? face("close", TransitTexts::cancel()) : face("edit", TransitTexts::editAll());
        case Button::deleteToggle:
            return deleting ? face("close", TransitTexts::closeMode()) : face("delete", TransitTexts::deleteAction());
        case Button::numberSort: return sortFace(state_.numberSortAscending, "sort", false);
        case Button::nameSort: return sortFace(state_.nameSortAscending, "sort_by_alpha", true);
        case Button::column:
            if (bulk) return face("edit", TransitTexts::editColumn());
            if (deleting) return face("delete", TransitTexts::deleteColumn());
            return face("description", TransitTexts::rpm());
        case Button::action:
            if (bulk) return face("check", TransitTexts::confirm());
            if (deleting) return face("check", TransitTexts::save());
            return face("add", TransitTexts::add());
        case Button::tpColumn:
            return bulk ? face("edit", TransitTexts::editColumn()) : face("description", TransitTexts::exportColumn());
        case Button::rowAction:
            return bulk ? face("table_chart", TransitTexts::editTable()) : face("calculate", TransitTexts::calc());
    }
    return {};
}

// Works out choice and tone once per distinct value, with separate caches because TP and subtopics
// have different settings. The reference may not outlive the next insert or clear, so callers take
// the field they need at once.
const TransitGridModel::Lookup& TransitGridModel::lookup(bool tp, const QString& value) const {
    QHash<QString, Lookup>& cache = tp ? tpLookups_ : subtopicLookups_;
    auto found = cache.find(value);
    if (found != cache.end()) return *found;
    Lookup made;
    made.choiceId = transitChoiceIdForStoredValue(tp ? tpSettings_ : subtopicSettings_, value);
    // Any TP value that is not empty counts as mastered. A subtopic value gets its tone from its
    // choice id, and other ids stay plain.
    if (tp) made.tone = value.isEmpty() ? Tone::plain : Tone::mastered;
    else if (made.choiceId == QLatin1String("subtopic-mastered")) made.tone = Tone::mastered;
    else if (made.choiceId == QLatin1String("subtopic-absent")) made.tone = Tone::absent;
    return *cache.insert(value, made);
}

QVariant TransitGridModel::studentData(const Student& student, int column, int role) const {
    if (column == kNumberColumn || column == kNameColumn) {
        switch (role) {
            case KindRole: return QVariant::fromValue(column == kNumberColumn ? Kind::number : Kind::name);
            case Qt::DisplayRole:
                // The number follows the student, not the row: a sortOrder of 4 reads "5." however
                // the grid is sorted.
                return column == kNumberColumn ? QString::number(student.sortOrder + 1) + QLatin1Char('.') : student.displayName;
            case StudentIdRole: return student.id;
            default: return {};
        }
    }
    if (column == actionColumn()) {
        // Compares addresses, so the student must be the element of ordered_ that studentAt()
        // returned; a copy would never match the first row, and the button would vanish.
        if (role == KindRole && &student != &ordered_.front()) return QVariant::fromValue(Kind::empty);
        return buttonData(Button::rowAction, role);
    }
    const TransitSubtopic* subtopic = subtopicAt(column);
    const bool tp = column == tpColumn();
    if (!subtopic && !tp) return role == KindRole ? QVariant::fromValue(Kind::empty) : QVariant();
    if (role == KindRole) return QVariant::fromValue(tp ? Kind::tpValue : Kind::subtopicValue);
    if (role == StudentIdRole) return student.id;
    // In bulk mode a staged column shows its staged values in place of the cells'.
    const QString key = tp ? TransitStudentRow::tpColumnKeyForPage(pageId_) : subtopic->id;
    // Answered before the value is resolved, which the key does not need.
    if (role == KeyRole) return key;
    // A staged bulk value wins; without one, the value is resolved from the sheet together with
    // the pending edits.
    const QString value = controller_.bulkPreviewValue(key, student.id).value_or(
        tp ? resolvedTpValue(*table_, sheet_, state_.pendingRowEdits, student.id, pageId_).value
           : resolvedSubtopicValue(*table_, sheet_, state_.pendingRowEdits, student.id, subtopic->id).value);
    switch (role) {
        case Qt::DisplayRole: return value;
        case ChoiceIdRole: return lookup(tp, value).choiceId;
        case ToneRole: return int(lookup(tp, value).tone);
        default: return {};
    }
}

}  // namespace sk

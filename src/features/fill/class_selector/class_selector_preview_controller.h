#pragma once

#include "domain/entities/form_field.h"
#include "features/fill/class_selector/class_selector_bulk_edit.h"
#include "features/fill/class_selector/class_selector_preview_rules.h"
#include "features/fill/class_selector/class_selector_student_rows.h"
#include "features/fill/class_selector/compiler/records_compiler_panel_decisions.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace sk {

// The state of a class selector's builder preview: made-up answers and notes of the five
// made-up students, the open rows, the search, the sort and the picture switch. It stores
// nothing and calls no service: all of it lives while the preview does. A new field keeps it,
// the answers brought in line with the new configuration. Main thread only.
class ClassSelectorPreviewController final : public QObject {
    Q_OBJECT
public:
    struct State {
        Json values = Json::object();   // student id -> answer
        QHash<QString, QString> notes;  // student id -> note; a student without a note has none
        QSet<QString> openRows;
        std::optional<bool> picturesOverride;  // none until the switch is pressed
        QString searchQuery;
        ClassSelectorSort sort;
        bool operator==(const State&) const = default;
    };

    explicit ClassSelectorPreviewController(FormField field, QObject* parent = nullptr);

    void setField(FormField field);
    const FormField& field() const { return field_; }
    const State& state() const { return state_; }

    // Current-layout options ("version" 3 or a "fieldType"); else the static older table.
    bool isCurrentLayout() const;
    const ClassSelectorFieldConfig& config() const { return config_; }
    bool picturesShown() const;
    bool compilesRecords() const { return config_.recordsCompiler.enabled; }
    // The made-up compiled records while the configuration compiles records; none otherwise.
    ClassSelectorRecordsCompilerPayload compilerPayload() const;
    // What the records compiler panel shows of them: the five made-up students of "Sample Class",
    // locked, so nothing can be changed.
    RecordsCompilerPanelInputs compilerPanelInputs() const;
    // The five as the table lists them: those whose name holds the search, in the sort chosen
    // (the student table's own order), else in their fixed order.
    QList<Student> listedStudents() const;
    Json valueOf(const QString& studentId) const;
    QString noteOf(const QString& studentId) const { return state_.notes.value(studentId); }
    bool hasNote(const QString& studentId) const { return !noteOf(studentId).trimmed().isEmpty(); }
    // The listed students' ids and answers, for the bulk edit.
    ClassSelectorBulkRows listedRows() const;

    void setSearchQuery(const QString& query);
    void cycleSort(ClassSelectorSortColumn column);
    void togglePictures();
    // Where names open rows: with notes (their note) or a records compiler (its values).
    void toggleRow(const QString& studentId);
    void writeValue(const QString& studentId, const Json& value);
    void writeValues(const QList<std::pair<QString, Json>>& values);
    void writeBulk(const ClassSelectorBulkWrite& write);
    // Kept as typed when its trimmed form is not empty, else removed.
    void writeNote(const QString& studentId, const QString& text);

signals:
    void changed();

private:
    void setState(State next);
    // The answers in line with the configuration (not while it compiles records).
    Json ensured(Json values) const;

    FormField field_;
    ClassSelectorFieldConfig config_;
    State state_;
};

}  // namespace sk

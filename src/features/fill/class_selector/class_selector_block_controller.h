#pragma once

#include "application/compiler/class_selector_records_compiler_service.h"
#include "features/fill/class_selector/class_selector_block_args.h"
#include "features/fill/class_selector/class_selector_class_choice.h"
#include "features/fill/class_selector/class_selector_student_rows.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "state/providers/kit/async_value.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace sk {

class Clock;
class ClassSelectorSources;
class PostFrameScheduler;

enum class ClassSelectorBlockVariant { picker, fixedClass, readOnly };

// The state holder of one class selector block: its own view state (open, student list shown,
// pictures, search, sort) and every decision the block shows: which variant it is, the summary
// of the chosen class, the picker's choices, the broken-source warning, the students and their
// rows, the starting answers of a class's students and the pick-up of a class created from the
// picker (both after the frame). Its intents are what the teacher does in the block; every write
// goes to the host through the block's callbacks, and only while the block is editable.
// `changed` follows every change of what the block shows; `answersChanged` a change of the fill
// that leaves rows and columns as they are. Main thread only.
class ClassSelectorBlockController final : public QObject {
    Q_OBJECT
public:
    struct State {
        bool expanded = true;
        bool showStudentList = true;
        bool showCompiledRecords = true;
        std::optional<bool> profilePicturesOverride;
        ClassSelectorSort sort;
        QString searchQuery;
        std::optional<QString> lastCreatedClassKey;
        // The open note rows of a read-only block.
        QSet<QString> readOnlyOpenRows;
        bool operator==(const State&) const = default;
    };

    struct Seams {
        ClassSelectorSources& sources;
        PostFrameScheduler& frames;
        const ClassSelectorRecordsCompilerService& compiler;
        const Clock& clock;
        // Goes to a location in place of the current page ("/classes/new").
        std::function<void(const QString& location)> navigate;
    };

    // The students a block lists, or why it lists none yet.
    struct Students {
        enum class Kind { loading, error, data };
        Kind kind = Kind::loading;
        QList<Student> list;  // the class's active students (picker), or those given
    };

    ClassSelectorBlockController(ClassSelectorBlockArgs args, Seams seams, QObject* parent = nullptr);
    ~ClassSelectorBlockController() override;

    const State& state() const { return state_; }
    const ClassSelectorBlockArgs& args() const { return args_; }

    // New inputs, as the host gives them (the old ones compared): a new class identity clears the
    // search, a new start of the compiled records takes its place.
    void setArgs(ClassSelectorBlockArgs args);
    // The live fill state changed.
    void fillChanged();

    // --- What the block shows
    ClassSelectorBlockVariant variant() const;
    bool isEditable() const { return variant() != ClassSelectorBlockVariant::readOnly; }
    // The live fill, or the read-only block's own state over its field and stored answers.
    const InlineFillState& effectiveFillState() const;
    std::optional<FormField> shownField() const;
    std::optional<QString> classSelectorFieldId() const;
    std::optional<QString> selectedClassId() const;
    // The picker's classes, archived ones included; an empty, loaded list for the other variants.
    const AsyncValue<std::vector<ClassGroup>>& classes() const;
    QList<ClassPickerChoice> choices() const;
    bool hasUsableClass() const;
    ClassSelectorSummary summary() const;
    bool isRecordsCompilerSourceBroken() const;
    bool profilePicturesShown() const;
    // The records compiler of the current layout's field, when it is switched on.
    std::optional<ClassSelectorRecordsCompilerConfig> recordsCompiler() const;
    // The chosen class's name for the compiled records: the picker's class when it is a usable one,
    // else none; the class given to the other variants.
    std::optional<QString> compiledRecordsClassName() const;
    bool allowsStudentNotes() const;
    // Whether a row opens (notes allowed, or compiled records) and whether it is open.
    bool rowsOpen() const;
    bool isRowOpen(const QString& studentId) const;
    // The class's students, while a class is shown; none when no class is shown.
    std::optional<Students> students() const;
    // The shown students (searched, then sorted) with their numbers: the class-list position in
    // the current layout, the shown position in the older one.
    QList<ClassSelectorTableRow> shownRows(const QList<Student>& students) const;
    // A student's live or stored answer.
    Json studentValue(const QString& studentId, const QString& fieldId) const;
    // A student's live or stored note; empty when there is none.
    QString studentNote(const QString& studentId) const;

    // --- Intents
    void toggleExpanded();
    void toggleStudentList();
    void toggleProfilePictures();
    void setShowCompiledRecords(bool shown);
    // A picker choice: the create entry starts class creation, a class id chooses that class.
    void choose(const QString& value);
    void setSearchQuery(const QString& query);
    void clearSearch();
    void cycleSort(ClassSelectorSortColumn column);
    void setRowOpen(const QString& studentId, bool open);
    void repairBrokenSource();
    void writeAnswer(const QString& studentId, const QString& fieldId, const Json& value);
    void writeAnswers(const QString& fieldId, const QList<std::pair<QString, Json>>& values);
    // A student's note as typed; nothing in a read-only block.
    void writeNote(const QString& studentId, const QString& note);
    // One value to many students in one write (a bulk edit); nothing in a read-only block.
    void writeToStudents(const QStringList& studentIds, const QString& fieldId, const Json& value);

signals:
    void changed();
    void answersChanged();

private:
    void setState(State next);
    void buildReadOnlyState();
    // What the rows and columns are built from; a change of it is a change of the table.
    struct Structure {
        std::optional<QString> classIdentity;
        std::optional<FormField> field;
        QString templateId;
        bool operator==(const Structure&) const = default;
    };
    Structure structure() const;
    // After any change: the starting answers of new students, and the created class pick-up.
    void sync();
    void launchCreateNewClass();
    void pickUpCreatedClass(const ClassSelectorCreatedClassSelection& selection);

    ClassSelectorBlockArgs args_;
    Seams seams_;
    State state_;
    InlineFillState readOnlyState_;
    Structure structure_;
    // The students and fields whose starting answers were asked for last.
    std::optional<std::pair<QStringList, QList<FormField>>> ensured_;
};

}  // namespace sk

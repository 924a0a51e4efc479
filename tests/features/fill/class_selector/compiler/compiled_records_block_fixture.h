#pragma once

#include "features/fill/class_selector/class_selector_block_fixture.h"
#include "features/fill/class_selector/compiler/class_selector_compiled_records_section.h"
#include "features/fill/class_selector/compiler/class_selector_compiled_values_list.h"
#include "features/fill/class_selector/compiler/class_selector_records_compiler_panel.h"
#include "features/fill/class_selector/compiler/record_chip_wrap.h"
#include "features/fill/class_selector/compiler/records_compiler_fixtures.h"
#include "features/fill/class_selector/compiler/records_picker_dialog.h"
#include "features/fill/class_selector/compiler/records_picker_list_model.h"

#include <QApplication>
#include <QTest>

namespace sk::test {

// A fill of form "t1", whose class selector "compiled" compiles the class selector of form "quiz"
// for class "c4a" ("4A") of Aminah and Badrul, over the real store: the quiz form and its saved
// records are stored, the block placed as the fill shows it.
class CompiledRecordsBlockFixture : public ClassSelectorBlockFixture {
protected:
    // The compiling form, its records compiler's settings joined to the defaults below.
    static FormTemplate compilingForm(const char* compiler = "") {
        FormTemplate form;
        form.id = QStringLiteral("t1");
        form.title = QStringLiteral("Term Summary");
        FormField field;
        field.id = QStringLiteral("compiled");
        field.type = FormFieldType::classSelector;
        field.label = QStringLiteral("Quiz scores");
        field.options = Json::parse(std::string(R"({"version":3,"fieldType":"text","recordsCompiler":{"enabled":true,)") +
                                    R"("maxRecords":3,"sourceTemplateId":"quiz")" + compiler + "}}");
        form.fields = {field};
        return form;
    }

    // The class, the quiz form and nothing saved yet; answers the students' ids.
    QStringList storeClassAndQuiz() {
        const QStringList ids = storeStudents("c4a", {"Aminah", "Badrul"}, {}, "4A");
        FormTemplate quiz = quizTemplate();
        quiz.createdAt = clock.now();
        quiz.updatedAt = clock.now();
        const auto created = layer->formTemplates().create(quiz);
        EXPECT_TRUE(created.isSuccess()) << (created.isSuccess() ? std::string() : created.error().detail.toStdString());
        return ids;
    }

    // A quiz of the class saved at `savedAt`, with these answers in the order of `studentIds`.
    void storeQuiz(const char* id, const char* savedAt, const QStringList& studentIds, const QStringList& answers,
                   const char* topic = "", const char* subject = "") {
        SavedRecord record = quizRecord(id, savedAt, {}, topic, subject);
        record.students.clear();
        for (qsizetype index = 0; index < studentIds.size(); ++index) {
            record.students.append(StudentSnapshot{studentIds.at(index), QStringLiteral("Student")});
            if (index < answers.size()) record.valuesByStudentId[studentIds.at(index).toStdString()]["field"] = answers.at(index).toStdString();
        }
        EXPECT_TRUE(layer->savedRecords().create(record).isSuccess());
    }

    // The fill of the compiling form with the class chosen, placed.
    ClassSelectorBlock& hostCompiling(const char* compiler = "", int width = 640) {
        start(compilingForm(compiler));
        fill().selectClass("c4a");
        hostFill(width, 900);
        EXPECT_TRUE(settleUntil([this] { return panel() && panel()->isVisible() && panel()->context().eligible; }));
        return *block;
    }

    ClassSelectorCompiledRecordsSection& section() { return *block->compiledRecords(); }
    ClassSelectorRecordsCompilerPanel* panel() { return block ? section().panel() : nullptr; }
    ClassSelectorRecordsCompilerPayload storedPayload() { return state().recordsCompilerPayload(); }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }
};

}  // namespace sk::test

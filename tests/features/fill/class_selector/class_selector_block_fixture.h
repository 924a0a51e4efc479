#pragma once

#include "application/compiler/class_selector_records_compiler_service.h"
#include "application/images/attachment_processing_service.h"
#include "application/images/image_compression_service.h"
#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/class_selector/class_selector_fill_host.h"
#include "features/fill/class_selector/class_selector_student_list.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/attachments/pending_field_attachments.h"
#include "state/fill/class_selector_sources.h"
#include "state/fill/inline_fill_fixture.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"
#include "ui/fields/attachments/attachment_input_environment.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/platform/scripted_file_picker.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace sk::test {

// A class selector block as a form's fill shows it, over the real fill session of a store in a
// fresh home folder: in a scrolling page, told of every change of the fill, with a desktop that
// answers ahead, frames that end when the test says and the locations it asked for.
class ClassSelectorBlockFixture : public InlineFillFixture {
protected:
    ~ClassSelectorBlockFixture() override { page.reset(); }

    // The blocks made after this take note images, over the program's real attachment work (the
    // store, the preparation of pictures, the tracker and the placeholders), picked through
    // `picker`.
    void takeNoteImages() { env.environment.attachments = &noteImageWork; }

    // The picker block of the fill, as the form body's builder makes it.
    ClassSelectorBlock& hostFill(int width = 560, int height = 720) {
        auto builder = fillClassSelectorBuilder(
            fill(), [this] { return std::make_unique<ClassSelectorSources>(*container); }, env.environment, compiler,
            [this](const FormField& field, const FormTemplate& formTemplate) {
                repairs.append({field.id, formTemplate.id});
            });
        const std::optional<FormField> field = state().classSelectorField();
        return place(static_cast<ClassSelectorBlock*>(builder(field.value_or(FormField{}), 3)), width, height);
    }

    // A block of the given inputs.
    ClassSelectorBlock& host(ClassSelectorBlockArgs args, int width = 560, int height = 720) {
        return place(new ClassSelectorBlock(std::move(args), std::make_unique<ClassSelectorSources>(*container),
                                            env.environment, compiler),
                     width, height);
    }

    ClassSelectorBlock& place(ClassSelectorBlock* made, int width, int height) {
        page = std::make_unique<QScrollArea>();
        page->setWidgetResizable(true);
        auto* inner = new QWidget;
        auto* column = new QVBoxLayout(inner);
        column->addWidget(made);
        column->addStretch(1);
        page->setWidget(inner);
        page->resize(width, height);
        page->show();
        QApplication::setActiveWindow(page.get());
        block = made;
        settleUntil([] { return true; });
        return *block;
    }

    // The frame ends, and the event loop runs what it queued.
    void endFrame() {
        QCoreApplication::processEvents();
        env.frames.endFrame();
        QCoreApplication::processEvents();
    }

    // Waits until the block lists `count` rows.
    bool listsRows(int count) {
        return settleUntil([this, count] { return block && block->tableModel().rowCount() == count; });
    }

    ClassSelectorStudentTableView& table() { return *block->table(); }
    ClassSelectorStudentTableModel& model() { return block->tableModel(); }

    // A class with students of these names (codes by position, when given), in this order.
    QStringList storeStudents(const QString& classId, const QStringList& names, const QStringList& codes = {},
                              const QString& className = QStringLiteral("5 Bestari")) {
        EXPECT_TRUE(container->read(classGroupServiceProvider).createClassGroup({.name = className, .id = classId}).isSuccess());
        QStringList ids;
        for (qsizetype index = 0; index < names.size(); ++index) {
            CreateStudentInput input{.classGroupId = classId, .displayName = names.at(index)};
            if (index < codes.size()) input.studentCode = codes.at(index);
            const auto student = container->read(studentServiceProvider).createStudent(input);
            EXPECT_TRUE(student.isSuccess());
            if (student.isSuccess()) ids << student.value().id;
        }
        return ids;
    }

    FieldInputTestEnvironment env;
    ClassSelectorRecordsCompilerService compiler;
    ImageCompressionService compression;
    AttachmentProcessingService processing{compression};
    ScriptedFilePicker picker;
    ManualAnimation animation;
    AttachmentInputEnvironment noteImageWork{{container->read(attachmentServiceProvider), processing,
                                              container->read(attachmentProcessingTrackerProvider),
                                              container->read(pendingFieldAttachmentsControllerProvider)},
                                             picker,
                                             animation.seams(),
                                             {}};
    std::unique_ptr<QScrollArea> page;
    ClassSelectorBlock* block = nullptr;
    QList<std::pair<QString, QString>> repairs;  // field id, template id
};

}  // namespace sk::test

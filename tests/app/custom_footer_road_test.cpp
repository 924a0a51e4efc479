/*
 * Follows one signature from the form's footer to the record: it is drawn with mouse events,
 * stored, carried along when the form is saved, and shown again on the record's page. storeForm
 * puts a footer with one drawing field under a text field, and the test then works in a single
 * session, without a restart. Steps such as storing the drawing finish some time after the event
 * that starts them, so the test waits with spinUntil before it uses their result.
 */
#include "app/started_program_fixture.h"
#include "application/attachments/attachment_service.h"
#include "domain/entities/footer_slots.h"
#include "features/fill/inline_fill/template_inline_fill.h"
#include "features/library/form_template_detail_screen.h"
#include "features/library/template_fill_action_row.h"
#include "features/records/saved_record_detail_content.h"
#include "features/records/saved_record_form_body.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/template_service_providers.h"
#include "ui/fields/form_field_renderer.h"
#include "ui/header_footer/custom_footer_block_card.h"
#include "ui/header_footer/custom_footer_section.h"
#include "ui/header_footer/footer_field_slot.h"
#include "ui/header_footer/footer_signature_input.h"
#include "ui/header_footer/signature_pad.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace custom_footer_road_test {
namespace {

// The id of the drawing field that storeForm asks for with block 0 and field 0; the id counts both
// from 1.
const QString kDrawing = QStringLiteral("footer-block-1-field-1");

// The program as main() starts it: a teacher signs the footer of a form, saves the record, and
// finds the signature on the record's page.
class CustomFooterRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
protected:
    CustomFooterRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}

    FormTemplate storeForm() {
        FormField topic;
        topic.id = "topic";
        topic.type = FormFieldType::textInput;
        topic.label = "Topic";
        // Sanitizing empty settings gives settings that already have blocks, so blocks[0] can be
        // changed right away. The changed settings go through the same function again before they
        // are stored.
        CustomFooterSettings footer = sanitizeCustomFooterSettings({});
        footer.blocks[0].label = QStringLiteral("Class Teacher");
        footer.blocks[0].field1 = defaultFooterContentField(0, 0, FooterContentFieldType::drawing);
        CreateFormTemplateInput input{.title = "Reading Log", .fields = {topic}};
        input.footerEnabled = true;
        input.customFooterEnabled = true;
        input.customFooterSettings = sanitizeCustomFooterSettings(footer);
        const auto stored = container().read(formTemplateServiceProvider).createFormTemplate(input);
        EXPECT_TRUE(stored.isSuccess());
        return stored.value();
    }
};

TEST_F(CustomFooterRoadTest, ATeacherSignsTheFooterAndFindsTheSignatureOnTheRecord) {
    const FormTemplate form = storeForm();
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        FormTemplateFillPage* opened = openFormPage(program, form.id, timers);  // past the title splash
        ASSERT_NE(opened, nullptr);
        FormTemplateFillPage& page = *opened;
        FooterSignatureInput* pad = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (pad = shown<FooterSignatureInput>(program)) && !pad->isBusy(); }));
        EXPECT_TRUE(pad->isEditing());
        const QRect area = pad->pad()->rect();
        QTest::mousePress(pad->pad(), Qt::LeftButton, {}, area.center() - QPoint(80, 0));
        // Eight moves go from 60 left of the centre to 80 right of it, in a zigzag. In C++ the
        // remainder keeps the sign: x = -60 gives -3 % 2 = -1 and so 12 above the centre, x = 20
        // gives 12 below it, x = 40 gives 0.
        for (int x = -60; x <= 80; x += 20) {
            // A drag as Qt reports it: no button caused the event, and the left one is held down.
            QMouseEvent move(QEvent::MouseMove, QPointF(area.center() + QPoint(x, (x / 20) % 2 * 12)),
                             pad->pad()->mapToGlobal(QPointF(area.center())), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(pad->pad(), &move);
        }
        QTest::mouseRelease(pad->pad(), Qt::LeftButton, {}, area.center() + QPoint(80, 0));
        pad->saveButton()->setFocus();
        QTest::keyClick(pad->saveButton(), Qt::Key_Space);
        ASSERT_TRUE(spinUntil([&] { return pad->showsStoredDrawing(); }));
        shoot(program.window, "custom_footer_signed");

        QLineEdit* topic = nullptr;
        // findChildren also returns hidden inputs, so the first visible one is taken; the form has
        // a single text field, the topic.
        for (QLineEdit* edit : page.fill().findChildren<QLineEdit*>())
            if (edit->isVisible() && !topic) topic = edit;
        ASSERT_NE(topic, nullptr);
        QTest::mouseClick(topic, Qt::LeftButton);
        QTest::keyClicks(topic, "Charlotte's Web");
        page.actionRow().saveButton()->setFocus();
        QTest::keyClick(page.actionRow().saveButton(), Qt::Key_Return);
        // The move to a record's page tells that the save is done, so the record can now be read
        // from the service.
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path.startsWith("/records/"); }));
        const auto records = container().read(savedRecordServiceProvider).getAllSavedRecords();
        ASSERT_TRUE(records.isSuccess());
        ASSERT_EQ(records.value().size(), 1u);
        const SavedRecord& record = *records.value().front();
        // Asked with the record's id, so a drawing still tied only to the fill's draft would not
        // be found.
        const auto links = container().read(attachmentServiceProvider).getAttachmentsForField(kDrawing, record.id);
        ASSERT_TRUE(links.isSuccess());
        ASSERT_EQ(links.value().size(), 1u) << "the signature went with the record";
        EXPECT_EQ(links.value().front().link.originalFilename, "signature-" + kDrawing + ".jpg");

        SavedRecordFormBody* body = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (body = shown<SavedRecordFormBody>(program)) && body->footer(); }));
        const QList<CustomFooterBlockCard*> cards = body->footer()->visibleCards();
        // storeForm gave content to one block, so any other block must bring no card.
        ASSERT_EQ(cards.size(), 1);
        EXPECT_EQ(cards[0]->heading()->text(), "Class Teacher");
        EXPECT_EQ(cards[0]->slotView(0)->content(), FooterFieldSlot::Content::input) << "the stored drawing shows";
        QApplication::processEvents();
        shoot(program.window, "custom_footer_record");
    });
}

}  // namespace
}  // namespace custom_footer_road_test
}  // namespace sk

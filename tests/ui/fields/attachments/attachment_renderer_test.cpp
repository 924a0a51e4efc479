/*
 * Checks which input FormFieldRenderer builds for an attachment field and when it keeps or
 * replaces it. Each step calls showField with fresh arguments and then looks at the type and key
 * of the current input. The key joins field, type, mode and owner, so a change of owner alone
 * gives a new input.
 */
#include "ui/fields/attachments/attachment_input_fixture.h"

#include "ui/fields/form_field_renderer.h"

#include <gtest/gtest.h>

namespace sk {
namespace attachment_renderer_test {
namespace {

class AttachmentRendererTest : public test::AttachmentInputFixture {
protected:
    // Builds the arguments for kField in a fill; only the type and the owner vary between calls.
    // An owner of nullopt means the field has none.
    FormFieldRendererArgs rendered(FormFieldType type, std::optional<QString> recordEntryId) const {
        FormFieldRendererArgs args;
        args.input.field.id = kField;
        args.input.field.type = type;
        args.input.mode = FieldDisplayMode::fill;
        args.recordEntryId = std::move(recordEntryId);
        return args;
    }
};

TEST_F(AttachmentRendererTest, AnAttachmentFieldWithItsOwnerGetsItsInputAndAnotherOwnerAFreshOne) {
    FormFieldRenderer renderer(fields.environment);
    renderer.showField(rendered(FormFieldType::image, QString(kRecord)));
    auto* first = qobject_cast<ImageFieldInput*>(renderer.input());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->key(), "attachment-photos-image-fill-draft:t1");

    // These arguments are built anew but carry the same values, so the pointer comparison shows
    // that the input is kept by value and not by argument object.
    renderer.showField(rendered(FormFieldType::image, QString(kRecord)));
    EXPECT_EQ(renderer.input(), first) << "the same owner keeps the input";
    // Only the owner differs, and the end of the key goes from "draft:t1" to "r2".
    renderer.showField(rendered(FormFieldType::image, QStringLiteral("r2")));
    EXPECT_NE(renderer.input(), first);
    EXPECT_EQ(renderer.input()->key(), "attachment-photos-image-fill-r2");

    renderer.showField(rendered(FormFieldType::file, QString(kRecord)));
    EXPECT_NE(qobject_cast<FileFieldInput*>(renderer.input()), nullptr);
    renderer.showField(rendered(FormFieldType::fileAndImages, QString(kRecord)));
    EXPECT_NE(qobject_cast<FileAndImagesFieldInput*>(renderer.input()), nullptr);
}

TEST_F(AttachmentRendererTest, WithoutAnOwnerAnAttachmentFieldShowsNothing) {
    FormFieldRenderer renderer(fields.environment);
    renderer.showField(rendered(FormFieldType::image, std::nullopt));
    // An input still exists, since its key is read next, but it is no AttachmentFieldInput and its
    // key names no owner.
    EXPECT_EQ(qobject_cast<AttachmentFieldInput*>(renderer.input()), nullptr);
    EXPECT_EQ(renderer.input()->key(), "legacy-photos-image-fill");
}

}  // namespace
}  // namespace attachment_renderer_test
}  // namespace sk

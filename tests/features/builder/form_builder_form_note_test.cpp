/*
 * Checks how the form builder's controller edits the note of a form: its block list, the pictures
 * of its image blocks and, in a small second suite, the background colours. A picture is taken in
 * by selectFormNoteImage, which returns while the picture is still being prepared, so the tests
 * turn the event loop until isSelectingFormNoteImage falls. They then compare the block in the
 * controller's state, the messages gathered in shown and the files in the image store. The later
 * tests follow those files further, through saves of other forms, a discard, a save and the
 * closing of the builder.
 */
#include "application/assets/form_note_asset_service.h"
#include "features/builder/builder_form_note_operations.h"
#include "features/builder/form_builder_controller.h"
#include "features/builder/form_builder_fixture.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace sk {
namespace form_builder_form_note_test {
namespace {

// Keeps the order of the blocks, so comparing the result with a list checks both which blocks are
// there and where they stand.
QStringList idsOf(const FormNote& note) {
    QStringList ids;
    for (const FormNoteBlock& block : note.blocks) ids << formNoteBlockId(block);
    return ids;
}

class FormBuilderFormNoteTest : public test::FormBuilderFixture {
protected:
    // A picture file in the test's folder: a PNG of one colour, or bytes that are no picture.
    QString pictureFile(const QString& name, bool decodable = true) {
        // These bytes are written under the same kind of .png name as a real picture, so a refusal
        // has to come from the content and not from the name.
        QByteArray bytes = "not a picture at all";
        if (decodable) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            // QBuffer writes from position 0 without cutting off what the array already holds, so
            // the text is removed before the PNG goes in.
            bytes.clear();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        const QString path = QString::fromStdString((folder / name.toStdString()).string());
        QFile file(path);
        // An ASSERT would not compile here, because GoogleTest's fatal checks need a function that
        // returns void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile closes as it leaves scope, so the bytes are on disk before the caller hands
        // the path to a builder.
        return path;
    }
    // Turns the event loop (and waits for the background workers) until `done` holds.
    static bool settleUntil(const std::function<bool()>& done) {
        // Ten seconds is the bound for a worker that never finishes; the caller then gets false
        // and can fail its test instead of hanging.
        const QDeadlineTimer deadline(10'000);
        // One turn comes before the first check, so events already queued are delivered even when
        // the condition holds from the start.
        QCoreApplication::processEvents();
        while (!done()) {
            if (deadline.hasExpired()) return false;
            // Each round handles events for at most 20 ms, so the condition and the deadline are
            // looked at again often.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    // The display files in the Form Note image store.
    QStringList storedImages() {
        // Takes bare file names from every subfolder, because a display file is named after its
        // picture's sha256 and the tests compare with that. The iterator promises no order, which
        // does no harm while the lists compared hold one name at most.
        QStringList names;
        QDirIterator files(container->read(formNoteAssetServiceProvider).root() + "/display", QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) names << QFileInfo(files.next()).fileName();
        return names;
    }
    // Hands out a copy, so a block fetched before a selection stays as a snapshot to compare with
    // afterwards. std::get throws if the block at that index is of another kind.
    FormNoteImageBlock imageBlock(const FormBuilderController& builder, qsizetype index) {
        return std::get<FormNoteImageBlock>(builder.state().formNote.blocks[index]);
    }
    // A new form that could be saved but for its note: a name and one field.
    std::unique_ptr<FormBuilderController> savableForm() {
        auto builder = makeController();
        builder->setTitle("Field Trip");
        builder->addField(FormFieldType::textInput, std::nullopt);
        return builder;
    }
    // Selects a picture for the image block and waits until the selection has ended.
    void selectAndWait(FormBuilderController& builder, qsizetype index, const std::optional<QString>& path) {
        // An empty path plays the part of a cancelled picker. The lambda holds its own copy of the
        // path, so it does not depend on when the controller calls it.
        builder.selectFormNoteImage(imageBlock(builder, index), [path] { return path; });
        // A fatal failure here ends just this helper; the calling test still runs on to its own
        // checks.
        ASSERT_TRUE(settleUntil([&builder] { return !builder.state().isSelectingFormNoteImage; }));
    }

    test::TempDir folder;
};

// Adds one block of each kind in turn and checks position, starting values and ids. The flag is
// read before the first addition too, as otherwise a builder that starts out changed would pass.
TEST_F(FormBuilderFormNoteTest, NewBlocksGoToTheEndUnderFreshIdsAndMarkTheFormChanged) {
    auto builder = makeController();
    EXPECT_FALSE(builder->state().hasUnsavedChanges);
    builder->addFormNoteTextBlock();
    EXPECT_TRUE(builder->state().hasUnsavedChanges);
    builder->addFormNoteImageBlock();
    builder->addFormNoteDividerBlock();
    builder->addFormNoteSpacerBlock();
    const FormNote& note = builder->state().formNote;
    ASSERT_EQ(note.blocks.size(), 4);
    EXPECT_EQ(formNoteBlockType(note.blocks[0]), FormNoteBlockType::text);
    EXPECT_EQ(imageBlock(*builder, 1).state, FormNoteImageBlockState::empty);
    EXPECT_EQ(formNoteBlockType(note.blocks[2]), FormNoteBlockType::divider);
    EXPECT_EQ(std::get<FormNoteSpacerBlock>(note.blocks[3]).height, 20);
    // removeDuplicates returns how many entries it took out, so 0 means that the four ids differ.
    EXPECT_EQ(idsOf(note).removeDuplicates(), 0) << "every id its own";
}

// Works on a stored form, opened without unsaved changes, so that a call which wrongly counts as
// an edit shows in hasUnsavedChanges. The four calls that must do nothing are the first block up,
// the last block down, a drop onto its own place and the deletion of an unknown id.
TEST_F(FormBuilderFormNoteTest, MovesAtTheEdgesChangeNothingAndMarkNothingChanged) {
    CreateFormTemplateInput input;
    input.title = "Notes";
    FormField field;
    field.id = "f1";
    input.fields << field;
    input.formNote.blocks = {builder_note::newTextBlock("a"), builder_note::newDividerBlock("b"),
                             builder_note::newSpacerBlock("c")};
    const QString id = templates().createFormTemplate(input).value().id;
    auto builder = openStored(id);
    builder->moveFormNoteBlockUp("a");
    builder->moveFormNoteBlockDown("c");
    // The target counts positions in the list before the block is taken out. Moving index 1 to 2
    // puts "b" in front of "c", which is where it already stands.
    builder->reorderFormNoteBlocks(1, 2);
    builder->deleteFormNoteBlock("gone");
    EXPECT_EQ(idsOf(builder->state().formNote), QStringList({"a", "b", "c"}));
    EXPECT_FALSE(builder->state().hasUnsavedChanges);
    // With the same counting, "a" leaves index 0 and is put in front of "c", the old index 2. The
    // result is b, a, c and not b, c, a, and now the form counts as changed.
    builder->reorderFormNoteBlocks(0, 2);
    EXPECT_EQ(idsOf(builder->state().formNote), QStringList({"b", "a", "c"}));
    EXPECT_TRUE(builder->state().hasUnsavedChanges);
}

// Follows one successful pick through its two stages: what holds as soon as the call returns, and
// what holds once the workers are done. The form has a title and a field, so the image block alone
// decides whether it can be saved.
TEST_F(FormBuilderFormNoteTest, APickedPictureIsPreparedTrackedAndStoredAtOnce) {
    auto builder = savableForm();
    builder->addFormNoteImageBlock();
    EXPECT_FALSE(builder->state().canSave()) << "an empty image block";
    const QString blockId = imageBlock(*builder, 0).id;
    const QString path = pictureFile("map.png");
    builder->selectFormNoteImage(imageBlock(*builder, 0), [path] { return std::optional(path); });

    // No event loop has turned since the call, so the picker has already been answered and the
    // block set to processing within selectFormNoteImage itself. These checks must stay ahead of
    // settleUntil, which would let the preparation finish.
    EXPECT_EQ(imageBlock(*builder, 0).state, FormNoteImageBlockState::processing);
    EXPECT_TRUE(builder->state().isSelectingFormNoteImage);
    EXPECT_FALSE(builder->state().canSave());
    const auto& tasks = tracker().state().tasks;
    ASSERT_EQ(tasks.size(), 1);
    // The key is checked by its beginning, the block's id and a dash; what follows is left open.
    EXPECT_TRUE(tasks.firstKey().startsWith("form-note-image:" + blockId + "-"));
    EXPECT_EQ(tasks.first().scope, "form-builder:new");

    ASSERT_TRUE(settleUntil([&] { return !builder->state().isSelectingFormNoteImage; }));
    const FormNoteImageBlock ready = imageBlock(*builder, 0);
    EXPECT_TRUE(ready.isReady());
    EXPECT_EQ(ready.mimeType, "image/jpeg");
    EXPECT_EQ(ready.width, 64);
    // The PNG went in 64 pixels wide and comes out as a JPEG of the same width. Its file is in the
    // store under the block's sha256 although the form has not been saved.
    EXPECT_EQ(storedImages(), QStringList({*ready.sha256}));
    EXPECT_FALSE(tracker().state().hasPending());
    EXPECT_TRUE(builder->state().canSave());
}

// Starts a second selection from inside the picker of the first. The controller therefore has to
// mark itself as selecting before it calls the picker; if it did so afterwards, the inner call
// would get through.
TEST_F(FormBuilderFormNoteTest, ASecondSelectionWhileThePickerIsOpenIsIgnored) {
    auto builder = makeController();
    builder->addFormNoteImageBlock();
    builder->addFormNoteImageBlock();
    int secondPicks = 0;
    FormBuilderController* open = builder.get();
    builder->selectFormNoteImage(imageBlock(*builder, 0), [&]() -> std::optional<QString> {
        // The picker's own event loop lets the teacher press the other block's button.
        open->selectFormNoteImage(imageBlock(*open, 1), [&secondPicks] {
            // Counts calls of the second picker, so a count of 0 shows that the inner selection
            // was dropped before it could ask for a file.
            ++secondPicks;
            return std::optional<QString>();
        });
        return std::nullopt;
    });
    EXPECT_EQ(secondPicks, 0);
    // Holds without turning the event loop: a pick that yields no file ends before
    // selectFormNoteImage returns.
    EXPECT_FALSE(builder->state().isSelectingFormNoteImage);
    EXPECT_FALSE(tracker().state().hasPending());
}

TEST_F(FormBuilderFormNoteTest, ACancelledPickChangesNothing) {
    auto builder = makeController();
    builder->addFormNoteImageBlock();
    // Copied after the block was added, so the unsaved flag is already set in both states. The
    // comparison shows that the block and the selecting flag are back as they were.
    const FormBuilderState before = builder->state();
    selectAndWait(*builder, 0, std::nullopt);
    EXPECT_EQ(builder->state(), before);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(FormBuilderFormNoteTest, ABlockDeletedWhileItsPictureIsPreparedLeavesNoBlockAndNoFile) {
    auto builder = makeController();
    builder->addFormNoteImageBlock();
    const QString blockId = imageBlock(*builder, 0).id;
    const QString path = pictureFile("map.png");
    // The teacher deletes the block as soon as it shows that its picture is being prepared.
    QObject::connect(builder.get(), &FormBuilderController::changed, builder.get(), [&builder, blockId] {
        const auto block = builder_note::findImageBlock(builder->state().formNote, blockId);
        if (block && block->state == FormNoteImageBlockState::processing) builder->deleteFormNoteBlock(blockId);
    });
    builder->selectFormNoteImage(imageBlock(*builder, 0), [path] { return std::optional(path); });
    // The selection has to end even though its block is gone; a flag left standing would run into
    // the ten-second limit here.
    ASSERT_TRUE(settleUntil([&] { return !builder->state().isSelectingFormNoteImage; }));
    EXPECT_TRUE(builder->state().formNote.blocks.isEmpty());
    // A deletion by the user is no error, so neither a file nor a message may remain.
    EXPECT_TRUE(storedImages().isEmpty());
    EXPECT_TRUE(shown.isEmpty());
}

// The file opens but does not decode. The block has to leave its processing state and equal the
// copy taken before, and the store must stay empty.
TEST_F(FormBuilderFormNoteTest, AFileThatIsNoPictureReturnsTheBlockAsItWasAndSaysSo) {
    auto builder = makeController();
    builder->addFormNoteImageBlock();
    const FormNoteImageBlock before = imageBlock(*builder, 0);
    selectAndWait(*builder, 0, pictureFile("notes.png", false));
    EXPECT_EQ(imageBlock(*builder, 0), before);
    EXPECT_EQ(shown, QStringList({"Failed to pick image. Please try again."}));
    EXPECT_TRUE(storedImages().isEmpty());
}

TEST_F(FormBuilderFormNoteTest, AFileThatCannotBeReadSaysSoAndKeepsTheBlock) {
    auto builder = makeController();
    builder->addFormNoteImageBlock();
    const FormNoteImageBlock before = imageBlock(*builder, 0);
    // This file is never created, so the pick fails at reading instead of decoding, and the user
    // gets the same message.
    selectAndWait(*builder, 0, QString::fromStdString((folder / "missing.png").string()));
    EXPECT_EQ(imageBlock(*builder, 0), before);
    EXPECT_EQ(shown, QStringList({"Failed to pick image. Please try again."}));
}

// Here the state to fall back to is a ready picture and not an empty block. Comparing whole blocks
// makes sure that the old sha256 and sizes return with it.
TEST_F(FormBuilderFormNoteTest, ANewPictureOverAReadyOneThatFailsKeepsTheOldPicture) {
    auto builder = makeController();
    builder->addFormNoteImageBlock();
    selectAndWait(*builder, 0, pictureFile("map.png"));
    const FormNoteImageBlock ready = imageBlock(*builder, 0);
    ASSERT_TRUE(ready.isReady());
    selectAndWait(*builder, 0, pictureFile("broken.png", false));
    EXPECT_EQ(imageBlock(*builder, 0), ready);
}

// Saving a form also clears the store of pictures that nobody uses. This picture is in no stored
// form yet, so it is the open builder alone that protects it.
TEST_F(FormBuilderFormNoteTest, PicturesOfAnOpenBuilderSurviveTheCleanUpsOfOtherSavesUntilItCloses) {
    auto builder = savableForm();
    builder->addFormNoteImageBlock();
    selectAndWait(*builder, 0, pictureFile("map.png"));
    const QString picture = *imageBlock(*builder, 0).sha256;
    storeForm("Another form");
    EXPECT_EQ(storedImages(), QStringList({picture})) << "spared while the builder is open";

    // Closing the builder ends the protection; the file is looked for after the next save, whose
    // clean-up takes it away.
    builder.reset();
    storeForm("A third form");
    EXPECT_TRUE(storedImages().isEmpty()) << "nobody names it any more";
}

TEST_F(FormBuilderFormNoteTest, DiscardingRemovesTheUnsavedPicturesAndSavingKeepsThem) {
    auto discarded = makeController();
    discarded->addFormNoteImageBlock();
    selectAndWait(*discarded, 0, pictureFile("map.png"));
    // Sets the answer that confirmLeave will get from the prompts. The picture has to be gone
    // straight after that call, with no save of another form in between.
    prompts.discard = true;
    ASSERT_EQ(discarded->confirmLeave(prompts), LeaveAnswer::discard);
    EXPECT_TRUE(storedImages().isEmpty());

    auto kept = savableForm();
    kept->addFormNoteImageBlock();
    selectAndWait(*kept, 0, pictureFile("map.png"));
    kept->save(prompts);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(templates().getFormTemplate(saved.front()).value().formNote, kept->state().formNote);
    // The builder is closed first, so that the stored form is the one thing left to hold the
    // picture when the next save cleans up.
    kept.reset();
    storeForm("Another form");
    EXPECT_EQ(storedImages().size(), 1) << "the saved form names it";
}

// One pair of chosen colours and the end colour expected in the state. The start colour needs no
// such column, as it is expected exactly as given.
struct StyleCase {
    const char* name;
    std::optional<std::uint32_t> start;
    std::optional<std::uint32_t> end;
    std::optional<std::uint32_t> storedEnd;
};

// Builds on the note fixture to get its builders and adds the rows as the test parameter.
class FormBuilderBackgroundStyleTest : public FormBuilderFormNoteTest,
                                       public testing::WithParamInterface<StyleCase> {};

TEST_P(FormBuilderBackgroundStyleTest, TheChosenColoursAreAnUnsavedChange) {
    const StyleCase& row = GetParam();
    auto builder = makeController();
    builder->setBackgroundStyle(row.start, row.end);
    EXPECT_EQ(builder->state().page.backgroundStartColorValue, row.start);
    EXPECT_EQ(builder->state().page.backgroundEndColorValue, row.storedEnd);
    // A start colour is what makes the change. With the end colour alone, start and end are both
    // stored as empty, which is what a new form has, so nothing counts as unsaved.
    EXPECT_EQ(builder->state().hasUnsavedChanges, row.start.has_value());
}

// The row's name becomes part of the test's name, where GoogleTest accepts no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, FormBuilderBackgroundStyleTest,
                         testing::Values(StyleCase{"Both", 0xFF2196F3u, 0xFFE91E63u, 0xFFE91E63u},
                                         StyleCase{"StartOnly", 0xFF2196F3u, std::nullopt, std::nullopt},
                                         StyleCase{"EndWithoutStartIsDropped", std::nullopt, 0xFFE91E63u, std::nullopt},
                                         StyleCase{"None", std::nullopt, std::nullopt, std::nullopt}),
                         [](const auto& testRow) { return std::string(testRow.param.name); });

}  // namespace
}  // namespace form_builder_form_note_test
}  // namespace sk

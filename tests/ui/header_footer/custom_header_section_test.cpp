/*
 * Drives the custom header section as a real widget and checks what its blocks show in the builder
 * preview, fill and locked modes. The fixture turns settings into section arguments whose
 * callbacks read and write a map of field values, so a test sets up values first, then shows the
 * header and looks at the visible blocks. Pictures are read from an image store in a temporary
 * folder and arrive later, so tests turn the event loop before they judge a picture or a repaint.
 * The last test compares the whole section with reference images per theme and language.
 */
#include "ui/header_footer/custom_header_section.h"

#include "ui/header_footer/custom_header_blocks.h"
#include "application/assets/image_asset_store.h"
#include "domain/entities/custom_header_settings_json.h"
#include "support/temp_dir.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/fields/field_input.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/fields/form_field_renderer.h"
#include "ui/header_footer/custom_header_preview_block.h"
#include "ui/header_footer/header_image_square.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace sk {
namespace custom_header_section_test {
namespace {

using Position = HeaderContentBlockPosition;
using FieldType = HeaderContentFieldType;
using Mode = FieldDisplayMode;

// Paint events a widget and its children receive.
class PaintCounter final : public QObject {
public:
    int paints = 0;
    // Only children that exist at this call are watched, so call it after the widget has built its
    // content; a child made later would paint uncounted.
    void watch(QWidget* widget) {
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
    }

protected:
    // Returning false passes the event on, so counting a paint does not stop the widget from
    // drawing.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Member order matters here: the theme is installed before the inputs are made, and the folder
// must exist before the image store gets its path. Destruction runs the other way round, and
// sections held by a test go before all of them, which keeps the environment, store and value map
// alive for as long as a section refers to them.
class CustomHeaderSectionTest : public testing::Test {
protected:
    // Ends a frame and then handles pending events, three times over, because work done in one
    // turn can queue more for the next, such as a layout that leads to a repaint.
    void settle() {
        for (int turn = 0; turn < 3; ++turn) {
            inputs.frames.endFrame();
            QApplication::processEvents();
        }
    }
    // Gives back a section that is laid out, visible and done reading its pictures, so callers can
    // check it at once. The size and arguments are set before it is shown. A test that needs the
    // loading state, or arguments argsOf does not offer, builds its section by hand instead.
    std::unique_ptr<CustomHeaderSection> open(const CustomHeaderSettings& settings, Mode mode,
                                              std::optional<QString> recordId = std::nullopt, int width = 900) {
        auto section = std::make_unique<CustomHeaderSection>(inputs.environment, images);
        section->resize(width, 400);
        section->showHeader(argsOf(settings, mode, std::move(recordId)));
        section->show();
        settle();
        EXPECT_TRUE(picturesRead(*section));
        return section;
    }
    // Turns the event loop until no block's picture is being read any more.
    static bool picturesRead(const CustomHeaderSection& section) {
        // Gives up after ten seconds and returns false, which the callers turn into a test
        // failure. With no visible blocks the condition holds at once.
        return QTest::qWaitFor(
            [&section] {
                const QList<CustomHeaderPreviewBlock*> blocks = section.visibleBlocks();
                return std::none_of(blocks.begin(), blocks.end(),
                                    [](const CustomHeaderPreviewBlock* block) { return block->isLoadingPicture(); });
            },
            10'000);
    }
    // The callbacks capture the fixture, so the section sees later changes to the values map
    // without new arguments, provided it asks the resolver again.
    CustomHeaderSectionArgs argsOf(const CustomHeaderSettings& settings, Mode mode, std::optional<QString> recordId) {
        CustomHeaderSectionArgs args;
        args.settings = settings;
        args.mode = mode;
        args.recordId = std::move(recordId);
        args.valueResolver = [this](const FormField& field) -> std::optional<Json> {
            // A missing entry means the field has no value, which differs from an entry that holds
            // an empty or null one.
            if (!values.contains(field.id)) return std::nullopt;
            return values.value(field.id);
        };
        args.onValueChanged = [this](const FormField& field, const std::optional<Json>& value) {
            changes << field.id;
            // A change that carries no value is recorded in changes but leaves the earlier entry
            // in the map.
            if (value) values.insert(field.id, *value);
        };
        return args;
    }
    // Writes a real 60 by 60 PNG into the fixture's store and describes it by the hashes and sizes
    // the store reports, so a block that names this asset can find its file.
    HeaderImageAsset storedAsset() {
        const auto stored = images.storePreparedImage(test::sunsetPng(60, 60), "image/png", std::nullopt);
        EXPECT_TRUE(stored.isSuccess());
        const StoredImageAsset& asset = stored.value();
        return {asset.sha256, asset.thumbnailSha256, asset.mimeType, asset.byteLength, asset.width, asset.height};
    }
    HeaderContentBlock imageBlock(std::optional<HeaderImageAsset> asset, bool allowDefaultEdits = true) {
        Json options = {{"allowDefaultEdits", allowDefaultEdits}};
        // Without an asset the key is left out altogether, so the block has no default picture.
        if (asset) options["asset"] = headerImageAssetToJson(*asset);
        return test::headerBlockOf(Position::left, FieldType::image, options, "Crest");
    }

    // The light theme for tests that don't install their own.
    test::InstalledTheme theme{false};
    test::FieldInputTestEnvironment inputs;
    test::TempDir folder;
    ImageAssetStore images{QString::fromStdString((folder / "custom_header_assets").string())};
    // Field values by field id; the argsOf callbacks read and fill it, and tests that loop over
    // cases clear it between them.
    QMap<QString, Json> values;
    QStringList changes;
};

// Both blocks have no label, so their headings fall back to the position names. The title of two
// spaces counts as empty and gives way to the prompt, while the block of type none shows its note
// even in the locked mode.
TEST_F(CustomHeaderSectionTest, AnEmptyCentreTitleReadsAddHeaderTextAndNoneShowsItsNoteInEveryMode) {
    for (const Mode mode : {Mode::builderPreview, Mode::fill, Mode::locked}) {
        auto section = open(test::headerSettingsOf(2, {test::headerBlockOf(Position::left, FieldType::none),
                                           test::headerBlockOf(Position::center, FieldType::label,
                                                   {{"title", "  "}, {"subtitle", "Term 1"},
                                                    {"displayDescriptionInExport", false}})}),
                            mode, QStringLiteral("draft:t-1"));
        const QList<CustomHeaderPreviewBlock*> blocks = section->visibleBlocks();
        ASSERT_EQ(blocks.size(), 2);
        EXPECT_EQ(blocks[0]->heading()->text(), "Left");
        EXPECT_EQ(blocks[0]->text()->text(), "This block is hidden from the header layout.");
        EXPECT_EQ(blocks[1]->heading()->text(), "Center");
        EXPECT_EQ(blocks[1]->text()->text(), "Add header text");
        // The section is on screen by now, so a false result comes from the subtitle's own state
        // and not from a hidden parent.
        EXPECT_FALSE(blocks[1]->subtitle()->isVisible()) << "the description is off";
        EXPECT_EQ(blocks[1]->objectName(), "custom-header-preview-header-center-block");
    }
}

// A block holds either a live input or a static square, not both. A default picture with default
// edits off turns the fill static, and a locked record is live only when it has a value.
TEST_F(CustomHeaderSectionTest, ImageBlocksShowTheLiveInputOrTheStaticPreviewByMode) {
    const HeaderImageAsset asset = storedAsset();
    const QString fieldId = defaultHeaderFieldId(Position::left);
    const struct {
        const char* when;
        Mode mode;
        std::optional<QString> recordId;
        bool hasDefault;
        bool allowDefaultEdits;
        bool hasValue;
        bool live;
    } rows[] = {
        {"the builder preview with a default", Mode::builderPreview, std::nullopt, true, true, false, false},
        {"the builder preview without one", Mode::builderPreview, std::nullopt, false, true, false, false},
        {"the fill without a default", Mode::fill, "draft:t-1", false, true, false, true},
        {"the fill with default edits on", Mode::fill, "draft:t-1", true, true, false, true},
        {"the fill with default edits off and a value", Mode::fill, "draft:t-1", true, false, true, false},
        {"a locked record with a value", Mode::locked, "record-1", true, false, true, true},
        {"a locked record without one", Mode::locked, "record-1", true, false, false, false},
    };
    for (const auto& row : rows) {
        values.clear();
        // The value is an array with one 64-character string, under the id that the left block's
        // field has by default.
        if (row.hasValue) values.insert(fieldId, Json::array({QString(64, u'b').toStdString()}));
        // Only the left block is given; the sanitiser adds the other positions, and the left one
        // comes first among the visible blocks.
        auto section = open(test::headerSettingsOf(2, {imageBlock(row.hasDefault ? std::optional(asset) : std::nullopt,
                                                      row.allowDefaultEdits)}),
                            row.mode, row.recordId);
        CustomHeaderPreviewBlock* block = section->visibleBlocks()[0];
        EXPECT_EQ(block->input() != nullptr, row.live) << row.when;
        EXPECT_EQ(block->imageSquare() == nullptr, row.live) << row.when;
        // Live blocks have no square, so the checks below would dereference null for them.
        if (row.live) continue;
        EXPECT_EQ(block->imageSquare()->showsPicture(), row.hasDefault) << row.when;
        EXPECT_EQ(block->imageSquare()->width(), CustomHeaderPreviewBlock::kStaticImageSide);
        // Of the static rows only the builder preview without a default shows the button: it has
        // no picture and isn't locked. Even there it stays disabled.
        EXPECT_EQ(block->addImageButton()->isVisible(), !row.hasDefault && row.mode != Mode::locked) << row.when;
        EXPECT_FALSE(block->addImageButton()->isEnabled());
    }
}

// The section as a whole is in fill mode, yet the image input must come out locked while the text
// input beside it stays in fill. This holds with and without a value, as the flag alone decides
// it.
TEST_F(CustomHeaderSectionTest, PicturesKeptAsStoredShowReadOnlyWhileTheTextStaysEditable) {
    const QString fieldId = defaultHeaderFieldId(Position::left);
    for (const bool hasValue : {true, false}) {
        values.clear();
        if (hasValue) values.insert(fieldId, Json::array({QString(64, u'b').toStdString()}));
        CustomHeaderSectionArgs args =
            argsOf(test::headerSettingsOf(2, {imageBlock(std::nullopt),
                                              test::headerBlockOf(Position::center, FieldType::textInput)}),
                   Mode::fill, QStringLiteral("record-1"));
        // Set on the arguments by hand because open() builds its own and has no parameter for this
        // flag.
        args.attachmentsReadOnly = true;
        CustomHeaderSection section(inputs.environment, images);
        section.resize(900, 400);
        section.showHeader(std::move(args));
        section.show();
        settle();
        const QList<CustomHeaderPreviewBlock*> blocks = section.visibleBlocks();
        ASSERT_EQ(blocks.size(), 2);
        ASSERT_NE(blocks[0]->input(), nullptr) << hasValue;
        EXPECT_EQ(blocks[0]->input()->input()->args().mode, Mode::locked) << hasValue;
        ASSERT_NE(blocks[1]->input(), nullptr);
        EXPECT_EQ(blocks[1]->input()->input()->args().mode, Mode::fill);
    }
}

// The same block pointer is used through three showHeader calls, so the test also relies on the
// section updating its blocks in place rather than making new ones.
TEST_F(CustomHeaderSectionTest, AStoredPictureShowsProcessingUntilItIsReadAndIsReadOncePerAsset) {
    const HeaderImageAsset asset = storedAsset();
    CustomHeaderSection section(inputs.environment, images);
    section.resize(400, 300);
    section.showHeader(argsOf(test::headerSettingsOf(2, {imageBlock(asset)}), Mode::builderPreview, std::nullopt));
    CustomHeaderPreviewBlock* block = section.visibleBlocks()[0];
    ASSERT_NE(block->imageSquare(), nullptr);
    // The event loop hasn't turned since showHeader, so the read can't have been delivered yet and
    // the square has no picture.
    EXPECT_TRUE(block->isLoadingPicture());
    EXPECT_FALSE(block->imageSquare()->showsPicture());
    ASSERT_TRUE(picturesRead(section));
    EXPECT_TRUE(block->imageSquare()->showsPicture());
    // The same asset again (a label edit): nothing is read anew.
    section.showHeader(argsOf(test::headerSettingsOf(2, {imageBlock(asset)}), Mode::builderPreview, std::nullopt));
    // Checked without waiting: a second read would show up here as loading.
    EXPECT_FALSE(block->isLoadingPicture());
    EXPECT_TRUE(block->imageSquare()->showsPicture());
    // A file that is gone gives the placeholder once the read ends.
    HeaderImageAsset gone = asset;
    // The hash matches no stored file. The thumbnail hash is cleared too, or the block could still
    // find the thumbnail of the real picture.
    gone.sha256 = QString(64, u'c');
    gone.thumbnailSha256.reset();
    section.showHeader(argsOf(test::headerSettingsOf(2, {imageBlock(gone)}), Mode::builderPreview, std::nullopt));
    EXPECT_TRUE(block->isLoadingPicture());
    ASSERT_TRUE(picturesRead(section));
    EXPECT_FALSE(block->imageSquare()->showsPicture());
    EXPECT_EQ(block->imageSquare()->placeholderText(), "Add square image");
}

// Both conditions are needed for a row: at 720 pixels two blocks stand side by side, at 719 they
// don't, and a single block doesn't count as a row even at 1000.
TEST_F(CustomHeaderSectionTest, FromSevenHundredTwentyPixelsTwoOrMoreBlocksStandInARow) {
    const struct {
        int width;
        int count;
        bool row;
    } rows[] = {{720, 2, true}, {719, 2, false}, {1000, 1, false}, {900, 3, true}};
    for (const auto& row : rows) {
        // No blocks are passed, so the sanitiser fills the positions with default ones and only
        // the count and width matter.
        auto section = open(test::headerSettingsOf(row.count, {}), Mode::fill, std::nullopt, row.width);
        EXPECT_EQ(section->blocksInRow(), row.row) << row.width << " px, " << row.count;
    }
}

// The value goes through the callback into the map and back by refreshField, which must touch only
// the block with that field. Paints and runtime field builds of the neighbours show whether the
// refresh spread.
TEST_F(CustomHeaderSectionTest, TypingInOneBlockRedrawsOnlyThatBlock) {
    const CustomHeaderSettings settings =
        test::headerSettingsOf(3, {test::headerBlockOf(Position::left, FieldType::textInput, Json::object(), "Name"),
                       test::headerBlockOf(Position::center, FieldType::label, {{"title", "Report"}}),
                       test::headerBlockOf(Position::right, FieldType::textInput, Json::object(), "Class")});
    auto section = std::make_unique<CustomHeaderSection>(inputs.environment, images);
    CustomHeaderSectionArgs args = argsOf(settings, Mode::fill, QStringLiteral("draft:t-1"));
    // The callback needs the section it belongs to, so the section is made before the arguments;
    // the plain pointer leaves ownership with the unique_ptr.
    CustomHeaderSection* shown = section.get();
    args.onValueChanged = [this, shown](const FormField& field, const std::optional<Json>& value) {
        if (value) values.insert(field.id, *value);
        shown->refreshField(field.id);
    };
    section->resize(900, 300);
    section->showHeader(args);
    section->show();
    settle();
    const QList<CustomHeaderPreviewBlock*> blocks = section->visibleBlocks();
    // Watching starts after settle, so the paints of the first showing aren't counted.
    PaintCounter others;
    others.watch(blocks[1]);
    others.watch(blocks[2]);
    const int builds = blocks[2]->runtimeFieldBuilds();
    auto* edit = blocks[0]->input()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, "Aina");
    // Repaints are queued, so they must be handled before the counter is read; otherwise zero
    // would prove nothing.
    settle();
    // Confirms that the typing reached the map, without which the neighbours would have had no
    // reason to repaint.
    EXPECT_EQ(values.value(defaultHeaderFieldId(Position::left)), Json("Aina"));
    EXPECT_EQ(others.paints, 0);
    EXPECT_EQ(blocks[2]->runtimeFieldBuilds(), builds);
}

// An equal block must not be built again, and a changed label must cause exactly one more build
// inside the same widget. A new widget would lose the state of its view.
TEST_F(CustomHeaderSectionTest, ALabelChangeMakesTheRuntimeFieldsAgainAndTheBlockKeepsItsView) {
    CustomHeaderSettings settings = test::headerSettingsOf(1, {test::headerBlockOf(Position::center, FieldType::textInput)});
    auto section = open(settings, Mode::builderPreview);
    CustomHeaderPreviewBlock* block = section->visibleBlocks()[0];
    const int builds = block->runtimeFieldBuilds();
    // argsOf makes new callback objects each time, so the unchanged build count shows that new
    // callbacks alone don't cause a build.
    section->showHeader(argsOf(settings, Mode::builderPreview, std::nullopt));
    EXPECT_EQ(block->runtimeFieldBuilds(), builds) << "the same block";
    // Index 1 is the center position, since sanitised settings hold the missing left block as
    // well. With a count of 1 that same block is the first visible one.
    settings.blocks[1].label = "School";
    section->showHeader(argsOf(settings, Mode::builderPreview, std::nullopt));
    settle();
    EXPECT_EQ(section->visibleBlocks()[0], block);
    EXPECT_EQ(block->runtimeFieldBuilds(), builds + 1);
    EXPECT_EQ(block->heading()->text(), "School");
    EXPECT_EQ(block->input()->input()->args().field.label, "School");
    ASSERT_NE(block->subtitleInput(), nullptr);
    // The subtitle is a field of its own, whose id is the main field's id with "_sub" added, so
    // the two values don't collide.
    EXPECT_EQ(block->subtitleInput()->input()->args().field.id, defaultHeaderFieldId(Position::center) + "_sub");
}

// Each look is drawn in all three modes with the same three kinds of block: picture, label and
// text input.
TEST_F(CustomHeaderSectionTest, TheSectionLooksAsDesignedInEachMode) {
    const HeaderImageAsset asset = storedAsset();
    for (const test::Look look : test::kAllLooks) {
        // Installed over the fixture's light theme for this look only, and before the section is
        // made so that it is built with these colours and texts.
        const test::InstalledTheme themed(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        for (const Mode mode : {Mode::builderPreview, Mode::fill, Mode::locked}) {
            values.clear();
            const CustomHeaderSettings settings = test::headerSettingsOf(
                3, {imageBlock(asset, mode != Mode::fill),
                    test::headerBlockOf(Position::center, FieldType::label, {{"title", "Report Card"}, {"subtitle", "Term 1"}}),
                    test::headerBlockOf(Position::right, FieldType::textInput, {{"hintText", "Class"}})});
            auto section = open(settings, mode, mode == Mode::builderPreview ? std::nullopt
                                                                            : std::optional(QStringLiteral("r-1")));
            // open() uses a fixed height of 400; the height the content asks for keeps spare space
            // and clipping out of the picture.
            section->resize(900, section->sizeHint().height());
            // A focused input may draw a focus frame or a blinking cursor, which would make the
            // picture differ between runs.
            if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
            settle();
            EXPECT_TRUE(test::matchesThemedReference(section->grab().toImage(),
                                                     QStringLiteral("custom_header_section_%1").arg(modeName(mode)),
                                                     look.dark, look.malay))
                << test::lookName(look) << " " << toText(mode).toStdString();
        }
    }
}

}  // namespace
}  // namespace custom_header_section_test
}  // namespace sk

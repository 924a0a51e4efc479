/*
 * Checks how form templates are read from a decoded package: defaults, wrong JSON types, the rule
 * for picture paths, the fallback when picture bytes cannot be used, and how checking differs from
 * storing. The tests put members into an in-memory package, write the form's JSON by hand, and
 * read one template through `readOne` or the whole section through `readPackagedForms`. Each read
 * is handed the package, a mode, two stores, the clock and a list for warnings, so a test can
 * compare the template, the warnings and the files left on disk. The last test goes through the
 * service with an encoded package instead.
 */
#include "application/archive/forms_archive_reader.h"

#include "application/archive/forms_archive_fixture.h"
#include "domain/common/digest.h"

#include <QFile>

#include <functional>

namespace sk {
namespace forms_archive_reader_test {
namespace {

using test::FormsArchiveFixture;

// Matches the id that `form()` gives. The reader expects a picture under the folder of its own
// form and block, so changing one means changing the other.
const QString kFolder = QStringLiteral("assets/forms/form-a/");

// The package and the warnings outlive a single read, so a test that reads more than once has to
// empty or copy them where the runs must not mix.
class FormsArchiveReaderTest : public FormsArchiveFixture {
public:
    // The one template of a section holding `form`, read with the package's members.
    Result<FormTemplate, QString> readOne(const Json& form, FormsArchiveImageMode mode = FormsArchiveImageMode::storing) {
        // Leaves the warnings of this read alone in the list. Tests that call `readPackagedForms`
        // directly do not get this reset.
        warnings.clear();
        return readPackagedFormTemplate(form, {files, mode, noteStore, headerStore, clock, warnings});
    }
    // Appends without looking for the same path, so a test that wants to replace a member has to
    // empty `files` first.
    void put(const QString& path, const QByteArray& bytes) { files.files.emplace_back(path, bytes); }

    // Members of `extra` are laid over the base, so they can add to it or replace the id and
    // title.
    static Json form(const char* extra = "{}") {
        Json json{{"id", "form-a"}, {"title", "Reading"}};
        const Json members = Json::parse(extra);
        for (const auto& [key, value] : members.items()) json[key] = value;
        return json;
    }
    static Json noteWith(const Json& block) { return Json{{"schemaVersion", 1}, {"blocks", Json::array({block})}}; }
    // Writes no hash, length or dimensions. A block whose bytes cannot be used therefore has
    // nothing to fall back on unless the test adds them.
    static Json noteImage(const char* id, const QString& assetPath, const std::optional<QString>& thumbnailPath = {}) {
        Json block{{"id", id}, {"type", "image"}, {"mimeType", "image/jpeg"}, {"altText", "Shelf"}};
        if (!assetPath.isEmpty()) block["assetPath"] = assetPath.toStdString();
        if (thumbnailPath) block["thumbnailAssetPath"] = thumbnailPath->toStdString();
        return block;
    }
    // A header whose block at the position shows a picture whose written asset names `sha`.
    static Json headerWith(const char* position, const char* id, const QString& displayPath, const QString& sha) {
        // The written length and dimensions do not describe `photo`, and the hash is given by the
        // caller, so a kept written asset differs from a newly stored one.
        Json options{{"asset", {{"sha256", sha.toStdString()}, {"mimeType", "image/jpeg"}, {"byteLength", 5},
                                 {"width", 1}, {"height", 1}}}};
        if (!displayPath.isEmpty()) options["displayPath"] = displayPath.toStdString();
        Json block{{"position", position}, {"field", {{"id", "hf"}, {"type", "image"}, {"options", options}}}};
        // A null id leaves the member out, which makes the reader name the block by its position.
        if (id) block["id"] = id;
        return Json{{"contentCount", 3}, {"blocks", Json::array({block})}};
    }

    ArchiveDecodedPackage files;
    QStringList warnings;
    // The two pictures differ in size, so their hashes differ and a swap of picture and thumbnail
    // would show.
    const QByteArray photo = test::gradientPhotoJpeg(24, 18);
    const QByteArray thumb = test::gradientPhotoJpeg(8, 6);
    // Has the 64 characters of a SHA-256 in hex, so it passes as a hash, but it belongs to neither
    // picture above.
    const QString writtenSha = QString(64, QLatin1Char('a'));
};

// `form` receives the fixture so that it can put members into the package before it returns the
// JSON. `check` receives it to look into the stores after the read.
struct ReadCase {
    const char* name;
    std::function<Json(FormsArchiveReaderTest&)> form;
    QStringList warnings;  // with "<sha>" standing for nothing
    std::function<void(const FormTemplate&, FormsArchiveReaderTest&)> check;
};

TEST_F(FormsArchiveReaderTest, EachShapeOfATemplateReadsByItsRule) {
    const std::vector<ReadCase> cases{
        {"absent note, header and footer settings take their defaults",
         [](auto&) { return form(); }, {},
         [](const FormTemplate& t, auto&) {
             EXPECT_EQ(t.formNote, FormNote{});
             EXPECT_EQ(t.customHeaderSettings, CustomHeaderSettings{});
             EXPECT_EQ(t.customFooterSettings, CustomFooterSettings{});
             EXPECT_EQ(t.version, 1);
             EXPECT_EQ(t.headerPaddingPx, 35);
             EXPECT_EQ(t.footerDividerLengthPercent, 100);
             EXPECT_FALSE(t.headerFirstPageOnly);
             EXPECT_FALSE(t.headerImage.has_value());
         }},
        {"an unknown field type reads as a text input, the legacy flag decides without requiredness",
         [](auto&) {
             // f1 has an unknown type. f2 has just the old flag, so true becomes required. f3 has
             // neither member and, being a checkbox, reads as not applicable. f4 has both, and its
             // "optional" wins over the flag.
             return form(R"({"fields": [{"id": "f1", "type": "hologram"},
                                        {"id": "f2", "type": "number", "required": true},
                                        {"id": "f3", "type": "checkbox"},
                                        {"id": "f4", "type": "number", "required": true, "requiredness": "optional"}]})");
         },
         {},
         [](const FormTemplate& t, auto&) {
             ASSERT_EQ(t.fields.size(), 4);
             EXPECT_EQ(t.fields[0].type, FormFieldType::textInput);
             EXPECT_EQ(t.fields[1].requiredness(), FormFieldRequirementState::required);
             EXPECT_EQ(t.fields[2].requiredness(), FormFieldRequirementState::notApplicable);
             EXPECT_EQ(t.fields[3].requiredness(), FormFieldRequirementState::optional);
             // The old flag is cleared once it has been turned into a state, even for f2, where it
             // was true.
             for (const FormField& f : t.fields) EXPECT_FALSE(f.legacyRequired);
         }},
        {"a note picture path climbing out of the package is refused once",
         [](auto& self) {
             // A usable picture lies at the expected path, so the refusal can come from the
             // written path alone and not from missing bytes.
             self.put("assets/forms/form-a/note/n1/display.jpg", self.photo);
             Json json = form();
             // The first two ".." undo "x" and "forms", and the last four undo "n1", "note",
             // "form-a" and "assets". What remains is "etc/display.jpg", which is not this block's
             // path.
             json["formNote"] =
                 noteWith(noteImage("n1", "assets/forms/x/../../form-a/note/n1/../../../../etc/display.jpg"));
             return json;
         },
         {"Imported Form Note image \"n1\" used an invalid archive path and was restored without local image bytes."},
         [](const FormTemplate& t, auto&) {
             // The block itself survives; it just has no picture ready to show.
             ASSERT_EQ(t.formNote.blocks.size(), 1);
             EXPECT_FALSE(std::get<FormNoteImageBlock>(t.formNote.blocks[0]).isReady());
         }},
        {"a header picture path naming another block's folder is refused once and keeps its written asset",
         [](auto& self) {
             // The bytes exist, but under the left block's folder. The block under test stands at
             // the right without an id, so its own folder would be "header-right-block".
             self.put(kFolder + "header/header-left-block/display.jpg", self.photo);
             Json json = form();
             json["customHeaderSettings"] =
                 headerWith("right", nullptr, kFolder + "header/header-left-block/display.jpg", self.writtenSha);
             return json;
         },
         {"Imported custom header image \"header-right-block\" used an invalid archive path and was restored without "
          "local image bytes."},
         [](const FormTemplate& t, auto& self) {
             // Refusing the path does not discard the asset described in the JSON.
             ASSERT_EQ(t.customHeaderSettings.imageAssets().size(), 1);
             EXPECT_EQ(t.customHeaderSettings.imageAssets()[0].sha256, self.writtenSha);
         }},
        {"a centre block without an id is named by its position",
         [](auto&) {
             Json json = form();
             // The written position is "middle" while the derived name says "center". This path is
             // the expected one and no member was put there, so the warning speaks of a missing
             // asset rather than an invalid path.
             json["customHeaderSettings"] = headerWith("middle", nullptr, kFolder + "header/header-center-block/display.jpg",
                                                       QString(64, QLatin1Char('b')));
             return json;
         },
         {"Imported custom header image \"header-center-block\" referenced a missing archive asset and will show as missing."},
         [](const FormTemplate&, auto&) {}},
        {"a file that is no picture under a valid path falls back to the written block",
         [](auto& self) {
             // The path is valid and the member exists, so the read gets as far as the bytes and
             // fails on them.
             self.put(kFolder + "note/n1/display.jpg", "not a picture");
             Json block = noteImage("n1", kFolder + "note/n1/display.jpg");
             block["sha256"] = self.writtenSha.toStdString();
             // The text "not a picture" is 13 bytes long, so the written length agrees with the
             // member and cannot be the reason for the fallback.
             block["byteLength"] = 13;
             block["width"] = 4;
             block["height"] = 4;
             Json json = form();
             json["formNote"] = noteWith(block);
             return json;
         },
         {"Imported Form Note image \"n1\" could not be stored locally and will show as missing."},
         [](const FormTemplate& t, auto& self) {
             ASSERT_EQ(t.formNote.blocks.size(), 1);
             EXPECT_EQ(std::get<FormNoteImageBlock>(t.formNote.blocks[0]).sha256, self.writtenSha);
             // The rejected bytes must leave no file behind.
             EXPECT_EQ(test::FormsArchiveFixture::filesUnder(self.noteStore.root()), QStringList());
         }},
        {"a video note block is dropped naming the form, a block that is no object silently",
         [](auto&) {
             // The video block gives the one expected warning, the bare 7 gives none, and the text
             // block after them is still read.
             return form(R"({"formNote": {"blocks": [{"id": "v", "type": "video"}, 7,
                                                     {"id": "t", "type": "text", "markdown": "Hi"}]}})");
         },
         {"Imported form \"form-a\" contains an unsupported Form Note block type that was skipped."},
         [](const FormTemplate& t, auto&) {
             ASSERT_EQ(t.formNote.blocks.size(), 1);
             EXPECT_EQ(formNoteBlockId(t.formNote.blocks[0]), "t");
         }},
        {"a picture and a thumbnail that is no picture: the picture is stored alone, without a warning",
         [](auto& self) {
             self.put(kFolder + "note/n1/display.jpg", self.photo);
             self.put(kFolder + "note/n1/thumb.jpg", "broken thumbnail");
             Json json = form();
             json["formNote"] = noteWith(noteImage("n1", kFolder + "note/n1/display.jpg", kFolder + "note/n1/thumb.jpg"));
             return json;
         },
         {},
         [](const FormTemplate& t, auto& self) {
             const auto& block = std::get<FormNoteImageBlock>(t.formNote.blocks[0]);
             // The JSON names no hash or width, so both values here must come from the picture's
             // own bytes.
             EXPECT_EQ(block.sha256, sha256Hex(self.photo));
             EXPECT_EQ(block.thumbnailSha256, std::nullopt);
             EXPECT_EQ(block.width, 24);
             EXPECT_EQ(block.altText, "Shelf");
             // One file means the picture without its thumbnail.
             EXPECT_EQ(test::FormsArchiveFixture::filesUnder(self.noteStore.root()).size(), 1);
         }},
        {"header and footer images are taken from whatever member their paths name",
         [](auto& self) {
             // These two images follow no path rule and are not checked for being pictures: the
             // bytes "top" come through unchanged. A path that names no member gives no image and
             // no warning.
             self.put("elsewhere/top.png", "top");
             return form(R"({"headerImagePath": "elsewhere/top.png", "footerImagePath": "gone.bin"})");
         },
         {},
         [](const FormTemplate& t, auto&) {
             EXPECT_EQ(t.headerImage, QByteArray("top"));
             EXPECT_EQ(t.footerImage, std::nullopt);
         }},
    };
    for (const ReadCase& each : cases) {
        SCOPED_TRACE(each.name);
        // Has to happen before `each.form` runs, since that call fills the package for its case.
        // Emptying the note store keeps one case's files out of the next one's listing. The header
        // store is left as it is, because none of these cases stores a header picture.
        files = {};
        (void)noteStore.clearAll();
        const auto read = readOne(each.form(*this));
        ASSERT_TRUE(read.isSuccess()) << read.error().toStdString();
        // The whole list is compared, so a repeated or extra warning fails the case; this is how
        // "refused once" is checked.
        EXPECT_EQ(warnings, each.warnings);
        each.check(read.value(), *this);
    }
}

TEST_F(FormsArchiveReaderTest, AMemberOfTheWrongJsonTypeFailsTheRead) {
    // The types are taken strictly: the text "4" is no version and true is no padding. A field
    // must be an object with an id, and its options must be an object too.
    const std::vector<const char*> wrong{
        R"({"archived": "yes"})",         R"({"version": "4"})",           R"({"fields": {"id": "f"}})",
        R"({"fields": [3]})",             R"({"fields": [{"type": "number"}]})",
        R"({"fields": [{"id": "f", "options": [1]}]})", R"({"tags": "reading"})", R"({"headerPaddingPx": true})",
    };
    for (const char* extra : wrong) {
        SCOPED_TRACE(extra);
        EXPECT_TRUE(readOne(form(extra)).isFailure());
    }
    // A number is not turned into text for the id, and a missing title fails as well.
    EXPECT_TRUE(readOne(Json{{"id", 5}, {"title", "Reading"}}).isFailure());
    EXPECT_TRUE(readOne(Json{{"id", "form-a"}}).isFailure());
    // A null `archived` is accepted, unlike the text "yes" above, and a numeric code is the
    // lenient case: 42 is read as "42".
    EXPECT_TRUE(readOne(form(R"({"archived": null, "code": 42})")).isSuccess());
    EXPECT_EQ(readOne(form(R"({"code": 42})")).value().code, "42");
}

TEST_F(FormsArchiveReaderTest, TheSectionPassesOverElementsThatAreNoObjects) {
    put("sections/forms.json", R"([7, {"id": "form-a", "title": "Reading"}, "x"])");
    const auto read = readPackagedForms({files, FormsArchiveImageMode::checking, noteStore, headerStore, clock, warnings});
    ASSERT_TRUE(read.isSuccess());
    ASSERT_EQ(read.value().size(), 1);
    // The form carries no creation time, so it takes the clock's.
    EXPECT_EQ(read.value()[0].createdAt, clock.now());
    // `put` appends, so the readable section has to go before the broken one is added.
    files = {};
    put("sections/forms.json", "[{");
    EXPECT_TRUE(readPackagedForms({files, FormsArchiveImageMode::checking, noteStore, headerStore, clock, warnings}).isFailure());
}

TEST_F(FormsArchiveReaderTest, CheckingWritesNothingAndGivesTheTemplateThatStoringGives) {
    put(kFolder + "note/n1/display.jpg", photo);
    put(kFolder + "note/n1/thumb.jpg", thumb);
    put(kFolder + "header/header-left-block/display.jpg", photo);
    Json json = form();
    json["formNote"] = noteWith(noteImage("n1", kFolder + "note/n1/display.jpg", kFolder + "note/n1/thumb.jpg"));
    json["customHeaderSettings"] = headerWith("left", "", kFolder + "header/header-left-block/display.jpg", writtenSha);

    // Checking comes first because the files of a storing read would spoil the check for empty
    // stores.
    const auto checked = readOne(json, FormsArchiveImageMode::checking);
    // Copied because the next `readOne` clears the list.
    const QStringList checkedWarnings = warnings;
    ASSERT_TRUE(checked.isSuccess());
    EXPECT_EQ(filesUnder(noteStore.root()) + filesUnder(headerStore.root()), QStringList()) << "checking wrote a file";
    const auto stored = readOne(json, FormsArchiveImageMode::storing);
    ASSERT_TRUE(stored.isSuccess());
    EXPECT_EQ(warnings, checkedWarnings);
    // Equal templates mean that checking works out the same hashes and dimensions as storing,
    // without writing a file.
    EXPECT_EQ(checked.value(), stored.value());
    EXPECT_EQ(std::get<FormNoteImageBlock>(stored.value().formNote.blocks[0]).thumbnailSha256, sha256Hex(thumb));
    // The hash of the actual bytes replaces the one written in the JSON.
    EXPECT_EQ(stored.value().customHeaderSettings.imageAssets()[0].sha256, sha256Hex(photo));
    EXPECT_EQ(noteStore.readThumbnailBytes(sha256Hex(thumb)).value(), thumb);
    EXPECT_EQ(headerStore.readDisplayBytes(sha256Hex(photo)).value(), photo);
}

// Storing writes the pictures of the whole section side by side before it gives the templates:
// what became of each write must still reach its own block, and a section that fails to read
// must write nothing.
TEST_F(FormsArchiveReaderTest, APictureThatCannotBeWrittenKeepsItsWrittenAssetAndTheOthersAreStored) {
    // An ordinary file takes the place of the store's parent folder, so the folder for the
    // pictures cannot be made below it.
    QFile blocker(dataPath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ImageAssetStore unwritable(dataPath("blocker") + "/form_note_assets");
    const QString other = "assets/forms/form-b/";
    put(kFolder + "note/n1/display.jpg", photo);
    // The second form uses the other picture and the working store, so a result that reached the
    // wrong block would show up as a wrong hash.
    put(other + "header/header-left-block/display.jpg", thumb);
    Json first = form();
    Json block = noteImage("n1", kFolder + "note/n1/display.jpg");
    // Gives the failed block something to keep; without it the fallback could not be seen.
    block["sha256"] = writtenSha.toStdString();
    first["formNote"] = noteWith(block);
    Json second{{"id", "form-b"}, {"title", "Spelling"}};
    second["customHeaderSettings"] = headerWith("left", "", other + "header/header-left-block/display.jpg", writtenSha);
    put("sections/forms.json", QByteArray::fromStdString(Json::array({first, second}).dump()));

    const auto read = readPackagedForms({files, FormsArchiveImageMode::storing, unwritable, headerStore, clock, warnings});
    // A picture that cannot be written costs a warning, not the read.
    ASSERT_TRUE(read.isSuccess()) << read.error().toStdString();
    EXPECT_EQ(warnings, QStringList{"Imported Form Note image \"n1\" could not be stored locally and will show as missing."});
    ASSERT_EQ(read.value().size(), 2);
    ASSERT_EQ(read.value()[0].formNote.blocks.size(), 1);
    EXPECT_EQ(std::get<FormNoteImageBlock>(read.value()[0].formNote.blocks[0]).sha256, writtenSha);
    ASSERT_EQ(read.value()[1].customHeaderSettings.imageAssets().size(), 1);
    EXPECT_EQ(read.value()[1].customHeaderSettings.imageAssets()[0].sha256, sha256Hex(thumb));
    EXPECT_EQ(headerStore.readDisplayBytes(sha256Hex(thumb)).value(), thumb);
}

TEST_F(FormsArchiveReaderTest, AStoringReadThatFailsWritesNoPicture) {
    put(kFolder + "note/n1/display.jpg", photo);
    Json first = form();
    first["formNote"] = noteWith(noteImage("n1", kFolder + "note/n1/display.jpg"));
    // The first form is good and has a picture; the second fails on its `archived` text. Writing
    // pictures while going through the forms would already have left a file by then.
    const Json second{{"id", "form-b"}, {"title", "Spelling"}, {"archived", "yes"}};
    put("sections/forms.json", QByteArray::fromStdString(Json::array({first, second}).dump()));

    EXPECT_TRUE(readPackagedForms({files, FormsArchiveImageMode::storing, noteStore, headerStore, clock, warnings}).isFailure());
    EXPECT_EQ(filesUnder(noteStore.root()), QStringList());
}

TEST(FormsArchiveImagePath, OnlyTheExpectedPathInsideThePackagePasses) {
    const QString expected = "assets/forms/f/note/b/display.jpg";
    // Doubled slashes, ".", a trailing slash and an inner ".." are resolved before comparing, so
    // "x/../f" counts as "f". A leading slash or a leading ".." is refused, and so is another
    // block's folder, even one that differs by case alone, such as "B" for "b".
    const std::vector<std::pair<QString, bool>> cases{
        {expected, true},
        {"assets//forms/./f/note/b/display.jpg/", true},
        {"assets/forms/x/../f/note/b/display.jpg", true},
        {"/assets/forms/f/note/b/display.jpg", false},
        {"../assets/forms/f/note/b/display.jpg", false},
        {"assets/forms/f/note/B/display.jpg", false},
        {"assets/forms/f/note/c/display.jpg", false},
    };
    for (const auto& [path, valid] : cases) EXPECT_EQ(isValidFormsArchiveImagePath(path, expected), valid) << path.toStdString();
}

TEST_F(FormsArchiveReaderTest, DecodingAPackageReadsItsTemplatesWithoutWritingAnything) {
    FormTemplate t = templateNamed("form-a", "Reading");
    t.formNote.blocks = {notePicture(noteStore, "n1", photo, thumb)};
    const auto built = service.buildFormsArchive({t});
    ASSERT_TRUE(built.isSuccess());
    // The store was filled while the template was made. Emptying it means that a file found after
    // decoding could come from decoding alone.
    ASSERT_TRUE(noteStore.clearAll().isSuccess());

    const auto decoded = service.decodeFormsArchiveBytes(built.value().bytes);
    ASSERT_TRUE(decoded.isSuccess()) << decoded.error().message.toStdString();
    ASSERT_EQ(decoded.value().size(), 1);
    // Compares the whole template, including its times and both picture hashes, although the store
    // no longer holds the pictures.
    EXPECT_EQ(decoded.value()[0], t);
    EXPECT_EQ(filesUnder(noteStore.root()), QStringList());

    // A groups package decodes as a package but is of the wrong kind, so it gets its own message;
    // bytes that are no package are merely expected to fail.
    Group group;
    group.id = "g";
    group.name = "Colours";
    const auto groups = service.buildGroupsArchive({group});
    EXPECT_EQ(service.decodeFormsArchiveBytes(groups.value().bytes).error().message, "Archive is not a forms package.");
    EXPECT_EQ(service.decodeFormsArchiveBytes("no zip").isFailure(), true);
}

}  // namespace
}  // namespace forms_archive_reader_test
}  // namespace sk

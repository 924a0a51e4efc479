/*
 * Builds forms packages through the fixture's service, then opens the bytes again to see what went
 * in: members, manifest, section JSON, pictures and warnings. One large template from richTemplate
 * drives a full round trip into fresh image stores and a check of member order, while smaller
 * situations run from a table of BuildCase rows. Sources that the caller does not pass, groups and
 * stored pictures are looked up while building, so they have to be in the fixture's stores before
 * buildFormsArchive runs. The last test covers the text key of a records compiler source on its
 * own.
 */
#include "application/archive/forms_archive_writer.h"

#include "application/archive/forms_archive_fixture.h"
#include "domain/common/digest.h"
#include "domain/entities/form_template_json.h"

#include <functional>

namespace sk {
namespace forms_archive_writer_test {
namespace {

using test::FormsArchiveFixture;

// Parses the first member whose path matches exactly. An absent path gives a null Json, so tests
// that care whether a member exists look at pathsOf instead.
Json sectionOf(const std::vector<std::pair<QString, QByteArray>>& files, const char* path) {
    for (const auto& [name, bytes] : files)
        if (name == path) return Json::parse(bytes.constBegin(), bytes.constEnd());
    return Json();
}

// Keeps the order of the list, so comparing two results compares the member order of the packages
// as well as the names.
QStringList pathsOf(const std::vector<std::pair<QString, QByteArray>>& files) {
    QStringList paths;
    for (const auto& file : files) paths << file.first;
    return paths;
}

// Adds a manifest reader and the large template to the shared fixture. Both are public because the
// BuildCase lambdas are handed the test object and call it from outside the class.
class FormsArchiveWriterTest : public FormsArchiveFixture {
public:
    // Takes the decoded value unchecked, so the bytes must come from a build that succeeded.
    Json manifestOf(const QByteArray& package) { return ArchivePackageCodec::decode(package).value().manifest; }

    // A template of every kind of picture, whose records compiler reads an archived stored form,
    // and whose dropdown takes its choices from a stored group.
    FormTemplate richTemplate() {
        // The f-marks field names this form by id. It is archived before the build, so the round
        // trip shows that an archived source is still found and that its archived state travels
        // with it.
        FormTemplate source = templateNamed("form-source", "Marks");
        source.fields = {classSelector("cs-source")};
        storeTemplate(source);
        EXPECT_TRUE(layer->formTemplates().archive("form-source").isSuccess());
        storeGroup("group-colours", "Colours");

        FormTemplate t = templateNamed("form-rich", "Weekly Reading Log");
        t.code = "WRL";
        t.description = "Books read this week";
        t.color = 0xFF336699u;
        t.tags = {"reading", "year 5"};
        t.version = 4;
        t.isPinned = true;
        t.authorDeviceId = "device-a";
        t.authorName = "Cikgu Aina";
        t.revisionHistory = {FormTemplateRevision{1, kThen, FormTemplateRevisionKind::created, "Created form", "Cikgu Aina",
                                                  "device-a", std::nullopt}};
        FormField title = field("f-title", FormFieldType::textInput);
        title.setRequiredness(FormFieldRequirementState::required);
        title.description = "What was read";
        title.defaultValue = Json("None yet");
        // The second field pulls in the stored group and the third the archived form. One root
        // template therefore accounts for 2 forms and 1 group in the package.
        t.fields = {title, groupDropdown("f-colour", "group-colours"),
                    classSelector("f-marks", QStringLiteral("form-source"))};
        t.fields[2].order = 2;
        // The tests pick these blocks by index: 1 is the picture with a thumbnail, 2 the one
        // without. Inserting a block before them would shift both.
        t.formNote.blocks = {FormNoteTextBlock{"n-text", "Read **daily**."},
                             notePicture(noteStore, "n-photo", test::gradientPhotoJpeg(64, 48), test::gradientPhotoJpeg(16, 12)),
                             notePicture(noteStore, "n-plain", test::gradientPhotoJpeg(40, 40), std::nullopt),
                             FormNoteDividerBlock{"n-line"}, FormNoteSpacerBlock{"n-gap", 12}};
        std::get<FormNoteImageBlock>(t.formNote.blocks[1]).caption = "Our library";
        t.headerEnabled = true;
        // The header and footer images are held as bytes in the template itself and become
        // header.bin and footer.bin. Note and header-block pictures go into an image store
        // instead, and the template knows them by their SHA-256.
        t.headerImage = test::gradientPhotoJpeg(80, 20);
        // Switched on here, and for the footer below, so that the round trip can show both flags
        // coming back as false.
        t.headerImagePickEnabled = true;
        t.customHeaderEnabled = true;
        HeaderContentBlock centre;
        centre.position = HeaderContentBlockPosition::center;
        centre.label = "SK Taman Desa";
        centre.field.type = HeaderContentFieldType::label;
        // The left picture has an empty id and the right one the id "crest". The member paths then
        // show both ways of naming a folder: header/header-left-block for the first and
        // header/crest for the second.
        t.customHeaderSettings = sanitizeCustomHeaderSettings(
            {3,
             {headerPicture(headerStore, "", HeaderContentBlockPosition::left, test::gradientPhotoJpeg(30, 30),
                            test::gradientPhotoJpeg(10, 10)),
              centre,
              headerPicture(headerStore, "crest", HeaderContentBlockPosition::right, test::gradientPhotoJpeg(32, 24),
                            std::nullopt)}});
        t.headerDividerEnabled = true;
        t.headerPaddingEnabled = true;
        t.headerPaddingPx = 20;
        t.headerDividerLengthPercent = 80;
        t.headerDividerColorValue = 0xFF112233u;
        t.footerEnabled = true;
        t.footerImage = test::gradientPhotoJpeg(80, 16);
        t.footerImagePickEnabled = true;
        t.footerFirstPageOnly = false;
        t.footerPaddingPx = 10;
        t.pageNumbersEnabled = true;
        t.showFormTitleInPdf = true;
        t.backgroundStartColorValue = 0xFFFFFFFFu;
        t.backgroundEndColorValue = 0xFFEEEEEEu;
        t.headerHeightPt = 90.5;
        t.footerHeightPt = 40;
        t.oneLineExportHeightPt = 40;
        return t;
    }
};

// Reads the package into two empty stores and compares three things with the original: the JSON
// members, the whole struct and the picture bytes. Using stores of their own matters, because in
// the original stores the pictures would be found even if the package had left them out.
TEST_F(FormsArchiveWriterTest, ARichTemplateReadsBackAsBuiltWithEveryPictureInTheNewStores) {
    const FormTemplate original = richTemplate();
    const auto built = service.buildFormsArchive({original});
    ASSERT_TRUE(built.isSuccess()) << built.error().message().toStdString();
    EXPECT_EQ(built.value().warnings, QStringList());
    EXPECT_EQ(built.value().entityCounts, (ArchiveEntityCounts{{"forms", 2}, {"groups", 1}}));

    // Read back on another device: stores of their own.
    ImageAssetStore notesThere{dataPath("there/form_note_assets")};
    ImageAssetStore headersThere{dataPath("there/custom_header_assets")};
    auto decoded = ArchivePackageCodec::decode(built.value().bytes);
    ASSERT_TRUE(decoded.isSuccess());
    QStringList warnings;
    // The storing mode puts the packaged pictures into the two stores passed here, which the byte
    // comparison further down depends on.
    const auto read = readPackagedForms(
        {decoded.value(), FormsArchiveImageMode::storing, notesThere, headersThere, clock, warnings});
    ASSERT_TRUE(read.isSuccess()) << read.error().toStdString();
    EXPECT_EQ(warnings, QStringList());
    ASSERT_EQ(read.value().size(), 2);
    // The root comes first and its dependency after it, so index 1 is form-source.
    EXPECT_EQ(read.value()[1].title, "Marks");
    EXPECT_TRUE(read.value()[1].archived);

    FormTemplate expected = original;
    expected.headerImagePickEnabled = false;  // picking is never carried
    expected.footerImagePickEnabled = false;
    const FormTemplate& back = read.value()[0];
    const Json got = formTemplateToJson(back);
    const Json want = formTemplateToJson(expected);
    // Going member by member makes a mismatch name the member that differs. The loop walks the
    // expected members, so an extra one in the result is caught by the size check after it.
    for (const auto& [member, value] : want.items()) EXPECT_EQ(got.value(member, Json()), value) << member;
    EXPECT_EQ(got.size(), want.size());
    EXPECT_EQ(back, expected);
    // The title field was made required through setRequiredness, and reading it back must not
    // raise the legacyRequired flag as well.
    for (const FormField& f : back.fields) EXPECT_FALSE(f.legacyRequired) << f.id.toStdString();

    struct Picture {
        // The thumbnail flag picks which of the store's two readers is used, and sha256 is then
        // the hash of the thumbnail itself, not of the picture it belongs to. The stores are held
        // by reference, so the rows must not outlive them.
        const char* what;
        const ImageAssetStore& here;
        const ImageAssetStore& there;
        QString sha256;
        bool thumbnail;
    };
    const auto& photo = std::get<FormNoteImageBlock>(original.formNote.blocks[1]);
    const auto& plain = std::get<FormNoteImageBlock>(original.formNote.blocks[2]);
    const QList<HeaderImageAsset> assets = original.customHeaderSettings.imageAssets();
    // Two of the three header blocks hold a picture, the centre one being a label. The table below
    // indexes this list, so its size has to be settled first.
    ASSERT_EQ(assets.size(), 2);
    const std::vector<Picture> pictures{
        {"note photo", noteStore, notesThere, *photo.sha256, false},
        {"note photo thumbnail", noteStore, notesThere, *photo.thumbnailSha256, true},
        {"note picture without thumbnail", noteStore, notesThere, *plain.sha256, false},
        {"left header picture", headerStore, headersThere, assets[0].sha256, false},
        {"left header thumbnail", headerStore, headersThere, *assets[0].thumbnailSha256, true},
        {"right header picture", headerStore, headersThere, assets[1].sha256, false},
    };
    for (const Picture& picture : pictures) {
        const auto mine = picture.thumbnail ? picture.here.readThumbnailBytes(picture.sha256)
                                            : picture.here.readDisplayBytes(picture.sha256);
        const auto theirs = picture.thumbnail ? picture.there.readThumbnailBytes(picture.sha256)
                                              : picture.there.readDisplayBytes(picture.sha256);
        // Both reads must have worked before value() is taken from either.
        ASSERT_TRUE(mine.isSuccess() && theirs.isSuccess()) << picture.what;
        EXPECT_EQ(theirs.value(), mine.value()) << picture.what;
    }
    // Three files in each store: the photo, its thumbnail and the plain picture for the note; the
    // left picture, its thumbnail and the crest for the header. A higher number would mean a
    // picture was stored that the table above does not account for.
    EXPECT_EQ(filesUnder(notesThere.root()).size(), 3);
    EXPECT_EQ(filesUnder(headersThere.root()).size(), 3);
}

// Two different orders are fixed here. In the ZIP the manifest comes first and the rest are sorted
// by path, while checksums.json lists the two template images, then the note pictures, the header
// pictures and last the sections.
TEST_F(FormsArchiveWriterTest, MembersAreWrittenInTheirOrderAndTheManifestSummarisesTheClosure) {
    const FormTemplate original = richTemplate();
    const auto built = service.buildFormsArchive({original});
    ASSERT_TRUE(built.isSuccess());

    auto zip = ZipArchive::open(built.value().bytes);
    ASSERT_TRUE(zip.isSuccess());
    const QString folder = "assets/forms/form-rich/";
    // The sort goes by character code: header.bin stands before header/crest because "." is 0x2E
    // and "/" is 0x2F.
    EXPECT_EQ(zip.value().paths(),
              (QStringList{"manifest.json", folder + "footer.bin", folder + "header.bin",
                           folder + "header/crest/display.jpg", folder + "header/header-left-block/display.jpg",
                           folder + "header/header-left-block/thumb.jpg", folder + "note/n-photo/display.jpg",
                           folder + "note/n-photo/thumb.jpg", folder + "note/n-plain/display.jpg", "checksums.json",
                           "sections/forms.json", "sections/groups.json"}));
    const auto files = filesOf(built.value().bytes);
    QStringList listed;
    const Json checksums = sectionOf(files, "checksums.json");
    for (const auto& [path, sum] : checksums.items()) listed << QString::fromStdString(path);
    // The manifest and checksums.json have no sum of their own, so the 12 members above give 10
    // entries here.
    EXPECT_EQ(listed, (QStringList{folder + "header.bin", folder + "footer.bin", folder + "note/n-photo/display.jpg",
                                   folder + "note/n-photo/thumb.jpg", folder + "note/n-plain/display.jpg",
                                   folder + "header/header-left-block/display.jpg",
                                   folder + "header/header-left-block/thumb.jpg", folder + "header/crest/display.jpg",
                                   "sections/forms.json", "sections/groups.json"}));

    const Json manifest = manifestOf(built.value().bytes);
    // Comparing the dumped text makes the order of the keys part of the expectation, not just
    // their values.
    EXPECT_EQ(manifest["sections"].dump(), R"({"forms":"sections/forms.json","groups":"sections/groups.json"})");
    // form-source shows up twice, once as a form that came along and once as a compiler source.
    // Its source entry has an id and no title because the field gave no title.
    EXPECT_EQ(manifest["dependencySummary"].dump(),
              R"({"rootFormIds":["form-rich"],"dependencyFormIds":["form-source"],)"
              R"("recordsCompilerSourceTemplates":[{"id":"form-source"}],"groupIds":["group-colours"]})");
    const Json section = sectionOf(files, "sections/forms.json");
    QStringList keys;
    for (const auto& [key, value] : section[0].items()) keys << QString::fromStdString(key);
    // The keys are compared as a list, so their order counts. The two image pick flags are set in
    // the template yet have no key here, which agrees with their reading back as false.
    EXPECT_EQ(keys, (QStringList{"id", "title", "code", "description", "formNote", "fields", "tags", "version",
                                 "archived", "isPinned", "colorValue", "authorDeviceId", "authorName", "revisionHistory",
                                 "headerEnabled", "headerImagePath", "customHeaderEnabled", "customHeaderSettings",
                                 "headerFirstPageOnly", "headerDividerEnabled", "headerPaddingEnabled", "headerPaddingPx",
                                 "headerDividerLengthPercent", "headerDividerColorValue", "footerEnabled",
                                 "customFooterEnabled", "customFooterSettings", "footerImagePath", "footerFirstPageOnly",
                                 "footerDividerEnabled", "footerPaddingEnabled", "footerPaddingPx",
                                 "footerDividerLengthPercent", "pageNumbersEnabled", "showFormTitleInPdf",
                                 "backgroundStartColorValue", "backgroundEndColorValue", "headerHeightPt",
                                 "footerHeightPt", "oneLineExportHeightPt", "createdAt", "updatedAt"}));
    // Block 2 is the picture without a thumbnail. value() falls back to null, so this holds both
    // when the member is absent and when it is written as null.
    EXPECT_EQ(section[0]["formNote"]["blocks"][2].value("thumbnailAssetPath", Json()), Json());
    // Entry 1 is form-source, for which richTemplate sets no code, so the key is left out instead
    // of being written empty.
    EXPECT_EQ(section[1].contains("code"), false);

    // The same store built again gives the same bytes but for the export's id and time.
    clock.advanceMilliseconds(61'000);
    const auto again = service.buildFormsArchive({original});
    ASSERT_TRUE(again.isSuccess());
    auto first = filesOf(built.value().bytes);
    auto second = filesOf(again.value().bytes);
    ASSERT_EQ(pathsOf(first), pathsOf(second));
    // Starts at 1 because member 0 is the manifest, which holds the id and time that do change.
    // The path lists were asserted equal just before, so second has an element for every index
    // used.
    for (std::size_t i = 1; i < first.size(); ++i) EXPECT_EQ(first[i].second, second[i].second) << first[i].first.toStdString();
    Json one = manifestOf(built.value().bytes);
    Json two = manifestOf(again.value().bytes);
    EXPECT_NE(one["exportId"], two["exportId"]);
    EXPECT_NE(one["exportedAt"], two["exportedAt"]);
    // With the two changing keys removed, what remains of both manifests has to be equal.
    for (const char* key : {"exportId", "exportedAt"}) {
        one.erase(key);
        two.erase(key);
    }
    EXPECT_EQ(one, two);
}

// One situation of building, and what the package must then say.
struct BuildCase {
    const char* name;
    // Receives the test object so that it can store sources and pictures before it returns the
    // root templates.
    std::function<QList<FormTemplate>(FormsArchiveWriterTest&)> templates;
    bool includeGroups;
    // Is called whether or not the build worked. A row that expects a package reads value(), and a
    // row that expects a refusal compares the text from refusal().
    std::function<void(const Result<ArchiveExportResult, ExportError>&, FormsArchiveWriterTest&)> check;
};

// Needs a build that succeeded, since value() is taken without a check.
Json sectionOfBuilt(const Result<ArchiveExportResult, ExportError>& built, const char* path) {
    return sectionOf(FormsArchiveFixture::filesOf(built.value().bytes), path);
}

// A build that unexpectedly succeeds gives "(built)", so the comparison fails with a readable text
// and error() is not asked of a success.
QString refusal(const Result<ArchiveExportResult, ExportError>& built) {
    return built.isFailure() ? built.error().message() : QStringLiteral("(built)");
}

// Four of the rows expect a refusal. It comes back as a failed Result whose message is "Failed to
// create export file: " followed by the reason, and the rows compare the full text.
TEST_F(FormsArchiveWriterTest, EachSituationOfBuildingGivesItsPackageOrItsRefusal) {
    const std::vector<BuildCase> cases{
        {"the same template twice is carried once",
         [](auto&) {
             const FormTemplate t = templateNamed("form-a", "A");
             return QList<FormTemplate>{t, t};
         },
         true,
         [](const auto& built, auto& self) {
             // No group is used, so the counts have no "groups" key at all, as opposed to one with
             // a zero.
             EXPECT_EQ(built.value().entityCounts, (ArchiveEntityCounts{{"forms", 1}}));
             EXPECT_EQ(self.manifestOf(built.value().bytes)["dependencySummary"]["rootFormIds"].dump(), R"(["form-a"])");
         }},
        {"two templates naming each other are each carried once",
         [](auto&) {
             FormTemplate a = templateNamed("form-a", "A");
             FormTemplate b = templateNamed("form-b", "B");
             // The two forms point at each other, so following sources has to stop at a template
             // that is already taken or it would go round without end.
             a.fields = {classSelector("a-source"), classSelector("a-compiler", QStringLiteral("form-b"))};
             b.fields = {classSelector("b-source"), classSelector("b-compiler", QStringLiteral("form-a"))};
             return QList<FormTemplate>{a, b};
         },
         true,
         [](const auto& built, auto& self) {
             const Json summary = self.manifestOf(built.value().bytes)["dependencySummary"];
             EXPECT_EQ(summary["rootFormIds"].dump(), R"(["form-a","form-b"])");
             EXPECT_EQ(summary["dependencyFormIds"].dump(), "[]");
             // The order follows the roots: the compiler in form-a names form-b, then the one in
             // form-b names form-a. Both were chosen by the caller, so neither counts as a
             // dependency above.
             EXPECT_EQ(summary["recordsCompilerSourceTemplates"].dump(), R"([{"id":"form-b"},{"id":"form-a"}])");
         }},
        {"the caller's version of a stored template is carried and resolves the source",
         [](auto& self) {
             FormTemplate source = templateNamed("form-source", "Old marks");
             source.fields = {classSelector("cs")};
             self.storeTemplate(source);
             FormTemplate renamed = source;
             renamed.title = "Marks";
             FormTemplate user = templateNamed("form-user", "User");
             // The title is the sole link to the source. The store still calls it "Old marks", so
             // "Marks" can be found through the caller's renamed copy but not through the stored
             // one.
             user.fields = {classSelector("cs-user", std::nullopt, QStringLiteral("Marks"))};
             return QList<FormTemplate>{user, renamed};
         },
         true,
         [](const auto& built, auto&) {
             ASSERT_TRUE(built.isSuccess()) << refusal(built).toStdString();
             const Json section = sectionOfBuilt(built, "sections/forms.json");
             ASSERT_EQ(section.size(), 2u);
             EXPECT_EQ(section[1]["title"], "Marks");
         }},
        {"a source found in the store is carried after the roots",
         [](auto& self) {
             FormTemplate source = templateNamed("form-source", "Marks");
             source.fields = {classSelector("cs")};
             self.storeTemplate(source);
             FormTemplate user = templateNamed("form-user", "User");
             // The title is trimmed before the lookup: " Marks " finds the stored "Marks", and the
             // manifest lists the trimmed text. The entry has no id because the field named none.
             user.fields = {classSelector("cs-user", std::nullopt, QStringLiteral(" Marks "))};
             return QList<FormTemplate>{user};
         },
         true,
         [](const auto& built, auto& self) {
             const Json summary = self.manifestOf(built.value().bytes)["dependencySummary"];
             EXPECT_EQ(summary["dependencyFormIds"].dump(), R"(["form-source"])");
             EXPECT_EQ(summary["recordsCompilerSourceTemplates"].dump(), R"([{"title":"Marks"}])");
         }},
        {"a compiler without a source refuses the export",
         [](auto&) {
             FormTemplate t = templateNamed("form-a", "Attendance");
             // The last argument turns the compiler on although both the source id and the source
             // title are absent.
             t.fields = {classSelector("cs", std::nullopt, std::nullopt, true)};
             return QList<FormTemplate>{t};
         },
         true,
         [](const auto& built, auto&) {
             EXPECT_EQ(refusal(built), "Failed to create export file: Form \"Attendance\" has Records Compiler enabled "
                                       "without a Record Type source form.");
         }},
        {"a source nowhere to be found refuses the export",
         [](auto&) {
             FormTemplate t = templateNamed("form-a", "Attendance");
             // Neither the id nor the title leads to a template. The message names the source by
             // its title even though an id was given too.
             t.fields = {classSelector("cs", QStringLiteral("form-gone"), QStringLiteral("Marks"))};
             return QList<FormTemplate>{t};
         },
         true,
         [](const auto& built, auto&) {
             EXPECT_EQ(refusal(built), "Failed to create export file: Selected form \"Attendance\" requires Records "
                                       "Compiler source form \"Marks\", but that form is not available for export.");
         }},
        {"no templates refuse the export", [](auto&) { return QList<FormTemplate>{}; }, true,
         [](const auto& built, auto&) {
             EXPECT_EQ(refusal(built), "Failed to create export file: No form templates were selected for export.");
         }},
        {"a group that is not here refuses the export",
         [](auto&) {
             FormTemplate t = templateNamed("form-a", "A");
             t.fields = {groupDropdown("f", "group-gone")};
             return QList<FormTemplate>{t};
         },
         true,
         [](const auto& built, auto&) {
             EXPECT_EQ(refusal(built), "Failed to create export file: Selected forms reference missing group \"group-gone\".");
         }},
        {"without groups no group is loaded, yet their ids are listed",
         [](auto&) {
             FormTemplate t = templateNamed("form-a", "A");
             FormField suggestions = field("f-text", FormFieldType::textInput);
             suggestions.options = Json{{"allowUseGroup", true}, {"textSuggestionSourceType", "group"},
                                        {"textSuggestionSourceId", "group-names"}};
             // Group ids are listed by first use and without repeats: group-gone, group-names,
             // group-gone gives two entries. The middle one comes from a text field, whose
             // suggestion options can name a group as well.
             t.fields = {groupDropdown("f", "group-gone"), suggestions, groupDropdown("f2", "group-gone")};
             return QList<FormTemplate>{t};
         },
         false,
         [](const auto& built, auto& self) {
             // The row before shows a missing group refusing the export. With groups left out the
             // same kind of reference must not be looked up, so the build succeeds.
             ASSERT_TRUE(built.isSuccess()) << refusal(built).toStdString();
             EXPECT_EQ(built.value().entityCounts, (ArchiveEntityCounts{{"forms", 1}}));
             const Json manifest = self.manifestOf(built.value().bytes);
             EXPECT_EQ(manifest["sections"].dump(), R"({"forms":"sections/forms.json"})");
             EXPECT_EQ(manifest["dependencySummary"]["groupIds"].dump(), R"(["group-gone","group-names"])");
             EXPECT_FALSE(pathsOf(FormsArchiveFixture::filesOf(built.value().bytes)).contains("sections/groups.json"));
         }},
        {"an empty header image writes no member and no path",
         [](auto&) {
             FormTemplate t = templateNamed("form-a", "A");
             // An image that is set but holds no bytes is treated as no image.
             t.headerImage = QByteArray();
             return QList<FormTemplate>{t};
         },
         true,
         [](const auto& built, auto&) {
             EXPECT_FALSE(sectionOfBuilt(built, "sections/forms.json")[0].contains("headerImagePath"));
             EXPECT_FALSE(pathsOf(FormsArchiveFixture::filesOf(built.value().bytes)).contains("assets/forms/form-a/header.bin"));
         }},
        {"a missing note picture with its thumbnail present travels as the thumbnail and one warning",
         [](auto& self) {
             FormTemplate t = templateNamed("form-a", "Reading");
             FormNoteImageBlock block =
                 notePicture(self.noteStore, "n1", test::gradientPhotoJpeg(20, 20), test::gradientPhotoJpeg(8, 8));
             // Removes the display file directly on disk while the block keeps its hash. The
             // thumbnail is a separate file and stays, so it can still be packed.
             QFile::remove(self.noteStore.findDisplayFilePath(*block.sha256).value().value());
             t.formNote.blocks = {block};
             return QList<FormTemplate>{t};
         },
         true,
         [](const auto& built, auto&) {
             EXPECT_EQ(built.value().warnings,
                       QStringList{"Form \"Reading\" was exported without one Form Note image because the local asset is missing."});
             const Json block = sectionOfBuilt(built, "sections/forms.json")[0]["formNote"]["blocks"][0];
             EXPECT_FALSE(block.contains("assetPath"));
             EXPECT_EQ(block["thumbnailAssetPath"], "assets/forms/form-a/note/n1/thumb.jpg");
         }},
        {"a header picture block without an id keeps its files in its position's folder",
         [](auto& self) {
             FormTemplate t = templateNamed("form-a", "A");
             HeaderContentBlock right = headerPicture(self.headerStore, "  ", HeaderContentBlockPosition::right,
                                                      test::gradientPhotoJpeg(20, 20), std::nullopt);
             t.customHeaderSettings = sanitizeCustomHeaderSettings({3, {right}});
             return QList<FormTemplate>{t};
         },
         true,
         [](const auto& built, auto&) {
             const Json blocks = sectionOfBuilt(built, "sections/forms.json")[0]["customHeaderSettings"]["blocks"];
             // The right block is found at index 2 although the template was given a single block.
             // The id of two spaces counts as no id, so the folder takes its name from the
             // position.
             EXPECT_EQ(blocks[2]["field"]["options"]["displayPath"],
                       "assets/forms/form-a/header/header-right-block/display.jpg");
         }},
    };
    for (const BuildCase& each : cases) {
        SCOPED_TRACE(each.name);
        // One fixture serves all the rows, and two of them store a form-source with different
        // titles. Deleting what earlier rows stored keeps a source from being found by a row that
        // did not put it there.
        const auto stored = layer->formTemplates().getAllIncludingDeleted();
        for (const FormTemplate& old : stored.value()) (void)layer->formTemplates().deleteById(old.id);
        // The templates are an argument of the build, so whatever that function stores is in place
        // before the build starts.
        const auto built = service.buildFormsArchive(each.templates(*this), each.includeGroups);
        each.check(built, *this);
    }
}

// A key is the id and the title joined by "::", and either half may be missing.
TEST(RecordsCompilerSourceDependency, KeysSplitAtTheFirstSeparatorIntoTrimmedHalves) {
    using Dependency = RecordsCompilerSourceDependency;
    // The first "::" ends the id and later ones belong to the title: this key gives "id-1" and
    // "Marks::Term 1", both trimmed.
    EXPECT_EQ(Dependency::fromKey(" id-1 :: Marks::Term 1 "), (Dependency{"id-1", "Marks::Term 1"}));
    EXPECT_EQ(Dependency::fromKey("::Marks"), (Dependency{std::nullopt, "Marks"}));
    EXPECT_EQ(Dependency::fromKey(" id-2 "), (Dependency{"id-2", std::nullopt}));
    EXPECT_EQ(Dependency::fromKey("  "), (Dependency{}));
    // The leading separator stays when there is no id; without it, "Marks" would be read back as
    // an id.
    EXPECT_EQ((Dependency{std::nullopt, "Marks"}).key(), "::Marks");
    EXPECT_EQ((Dependency{"id", std::nullopt}).toManifestJson().dump(), R"({"id":"id"})");
    EXPECT_EQ((Dependency{}).displayName(), "Unknown");
}

}  // namespace
}  // namespace forms_archive_writer_test
}  // namespace sk

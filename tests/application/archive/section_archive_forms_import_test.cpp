/*
 * Tests how SectionArchiveService checks and imports packages of forms, with the fixture's
 * repositories and picture stores behind it. A test builds package bytes from JSON or from
 * templates, hands them to `validate` or `import`, and compares the errors, the counts and what is
 * then stored. Two services share the same data: the fixture's `service`, and `withRecords`, which
 * also gets the saved records and the Link IDs and does the imports. Tables cover the package
 * checks and the duplicate modes, and single tests cover dependencies, clean-up and the writes
 * that must not happen. The last test covers the turn object that makes a second taker wait for
 * the first.
 */
#include "application/archive/section_archive_service.h"

#include "application/archive/archive_import_turns.h"
#include "application/archive/forms_archive_fixture.h"
#include "application/await_task.h"
#include "application/links/connection_link_bundles.h"
#include "application/links/connection_link_service.h"
#include "data/repositories/saved_record_repository.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <QDirIterator>
#include <QFile>

#include <functional>

namespace sk {
namespace section_archive_forms_import_test {
namespace {

using test::FormsArchiveFixture;

// Compared as the whole and sole error of a preview, so a change to the service's wording has to
// be made here too.
const QString kLinkIdSentence = QStringLiteral(
    "Delete or disconnect at least one connected form bundle before adding another one. Link IDs are limited from "
    "#A-0 to #Z-9.");

// Gives only id, title and fields. Rows that expect no errors with such a form therefore also show
// that a form's other members may be left out.
Json formJson(const char* id, const char* title, Json fields = Json::array()) {
    return Json{{"id", id}, {"title", title}, {"fields", std::move(fields)}};
}
// The id doubles as the label. The form depends on the group through the pair `optionSourceType`
// "group" and `optionSourceId`; the missing-group errors name that second value.
Json dropdownOn(const char* id, const char* groupId) {
    return Json{{"id", id}, {"type", "dropdown"}, {"label", id},
                {"options", {{"optionSourceType", "group"}, {"optionSourceId", groupId}}}};
}
// Holds one fixed item, "Red", because the tests that use it look at the group's id and not at its
// choices.
Json groupJson(const char* id, const char* name) {
    return Json{{"id", id}, {"name", name}, {"items", Json::array({{{"id", "i1"}, {"value", "Red"}}})}};
}

// Shared base of the plain tests and of both parameterised suites, so each test gets its own
// stores and both services.
class FormsPackagesTest : public FormsArchiveFixture {
public:
    // A package of the kind whose members are the given sections, its manifest made by the service
    // with `extra` members ("dependencySummary") or the given manifest when one is given.
    QByteArray package(const char* kind, std::vector<std::pair<QString, Json>> sections, const Json& extra = Json::object(),
                       const std::optional<Json>& manifest = std::nullopt) {
        ArchivePackageEntries entries;
        for (auto& [path, json] : sections) entries.emplace_back(path, ArchivePackageCodec::encodeJson(json));
        // `kind` must be a text the service knows, since `.value()` is taken on the lookup. A test
        // that wants an unknown or absent kind passes its own `manifest`, which skips the lookup
        // and is written as it stands.
        Json made = manifest ? *manifest
                             : service.buildManifest({}, archivePackageKindFromManifestValue(kind).value(), Json::object(), extra);
        return ArchivePackageCodec::encode(entries, made).value();
    }
    // Without `groups` the package has no sections/groups.json at all, which is not the same as an
    // empty one. The forms section is written even when `forms` is an empty array.
    QByteArray formsPackage(const Json& forms, const std::optional<Json>& groups = std::nullopt,
                            const Json& extra = Json::object()) {
        std::vector<std::pair<QString, Json>> sections{{"sections/forms.json", forms}};
        if (groups) sections.emplace_back("sections/groups.json", *groups);
        return package("forms", sections, extra);
    }

    // Waits for the task so the tests can stay synchronous. With `on` left null the fixture's
    // `service` does the check, and that one has no Link IDs; pass `&withRecords` to have them
    // checked.
    ArchiveImportPreview validate(const QByteArray& bytes, const std::optional<QString>& name = QStringLiteral("f.kfrm"),
                                  QSet<QString> available = {}, std::optional<ArchivePackageKind> expected = std::nullopt,
                                  SectionArchiveService* on = nullptr) {
        return test::awaitTask((on ? *on : service).validateArchive(bytes, name, std::move(available), expected));
    }
    // Expects the call itself to succeed; a form that could not be imported shows up in
    // `stats.errors` instead, so tests compare that list as well. After a failed call the empty
    // stats make `forms` return -1, which matches no expected count.
    ArchiveImportStats import(const QByteArray& bytes, ArchiveDuplicateMode mode, FormsArchiveImportOptions options = {}) {
        auto imported = test::awaitTask(withRecords.importFormsArchive(bytes, mode, std::move(options)));
        EXPECT_TRUE(imported.isSuccess()) << (imported.isFailure() ? imported.error().message.toStdString() : "");
        return imported.isSuccess() ? imported.value() : ArchiveImportStats{};
    }
    // Finds deleted forms too, so a value here does not mean the form is live; look at `deletedAt`
    // for that.
    std::optional<FormTemplate> stored(const QString& id) {
        const auto found = layer->formTemplates().getByIdIncludingDeleted(id);
        return found.isSuccess() ? std::optional<FormTemplate>(found.value()) : std::nullopt;
    }
    std::vector<FormTemplate> live() { return layer->formTemplates().getAllIncludingArchived().value(); }
    // Returns -1 when the kind has no entry, which keeps "not counted" apart from a real count of
    // 0. A test expecting 0 thus also checks that the entry is there.
    static std::int64_t forms(const std::map<ArchivePackageKind, std::int64_t>& counts) {
        const auto found = counts.find(ArchivePackageKind::forms);
        return found == counts.end() ? -1 : found->second;
    }
    // Stores first and deletes afterwards, so the id stays known to the repository as a deleted
    // form, unlike an id that was never stored.
    void storeDeleted(const FormTemplate& t) {
        storeTemplate(t);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(layer->formTemplates().deleteById(t.id).isSuccess());
    }
    // A source form "a" and a form "b" whose records compiler reads it.
    FormTemplate sourceA() const {
        // A class selector with no compiler source, so this form depends on no other.
        FormTemplate a = templateNamed("a", "Attendance");
        a.fields = {classSelector("a-sel")};
        return a;
    }
    // Names its source by id "a" and by the title "Attendance". Both have to match `sourceA`,
    // since the tests tell the copies apart by title.
    FormTemplate compilerB() const {
        FormTemplate b = templateNamed("b", "Summary");
        b.fields = {classSelector("b-sel", QStringLiteral("a"), QStringLiteral("Attendance"))};
        return b;
    }
    // Reads the first field only, so the form must have one and it must be the class selector.
    // Empty when the field names no source.
    static std::optional<QString> compilerSourceOf(const FormTemplate& t) {
        return extractClassSelectorFieldConfig(t.fields[0].options).recordsCompiler.sourceTemplateId;
    }

    // The package service with the saved records (so its clean-up runs) and the Link IDs.
    ConnectionLinkService links{layer->appSettings(), layer->formTemplates(), layer->groups(), clock};
    // `links` has to stay declared above this member: members are built in declaration order and
    // destroyed in reverse, so the Link ID service exists for as long as this service holds its
    // address.
    SectionArchiveService withRecords{[this] {
        SectionArchiveServiceParts parts{layer->groups(), clock, ids, saveDialog, shareSheet};
        parts.formTemplates = &layer->formTemplates();
        parts.formNoteAssets = &noteStore;
        parts.customHeaderAssets = &headerStore;
        // This is what makes validation ask for free Link IDs; the fixture's `service` accepts the
        // same package without that check.
        parts.links = &links;
        parts.savedRecords = &layer->savedRecords();
        return parts;
    }()};
};

// -- Checking a package.

struct ValidateCase {
    const char* name;
    // A function and not ready bytes, because the table is built before any fixture exists and
    // packages are made with the fixture's service.
    std::function<QByteArray(FormsPackagesTest&)> bytes;
    std::optional<ArchivePackageKind> expected;
    ArchivePackageKind kind;     // of the preview
    QStringList errors;          // exactly; "*" alone: one error, whatever its text
    // The name counts as well as the content: the row with "REPORT.KRCD" is taken for a record
    // package although its manifest says forms.
    const char* fileName = "package.kfrm";
    // Group ids the caller promises to supply; they satisfy a reference without being in the
    // package or stored here.
    QSet<QString> available = {};
};

class ValidateArchiveTable : public FormsPackagesTest, public ::testing::WithParamInterface<ValidateCase> {};

TEST_P(ValidateArchiveTable, GivesTheKindAndExactlyTheErrorsOfThePackage) {
    const ValidateCase& c = GetParam();
    // Both groups are set up for every row, so a row can refer to a live group or to one that is
    // here only as deleted.
    storeGroup("g-here", "Here");
    storeGroup("g-deleted", "Deleted");
    ASSERT_TRUE(layer->groups().deleteById("g-deleted").isSuccess());
    const ArchiveImportPreview preview = validate(c.bytes(*this), QString::fromLatin1(c.fileName), c.available, c.expected);
    EXPECT_EQ(preview.expectedKind, c.kind);
    // The star is for a message that comes from the zip reader, whose wording is not fixed here;
    // the number of errors still is.
    if (c.errors == QStringList{"*"})
        EXPECT_EQ(preview.errors.size(), 1) << preview.errors.join('\n').toStdString();
    else
        EXPECT_EQ(preview.errors, c.errors) << preview.errors.join('\n').toStdString();
    // Ties the flag to the list: a preview is valid exactly when it has no errors, so warnings
    // alone do not spoil it.
    EXPECT_EQ(preview.isValid(), preview.errors.isEmpty());
}

// With no expected kind, an unreadable file or an unknown kind is reported as master, and so is a
// package whose JSON has a wrong type, even though its manifest says forms. A mismatch of kinds
// ends the check early: the row expecting classes has an empty forms array, yet gets only the
// mismatch and not the missing-section error. An empty array counts as missing for forms but is
// accepted for groups.
const ValidateCase kValidateCases[] = {
    {"NotAZipIsItsReadersError", [](auto&) { return QByteArray("this is no zip"); }, std::nullopt,
     ArchivePackageKind::master, {"*"}},
    {"MissingKindWithoutExpectedKindIsMaster",
     [](FormsPackagesTest& t) { return t.package("forms", {}, {}, Json{{"entityCounts", Json::object()}}); },
     std::nullopt, ArchivePackageKind::master, {"Unsupported or missing package kind."}},
    {"UnknownKindWithoutExpectedKindIsMaster",
     [](FormsPackagesTest& t) { return t.package("forms", {}, {}, Json{{"packageKind", "banana"}}); }, std::nullopt,
     ArchivePackageKind::master, {"Unsupported or missing package kind."}},
    {"ClassesExpectedAndFormsChosenChecksNoSection",
     [](FormsPackagesTest& t) { return t.formsPackage(Json::array()); }, ArchivePackageKind::classes,
     ArchivePackageKind::forms, {"Expected Classes Archive, but the selected file is Forms Archive."}},
    {"UpperCaseRecordNameIsARecordPackageWhateverIsExpected",
     [](FormsPackagesTest& t) { return t.formsPackage(Json::array({formJson("f1", "One")})); },
     ArchivePackageKind::forms, ArchivePackageKind::records, {"Record packages are not available here."},
     "REPORT.KRCD"},
    {"EmptyFormsArrayIsInvalid", [](FormsPackagesTest& t) { return t.formsPackage(Json::array()); }, std::nullopt,
     ArchivePackageKind::forms, {"Forms archive is missing sections/forms.json."}},
    {"EmptyGroupsArrayIsValid",
     [](FormsPackagesTest& t) { return t.package("groups", {{"sections/groups.json", Json::array()}}); },
     ArchivePackageKind::groups, ArchivePackageKind::groups, {}},
    {"GroupsPackageWithoutItsSection", [](FormsPackagesTest& t) { return t.package("groups", {}); }, std::nullopt,
     ArchivePackageKind::groups, {"Groups archive is missing sections/groups.json."}},
    {"ClassesPackageWithoutItsSection", [](FormsPackagesTest& t) { return t.package("classes", {}); }, std::nullopt,
     ArchivePackageKind::classes, {"Classes archive is missing sections/classes.json."}},
    {"GroupInThePackageRaisesNothing",
     [](FormsPackagesTest& t) {
         // The reference is met by the package's own groups section; nothing called "g-packaged"
         // is stored.
         return t.formsPackage(Json::array({formJson("f1", "One", Json::array({dropdownOn("d", "g-packaged")}))}),
                               Json::array({groupJson("g-packaged", "Colours")}));
     },
     std::nullopt, ArchivePackageKind::forms, {}},
    {"GroupAmongTheAvailableRaisesNothing",
     [](FormsPackagesTest& t) {
         // The group is neither packed nor stored. Only the id set at the end of the row keeps
         // this from being an error.
         return t.formsPackage(Json::array({formJson("f1", "One", Json::array({dropdownOn("d", "g-coming")}))}));
     },
     std::nullopt, ArchivePackageKind::forms, {}, "package.kfrm", {"g-coming"}},
    {"GroupStoredHereRaisesNothing",
     [](FormsPackagesTest& t) {
         // The package brings no groups, so the live "g-here" stored by the test body has to
         // satisfy the reference.
         return t.formsPackage(Json::array({formJson("f1", "One", Json::array({dropdownOn("d", "g-here")}))}));
     },
     std::nullopt, ArchivePackageKind::forms, {}},
    {"GroupHereOnlyAsDeletedIsMissingOncePerForm",
     [](FormsPackagesTest& t) {
         // A deleted group does not satisfy a reference. Two forms name the same one, and the
         // message comes twice: it is not merged across forms.
         return t.formsPackage(Json::array({formJson("f1", "One", Json::array({dropdownOn("d", "g-deleted")})),
                                            formJson("f2", "Two", Json::array({dropdownOn("d", "g-deleted")}))}));
     },
     std::nullopt, ArchivePackageKind::forms,
     {R"(Form archive references missing group "g-deleted".)", R"(Form archive references missing group "g-deleted".)"}},
    {"TextInputWithGroupUseOffIsStillChecked",
     [](FormsPackagesTest& t) {
         // Two things must not hide the reference: the switch `allowUseGroup` being off, and the
         // blanks around " group ", which are ignored when the source type is read.
         const Json input{{"id", "t"}, {"type", "textInput"}, {"label", "t"},
                          {"options", {{"allowUseGroup", false}, {"textSuggestionSourceType", " group "},
                                       {"textSuggestionSourceId", "g-gone"}}}};
         return t.formsPackage(Json::array({formJson("f1", "One", Json::array({input}))}));
     },
     std::nullopt, ArchivePackageKind::forms, {R"(Form archive references missing group "g-gone".)"}},
    {"MissingRecordsCompilerSource",
     [](FormsPackagesTest& t) {
         // The form itself has no compiler field, so the error comes from the manifest's
         // dependency summary alone. It names the source by its title, "Attendance", and not by
         // its id.
         const Json summary{{"dependencySummary",
                             {{"recordsCompilerSourceTemplates", Json::array({{{"id", " src-x "}, {"title", "Attendance"}}})}}}};
         return t.formsPackage(Json::array({formJson("f1", "One")}), std::nullopt, summary);
     },
     std::nullopt, ArchivePackageKind::forms,
     {R"(Form archive requires Records Compiler source form "Attendance" but it is not bundled and is not available on this device.)"}},
    {"AWrongJsonTypeCouldNotBeValidated",
     [](FormsPackagesTest& t) { return t.formsPackage(Json::array({Json{{"id", "f1"}, {"title", 5}}})); },
     std::nullopt, ArchivePackageKind::master,
     {R"(Archive could not be validated: form member "title" must be a text)"}},
    {"AFormEntryThatIsNoObjectCouldNotBeValidated",
     [](FormsPackagesTest& t) { return t.formsPackage(Json::array({formJson("f1", "One"), 7})); }, std::nullopt,
     ArchivePackageKind::master, {"Archive could not be validated: every entry of the forms section must be an object"}},
};

// GoogleTest builds test names from these, so each row name must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ValidateArchiveTable, ::testing::ValuesIn(kValidateCases),
                         [](const ::testing::TestParamInfo<ValidateCase>& row) { return std::string(row.param.name); });

TEST_F(FormsPackagesTest, ValidationKeepsTheManifestItsCountsAndTheReadersWarnings) {
    // A block type the reader does not support is dropped with a warning, and the form around it
    // stays importable.
    const Json note{{"schemaVersion", 1}, {"blocks", Json::array({{{"id", "v"}, {"type", "video"}}})}};
    Json form = formJson("f1", "One");
    form["formNote"] = note;
    const QByteArray bytes = package("forms", {{"sections/forms.json", Json::array({form})}}, Json::object());
    const ArchiveImportPreview preview = validate(bytes, QStringLiteral("one.kfrm"));
    EXPECT_TRUE(preview.isValid()) << preview.errors.join('\n').toStdString();
    EXPECT_EQ(preview.warnings,
              QStringList{R"(Imported form "f1" contains an unsupported Form Note block type that was skipped.)"});
    EXPECT_EQ(preview.fileName, QStringLiteral("one.kfrm"));
    EXPECT_EQ(preview.bytes, bytes);
    EXPECT_EQ(preview.manifest["packageKind"], "forms");
    // Holds because the manifest took its time from the same clock, which must not move between
    // building and checking.
    EXPECT_EQ(preview.exportedAt, clock.now().toUtc());

    // An unreadable package keeps the kind the caller expected; without one it would be reported
    // as master, as in the table. Manifest and counts stay empty because nothing was read.
    const ArchiveImportPreview broken = validate("no zip", std::nullopt, {}, ArchivePackageKind::groups);
    EXPECT_EQ(broken.expectedKind, ArchivePackageKind::groups);
    EXPECT_TRUE(broken.manifest.empty());
    EXPECT_TRUE(broken.entityCounts.empty());
}

TEST_F(FormsPackagesTest, OneFormNeverAsksForALinkIdAndTwoFormsDoWhenNoneIsFree) {
    storeGroup("g1", "Colours");
    // Uses up every Link ID: each stored form has a dropdown on the group, which makes it a
    // connected form.
    for (int n = 0; n < kConnectionLinkIdCount; ++n) {
        FormTemplate t = templateNamed(QString("t%1").arg(n), QString("Connected %1").arg(n));
        t.fields = {groupDropdown("d", "g1")};
        // Gives each form its own creation time, 1000 microseconds apart, so form 3 gets 3000 and
        // no two tie when ordered by age.
        t.createdAt = Timestamp::fromMicrosecondsSinceEpoch(n * 1000);
        storeTemplate(t);
    }
    const QByteArray one = formsPackage(Json::array({formJson("n1", "New one")}));
    // Neither form has a field, let alone a group. Bringing in two forms together is enough to
    // need a Link ID, while the single form above needs none.
    const QByteArray two = formsPackage(Json::array({formJson("n1", "New one"), formJson("n2", "New two")}));
    EXPECT_TRUE(validate(one, QStringLiteral("one.kfrm"), {}, std::nullopt, &withRecords).isValid());
    EXPECT_EQ(validate(two, QStringLiteral("two.kfrm"), {}, std::nullopt, &withRecords).errors, QStringList{kLinkIdSentence});
    EXPECT_TRUE(validate(two).isValid()) << "a service without Link IDs checks none";
}

TEST_F(FormsPackagesTest, ValidationWritesNothing) {
    // Ten pictures in five forms, built from the stores, which are then emptied.
    QList<FormTemplate> templates;
    for (int n = 0; n < 5; ++n) {
        FormTemplate t = templateNamed(QString("f%1").arg(n), QString("Form %1").arg(n));
        // The first size runs from 20 to 24 here and from 30 to 34 for the headers, so each form
        // brings pictures of its own and none is shared between forms.
        t.formNote.blocks = {notePicture(noteStore, "note", test::gradientPhotoJpeg(20 + n, 12), test::gradientPhotoJpeg(4, 3))};
        t.customHeaderEnabled = true;
        t.customHeaderSettings = sanitizeCustomHeaderSettings(
            {1, {headerPicture(headerStore, "hb", HeaderContentBlockPosition::center, test::gradientPhotoJpeg(30 + n, 10),
                               std::nullopt)}});
        templates << t;
    }
    const auto built = service.buildFormsArchive(templates);
    ASSERT_TRUE(built.isSuccess());
    // The pictures now exist only inside the package bytes, so a file found in either store after
    // the check can only have been written by it.
    ASSERT_TRUE(noteStore.clearAll().isSuccess());
    ASSERT_TRUE(headerStore.clearAll().isSuccess());
    storeGroup("g1", "Colours");
    // Takes a picture of the form and group boxes on disk: one line per file with its path and its
    // bytes as hex, so any changed byte shows in the comparison.
    const auto boxes = [this] {
        QStringList contents;
        QDirIterator it(QString::fromStdString(home.path().string()), {"*.borv"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains("formtemplates") && !path.contains("groups")) continue;
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            contents << path + ':' + QString::fromLatin1(file.readAll().toHex());
        }
        // QDirIterator promises no order, so two runs over unchanged files could differ without
        // this.
        contents.sort();
        return contents;
    };
    const QStringList before = boxes();
    // Without this, a wrong path or file pattern would compare two empty lists and the test would
    // pass having checked nothing. The group stored above makes sure there is a box to find.
    ASSERT_FALSE(before.isEmpty());
    const ArchiveImportPreview preview = validate(built.value().bytes, QStringLiteral("f.kfrm"), {}, std::nullopt, &withRecords);
    EXPECT_TRUE(preview.isValid()) << preview.errors.join('\n').toStdString();
    EXPECT_EQ(filesUnder(noteStore.root()), QStringList{});
    EXPECT_EQ(filesUnder(headerStore.root()), QStringList{});
    EXPECT_EQ(boxes(), before);
}

TEST_F(FormsPackagesTest, TheChildPackagesOfABackupAreItsPackagesButANestedBackup) {
    const QByteArray groups = package("groups", {{"sections/groups.json", Json::array({groupJson("g1", "Colours")})}});
    ArchiveDecodedPackage backup;
    // Only the groups entry holds a real package. The others have one or two letters as content,
    // which shows that children are picked by file ending, whatever its case, and not by what is
    // inside.
    backup.files = {{"manifest.json", "{}"}, {"records/a.KRCD", "r"}, {"forms/f.kfrm", "f"},
                    {"nested/all.kall", "x"}, {"groups/g.kgrp", groups}, {"notes.txt", "n"}};
    const auto children = SectionArchiveService::extractChildPackages(backup);
    QStringList paths;
    for (const auto& [path, bytes] : children) paths << path;
    EXPECT_EQ(paths, (QStringList{"records/a.KRCD", "forms/f.kfrm", "groups/g.kgrp"}));
    // The record and form children cannot be read as packages, and must be passed over here
    // without spoiling the ids found in the groups child.
    EXPECT_EQ(service.extractMasterGroupIds(children), QSet<QString>{"g1"});
    EXPECT_TRUE(service.extractMasterGroups({}).empty());
}

// -- Importing forms.

TEST_F(FormsPackagesTest, DuplicateModeRepointsACopiedSourceAndImportsItFirst) {
    storeTemplate(sourceA());
    storeTemplate(compilerB());
    // Only the compiler is asked for, yet two forms are imported below: the builder packs the
    // source form along with it.
    const auto built = service.buildFormsArchive({compilerB()});
    ASSERT_TRUE(built.isSuccess());
    const ArchiveImportStats stats = import(built.value().bytes, ArchiveDuplicateMode::duplicate);
    EXPECT_EQ(stats.errors, QStringList{});
    EXPECT_EQ(forms(stats.imported), 2);
    std::optional<FormTemplate> copyA;
    std::optional<FormTemplate> copyB;
    for (const FormTemplate& t : live()) {
        // The originals stay beside their copies with the same titles, so they have to be left out
        // by id before the title can tell the two copies apart.
        if (t.id == "a" || t.id == "b") continue;
        (t.title == "Attendance" ? copyA : copyB) = t;
    }
    ASSERT_TRUE(copyA && copyB);
    EXPECT_EQ(compilerSourceOf(*copyB), copyA->id) << "the copy of the compiler reads the copy of its source";
    // The form already here must keep reading the original source; only the copy is repointed.
    EXPECT_EQ(compilerSourceOf(*stored("b")), QStringLiteral("a"));
}

TEST_F(FormsPackagesTest, ACopiedSourceHereOnlyAsDeletedIsFollowedByItsDependants) {
    storeTemplate(sourceA());
    storeTemplate(compilerB());
    const auto built = service.buildFormsArchive({compilerB()});
    ASSERT_TRUE(built.isSuccess());
    // Deleted after the package was built, so the package still carries "a" while the id is known
    // here only as deleted.
    ASSERT_TRUE(layer->formTemplates().deleteById("a").isSuccess());
    const ArchiveImportStats stats = import(built.value().bytes, ArchiveDuplicateMode::duplicate);
    EXPECT_EQ(stats.errors, QStringList{});
    EXPECT_EQ(forms(stats.imported), 2);
    QString copyOfA;
    for (const FormTemplate& t : live())
        if (t.title == "Attendance") copyOfA = t.id;
    ASSERT_FALSE(copyOfA.isEmpty());
    // Duplicate mode gives the source a new id even though the old one belongs to a deleted form.
    // It does not revive that form, as skip and replace do in the mode table.
    EXPECT_NE(copyOfA, "a");
    // If no copy of "Summary" came in, nothing in this loop would be checked; the count of 2 above
    // rules that out.
    for (const FormTemplate& t : live())
        if (t.title == "Summary" && t.id != "b") {
            EXPECT_EQ(compilerSourceOf(t), copyOfA);
        }
}

struct ModeCase {
    const char* name;
    ArchiveDuplicateMode mode;
    // Lists both ids as kept local, which has to win over `mode`.
    bool keepLocal;
    // What "live" and "gone" (here only as deleted) become, and the counts.
    const char* liveTitle;
    const char* goneTitle;  // nullptr: still deleted
    std::int64_t replaced;
    std::int64_t skipped;
};

class FormsImportModes : public FormsPackagesTest, public ::testing::WithParamInterface<ModeCase> {};

// The package has two forms, so `replaced` and `skipped` add up to 2 in each row. In the skip row
// the live form is skipped and the deleted one comes back, giving 1 and 1.
TEST_P(FormsImportModes, TreatTemplatesHereLiveOrDeletedByTheMode) {
    const ModeCase& c = GetParam();
    storeTemplate(templateNamed("live", "Live here"));
    storeDeleted(templateNamed("gone", "Gone here"));
    const QByteArray bytes =
        formsPackage(Json::array({formJson("live", "Live packaged"), formJson("gone", "Gone packaged")}));
    FormsArchiveImportOptions options;
    if (c.keepLocal) options.conflictOverrides = ArchiveImportConflictOverrides{.keepLocalFormIds = {"live", "gone"}};
    const ArchiveImportStats stats = import(bytes, c.mode, options);
    EXPECT_EQ(stats.errors, QStringList{});
    EXPECT_EQ(forms(stats.replaced), c.replaced);
    EXPECT_EQ(forms(stats.skipped), c.skipped);
    // Bringing back a deleted form counts as replaced and not as imported, since its id was
    // already known here.
    EXPECT_EQ(forms(stats.imported), 0);
    EXPECT_EQ(stored("live")->title, c.liveTitle);
    const FormTemplate gone = *stored("gone");
    // A null `goneTitle` means the form must still be deleted, and its title must then still be
    // the local one.
    EXPECT_EQ(gone.deletedAt.has_value(), c.goneTitle == nullptr);
    EXPECT_EQ(gone.title, c.goneTitle ? c.goneTitle : "Gone here");
}

const ModeCase kModeCases[] = {
    {"ReplaceUpdatesTheLiveOneAndRecreatesTheDeletedOne", ArchiveDuplicateMode::replace, false, "Live packaged",
     "Gone packaged", 2, 0},
    {"SkipLeavesTheLiveOneAndRevivesTheDeletedOne", ArchiveDuplicateMode::skip, false, "Live here", "Gone packaged", 1, 1},
    {"KeptLocalIdsAreSkippedWhateverTheMode", ArchiveDuplicateMode::replace, true, "Live here", nullptr, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormsImportModes, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& row) { return std::string(row.param.name); });

TEST_F(FormsPackagesTest, APackageWithoutItsGroupsStopsBeforeAnyFormIsWritten) {
    // "f2" needs no group, but it must not be written either: one missing group stops the whole
    // import.
    const QByteArray bytes = formsPackage(Json::array({formJson("f1", "One", Json::array({dropdownOn("d", "g-away")})),
                                                       formJson("f2", "Two")}));
    const ArchiveImportStats stats = import(bytes, ArchiveDuplicateMode::skip);
    EXPECT_EQ(stats.errors, QStringList{R"(Form archive references missing group "g-away". Restore the Groups section or import the required groups first.)"});
    // The map has no entry at all, not a count of 0, because the import ended before any form was
    // tried.
    EXPECT_TRUE(stats.imported.empty());
    EXPECT_TRUE(live().empty());

    // The same package with the group handed in: the group comes first, then both forms.
    Group away;
    away.id = "g-away";
    away.name = "Away";
    away.items = {{"i1", "North"}};
    FormsArchiveImportOptions options;
    // The same bytes now pass. The group handed in is stored as part of the import and counted
    // under its own kind.
    options.availableDependencyGroups = {away};
    const ArchiveImportStats again = import(bytes, ArchiveDuplicateMode::skip, options);
    EXPECT_EQ(again.errors, QStringList{});
    EXPECT_EQ(again.imported.at(ArchivePackageKind::groups), 1);
    EXPECT_EQ(forms(again.imported), 2);
    // The packaged field holds no choices of its own, so "North" can only have come from the group
    // that was just stored.
    EXPECT_EQ(snapshotChoiceValuesForField(stored("f1")->fields[0]), QStringList{"North"})
        << "the form takes the group's choices as they are here";
}

TEST_F(FormsPackagesTest, ACompilerWithoutASourceFailsAloneAndTheOthersComeIn) {
    // The compiler is enabled but names no source form. Unlike a missing group, this stops only
    // the form concerned, so "f2" after it is still imported.
    Json compiler = formJson("f1", "Broken");
    compiler["fields"] = Json::array({{{"id", "sel"}, {"type", "classSelector"}, {"label", "sel"},
                                       {"options", {{"version", 3}, {"fieldType", "attendance"},
                                                    {"recordsCompiler", {{"enabled", true}}}}}}});
    const ArchiveImportStats stats = import(formsPackage(Json::array({compiler, formJson("f2", "Fine")})),
                                            ArchiveDuplicateMode::skip);
    EXPECT_EQ(stats.errors, QStringList{R"(Failed to import a form template: Failed to create export file: Form "Broken" has Records Compiler enabled without a Record Type source form.)"})
        << stats.errors.join('\n').toStdString();
    EXPECT_EQ(forms(stats.imported), 1);
    EXPECT_TRUE(stored("f2").has_value());
    EXPECT_FALSE(stored("f1").has_value());
}

TEST_F(FormsPackagesTest, TheStarterImportTakesOnlyAValidFormsPreview) {
    // Valid in itself but of the wrong kind, so the refusal has to come from the kind and not from
    // the errors of the preview.
    ArchiveImportPreview preview = validate(package("groups", {{"sections/groups.json", Json::array()}}));
    ASSERT_TRUE(preview.isValid());
    EXPECT_EQ(test::awaitTask(withRecords.importBundledFormsArchive(preview)).errors,
              QStringList{"Starter template assets must use the .kfrm archive format."});
    // The kind is still groups, yet the answer is now the preview's own error: errors are looked
    // at before the kind.
    preview.errors = {"broken"};
    EXPECT_EQ(test::awaitTask(withRecords.importBundledFormsArchive(preview)).errors, QStringList{"broken"});
    EXPECT_TRUE(live().empty());

    // Same id and title as the packaged starter, so an import that skipped or replaced would leave
    // one form where two are expected.
    storeTemplate(templateNamed("f1", "Starter"));
    const ArchiveImportPreview starter = validate(formsPackage(Json::array({formJson("f1", "Starter")})));
    const ArchiveImportStats stats = test::awaitTask(withRecords.importBundledFormsArchive(starter));
    EXPECT_EQ(forms(stats.imported), 1) << "a starter already here comes in again as a copy";
    EXPECT_EQ(live().size(), 2u);
}

TEST_F(FormsPackagesTest, TheCleanUpKeepsWhatRecordsAndDeletedFormsShowAndRemovesTheRest) {
    // Each seed gives a different picture, so the three blocks name three separate files and the
    // fate of each can be checked by itself.
    const auto note = [this](int seed) { return notePicture(noteStore, "n", test::gradientPhotoJpeg(10 + seed, 8), std::nullopt); };
    const FormNoteImageBlock ofRecord = note(1);
    const FormNoteImageBlock ofDeleted = note(2);
    // Sits in the store, but no form and no record names it, so it is the one picture the clean-up
    // should remove.
    const FormNoteImageBlock ofNobody = note(3);
    const HeaderContentBlock header =
        headerPicture(headerStore, "hb", HeaderContentBlockPosition::left, test::gradientPhotoJpeg(40, 9), std::nullopt);

    // A form whose header picture a saved record printed, changed since to show none.
    FormTemplate printed = templateNamed("printed", "Printed");
    printed.customHeaderEnabled = true;
    printed.customHeaderSettings = sanitizeCustomHeaderSettings({1, {header}});
    storeTemplate(printed);
    SavedRecord record;
    record.id = "r1";
    record.templateRefId = printed.id;
    record.savedAt = kThen;
    record.templateSnapshot.title = printed.title;
    record.templateSnapshot.customHeaderEnabled = true;
    record.templateSnapshot.customHeaderSettings = printed.customHeaderSettings;
    // Only the record's snapshot names this picture; the form itself never did. The clean-up must
    // therefore read snapshots and not just forms.
    record.templateSnapshot.formNote.blocks = {ofRecord};
    ASSERT_TRUE(layer->savedRecords().create(record).isSuccess());
    // Comes after the record was saved, so the header picture is now named by the snapshot alone
    // and no longer by a form.
    printed.customHeaderSettings = sanitizeCustomHeaderSettings({});
    ASSERT_TRUE(layer->formTemplates().update(printed).isSuccess());

    FormTemplate deleted = templateNamed("deleted", "Deleted");
    deleted.formNote.blocks = {ofDeleted};
    storeDeleted(deleted);

    // The packaged form has no pictures; it is there only so that an import runs, since the
    // clean-up is part of it.
    const ArchiveImportStats stats = import(formsPackage(Json::array({formJson("f1", "One")})), ArchiveDuplicateMode::skip);
    EXPECT_EQ(stats.errors, QStringList{});
    EXPECT_TRUE(noteStore.readDisplayBytes(ofRecord.sha256.value()).isSuccess()) << "named by a record's snapshot";
    EXPECT_TRUE(noteStore.readDisplayBytes(ofDeleted.sha256.value()).isSuccess()) << "named by a deleted form";
    EXPECT_EQ(noteStore.readDisplayBytes(ofNobody.sha256.value()).error(), ImageAssetError::notFound);
    // A header block keeps its hash inside the field's JSON options, under `asset`, while a note
    // block has it as a member.
    const QString headerSha = QString::fromStdString(header.field.options["asset"]["sha256"].get<std::string>());
    EXPECT_TRUE(headerStore.readDisplayBytes(headerSha).isSuccess()) << "the record's PDF still reads its header picture";
}

// The turn and the list are passed by pointer and must outlive the task. `name` is taken by value,
// so it is kept while the coroutine waits for its turn.
QCoro::Task<void> takeAndNote(ArchiveImportTurns* turns, QStringList* order, QString name, bool release) {
    co_await turns->take();
    *order << name;
    // With `release` false the turn stays held after the coroutine has ended, and the test itself
    // has to give it back.
    if (release) turns->release();
}

TEST(ArchiveImportTurnsTest, ASecondTakerWaitsUntilTheFirstReleases) {
    ArchiveImportTurns turns;
    QStringList order;
    // A QCoro task starts running at once, and the turn is free, so this one has taken it and
    // noted its name before the next line.
    auto first = takeAndNote(&turns, &order, "first", false);
    EXPECT_TRUE(turns.isHeld());
    auto second = takeAndNote(&turns, &order, "second", true);
    // Gives a queued resumption the chance to run, so a second taker let in too early would show
    // up in `order`.
    QCoreApplication::processEvents();
    EXPECT_EQ(order, QStringList{"first"}) << "the second waits while the first holds the turn";
    turns.release();
    // Runs the event loop until the second task ends, as it may resume only through that loop. It
    // gives its own turn back, so none is held at the end.
    QCoro::waitFor(std::move(second));
    EXPECT_EQ(order, (QStringList{"first", "second"}));
    EXPECT_FALSE(turns.isHeld());
}

}  // namespace
}  // namespace section_archive_forms_import_test
}  // namespace sk

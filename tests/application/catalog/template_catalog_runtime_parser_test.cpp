/*
 * Runs a catalog build over forms packages held in memory and checks the manifest, the logged
 * warnings and the text kept in the settings store. A test puts package bytes under asset paths,
 * then loads through a parser built on the fixture's assets and clock, with or without a settings
 * store. What it puts must be in place before the load, because the build picks assets by path,
 * reads them off the main thread and turns them into entries. Two outcomes are kept apart
 * throughout: a package that cannot be used is warned about and left out, while an asset that
 * cannot be loaded ends the whole build.
 */
#include "application/catalog/template_catalog_runtime_parser.h"

#include "application/archive/forms_archive_fixture.h"
#include "application/await_task.h"
#include "application/catalog/memory_asset_bundle.h"
#include "application/catalog/template_catalog_json.h"
#include "domain/common/digest.h"
#include "support/log_capture.h"
#include "support/time_zone_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace sk {
namespace template_catalog_runtime_parser_test {
namespace {

// Warnings count in these tests only when they carry this component, so it must stay equal to the
// name the parser logs under.
const QString kLogComponent = QStringLiteral("TemplateCatalogRuntimeParser");

// Shared ground for the tests: package makers, a one-call load and readers for the log and the
// entries. The form helpers, the clock and the settings layer used here come from the base
// fixture.
class TemplateCatalogRuntimeParserTest : public test::FormsArchiveFixture {
public:
    // A forms package of the templates, written by the program's forms package writer.
    QByteArray formsPackage(const QList<FormTemplate>& templates) {
        const auto built = service.buildFormsArchive(templates);
        // A failed write is recorded without stopping the test, and the empty bytes returned then
        // make the later checks fail as well.
        EXPECT_TRUE(built.isSuccess());
        return built.isSuccess() ? built.value().bytes : QByteArray();
    }
    QByteArray formsPackageOf(const QString& id, const QString& title) {
        FormTemplate form = templateNamed(id, title);
        // The description carries three things the parser takes apart: the bracketed words become
        // tags, the plain sentence stays as description, and the line starting with "[/] - "
        // becomes a highlight.
        form.description = QStringLiteral("[Reading] [Primary]\n\nLog the pages read each week.\n[/] - Two minutes a day");
        form.authorName = QStringLiteral("Cikgu Aminah");
        form.fields = {field(QStringLiteral("pages"), FormFieldType::number)};
        return formsPackage({form});
    }
    // A package of the kind with hand-made sections, through the program's package codec.
    static QByteArray packageWith(const Json& forms, const Json& manifestExtra = Json::object(),
                                  const std::optional<QByteArray>& groups = std::nullopt, const char* kind = "forms") {
        ArchivePackageEntries entries{{QStringLiteral("sections/forms.json"), ArchivePackageCodec::encodeJson(forms)}};
        // The groups section is taken as raw bytes rather than Json, so that a test can also put
        // in text that does not parse.
        if (groups) entries.emplace_back(QStringLiteral("sections/groups.json"), *groups);
        Json manifest{{"packageKind", kind}, {"schemaVersion", 1}};
        // Extra keys go in last, so one named packageKind or schemaVersion would replace the value
        // set above.
        for (const auto& [key, value] : manifestExtra.items()) manifest[key] = value;
        return ArchivePackageCodec::encode(entries, manifest).value();
    }

    // The parser is a local that lives until the awaited task has ended, so the load never
    // outlives it here. Without a settings store nothing is kept, which suits tests that look only
    // at the result or the log.
    Result<TemplateCatalogManifest, TemplateCatalogFormatError> load(AppSettingsStore* settings = nullptr) {
        const TemplateCatalogRuntimeParser parser(assets, settings, clock);
        return test::awaitTask(parser.loadCatalog());
    }
    QStringList skipLines() const {
        QStringList lines;
        // The prefix alone is not enough: a line of the same wording from another component or at
        // another level is passed over, and a test expecting it then fails on the missing line.
        for (const LogRecord& record : logs.withPrefix(QStringLiteral("Skipping starter template archive")))
            if (record.component == kLogComponent && record.level == LogLevel::warning) lines << record.message;
        return lines;
    }
    // Keeps the order of the manifest, so comparing against a list checks the sorting too.
    static QStringList idsOf(const TemplateCatalogManifest& manifest) {
        QStringList ids;
        for (const TemplateCatalogEntry& entry : manifest.entries) ids << entry.id;
        return ids;
    }

    // Kuala Lumpur is eight hours ahead of UTC, so a local time mistaken for UTC shows up as a
    // wrong value. As the first member it is set before the two below are built and undone after
    // they are gone.
    const test::TimeZoneGuard zone{"Asia/Kuala_Lumpur"};
    test::MemoryAssetBundle assets;
    test::LogCapture logs;
};

// Five assets go in and two are taken: one directly in the folder and one in a folder below it.
// The others each miss on the ending or on the folder.
TEST_F(TemplateCatalogRuntimeParserTest, BuildsEntriesFromTheFormsPackagesAmongTheAssets) {
    const QByteArray reading = formsPackageOf(QStringLiteral("form-reading"), QStringLiteral("Reading Log"));
    assets.put(QStringLiteral("assets/templates/reading.kfrm"), reading);
    assets.put(QStringLiteral("assets/templates/more/attendance.kfrm"),
               formsPackageOf(QStringLiteral("form-att"), QStringLiteral("attendance")));
    // These bytes are no package. If the path filter let one of the three through, the load count
    // would pass two and a skip line would appear.
    assets.put(QStringLiteral("assets/templates/UPPER.KFRM"), QByteArray("never read"));
    assets.put(QStringLiteral("assets/images/logo.kfrm"), QByteArray("never read"));
    assets.put(QStringLiteral("assets/templates/notes.txt"), QByteArray("never read"));

    const auto built = load(&layer->appSettings());
    ASSERT_TRUE(built.isSuccess()) << built.error().message.toStdString();
    const TemplateCatalogManifest& manifest = built.value();
    EXPECT_EQ(manifest.catalogVersion, 1);
    EXPECT_EQ(manifest.generatedAt, clock.now());
    ASSERT_EQ(manifest.entries.size(), 2);
    EXPECT_EQ(assets.loads().size(), 2);
    EXPECT_FALSE(assets.loadedOnMainThread());
    EXPECT_TRUE(skipLines().isEmpty());

    // Equal creation times: by title, upper case first.
    const TemplateCatalogEntry& entry = manifest.entries[0];
    // Both forms share a creation time, so the title decides: "R" sorts before "a" by character
    // code. By asset path, "more/attendance.kfrm" would have come first, so this also tells the
    // two orders apart.
    EXPECT_EQ(manifest.entries[1].title, QStringLiteral("attendance"));
    EXPECT_EQ(entry.id, QStringLiteral("form-reading"));
    EXPECT_EQ(entry.primaryTemplateId, QStringLiteral("form-reading"));
    EXPECT_EQ(entry.title, QStringLiteral("Reading Log"));
    EXPECT_EQ(entry.description, QStringLiteral("Log the pages read each week."));
    // With the tags "Reading" and "Primary", the category is the first of them.
    EXPECT_EQ(entry.category, QStringLiteral("Reading"));
    EXPECT_EQ(entry.tags, (QStringList{"Reading", "Primary"}));
    EXPECT_EQ(entry.highlights, QStringList{"Two minutes a day"});
    // The initials of the two words in "Reading Log".
    EXPECT_EQ(entry.iconName, QStringLiteral("RL"));
    EXPECT_EQ(entry.authorName, QStringLiteral("Cikgu Aminah"));
    EXPECT_EQ(entry.createdAt, kThen);
    EXPECT_EQ(entry.packTier, TemplateCatalogPackTier::basic);
    EXPECT_EQ(entry.assetPath, QStringLiteral("assets/templates/reading.kfrm"));
    // The digest covers the package bytes exactly as stored in the asset, not the decoded content.
    EXPECT_EQ(entry.archiveSha256, sha256Hex(reading));
    EXPECT_EQ(entry.fieldCount, 1);
    ASSERT_EQ(entry.fields.size(), 1);
    EXPECT_EQ(entry.fields[0].id, QStringLiteral("pages"));
    EXPECT_EQ(entry.fields[0].type, QStringLiteral("number"));
    EXPECT_EQ(entry.templateCount, 1);
    EXPECT_EQ(entry.bundledFormTitles, QStringList{"Reading Log"});
    EXPECT_EQ(manifest.entries[1].assetPath, QStringLiteral("assets/templates/more/attendance.kfrm"));

    // The manifest is kept under its key as the JSON it reads back from.
    const auto kept = layer->appSettings().read(TemplateCatalogRuntimeParser::kCachedManifestKey);
    // The text is dereferenced next, so a missing value has to stop the test here.
    ASSERT_TRUE(kept.isSuccess() && kept.value().text());
    EXPECT_EQ(*kept.value().text(), dumpJson(templateCatalogManifestToJson(manifest)));
}

// The two packages are good ones, each with one flaw in its path: an upper-case ending, and a
// folder without the leading "assets/". Finding no matching path is an error of its own, different
// from finding packages of which none is usable.
TEST_F(TemplateCatalogRuntimeParserTest, WithoutACatalogAssetTheBuildFails) {
    assets.put(QStringLiteral("assets/templates/reading.KFRM"), formsPackageOf("a", "A"));
    assets.put(QStringLiteral("templates/reading.kfrm"), formsPackageOf("b", "B"));
    EXPECT_EQ(load().error(),
              TemplateCatalogFormatError::format("No starter template archives were found in assets/templates."));
    // The decision falls on the paths alone, before any bytes are asked for.
    EXPECT_TRUE(assets.loads().isEmpty());
}

// The second package is well formed but of the kind "classes". One unusable package costs one
// warning and its own entry, and the build still succeeds with the rest.
TEST_F(TemplateCatalogRuntimeParserTest, ABadPackageIsLoggedAndLeftOut) {
    assets.put(QStringLiteral("assets/templates/a_reading.kfrm"), formsPackageOf("form-a", "Reading"));
    const Json classes = Json::array({Json{{"id", "class-1"}, {"name", "5 Bestari"}, {"students", Json::array()}}});
    assets.put(QStringLiteral("assets/templates/b_class.kfrm"),
               ArchivePackageCodec::encode({{QStringLiteral("sections/classes.json"), ArchivePackageCodec::encodeJson(classes)}},
                                           Json{{"packageKind", "classes"}, {"schemaVersion", 1}})
                   .value());
    const auto built = load();
    ASSERT_TRUE(built.isSuccess());
    EXPECT_EQ(idsOf(built.value()), QStringList{"form-a"});
    EXPECT_EQ(skipLines(), QStringList{"Skipping starter template archive \"assets/templates/b_class.kfrm\": "
                                       "Starter template asset \"assets/templates/b_class.kfrm\" is not a forms archive."});
}

// Each package breaks at a different step, from decoding through the kind and the forms section to
// the single form. The leading letters a to g fix the order in which the skip lines are expected,
// so a new row needs a name that sorts where its line is checked.
TEST_F(TemplateCatalogRuntimeParserTest, EveryBrokenPackageSaysWhyAndTheBuildFails) {
    const Json form{{"id", "f"}, {"title", "T"}, {"fields", Json::array()}};
    const std::vector<std::pair<QString, QByteArray>> broken{
        {"a_not_zip.kfrm", QByteArray("not a zip")},
        {"b_no_forms_section.kfrm", ArchivePackageCodec::encode({}, Json{{"packageKind", "forms"}}).value()},
        {"c_forms_not_list.kfrm", packageWith(Json::object())},
        {"d_no_forms.kfrm", packageWith(Json::array({5, "x"}))},
        {"e_no_fields.kfrm", packageWith(Json::array({Json{{"id", "f"}, {"title", "T"}}}))},
        {"f_bad_date.kfrm", packageWith(Json::array({Json{{"title", "T"}, {"createdAt", "someday"}, {"fields", Json::array()}}}))},
        {"g_groups_kind.kfrm", packageWith(Json::array({form}), {}, std::nullopt, "groups")},
    };
    // Nothing usable is left after the seven skips, so the build ends in an error instead of an
    // empty catalog.
    for (const auto& [name, bytes] : broken) assets.put(QStringLiteral("assets/templates/") + name, bytes);
    EXPECT_EQ(load().error(),
              TemplateCatalogFormatError::format("No valid starter template archives were found in assets/templates."));
    const QString prefix = QStringLiteral("Skipping starter template archive \"assets/templates/");
    const QStringList lines = skipLines();
    // Stops the test before the lines are read by index.
    ASSERT_EQ(lines.size(), 7);
    // Only the start is checked, since the rest is the reason given for bytes that do not decode
    // as a package.
    EXPECT_TRUE(lines[0].startsWith(prefix + "a_not_zip.kfrm\": ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith("\"assets/templates/b_no_forms_section.kfrm\" is missing sections/forms.json."));
    EXPECT_TRUE(lines[2].endsWith("\"assets/templates/c_forms_not_list.kfrm\" has an invalid forms section."));
    // The section is a list here, but its items are a number and a string. Items that are not
    // objects do not count as forms, so the list is treated like an empty one.
    EXPECT_TRUE(lines[3].endsWith("\"assets/templates/d_no_forms.kfrm\" does not contain any forms."));
    EXPECT_TRUE(lines[4].endsWith(": Starter template form document is missing its fields list."));
    EXPECT_TRUE(lines[5].endsWith(": Expected a valid ISO-8601 date for createdAt."));
    // The form inside this package is complete; the kind "groups" in the manifest is enough to
    // turn it away.
    EXPECT_TRUE(lines[6].endsWith("\"assets/templates/g_groups_kind.kfrm\" is not a forms archive."));
}

// Unlike a package with bad content, an asset that gives no bytes fails the build even though
// a.kfrm is fine, and the error is returned to the caller.
TEST_F(TemplateCatalogRuntimeParserTest, AnAssetThatCannotBeLoadedFailsTheBuild) {
    assets.put(QStringLiteral("assets/templates/a.kfrm"), formsPackageOf("a", "A"));
    assets.put(QStringLiteral("assets/templates/gone.kfrm"), std::nullopt);
    EXPECT_EQ(load(&layer->appSettings()).error(),
              TemplateCatalogFormatError::format("Starter template asset \"assets/templates/gone.kfrm\" could not be loaded."));
    EXPECT_FALSE(assets.loadedOnMainThread());
    // A failed build leaves the key empty, so no partial catalog is kept.
    EXPECT_TRUE(layer->appSettings().read(TemplateCatalogRuntimeParser::kCachedManifestKey).value().isEmpty());
}

// The entry id comes from the package manifest first, then from the form's starterTemplateId. The
// primary template id comes from the form's own id, and without one it is "starter-template-"
// followed by the entry id. Values are trimmed, and a blank one counts as absent.
TEST_F(TemplateCatalogRuntimeParserTest, TheStarterIdOfThePackageManifestWins) {
    const auto withId = [](const char* title) {
        return Json::array({Json{{"id", " form-7 "}, {"starterTemplateId", "form-level"}, {"title", title}, {"fields", Json::array()}}});
    };
    const auto withoutId = [](const char* title) {
        return Json::array({Json{{"starterTemplateId", " "}, {"title", title}, {"fields", Json::array()}}});
    };
    // Traced: " pack-a " wins over "form-level" and is trimmed, and " form-7 " becomes "form-7",
    // which gives the pair "pack-a form-7".
    assets.put(QStringLiteral("assets/templates/a.kfrm"), packageWith(withId("A"), Json{{"starterTemplateId", " pack-a "}}));
    assets.put(QStringLiteral("assets/templates/b.kfrm"), packageWith(withoutId("B"), Json{{"starterTemplateId", "pack-b"}}));
    assets.put(QStringLiteral("assets/templates/c.kfrm"), packageWith(withId("C")));
    // The same starter id as b.kfrm on purpose: entries with equal ids are neither merged nor
    // refused, so "pack-b" appears twice in the result.
    assets.put(QStringLiteral("assets/templates/d.kfrm"), packageWith(withoutId("D"), Json{{"starterTemplateId", "pack-b"}}));
    const auto built = load();
    ASSERT_TRUE(built.isSuccess()) << built.error().message.toStdString();
    QStringList pairs;
    // The pairs follow the titles A to D, as these forms carry no creation time that could order
    // them.
    for (const TemplateCatalogEntry& entry : built.value().entries) pairs << entry.id + " " + entry.primaryTemplateId;
    EXPECT_EQ(pairs, (QStringList{"pack-a form-7", "pack-b starter-template-pack-b", "form-level form-7",
                                  "pack-b starter-template-pack-b"}));
}

// The fields list is the one thing this form has, and it is enough for an entry. Id and title fall
// back to the asset's file name without its ending, space included.
TEST_F(TemplateCatalogRuntimeParserTest, ABareFormTakesItsNamesFromTheAssetAndItsTimesFromTheEpoch) {
    assets.put(QStringLiteral("assets/templates/Reading Log.kfrm"), packageWith(Json::array({Json{{"fields", Json::array()}}})));
    const auto built = load();
    ASSERT_TRUE(built.isSuccess()) << built.error().message.toStdString();
    const TemplateCatalogEntry& entry = built.value().entries.at(0);
    EXPECT_EQ(entry.id, QStringLiteral("Reading Log"));
    EXPECT_EQ(entry.title, QStringLiteral("Reading Log"));
    EXPECT_EQ(entry.description, QStringLiteral("Reading Log"));
    // Built from the entry id, which is itself the fallback taken from the file name.
    EXPECT_EQ(entry.primaryTemplateId, QStringLiteral("starter-template-Reading Log"));
    EXPECT_EQ(entry.authorName, QStringLiteral("Unknown Author"));
    // A missing date gives the default timestamp, not the clock's time, so the same package yields
    // the same entry at each build. A date that is present but unreadable is a different case and
    // gets the package skipped.
    EXPECT_EQ(entry.createdAt, Timestamp());
    EXPECT_EQ(entry.publishedAt, Timestamp());
    EXPECT_EQ(entry.revisionHistory.at(0).timestamp, Timestamp());
    // With no tags to take a category from, this default is used.
    EXPECT_EQ(entry.category, QStringLiteral("Progress tracking"));
}

// One package with three forms becomes one entry. The first form names it, the count takes in the
// form with the blank title, and the list of titles leaves that form out.
TEST_F(TemplateCatalogRuntimeParserTest, CountsEveryFormAndListsTheTitledOnesAndTheGroups) {
    FormTemplate first = templateNamed(QStringLiteral("f1"), QStringLiteral("Spaced title"));
    first.fields = {groupDropdown(QStringLiteral("house"), QStringLiteral("g1"))};
    // The group has to be stored before the package is written below, because the writer's groups
    // section is read back and dereferenced further down.
    storeGroup(QStringLiteral("g1"), QStringLiteral("Houses"));
    const Json second{{"id", "f2"}, {"title", "   "}, {"fields", Json::array()}};
    const Json third{{"id", "f3"}, {"title", "Reflection"}, {"fields", Json::array()}};
    // The writer's package of the first form and its group, with two more forms in its section.
    auto decoded = ArchivePackageCodec::decode(formsPackage({first})).value();
    Json forms = Json::parse(decoded.file(QStringLiteral("sections/forms.json"))->toStdString());
    // The padding is put in after the writer is done, so the parser is what has to remove it.
    forms[0]["title"] = "  Spaced title ";
    forms.push_back(second);
    forms.push_back(third);
    // The writer's manifest and groups section are reused as they are; only the forms section
    // differs.
    ArchivePackageEntries entries{{QStringLiteral("sections/forms.json"), ArchivePackageCodec::encodeJson(forms)},
                                  {QStringLiteral("sections/groups.json"), *decoded.file(QStringLiteral("sections/groups.json"))}};
    assets.put(QStringLiteral("assets/templates/three.kfrm"), ArchivePackageCodec::encode(entries, decoded.manifest).value());

    const auto built = load();
    ASSERT_TRUE(built.isSuccess()) << built.error().message.toStdString();
    const TemplateCatalogEntry& entry = built.value().entries.at(0);
    EXPECT_EQ(entry.templateCount, 3);
    EXPECT_EQ(entry.title, QStringLiteral("Spaced title"));
    // The entry crosses from the worker as JSON, whose text lists read trimmed.
    EXPECT_EQ(entry.bundledFormTitles, (QStringList{"Spaced title", "Reflection"}));
    EXPECT_EQ(entry.bundledGroupNames, QStringList{"Houses"});
}

// The first package has a groups section that parses but is an object, the second one that does
// not parse. Group names are extra information, so both entries are kept, with an empty list and
// without a warning.
TEST_F(TemplateCatalogRuntimeParserTest, AGroupsFileThatIsNoListGivesNoGroupNames) {
    const auto form = [](const char* title) { return Json::array({Json{{"id", "f"}, {"title", title}, {"fields", Json::array()}}}); };
    assets.put(QStringLiteral("assets/templates/a.kfrm"), packageWith(form("A"), {}, QByteArray(R"({"name": "x"})")));
    assets.put(QStringLiteral("assets/templates/b.kfrm"), packageWith(form("B"), {}, QByteArray("not json")));
    const auto built = load();
    ASSERT_TRUE(built.isSuccess()) << built.error().message.toStdString();
    ASSERT_EQ(built.value().entries.size(), 2);
    EXPECT_TRUE(built.value().entries[0].bundledGroupNames.isEmpty());
    EXPECT_TRUE(built.value().entries[1].bundledGroupNames.isEmpty());
    EXPECT_TRUE(skipLines().isEmpty());
}

// Being left out for its tier is not a fault of the package: the form is dropped without a skip
// line, in contrast to a package that cannot be read.
TEST_F(TemplateCatalogRuntimeParserTest, AProfessionalFormIsReadButLeftOut) {
    const Json professional{{"id", "p"}, {"title", "P"}, {"packTier", "professional"}, {"fields", Json::array()}};
    assets.put(QStringLiteral("assets/templates/a.kfrm"), packageWith(Json::array({professional})));
    assets.put(QStringLiteral("assets/templates/b.kfrm"), formsPackageOf("b", "B"));
    const auto built = load();
    ASSERT_TRUE(built.isSuccess());
    EXPECT_EQ(idsOf(built.value()), QStringList{"b"});
    EXPECT_TRUE(skipLines().isEmpty());
}

// Keeping the manifest is a side task of the load. When the write is refused, the caller still
// gets the built manifest, and the failure shows only as a warning.
TEST_F(TemplateCatalogRuntimeParserTest, ASettingsWriteThatFailsStillGivesTheManifest) {
    assets.put(QStringLiteral("assets/templates/a.kfrm"), formsPackageOf("a", "A"));
    // Placed after the package is made and right before the load, so that the refused write is the
    // one that keeps the manifest.
    refuseNextWriteTo("app_settings");
    const auto built = load(&layer->appSettings());
    ASSERT_TRUE(built.isSuccess()) << built.error().message.toStdString();
    EXPECT_EQ(idsOf(built.value()), QStringList{"a"});
    bool warned = false;
    for (const LogRecord& record : logs.withPrefix(QStringLiteral("Could not keep the starter catalog")))
        warned = warned || (record.component == kLogComponent && record.level == LogLevel::warning);
    EXPECT_TRUE(warned);
}

// The second load sees the added package, so it reads the assets anew instead of answering from
// the kept text.
TEST_F(TemplateCatalogRuntimeParserTest, EveryBuildIsNewAndTheKeyHoldsTheLast) {
    assets.put(QStringLiteral("assets/templates/a.kfrm"), formsPackageOf("a", "A"));
    ASSERT_TRUE(load(&layer->appSettings()).isSuccess());
    assets.put(QStringLiteral("assets/templates/b.kfrm"), formsPackageOf("b", "B"));
    // Moves the generation time on, which makes the two manifests differ in more than their
    // entries.
    clock.advanceMilliseconds(1000);
    const auto second = load(&layer->appSettings());
    ASSERT_TRUE(second.isSuccess());
    EXPECT_EQ(idsOf(second.value()), (QStringList{"a", "b"}));
    const auto kept = layer->appSettings().read(TemplateCatalogRuntimeParser::kCachedManifestKey).value().text();
    EXPECT_EQ(kept, dumpJson(templateCatalogManifestToJson(second.value())));
}

// A load whose manifest the key already keeps, but for its generation time, leaves the kept text
// as it was (the box does not grow by it at every load); anything else the key holds is replaced.
TEST_F(TemplateCatalogRuntimeParserTest, AManifestKeptButForItsTimeIsNotWrittenAgain) {
    const QString key = TemplateCatalogRuntimeParser::kCachedManifestKey;
    AppSettingsStore& settings = layer->appSettings();
    const auto keptText = [&] { return settings.read(key).value().text(); };
    struct Case {
        const char* name;
        // What happens between the first load and the second, an hour later.
        std::function<void(TemplateCatalogRuntimeParserTest&, const QString& firstText)> between;
        // Decides which text the key must hold at the end: that of the second load when true, that
        // of the first, with its older time, when false.
        bool writtenAgain;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](auto&, const QString&) {}, false},
        {"a title changed, of the same length",
         [](auto& t, const QString&) {
             // "B" becomes "C", so the text keeps its length and a comparison by size alone would
             // miss the change.
             t.assets.put(QStringLiteral("assets/templates/b.kfrm"), t.formsPackageOf("b", "C"));
         },
         true},
        {"another version kept",
         [&](auto&, const QString& first) {
             QString other = first;
             // The replacement matches only text without a space after the colon; if the JSON were
             // written with spaces, this row would change nothing and fail.
             other.replace(QStringLiteral("\"catalogVersion\":1"), QStringLiteral("\"catalogVersion\":2"));
             ASSERT_TRUE(settings.write(key, SettingValue::ofText(other)).isSuccess());
         },
         true},
        {"a header written otherwise",
         [&](auto&, const QString& first) {
             // Dropping the opening brace and putting back a brace with a space gives the same
             // JSON in other characters. The kept text must match as text, so it is replaced.
             ASSERT_TRUE(
                 settings.write(key, SettingValue::ofText(QStringLiteral("{ ") + first.mid(1))).isSuccess());
         },
         true},
        {"the entries alone",
         [&](auto&, const QString& first) {
             // The tail of the text is unchanged but its header is gone, so finding the right
             // entries at the end must not be enough to leave it.
             const QString entries = first.mid(first.indexOf(QStringLiteral("\"entries\"")));
             ASSERT_TRUE(settings.write(key, SettingValue::ofText(entries)).isSuccess());
         },
         true},
        {"a flag",
         [&](auto&, const QString&) {
             // Here the key holds a value that is not text at all.
             ASSERT_TRUE(settings.write(key, SettingValue::ofFlag(true)).isSuccess());
         },
         true},
        {"nothing", [&](auto&, const QString&) { ASSERT_TRUE(settings.remove(key).isSuccess()); }, true},
        // Last: the package stays for good.
        {"a package more",
         [](auto& t, const QString&) {
             t.assets.put(QStringLiteral("assets/templates/c.kfrm"), t.formsPackageOf("c", "C"));
         },
         true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row starts without a kept text, so the first load must write one; the two packages
        // are put again to undo the row that changed a title.
        ASSERT_TRUE(settings.remove(key).isSuccess());
        assets.put(QStringLiteral("assets/templates/a.kfrm"), formsPackageOf("a", "A"));
        assets.put(QStringLiteral("assets/templates/b.kfrm"), formsPackageOf("b", "B"));
        const auto first = load(&settings);
        ASSERT_TRUE(first.isSuccess());
        const QString firstText = *keptText();
        ASSERT_EQ(firstText, dumpJson(templateCatalogManifestToJson(first.value())));
        // An ASSERT inside one of these functions returns from that function only, so the row goes
        // on afterwards with the failure recorded.
        row.between(*this, firstText);
        clock.advanceMilliseconds(3'600'000);
        const auto second = load(&settings);
        ASSERT_TRUE(second.isSuccess());
        // The returned manifest carries the new time even in the row where the kept text stays as
        // it was.
        EXPECT_EQ(second.value().generatedAt, clock.now().toUtc());
        const QString expected =
            dumpJson(templateCatalogManifestToJson(row.writtenAgain ? second.value() : first.value()));
        EXPECT_EQ(keptText(), expected);
    }
}

// The parser is destroyed while its load is under way. The load must then end with an error of its
// own and write nothing, while the assets, settings and clock it was given still exist.
TEST_F(TemplateCatalogRuntimeParserTest, ALoadThatOutlivesItsParserEndsWithoutTouchingIt) {
    for (const char* id : {"a", "b", "c", "d"})
        assets.put(QStringLiteral("assets/templates/%1.kfrm").arg(QLatin1String(id)), formsPackageOf(id, id));
    // A main thread held up by a busy machine can find every worker done when it first waits for
    // them, and then the load ends before the parser goes: such a load did not outlive it, and is
    // tried again.
    std::optional<Result<TemplateCatalogManifest, TemplateCatalogFormatError>> outlived;
    // Up to 50 tries are made, and the first one in which the load was still running when the
    // parser went ends the loop.
    for (int attempt = 0; attempt < 50 && !outlived; ++attempt) {
        auto parser = std::make_unique<TemplateCatalogRuntimeParser>(assets, &layer->appSettings(), clock);
        QCoro::Task<Result<TemplateCatalogManifest, TemplateCatalogFormatError>> loading = parser->loadCatalog();
        // Has to be read before the parser is reset: afterwards, a finished task would no longer
        // tell which of the two ended first.
        const bool endedFirst = loading.isReady();
        parser.reset();
        auto ended = test::awaitTask(std::move(loading));
        if (!endedFirst) {
            outlived = std::move(ended);
        } else {
            // A load that ended first has kept its manifest. Without this removal the key would
            // not be empty at the end, and the last check would fail for the wrong reason.
            ASSERT_TRUE(layer->appSettings().remove(TemplateCatalogRuntimeParser::kCachedManifestKey).isSuccess());
        }
    }
    // If all the tries ended too early, the case was never exercised, and that counts as a failure
    // rather than a pass.
    ASSERT_TRUE(outlived.has_value());
    const auto& built = *outlived;
    ASSERT_TRUE(built.isFailure());
    EXPECT_EQ(built.error().message, QStringLiteral("The starter catalog was closed while it loaded."));
    EXPECT_TRUE(layer->appSettings().read(TemplateCatalogRuntimeParser::kCachedManifestKey).value().isEmpty());
}

// Compares the kept text with a full dump for one entry and then for four, so it covers a list
// without separators and one with them.
TEST_F(TemplateCatalogRuntimeParserTest, TheKeptTextIsTheWholeManifestsJsonForAnyNumberOfEntries) {
    const auto keptText = [this] {
        return layer->appSettings().read(TemplateCatalogRuntimeParser::kCachedManifestKey).value().text();
    };
    // The title has an accented letter and a character beyond the 16-bit range, which takes two
    // QChars, so a mistake in encoding or escaping would make the texts differ.
    assets.put(QStringLiteral("assets/templates/a.kfrm"), formsPackageOf("a", QStringLiteral("Rekod Bacaan \u00e9 \U0001F4DA")));
    const auto one = load(&layer->appSettings());
    ASSERT_TRUE(one.isSuccess());
    EXPECT_EQ(keptText(), dumpJson(templateCatalogManifestToJson(one.value())));
    // Put in out of order, so the order of insertion cannot pass for the order of the entries.
    for (const char* id : {"c", "b", "d"})
        assets.put(QStringLiteral("assets/templates/%1.kfrm").arg(id), formsPackageOf(id, QString::fromLatin1(id).toUpper()));
    const auto four = load(&layer->appSettings());
    ASSERT_TRUE(four.isSuccess());
    ASSERT_EQ(four.value().entries.size(), 4);
    EXPECT_EQ(keptText(), dumpJson(templateCatalogManifestToJson(four.value())));
}

// The two functions are static and need no fixture. The path check is exact in case for folder and
// ending, while the stem drops the ending in either case.
TEST(TemplateCatalogAssetPathTest, TakesOnlyExactFolderAndEndingAndStemsInAnyCase) {
    EXPECT_TRUE(TemplateCatalogRuntimeParser::isCatalogAssetPath(QStringLiteral("assets/templates/a.kfrm")));
    EXPECT_TRUE(TemplateCatalogRuntimeParser::isCatalogAssetPath(QStringLiteral("assets/templates/x/y/a.kfrm")));
    EXPECT_FALSE(TemplateCatalogRuntimeParser::isCatalogAssetPath(QStringLiteral("assets/templates/a.KFRM")));
    EXPECT_FALSE(TemplateCatalogRuntimeParser::isCatalogAssetPath(QStringLiteral("Assets/templates/a.kfrm")));
    // The ending has to close the path; finding it in the middle is not enough.
    EXPECT_FALSE(TemplateCatalogRuntimeParser::isCatalogAssetPath(QStringLiteral("assets/templates/a.kfrm.bak")));
    EXPECT_EQ(TemplateCatalogRuntimeParser::assetStem(QStringLiteral("assets/templates/x/Reading Log.KFRM")),
              QStringLiteral("Reading Log"));
    // With neither a folder nor an ending to cut off, the name comes back unchanged.
    EXPECT_EQ(TemplateCatalogRuntimeParser::assetStem(QStringLiteral("plain")), QStringLiteral("plain"));
}

}  // namespace
}  // namespace template_catalog_runtime_parser_test
}  // namespace sk

/*
 * Gives the forms package tests a package service wired to scripted dialogs, two picture stores on
 * disk and a clock set to a known moment. The template and field builders work in memory, while
 * the picture helpers write to a store first and then describe what it stored. Templates and
 * groups go into the data layer that the service is built over. After a run, the listing helpers
 * show what ended up in a folder or inside a package.
 */
#pragma once

#include "application/archive/section_archive_service.h"
#include "application/data_layer_fixture.h"
#include "application/export/scripted_export_platform.h"
#include "application/images/image_fixtures.h"
#include "domain/entities/custom_header_settings_json.h"

#include <QDirIterator>

namespace sk::test {

// A data folder with its template, group and picture stores and the package service over them,
// and helpers that make the pieces of templates the forms package tests build.
class FormsArchiveFixture : public DataLayerFixture {
public:
    // Lies in 2026, while `kThen` lies in 2023, so a time taken from the clock can be told from
    // one a template brought along.
    FormsArchiveFixture() { clock.set(Timestamp::parseIso8601(u"2026-03-05T08:30:12.345Z").value()); }

    static inline const Timestamp kThen = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);

    QString dataPath(const char* name) const { return QString::fromStdString((home.path() / name).string()); }

    // Every file under the folder, relative to it, sorted.
    static QStringList filesUnder(const QString& root) {
        QStringList found;
        // The prefix is cut by length, so `root` must have no trailing slash: "/h/notes" turns
        // "/h/notes/ab/x.jpg" into "ab/x.jpg". A folder that does not exist gives an empty list.
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) found << it.next().mid(root.size() + 1);
        // The iterator promises no order, so sorting is what makes lists comparable.
        found.sort();
        return found;
    }

    static FormTemplate templateNamed(const QString& id, const QString& title) {
        FormTemplate t;
        t.id = id;
        t.title = title;
        // Empty input goes through the sanitizers so that the settings have their sanitized shape
        // when a whole template is compared with its decoded copy.
        t.customHeaderSettings = sanitizeCustomHeaderSettings({});
        t.customFooterSettings = sanitizeCustomFooterSettings({});
        t.createdAt = kThen;
        t.updatedAt = kThen;
        return t;
    }

    static FormField field(const QString& id, FormFieldType type, const char* options = "{}") {
        FormField f;
        f.id = id;
        f.type = type;
        f.label = id;
        f.options = Json::parse(options);
        return f;
    }

    // A current-layout class selector, compiling records of the given source when one is named.
    static FormField classSelector(const QString& id, const std::optional<QString>& sourceId = std::nullopt,
                                   const std::optional<QString>& sourceTitle = std::nullopt, bool compiles = false) {
        FormField f = field(id, FormFieldType::classSelector, R"({"version": 3, "fieldType": "attendance"})");
        // Naming a source turns the compiler on even when `compiles` is false; `compiles` alone
        // gives an enabled compiler without a source.
        if (compiles || sourceId || sourceTitle) {
            Json compiler{{"enabled", true}};
            if (sourceId) compiler["sourceTemplateId"] = sourceId->toStdString();
            if (sourceTitle) compiler["sourceTemplateTitle"] = sourceTitle->toStdString();
            f.options["recordsCompiler"] = compiler;
        }
        return f;
    }

    static FormField groupDropdown(const QString& id, const QString& groupId) {
        FormField f = field(id, FormFieldType::dropdown);
        // Replaces the options as a whole, so the dropdown has its group as its one option source.
        f.options = Json{{"optionSourceType", "group"}, {"optionSourceId", groupId.toStdString()}};
        return f;
    }

    void storeTemplate(const FormTemplate& t) {
        ASSERT_TRUE(layer->formTemplates().create(t).isSuccess()) << t.title.toStdString();
    }
    // Item ids are derived from the group's id, so "g" holds "g-1" and "g-2" and two groups do not
    // share item ids.
    void storeGroup(const QString& id, const QString& name) {
        Group group;
        group.id = id;
        group.name = name;
        group.items = {{id + "-1", "Red"}, {id + "-2", "Blue"}};
        group.createdAt = kThen;
        group.updatedAt = kThen;
        ASSERT_TRUE(layer->groups().create(group).isSuccess());
    }

    // A ready note picture stored in `store`, with a thumbnail when one is given.
    static FormNoteImageBlock notePicture(const ImageAssetStore& store, const QString& id, const QByteArray& bytes,
                                          const std::optional<QByteArray>& thumbnail) {
        const auto stored = store.storePreparedImage(bytes, "image/jpeg", thumbnail);
        EXPECT_TRUE(stored.isSuccess());
        FormNoteImageBlock block;
        block.id = id;
        // Hashes, length and dimensions come from the store's answer, so the block describes
        // exactly what was stored rather than what the caller passed.
        return block.withStoredImage(stored.value().sha256, stored.value().thumbnailSha256, "image/jpeg",
                                     stored.value().byteLength, stored.value().width, stored.value().height);
    }

    // A header block at the position holding a picture stored in `store`.
    static HeaderContentBlock headerPicture(const ImageAssetStore& store, const QString& id,
                                            HeaderContentBlockPosition position, const QByteArray& bytes,
                                            const std::optional<QByteArray>& thumbnail) {
        const auto stored = store.storePreparedImage(bytes, "image/jpeg", thumbnail);
        EXPECT_TRUE(stored.isSuccess());
        const StoredImageAsset& image = stored.value();
        HeaderContentBlock block;
        block.id = id;
        block.position = position;
        block.field.type = HeaderContentFieldType::image;
        // The asset is kept as JSON inside the field's options, so the stored image is converted
        // instead of being assigned to members of the block.
        block.field.options = Json{{"asset", headerImageAssetToJson({image.sha256, image.thumbnailSha256, image.mimeType,
                                                                     image.byteLength, image.width, image.height})}};
        return block;
    }

    // ASSERT cannot be used in a function that returns a value. A package that does not decode is
    // recorded as a failure and gives an empty list, so the caller can go on.
    static std::vector<std::pair<QString, QByteArray>> filesOf(const QByteArray& package) {
        auto decoded = ArchivePackageCodec::decode(package);
        EXPECT_TRUE(decoded.isSuccess());
        return decoded.isSuccess() ? decoded.value().files : std::vector<std::pair<QString, QByteArray>>{};
    }

    ScriptedSaveDialog saveDialog;
    ScriptedShareSheet shareSheet;
    // Separate folders let a test look at note pictures and header pictures apart.
    ImageAssetStore noteStore{dataPath("form_note_assets")};
    ImageAssetStore headerStore{dataPath("custom_header_assets")};
    // The parts hold pointers to the stores, so the stores are declared first: they are built
    // before the service and destroyed after it. The lambda runs at once, which allows the
    // optional parts to be filled in before the service is constructed.
    SectionArchiveService service{[this] {
        SectionArchiveServiceParts parts{layer->groups(), clock, ids, saveDialog, shareSheet};
        parts.formTemplates = &layer->formTemplates();
        parts.formNoteAssets = &noteStore;
        parts.customHeaderAssets = &headerStore;
        return parts;
    }()};
};

}  // namespace sk::test

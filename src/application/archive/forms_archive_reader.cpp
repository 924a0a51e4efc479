/*
 * Turns the forms section of a decoded package into form templates and brings in the pictures they
 * name. readPackagedForms checks the pictures side by side, then reads the templates through
 * readWithPictures: one pass when checking; when storing, a first pass that collects the writes
 * and a second that uses their results. A Reading carries the pass's state down to takeImage,
 * where the passes differ. A wrong shape throws ShapeFault and comes out as a Failure, while a
 * picture that is missing or has the wrong path costs only a warning.
 */
#include "application/archive/forms_archive_reader.h"

#include "application/archive/archive_package_reading.h"
#include "core/time/clock.h"
#include "domain/common/json_error.h"
#include "domain/entities/custom_footer_settings_json.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/form_note_json.h"
#include "domain/entities/form_template_revision_json.h"

#include <QtConcurrent/QtConcurrentMap>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace sk {
namespace {

const QString kFormsSection = QStringLiteral("sections/forms.json");
const QString kPictureFolder = QStringLiteral("assets/forms/");

// A template of the wrong shape: the whole read stops with this sentence.
struct ShapeFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers use the value right after their test. refuse("fields", "an
// array") ends the read with: form member "fields" must be an array.
[[noreturn]] void refuse(const char* key, const char* wanted) {
    throw ShapeFault(QStringLiteral("form member \"%1\" must be %2").arg(QLatin1String(key), QLatin1String(wanted)).toStdString());
}

// The members of one object, read by the package's conventions: null counts as absent, "as
// text" takes any value's text form, and a flag, number or list of the wrong JSON type refuses.
class Members {
public:
    explicit Members(const Json& object) : object_(object) {}

    // A missing member, a null one and a value that is no object look alike here, so one fallback
    // at the caller serves all three.
    const Json* at(const char* key) const {
        if (!object_.is_object()) return nullptr;
        const auto found = object_.find(key);
        return found == object_.end() || found->is_null() ? nullptr : &*found;
    }
    // A string comes without its quotes; anything else as JSON text, so 12 gives "12" and true
    // gives "true".
    static std::optional<QString> textOf(const Json* value) {
        if (!value || value->is_null()) return std::nullopt;
        if (value->is_string()) return QString::fromStdString(value->get<std::string>());
        return QString::fromStdString(value->dump());
    }
    std::optional<QString> text(const char* key) const { return textOf(at(key)); }
    // A JSON string that must be there.
    QString requiredText(const char* key) const {
        const Json* value = at(key);
        if (!value || !value->is_string()) refuse(key, "a text");
        return QString::fromStdString(value->get<std::string>());
    }
    bool flag(const char* key, bool absent = false) const {
        const Json* value = at(key);
        if (!value) return absent;
        if (!value->is_boolean()) refuse(key, "a boolean");
        return value->get<bool>();
    }
    std::optional<double> real(const char* key) const {
        const Json* value = at(key);
        if (!value) return std::nullopt;
        if (!value->is_number()) refuse(key, "a number");
        return value->get<double>();
    }
    std::optional<std::int64_t> integer(const char* key) const {
        const Json* value = at(key);
        if (!value) return std::nullopt;
        if (!value->is_number()) refuse(key, "a number");
        if (value->is_number_integer()) return value->get<std::int64_t>();
        // Fractions are cut towards zero: 3.9 gives 3 and -3.9 gives -3. The bound stays below
        // 2^63, about 9.22e18, because casting a larger or non-finite double to int64 is
        // undefined.
        const double whole = std::trunc(value->get<double>());
        if (!std::isfinite(whole) || std::abs(whole) > 9.0e18) refuse(key, "a number in range");
        return static_cast<std::int64_t>(whole);
    }
    std::optional<std::uint32_t> colour(const char* key) const {
        const auto value = integer(key);
        if (!value) return std::nullopt;
        // Keeps the low 32 bits, so a colour written as a negative number still gives a 32-bit
        // value: -1 becomes 0xFFFFFFFF.
        return static_cast<std::uint32_t>(*value & 0xFFFFFFFFLL);
    }
    const Json* list(const char* key) const {
        const Json* value = at(key);
        if (value && !value->is_array()) refuse(key, "an array");
        return value;
    }
    std::optional<Timestamp> time(const char* key) const { return tryParseDate(text(key)); }

private:
    const Json& object_;
};

// The normalised form of a POSIX path: none when it is absolute.
QString normalizedPosixPath(const QString& path) {
    // In "a/./b//../c" the dot and the empty segment are dropped and ".." takes back b, which
    // leaves "a/c".
    QStringList kept;
    for (const QString& segment : path.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QStringLiteral(".")) continue;
        // A ".." with nothing left to take back is kept, so "a/../../x" gives "../x" and the
        // caller can see that the path leaves its root.
        if (segment == QStringLiteral("..") && !kept.isEmpty() && kept.constLast() != QStringLiteral("..")) {
            kept.removeLast();
            continue;
        }
        kept << segment;
    }
    return kept.isEmpty() ? QStringLiteral(".") : kept.join(QLatin1Char('/'));
}

// A picture the first pass of storing found to write, and what became of it.
struct PictureWrite {
    // Not owned: it points at a store of the read context, which must outlive the writes.
    const ImageAssetStore* store;
    CheckedImage display;
    QString mimeType;
    std::optional<CheckedImage> thumbnail;
    std::optional<Result<StoredImageAsset, ImageAssetError>> written;
};

// What names one write: the same picture stored twice into a store is written once.
QString writeKey(const ImageAssetStore& store, const CheckedImage& display, const QString& mimeType,
                 const std::optional<CheckedImage>& thumbnail) {
    // The store's root is part of the key because headers and notes are given stores of their own,
    // and the media type because it is passed on to the store. Without a thumbnail the last part
    // is empty, so the same picture with and without one makes two writes.
    return store.root() + QLatin1Char('\n') + display.sha256() + QLatin1Char('\n') + mimeType + QLatin1Char('\n') +
           (thumbnail ? thumbnail->sha256() : QString());
}

using WrittenPictures = QHash<QString, Result<StoredImageAsset, ImageAssetError>>;

// One pass of the readers over the section. Checking reads once. Storing reads twice: the first
// pass only collects the pictures to write, which are then written side by side, and the second
// takes what became of each.
struct Reading {
    // Both pointers below stay null when checking; when storing, exactly one is set in each pass,
    // which is how takeImage tells the passes apart.
    const FormsArchiveReadContext& context;
    QStringList& warnings;
    std::vector<PictureWrite>* toWrite = nullptr;  // storing, first pass
    const WrittenPictures* written = nullptr;      // storing, second pass
};

std::optional<CheckedImage> checkedPicture(const Reading& reading, const QString& path, const QByteArray& bytes) {
    // An entry may hold none, meaning the member was checked and is no picture; that answer counts
    // too, and only a path without an entry is checked here.
    if (const PackagedPictureChecks* known = reading.context.pictures)
        if (const auto found = known->constFind(path); found != known->constEnd()) return *found;
    return CheckedImage::check(bytes);
}

// The picture through the pass: checked, collected to be written, or taken as written (a picture
// the first pass did not see is written here). Only a thumbnail that is a picture is kept.
Result<StoredImageAsset, ImageAssetError> takeImage(const Reading& reading, const ImageAssetStore& store,
                                                    const QString& displayPath, const QByteArray& displayBytes,
                                                    const QString& mimeType, const std::optional<QString>& thumbnailPath,
                                                    const std::optional<QByteArray>& thumbnailBytes) {
    const std::optional<CheckedImage> display = checkedPicture(reading, displayPath, displayBytes);
    if (!display) return Failure(ImageAssetError::invalidImage);
    const std::optional<CheckedImage> thumbnail =
        thumbnailPath && thumbnailBytes ? checkedPicture(reading, *thumbnailPath, *thumbnailBytes) : std::nullopt;
    if (reading.context.mode == FormsArchiveImageMode::checking) return Success(storedImageOf(*display, mimeType, thumbnail));
    if (reading.toWrite) {
        // The first pass answers as if the write had succeeded. Whether it did comes out only in
        // the second pass, so the warning about a failed write arises there.
        reading.toWrite->push_back({&store, *display, mimeType, thumbnail, std::nullopt});
        return Success(storedImageOf(*display, mimeType, thumbnail));
    }
    // The key is built from the same values as in writeSideBySide, so a write collected in the
    // first pass is found again, its failure included.
    if (reading.written)
        if (const auto found = reading.written->constFind(writeKey(store, *display, mimeType, thumbnail));
            found != reading.written->constEnd())
            return *found;
    return store.storeCheckedImage(*display, mimeType, thumbnail);
}

// Each picture once, written side by side: a write waits on the disk far more than it works.
WrittenPictures writeSideBySide(std::vector<PictureWrite> writes) {
    // Holds each key's index in `distinct`. Removing repeats before the writes start also keeps
    // two threads from writing the same picture at once.
    QHash<QString, std::size_t> firstOfKey;
    std::vector<PictureWrite> distinct;
    for (PictureWrite& write : writes) {
        const QString key = writeKey(*write.store, write.display, write.mimeType, write.thumbnail);
        if (firstOfKey.contains(key)) continue;
        firstOfKey.insert(key, distinct.size());
        distinct.push_back(std::move(write));
    }
    // Returns only when the writes are done. Each call fills in its own element and the vector
    // does not grow meanwhile, so the elements need no lock; storeCheckedImage, however, is called
    // from several threads.
    QtConcurrent::blockingMap(distinct, [](PictureWrite& write) {
        write.written = write.store->storeCheckedImage(write.display, write.mimeType, write.thumbnail);
    });
    WrittenPictures written;
    for (auto key = firstOfKey.cbegin(); key != firstOfKey.cend(); ++key)
        written.insert(key.key(), *distinct[key.value()].written);
    return written;
}

std::optional<QByteArray> memberBytes(const Reading& reading, const QString& path) {
    const QByteArray* bytes = reading.context.files.file(path);
    if (!bytes) return std::nullopt;
    return *bytes;
}

// Settles the pictures in the JSON before the settings are parsed: the "asset" of an image block
// is replaced by what was stored, and its package paths are taken out. It works on a copy, because
// storing reads the same section twice and the second pass must find the paths again.
Json readCustomHeaderJson(const Json& value, const QString& formId, const Reading& reading) {
    Json settings = value;
    Json blocks = settings.contains("blocks") && !settings["blocks"].is_null() ? settings["blocks"] : Json::array();
    if (!blocks.is_array()) refuse("blocks", "an array");
    for (Json& block : blocks) {
        if (!block.is_object()) continue;
        const Members in(block);
        const std::optional<QString> position = in.text("position");
        // An unknown or absent position counts as centre here, for the fallback id only; the
        // block's own member is not changed.
        const QString positionName = position == QStringLiteral("left") || position == QStringLiteral("right")
                                         ? *position
                                         : QStringLiteral("center");
        const std::optional<QString> id = in.text("id");
        // This id names the picture's folder in the package. A left block without an id in form f1
        // must have its picture at assets/forms/f1/header/header-left-block/display.jpg.
        const QString blockId = id && !id->trimmed().isEmpty() ? *id
                                                               : QStringLiteral("header-") + positionName + QStringLiteral("-block");
        Json field = block.contains("field") && block["field"].is_object() ? block["field"] : Json::object();
        if (Members(field).text("type") != QStringLiteral("image")) continue;
        Json options = field.contains("options") && field["options"].is_object() ? field["options"] : Json::object();
        const Members optionMembers(options);
        std::optional<HeaderImageAsset> written;
        try {
            // The package's own description of the picture is parsed for its media type. A
            // JsonError must become a ShapeFault, the one exception readWithPictures turns into a
            // Failure.
            if (options.contains("asset")) written = headerImageAssetFromJson(options["asset"]);
        } catch (const JsonError& error) {
            throw ShapeFault(error.what());
        }
        const std::optional<QString> displayPath = optionMembers.text("displayPath");
        const std::optional<QString> thumbnailPath = optionMembers.text("thumbnailPath");
        const QString folder = QStringLiteral("assets/forms/") + formId + QStringLiteral("/header/") + blockId;
        const bool displayValid = displayPath && isValidFormsArchiveImagePath(*displayPath, folder + QStringLiteral("/display.jpg"));
        const bool thumbnailValid =
            thumbnailPath && isValidFormsArchiveImagePath(*thumbnailPath, folder + QStringLiteral("/thumb.jpg"));
        if (displayPath && !displayValid)
            reading.warnings << QStringLiteral("Imported custom header image ") + quotedText(blockId) +
                                    QStringLiteral(" used an invalid archive path and was restored without local image bytes.");
        if (thumbnailPath && !thumbnailValid)
            reading.warnings << QStringLiteral("Imported custom header thumbnail ") + quotedText(blockId) +
                                    QStringLiteral(" used an invalid archive path and was skipped.");
        if (displayValid) {
            const std::optional<QByteArray> display = memberBytes(reading, *displayPath);
            if (!display) {
                reading.warnings << QStringLiteral("Imported custom header image ") + quotedText(blockId) +
                                        QStringLiteral(" referenced a missing archive asset and will show as missing.");
            } else {
                const auto stored =
                    takeImage(reading, reading.context.customHeaders, *displayPath, *display,
                              written ? written->mimeType : QStringLiteral("image/png"),
                              thumbnailValid ? thumbnailPath : std::nullopt,
                              thumbnailValid ? memberBytes(reading, *thumbnailPath) : std::nullopt);
                if (stored.isSuccess()) {
                    const StoredImageAsset& image = stored.value();
                    // Only a picture that was taken in replaces the asset. When it was not, the
                    // package's own "asset" stays in place, so what it says of the picture is
                    // kept.
                    options["asset"] = headerImageAssetToJson(HeaderImageAsset{
                        image.sha256, image.thumbnailSha256, image.mimeType, image.byteLength, image.width, image.height});
                } else {
                    reading.warnings << QStringLiteral("Imported custom header image ") + quotedText(blockId) +
                                            QStringLiteral(" could not be stored locally and will show as missing.");
                }
            }
        }
        // Removed whether or not the picture came in, since they name places in the package that
        // mean nothing once it is read.
        options.erase("displayPath");
        options.erase("thumbnailPath");
        // `options`, `field` and `blocks` are copies, so each must be put back into its parent,
        // innermost first, or the changes are lost.
        field["options"] = std::move(options);
        block["field"] = std::move(field);
    }
    settings["blocks"] = std::move(blocks);
    return settings;
}

CustomHeaderSettings readCustomHeader(const Json& value, const QString& formId, const Reading& reading) {
    if (!value.is_object()) return {};
    const Json settings = readCustomHeaderJson(value, formId, reading);
    try {
        return customHeaderSettingsFromJson(settings);
    } catch (const JsonError& error) {
        throw ShapeFault(error.what());
    }
}

// Gives a new block for a picture that came in, the package's own block when it did not, and none
// for a block without a usable id. Given an id, the package's block is parsed first, so a
// malformed one refuses the read even when its picture is good.
std::optional<FormNoteBlock> readNoteImageBlock(const Json& block, const QString& formId,
                                                const Reading& reading) {
    const Members in(block);
    const std::optional<QString> blockId = in.text("id");
    if (!blockId || blockId->trimmed().isEmpty()) return std::nullopt;
    std::optional<FormNoteBlock> written;
    try {
        written = formNoteBlockFromJson(block);
    } catch (const JsonError& error) {
        throw ShapeFault(error.what());
    }
    const auto writtenImage = [&written]() -> std::optional<FormNoteBlock> {
        if (written && std::holds_alternative<FormNoteImageBlock>(*written)) return written;
        return std::nullopt;
    };
    const std::optional<QString> assetPath = in.text("assetPath");
    const std::optional<QString> thumbnailPath = in.text("thumbnailAssetPath");
    const bool assetValid = assetPath && isValidFormsArchiveImagePath(*assetPath, formNoteDisplayAssetPath(formId, *blockId));
    const bool thumbnailValid =
        thumbnailPath && isValidFormsArchiveImagePath(*thumbnailPath, formNoteThumbnailAssetPath(formId, *blockId));
    if (assetPath && !assetValid)
        reading.warnings << QStringLiteral("Imported Form Note image ") + quotedText(*blockId) +
                                QStringLiteral(" used an invalid archive path and was restored without local image bytes.");
    if (thumbnailPath && !thumbnailValid)
        reading.warnings << QStringLiteral("Imported Form Note thumbnail ") + quotedText(*blockId) +
                                QStringLiteral(" used an invalid archive path and was skipped.");
    // Reached both by a wrong path, warned about above, and by a block that names no picture file
    // at all, which is kept without a warning.
    if (!assetValid) return writtenImage();
    const std::optional<QByteArray> display = memberBytes(reading, *assetPath);
    if (!display) {
        reading.warnings << QStringLiteral("Imported Form Note image ") + quotedText(*blockId) +
                                QStringLiteral(" referenced a missing archive asset and will show as missing.");
        return writtenImage();
    }
    const auto stored = takeImage(reading, reading.context.formNotes, *assetPath, *display,
                                  in.text("mimeType").value_or(QStringLiteral("image/jpeg")),
                                  thumbnailValid ? thumbnailPath : std::nullopt,
                                  thumbnailValid ? memberBytes(reading, *thumbnailPath) : std::nullopt);
    if (stored.isFailure()) {
        reading.warnings << QStringLiteral("Imported Form Note image ") + quotedText(*blockId) +
                                QStringLiteral(" could not be stored locally and will show as missing.");
        return writtenImage();
    }
    const StoredImageAsset& image = stored.value();
    // Built anew, not copied from the parsed block: hashes, byte length and dimensions come from
    // the picture that was taken in, and only the id, media type, alternative text and caption go
    // back to the package.
    FormNoteImageBlock read;
    read.id = *blockId;
    read.state = FormNoteImageBlockState::ready;
    read.sha256 = image.sha256;
    read.thumbnailSha256 = image.thumbnailSha256;
    read.mimeType = image.mimeType;
    read.byteLength = image.byteLength;
    read.width = image.width;
    read.height = image.height;
    read.altText = in.text("altText");
    read.caption = in.text("caption");
    return read;
}

FormNote readNote(const Json& value, const QString& formId, const Reading& reading) {
    FormNote note;
    if (!value.is_object()) return note;
    const Members in(value);
    if (const Json* blocks = in.list("blocks")) {
        for (const Json& block : *blocks) {
            if (!block.is_object()) continue;
            const std::optional<QString> typeText = Members(block).text("type");
            // A missing type is treated like an unknown one: the block is skipped with a warning
            // and the rest of the note still comes in.
            const std::optional<FormNoteBlockType> type = typeText ? parseFormNoteBlockType(*typeText) : std::nullopt;
            if (!type) {
                reading.warnings << QStringLiteral("Imported form ") + quotedText(formId) +
                                        QStringLiteral(" contains an unsupported Form Note block type that was skipped.");
                continue;
            }
            std::optional<FormNoteBlock> read;
            if (*type == FormNoteBlockType::image) {
                read = readNoteImageBlock(block, formId, reading);
            } else {
                try {
                    read = formNoteBlockFromJson(block);
                } catch (const JsonError& error) {
                    throw ShapeFault(error.what());
                }
            }
            if (read) note.blocks.append(std::move(*read));
        }
    }
    note.schemaVersion = in.integer("schemaVersion").value_or(1);
    return note;
}

FormField readField(const Json& object) {
    const Members in(object);
    FormField field;
    field.id = in.requiredText("id");
    const std::optional<QString> type = in.text("type");
    // An absent or unknown type makes the field a text input instead of refusing the form.
    field.type = parseFormFieldTypeName(type.value_or(QString())).value_or(FormFieldType::textInput);
    field.label = in.text("label");
    field.description = in.text("description");
    field.moreInfo = in.text("moreInfo");
    const std::optional<FormFieldRequirementState> state = parseFormFieldRequirementState(in.text("requiredness"));
    // The boolean "required" is turned into a requirement state here, so the old flag is cleared
    // in either case. "required" is looked at only when "requiredness" gives no state; only then
    // can a non-boolean refuse.
    field.legacyRequired = false;
    field.storedRequiredness = state ? *state : resolveLegacyFormFieldRequirementState(in.flag("required"), field.type);
    if (const Json* value = in.at("defaultValue")) field.defaultValue = *value;
    if (const Json* options = in.at("options")) {
        if (!options->is_object()) refuse("options", "an object");
        field.options = *options;
    }
    field.order = in.integer("order").value_or(0);
    field.conditionalFieldId = in.text("conditionalFieldId");
    if (const Json* value = in.at("conditionalValue")) field.conditionalValue = *value;
    return field;
}

// A refusal in here stops the whole list in readPackagedForms, not just this form. The first
// storing pass throws its result away, so nothing here may write to disk except through takeImage.
FormTemplate readTemplate(const Json& object, const Reading& reading) {
    const Members in(object);
    // The id names the template's picture folders; the note and header are read before the
    // other members so that their warnings come first.
    const std::optional<QString> folderId = in.text("id");
    FormTemplate t;
    const Json* note = in.at("formNote");
    t.formNote = note ? readNote(*note, folderId.value_or(QString()), reading) : FormNote{};
    const Json* header = in.at("customHeaderSettings");
    t.customHeaderSettings = header ? readCustomHeader(*header, folderId.value_or(QString()), reading)
                                    : CustomHeaderSettings{};
    // Stricter than the folder id above: a number passes there as text but refuses here. A form
    // without an id thus stops in the first pass, before a picture is written.
    t.id = in.requiredText("id");
    t.title = in.requiredText("title");
    t.code = in.text("code");
    t.description = in.text("description");
    t.color = in.colour("colorValue");
    if (const Json* fields = in.list("fields")) {
        for (const Json& field : *fields) {
            // A field that is no object refuses the form, while a revision that is no object is
            // passed over below.
            if (!field.is_object()) refuse("fields", "a list of objects");
            t.fields.append(readField(field));
        }
    }
    if (const Json* tags = in.list("tags"))
        for (const Json& tag : *tags)
            if (const auto text = Members::textOf(&tag)) t.tags << *text;
    t.version = in.integer("version").value_or(1);
    t.archived = in.flag("archived");
    t.isPinned = in.flag("isPinned");
    t.authorDeviceId = in.text("authorDeviceId");
    t.authorName = in.text("authorName");
    if (const Json* revisions = in.list("revisionHistory")) {
        for (const Json& revision : *revisions) {
            if (!revision.is_object()) continue;
            try {
                t.revisionHistory.append(formTemplateRevisionFromJson(revision, reading.context.clock));
            } catch (const JsonError& error) {
                throw ShapeFault(error.what());
            }
        }
    }
    t.headerEnabled = in.flag("headerEnabled");
    t.customHeaderEnabled = in.flag("customHeaderEnabled");
    t.headerFirstPageOnly = in.flag("headerFirstPageOnly");
    t.headerDividerEnabled = in.flag("headerDividerEnabled");
    t.headerPaddingEnabled = in.flag("headerPaddingEnabled");
    t.headerPaddingPx = static_cast<int>(in.integer("headerPaddingPx").value_or(35));
    t.headerDividerLengthPercent = static_cast<int>(in.integer("headerDividerLengthPercent").value_or(100));
    t.headerDividerColorValue = in.colour("headerDividerColorValue");
    // Unlike with the custom header's pictures, a path without a member leaves the image empty
    // without a warning.
    if (const auto path = in.text("headerImagePath")) t.headerImage = memberBytes(reading, *path);
    t.footerEnabled = in.flag("footerEnabled");
    t.customFooterEnabled = in.flag("customFooterEnabled");
    t.footerFirstPageOnly = in.flag("footerFirstPageOnly");
    t.footerDividerEnabled = in.flag("footerDividerEnabled");
    t.footerPaddingEnabled = in.flag("footerPaddingEnabled");
    if (const Json* footer = in.at("customFooterSettings"); footer && footer->is_object()) {
        try {
            t.customFooterSettings = customFooterSettingsFromJson(*footer);
        } catch (const JsonError& error) {
            throw ShapeFault(error.what());
        }
    }
    t.footerPaddingPx = static_cast<int>(in.integer("footerPaddingPx").value_or(35));
    t.footerDividerLengthPercent = static_cast<int>(in.integer("footerDividerLengthPercent").value_or(100));
    t.footerDividerColorValue = in.colour("footerDividerColorValue");
    if (const auto path = in.text("footerImagePath")) t.footerImage = memberBytes(reading, *path);
    t.pageNumbersEnabled = in.flag("pageNumbersEnabled");
    t.showFormTitleInPdf = in.flag("showFormTitleInPdf");
    t.backgroundStartColorValue = in.colour("backgroundStartColorValue");
    t.backgroundEndColorValue = in.colour("backgroundEndColorValue");
    t.headerHeightPt = in.real("headerHeightPt");
    t.footerHeightPt = in.real("footerHeightPt");
    t.oneLineExportHeightPt = in.real("oneLineExportHeightPt");
    // Taken once, so a form with neither date gets the same time for both. deletedAt has no
    // fallback: absent, it stays empty.
    const Timestamp now = reading.context.clock.now().toUtc();
    t.createdAt = in.time("createdAt").value_or(now);
    t.updatedAt = in.time("updatedAt").value_or(now);
    t.deletedAt = in.time("deletedAt");
    // Set here whatever the package says: neither member is read.
    t.headerImagePickEnabled = false;
    t.footerImagePickEnabled = false;
    return t;
}

// `read` over the context's pictures: once when checking; when storing, once to learn which
// pictures to write, nothing written when the read fails, then again with them written.
template <class Value, class Read>
Result<Value, QString> readWithPictures(const FormsArchiveReadContext& context, const Read& read) {
    try {
        if (context.mode == FormsArchiveImageMode::checking) return Success(read(Reading{context, context.warnings}));
        // Thrown away, because the second pass raises the same warnings again; in
        // `context.warnings` they would stand twice.
        QStringList firstWarnings;
        std::vector<PictureWrite> writes;
        (void)read(Reading{context, firstWarnings, &writes});
        // Runs between the passes, so a section that refuses in the first pass leaves no picture
        // on disk. A failed write does not refuse: its result goes into the map and becomes a
        // warning.
        const WrittenPictures written = writeSideBySide(std::move(writes));
        return Success(read(Reading{context, context.warnings, nullptr, &written}));
    } catch (const ShapeFault& fault) {
        return Failure(QString::fromStdString(fault.what()));
    }
}

}  // namespace

// The one path at which a note's display picture is accepted: form f1 and block b2 give
// assets/forms/f1/note/b2/display.jpg. The ids go in unchanged.
QString formNoteDisplayAssetPath(const QString& formId, const QString& blockId) {
    return QStringLiteral("assets/forms/") + formId + QStringLiteral("/note/") + blockId + QStringLiteral("/display.jpg");
}

QString formNoteThumbnailAssetPath(const QString& formId, const QString& blockId) {
    return QStringLiteral("assets/forms/") + formId + QStringLiteral("/note/") + blockId + QStringLiteral("/thumb.jpg");
}

bool isValidFormsArchiveImagePath(const QString& path, const QString& expected) {
    // Must come before normalising, which drops the empty first segment: "/a/b" would come out as
    // "a/b".
    if (path.startsWith(QLatin1Char('/'))) return false;
    const QString normalized = normalizedPosixPath(path);
    if (normalized == QStringLiteral("..") || normalized.startsWith(QStringLiteral("../")) ||
        normalized.contains(QStringLiteral("/../")))
        return false;
    // Only the package's path is normalised. An id of ".." makes an `expected` with that segment
    // still in it, which no path that got this far equals, so its pictures are refused.
    return normalized == expected;
}

Result<FormField, QString> readPackagedFormField(const Json& object) {
    try {
        return Success(readField(object));
    } catch (const ShapeFault& fault) {
        return Failure(QString::fromStdString(fault.what()));
    }
}

Result<FormTemplate, QString> readPackagedFormTemplate(const Json& object, const FormsArchiveReadContext& context) {
    // Without `pictures` in the context each pass checks the pictures anew, so storing checks them
    // twice; a caller with many templates does better to fill it from readPackagedPictureChecks.
    return readWithPictures<FormTemplate>(context, [&object](const Reading& reading) { return readTemplate(object, reading); });
}

PackagedPictureChecks readPackagedPictureChecks(const ArchiveDecodedPackage& files) {
    std::vector<std::pair<QString, QByteArray>> pictures;
    for (const auto& member : files.files)
        if (member.first.startsWith(kPictureFolder) && member.first.endsWith(QStringLiteral(".jpg"))) pictures.push_back(member);
    // The results come back in the order of `pictures`, which the loop below needs to pair each
    // with its path. Members that are no picture are entered too, as none, so they are not checked
    // again.
    const std::vector<std::optional<CheckedImage>> checked =
        QtConcurrent::blockingMapped<std::vector<std::optional<CheckedImage>>>(
            pictures, [](const std::pair<QString, QByteArray>& picture) { return CheckedImage::check(picture.second); });
    PackagedPictureChecks known;
    for (std::size_t i = 0; i < pictures.size(); ++i) known.insert(pictures[i].first, checked[i]);
    return known;
}

Result<QList<FormTemplate>, QString> readPackagedForms(const FormsArchiveReadContext& context) {
    const QByteArray* bytes = context.files.file(kFormsSection);
    // A package without the section has no forms, which is no failure; the same goes for a section
    // that is no array. Text that cannot be parsed does fail.
    if (!bytes) return Success(QList<FormTemplate>());
    Json parsed;
    if (!context.formsSection) {
        try {
            parsed = parseJsonText(std::string_view(bytes->constData(), std::size_t(bytes->size())));
        } catch (const Json::exception& error) {
            return Failure(QStringLiteral("Invalid forms section: ") + QString::fromUtf8(error.what()));
        }
    }
    const Json& section = context.formsSection ? *context.formsSection : parsed;
    if (!section.is_array()) return Success(QList<FormTemplate>());
    // The pictures are checked side by side first, unless the caller did: checking one is pure,
    // and most of the work.
    PackagedPictureChecks known;
    // A copy, so that `pictures` can point at the local `known` without touching the caller's
    // context; `known` must live until the read is done.
    FormsArchiveReadContext checked = context;
    if (!context.pictures) {
        known = readPackagedPictureChecks(context.files);
        checked.pictures = &known;
    }
    return readWithPictures<QList<FormTemplate>>(checked, [&section](const Reading& reading) {
        QList<FormTemplate> templates;
        // Elements that are no object are passed over without a warning.
        for (const Json& element : section)
            if (element.is_object()) templates.append(readTemplate(element, reading));
        return templates;
    });
}

}  // namespace sk

/*
 * Defines the three concrete attachment inputs and the function that picks one by field type. Each
 * constructor just fills in a Look, that is a layout, two tile makers, a gap and an icon name, and
 * leaves all behaviour to AttachmentFieldInput. The makers are closures that the tile area keeps,
 * so tiles are created later than the constructor runs. buildAttachmentFieldInput computes the key
 * first and then hands the args on.
 */
#include "ui/fields/attachments/attachment_field_inputs.h"

#include "ui/fields/attachments/attachment_grid_layout.h"
#include "ui/fields/attachments/file_tiles.h"
#include "ui/fields/attachments/note_card_tiles.h"
#include "ui/widgets/layout/flow_layout.h"

namespace sk {
namespace {

constexpr int kWrapSpacing = 8;
constexpr int kGapBelowImages = 5;
constexpr int kGapBelowFiles = 12;

}  // namespace

// The closures capture `attachments` by reference and use it whenever a tile is made, which is why
// the environment must outlive the input. The layout is created without a parent because the tile
// area takes it over.
ImageFieldInput::ImageFieldInput(FieldInputArgs args, const QString& key, const QString& recordEntryId,
                                 const FieldInputEnvironment& fields, const AttachmentInputEnvironment& attachments,
                                 QWidget* parent)
    : AttachmentFieldInput(
          std::move(args), key, AttachmentFieldKind::image, recordEntryId, fields, attachments,
          {new FlowLayout(nullptr, kWrapSpacing, kWrapSpacing),
           [&attachments](QWidget* owner) {
               return new ImageAttachmentTile(attachments.services.attachments, attachments.animation, owner);
           },
           [&attachments](QWidget* owner) { return new PendingNoteCardTile(false, attachments.animation, owner); },
           kGapBelowImages, QStringLiteral("add_photo_alternate")},
          parent) {}

// Uses the grid in place of the wrap. The stored tile is given no animation seams here; the
// pending tile is.
FileFieldInput::FileFieldInput(FieldInputArgs args, const QString& key, const QString& recordEntryId,
                               const FieldInputEnvironment& fields, const AttachmentInputEnvironment& attachments,
                               QWidget* parent)
    : AttachmentFieldInput(
          std::move(args), key, AttachmentFieldKind::file, recordEntryId, fields, attachments,
          {new AttachmentGridLayout,
           [&attachments](QWidget* owner) { return new FileAttachmentTile(attachments.services.attachments, owner); },
           [&attachments](QWidget* owner) { return new PendingFileAttachmentTile(attachments.animation, owner); },
           kGapBelowFiles, QStringLiteral("attach_file")},
          parent) {}

FileAndImagesFieldInput::FileAndImagesFieldInput(FieldInputArgs args, const QString& key,
                                                 const QString& recordEntryId, const FieldInputEnvironment& fields,
                                                 const AttachmentInputEnvironment& attachments, QWidget* parent)
    : AttachmentFieldInput(
          std::move(args), key, AttachmentFieldKind::fileAndImages, recordEntryId, fields, attachments,
          {new FlowLayout(nullptr, kWrapSpacing, kWrapSpacing),
           [&attachments](QWidget* owner) {
               // Wraps its cards with the same spacing as the image input, but leaves the 12 px
               // gap of the file input below them instead of 5.
               return new MixedAttachmentTile(attachments.services.attachments, attachments.animation, owner);
           },
           [&attachments](QWidget* owner) { return new PendingNoteCardTile(true, attachments.animation, owner); },
           kGapBelowFiles, QStringLiteral("perm_media")},
          parent) {}

QString attachmentFieldInputKey(const FieldInputArgs& args, const QString& recordEntryId) {
    // The four parts go into a single arg() call, which replaces all markers in one pass. With
    // chained calls, a "%2" inside a field id would be taken for a marker and filled with the next
    // part.
    return QStringLiteral("attachment-%1-%2-%3-%4")
        .arg(args.field.id, formFieldTypeName(args.field.type), modeName(args.mode), recordEntryId);
}

AttachmentFieldInput* buildAttachmentFieldInput(FieldInputArgs args, const QString& recordEntryId,
                                                const FieldInputEnvironment& fields,
                                                const AttachmentInputEnvironment& attachments, QWidget* parent) {
    // The key must be taken before the switch, since each case moves args away.
    const QString key = attachmentFieldInputKey(args, recordEntryId);
    switch (args.field.type) {
    case FormFieldType::image:
        return new ImageFieldInput(std::move(args), key, recordEntryId, fields, attachments, parent);
    case FormFieldType::file:
        return new FileFieldInput(std::move(args), key, recordEntryId, fields, attachments, parent);
    case FormFieldType::fileAndImages:
        return new FileAndImagesFieldInput(std::move(args), key, recordEntryId, fields, attachments, parent);
    // Other field types get a null pointer and no widget is created, so the caller has to check
    // the result.
    default: return nullptr;
    }
}

}  // namespace sk

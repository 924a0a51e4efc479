#pragma once

#include "application/archive/archive_package_types.h"
#include "application/assets/image_asset_store.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/form_template.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

class Clock;

// What reading a forms package does with its pictures. Checking (validating a file the teacher
// has not agreed to import yet, reading a built-in package) looks at each picture and writes
// nothing; storing (the import) writes each one into its image store. Both give the same
// templates and the same warnings: the stored hashes are those of the bytes.
enum class FormsArchiveImageMode { checking, storing };

// The package's pictures already checked, by member path (none: the member is no picture).
using PackagedPictureChecks = QHash<QString, std::optional<CheckedImage>>;

// Where the readers find the package's members and what they do with its pictures.
struct FormsArchiveReadContext {
    const ArchiveDecodedPackage& files;
    FormsArchiveImageMode mode;
    const ImageAssetStore& formNotes;      // written only when storing
    const ImageAssetStore& customHeaders;  // written only when storing
    const Clock& clock;                    // "now" for a template without its times
    QStringList& warnings;                 // the readers' sentences, appended in the order they arise
    // The package's pictures already checked (readPackagedPictureChecks); without them
    // readPackagedForms checks them side by side before it reads the templates. A picture not
    // among them is checked when it is read.
    const PackagedPictureChecks* pictures = nullptr;
    // "sections/forms.json" already parsed by the caller; without it the section is parsed here.
    const Json* formsSection = nullptr;
};

// The templates of "sections/forms.json", every JSON object of the array read in order (other
// elements passed over); none when the member is absent or no array. Malformed JSON and a
// template of the wrong shape (an "id" or "title" that is no text, a flag, number, list or
// options value of the wrong JSON type, a field that is no object) fail the whole read with a
// sentence, and then nothing is written; problems with pictures only add warnings and leave the
// picture as the package described it. Storing writes the pictures side by side once the
// templates are known to read (each write waits for the disk), and gives the templates and
// warnings that writing them one by one, in order, would give.
Result<QList<FormTemplate>, QString> readPackagedForms(const FormsArchiveReadContext& context);

// The package's picture members ("assets/forms/.../*.jpg") checked side by side. Pure: any
// thread, so a caller may check them in a worker.
PackagedPictureChecks readPackagedPictureChecks(const ArchiveDecodedPackage& files);

// One template object; the note is read first, then the custom header, then the other members.
// Absent members take the reader's defaults (no note, default header and footer settings,
// version 1, paddings 35, divider lengths 100, created and updated now); picking the header or
// footer artwork per record is always off.
Result<FormTemplate, QString> readPackagedFormTemplate(const Json& object, const FormsArchiveReadContext& context);

// One field object: an unknown "type" reads as a text input; without a known "requiredness" the
// legacy rule over "required" and the type decides, and the legacy flag itself is left off.
Result<FormField, QString> readPackagedFormField(const Json& object);

// Whether a written picture path, normalised as a POSIX path only for this check (repeated and
// trailing separators dropped, "." removed, ".." folded), is exactly the expected one and
// stays inside the package. The member is still looked up by the path as written.
bool isValidFormsArchiveImagePath(const QString& path, const QString& expected);

// "assets/forms/<form id>/note/<block id>/display.jpg" and ".../thumb.jpg".
QString formNoteDisplayAssetPath(const QString& formId, const QString& blockId);
QString formNoteThumbnailAssetPath(const QString& formId, const QString& blockId);

}  // namespace sk

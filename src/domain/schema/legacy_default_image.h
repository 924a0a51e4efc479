#pragma once

#include "domain/entities/form_field.h"
#include "domain/schema/default_attachments.h"

#include <QString>

#include <optional>

namespace sk {

// Image fields of older templates may name one image file on this device under the options key
// "defaultImagePath" instead of carrying their default images. Such a path is honoured only for
// a template made on this device: a template from a package, the catalog or sync could
// otherwise make the program read any file the user can read.

// The path to read for the field, or none: only for an image field without a usable
// "defaultImages" list, only when the template is local, and only for a plain local file path
// (no ".." step, no network share, no URL). Pure; safe on any thread.
std::optional<QString> legacyDefaultImagePath(const FormField& field, bool templateIsLocal);

// The MIME type of an image file by its extension (compared in lower case): ".png" gives
// "image/png" and so on; none for an extension the table does not hold.
std::optional<QString> legacyDefaultImageMimeType(const QString& path);

// Reads the file at a path given by legacyDefaultImagePath into an attachment named after the
// file, without a thumbnail; none when the file is missing, has an unknown extension, is empty
// or cannot be read.
//
// This blocks on the disk: never call it on the UI thread. Run it through
// QtConcurrent::run(readLegacyDefaultImage, path) and await the future. It touches no shared
// state, so any number may run at once.
std::optional<FormFieldDefaultAttachment> readLegacyDefaultImage(const QString& path);

}  // namespace sk

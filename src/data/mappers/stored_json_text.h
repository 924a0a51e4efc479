#pragma once

#include "data/mappers/json_text.h"
#include "data/models/stored_utf8.h"
#include "domain/common/deferred_json.h"
#include "domain/entities/custom_footer_settings.h"
#include "domain/entities/custom_header_settings.h"
#include "domain/entities/form_note.h"
#include "domain/entities/student_field_input_state.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>

#include <string>
#include <string_view>

namespace sk {

// The stored JSON object named `what`: the empty text gives an empty object; text that is not
// JSON, or JSON that is not an object, throws JsonError.
Json decodeJsonObjectText(const QString& text, std::string_view what);

// The per-student maps that drafts and saved records keep as JSON texts (`owner` names the
// record, for the error). Notes are stored as texts and read as their text form, a null note as
// the empty text; each student's values must be an object; input states that cannot be read are
// left out. Text that is not JSON, or a map that is not an object, throws JsonError.
Json studentNotesToJson(const QMap<QString, QString>& notes);
QMap<QString, QString> studentNotesFromStoredText(const QString& text, const std::string& owner);
Json studentValuesFromStoredText(const QString& text, const std::string& owner);
Json studentValuesFromStoredUtf8(QByteArrayView utf8, const std::string& owner);
// The same values from their UTF-8 text (valid UTF-8, as the store reads it), checked now (the
// same error for the same text) and decoded when first read.
DeferredJson deferredStudentValuesFromStoredUtf8(const StoredUtf8& utf8, const std::string& owner);
StudentInputStates studentInputStatesFromStoredText(const QString& text, const std::string& owner);

// The nested page settings of a stored template or template snapshot (`owner` names which, for the
// error). The empty text and well-formed JSON that is not an object give the default; text that
// is not JSON throws JsonError. An object is read, and sanitised, by the entity's own reader.
FormNote formNoteFromStoredText(const QString& text, const std::string& owner);
CustomHeaderSettings customHeaderSettingsFromStoredText(const QString& text, const std::string& owner);
CustomFooterSettings customFooterSettingsFromStoredText(const QString& text, const std::string& owner);

}  // namespace sk

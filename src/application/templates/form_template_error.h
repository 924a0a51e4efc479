#pragma once

#include "application/links/connection_link_error.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"

#include <QString>

namespace sk {

// Why a form template operation failed. Screens turn each value into their own sentence.
enum class FormTemplateError {
    connectionLinkLimitReached,  // the save would need a Link ID while all 260 are taken
    titleEmpty,                  // the trimmed title is empty
    titleTooLong,                // the trimmed title is longer than 200 UTF-16 code units
    codeTooLong,                 // the normalised code is longer than 3
    codeInvalid,                 // the normalised code holds more than "A"-"Z", "0"-"9" and "-"
    imageTooLarge,               // the header or footer image is larger than 2,097,152 bytes
    // The template's checks, the field preparation or the check of the prepared fields found a
    // problem, or the repository refused the template as invalid.
    validationFailed,
    notFound,       // no live template has the id
    alreadyExists,  // a live template already has the id
    // The repository failed, the Link IDs could not be worked out before a save for any reason but
    // the limit, or a clean-up asked for by itself could not remove its files.
    storageError,
};

// "FormTemplateError." followed by the value's name.
QString toText(FormTemplateError error);

// The repository's error as a template error: `validationError` is `validationFailed`, and an
// unknown failure counts as `storageError`.
FormTemplateError formTemplateErrorOf(const RepositoryError& error);

// The result with its repository error translated.
template <class T>
Result<T, FormTemplateError> withTemplateError(const Result<T, RepositoryError>& result) {
    return result.mapError([](const RepositoryError& error) { return formTemplateErrorOf(error); });
}

// The limit is `connectionLinkLimitReached`; every other Link-ID failure is `storageError`.
FormTemplateError formTemplateErrorOf(const ConnectionLinkError& error);

}  // namespace sk

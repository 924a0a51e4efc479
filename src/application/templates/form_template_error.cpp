/*
 * Gives each template error its text and translates repository and Link ID failures into template
 * errors, so that callers deal with one set of reasons. Kinds without a counterpart end up as
 * storageError.
 */
#include "application/templates/form_template_error.h"

#include "domain/common/enum_names.h"

namespace sk {
namespace {

// The size is the number of rows, so a new error value needs both a row here and a larger count.
constexpr EnumNames<FormTemplateError, 10> kFormTemplateErrorNames{{
    {FormTemplateError::connectionLinkLimitReached, "connectionLinkLimitReached"},
    {FormTemplateError::titleEmpty, "titleEmpty"},
    {FormTemplateError::titleTooLong, "titleTooLong"},
    {FormTemplateError::codeTooLong, "codeTooLong"},
    {FormTemplateError::codeInvalid, "codeInvalid"},
    {FormTemplateError::imageTooLarge, "imageTooLarge"},
    {FormTemplateError::validationFailed, "validationFailed"},
    {FormTemplateError::notFound, "notFound"},
    {FormTemplateError::alreadyExists, "alreadyExists"},
    {FormTemplateError::storageError, "storageError"},
}};

}  // namespace

QString toText(FormTemplateError error) { return QStringLiteral("FormTemplateError.") + nameIn(kFormTemplateErrorNames, error); }

FormTemplateError formTemplateErrorOf(const RepositoryError& error) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new kind. Until it gets a case, such a kind falls through to storageError.
    switch (error.kind) {
    case RepositoryError::notFound:
        return FormTemplateError::notFound;
    case RepositoryError::alreadyExists:
        return FormTemplateError::alreadyExists;
    case RepositoryError::validationError:
        return FormTemplateError::validationFailed;
    case RepositoryError::storageError:
    case RepositoryError::unknown:
        break;
    }
    return FormTemplateError::storageError;
}

FormTemplateError formTemplateErrorOf(const ConnectionLinkError& error) {
    return error == ConnectionLinkError::linkIdLimitReached ? FormTemplateError::connectionLinkLimitReached
                                                            : FormTemplateError::storageError;
}

}  // namespace sk

#pragma once

#include <QString>

namespace sk {

// The error vocabulary of the repositories, in this order.
enum class RepositoryError { notFound, alreadyExists, storageError, validationError, unknown };

// "RepositoryError." followed by the value's name.
QString toText(RepositoryError error);

}  // namespace sk

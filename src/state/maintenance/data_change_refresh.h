#pragma once

#include "application/archive/archive_package_kind.h"

#include <QStringList>

#include <functional>

namespace sk {

class ProviderContainer;

// The list keys whose custom order and edit mode belong to the kind's data: one list per
// section, every list for the profile and for everything.
QStringList dataChangeListKeys(ArchivePackageKind kind);

// Brings what the program shows back in line with the store after the kind's data was deleted or
// restored. For the profile and for everything: the language and the theme read again from the
// store, every page view back to its defaults, the item
// overrides emptied, any list edit mode left (and, for everything, the navigation error log
// emptied); for one section only an edit mode of one of its lists is left. Then the kind's lists
// forget their custom order, and every cached figure or list that holds a copy of stored data is
// read again: the storage, backup and profile package figures, the template catalog, the school
// logo and profile photo, the usage snapshot and the kind's data lists (and, for everything, the
// onboarding completion). Lists that follow the store by themselves are left to do so; holders
// that screens keep by reference are changed in place, never rebuilt under them. Main thread only.
void refreshAfterDataChange(ProviderContainer& container, ArchivePackageKind kind);

// What a screen is handed to run that refresh.
using DataChangeRefresh = std::function<void(ArchivePackageKind kind)>;

}  // namespace sk

#include "application/localsync/local_sync_conflicts.h"

#include "domain/common/enum_names.h"

namespace sk {
namespace {

// Exchanged and logged by these names; they never change.
constexpr EnumNames<LocalSyncSection, 5> kSectionNames{{
    {LocalSyncSection::profile, "profile"},
    {LocalSyncSection::forms, "forms"},
    {LocalSyncSection::classes, "classes"},
    {LocalSyncSection::groups, "groups"},
    {LocalSyncSection::records, "records"},
}};

}  // namespace

QString localSyncSectionName(LocalSyncSection section) { return nameIn(kSectionNames, section); }

}  // namespace sk

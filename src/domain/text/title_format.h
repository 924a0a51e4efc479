#pragma once

#include "domain/entities/form_template.h"
#include "domain/entities/group.h"
#include "domain/entities/saved_record.h"

#include <QString>

#include <cstdint>

namespace sk {

// Templates and groups show their version beside their names wherever several versions may
// meet; this is the one rule: the name as it is, " - v", the version ("Attendance - v3").
QString formatGroupTitleWithVersion(const QString& name, std::int64_t version);

QString formatTemplateTitle(const FormTemplate& formTemplate);
// A snapshot without a version shows its bare title.
QString formatTemplateSnapshotTitle(const TemplateSnapshot& snapshot);
QString formatGroupTitle(const Group& group);

// The text a group's avatar takes its letters from: the code, untrimmed, unless it is blank;
// else the name.
QString groupAvatarSource(const Group& group);

}  // namespace sk

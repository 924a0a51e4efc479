/*
 * Makes the records, templates, table forms, classes and groups that the home tests feed in, each
 * with fixed wording and with times given as minutes before one fixed now. The makers set just the
 * fields the tests rely on, and a test changes the returned item for special cases such as
 * deletion.
 */
#pragma once

#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/group.h"
#include "domain/entities/saved_record_list.h"
#include "state/lists/combined_form_item.h"

#include <QString>

#include <memory>
#include <optional>

namespace sk::test {

// The home page's items at times counted in minutes before a fixed now.
inline const Timestamp kHomeNow = Timestamp::fromMicrosecondsSinceEpoch(1'760'000'000'000'000);

// One minute is 60'000'000 microseconds. A negative count gives a time after now.
inline Timestamp minutesBeforeNow(std::int64_t minutes) {
    return Timestamp::fromMicrosecondsSinceEpoch(kHomeNow.microsecondsSinceEpoch() - minutes * 60'000'000);
}

// Without a class name the snapshot stays unset, which differs from a class with an empty name.
// The same holds for the template id. The result is const, so a test that needs changes has to
// copy the record.
inline SharedSavedRecord homeRecord(const QString& id, std::optional<QString> templateId, std::int64_t minutesAgo,
                                    std::optional<QString> className = QStringLiteral("5 Amanah"),
                                    const QString& title = QStringLiteral("Reading Log")) {
    SavedRecord record;
    record.id = id;
    record.templateRefId = std::move(templateId);
    record.templateSnapshot.title = title;
    record.savedAt = minutesBeforeNow(minutesAgo);
    if (className) record.classSnapshot = ClassSnapshot{*className};
    return std::make_shared<const SavedRecord>(std::move(record));
}

inline FormTemplate homeTemplate(const QString& id, const QString& title, std::int64_t createdMinutesAgo,
                                 std::int64_t updatedMinutesAgo) {
    FormTemplate form;
    form.id = id;
    form.title = title;
    form.createdAt = minutesBeforeNow(createdMinutesAgo);
    form.updatedAt = minutesBeforeNow(updatedMinutesAgo);
    return form;
}

// One minute count sets both creation and edit. The code and colour are the same whatever class
// name is passed.
inline CombinedFormItem homeTableForm(const QString& id, const QString& className, std::int64_t updatedMinutesAgo) {
    TableFormItem item;
    item.table.id = id;
    item.table.createdAt = minutesBeforeNow(updatedMinutesAgo);
    item.table.updatedAt = minutesBeforeNow(updatedMinutesAgo);
    item.className = className;
    item.classCode = QStringLiteral("5A");
    item.classColor = 0xFF3366CC;
    return CombinedFormItem(item);
}

// Without a code the class can be shown only by its name. The colour is left as ClassGroup sets
// it, for tests to fill in.
inline ClassGroup homeClass(const QString& id, std::int64_t createdMinutesAgo, std::optional<QString> code = {}) {
    ClassGroup group;
    group.id = id;
    group.name = QStringLiteral("Class ") + id;
    group.code = std::move(code);
    group.createdAt = minutesBeforeNow(createdMinutesAgo);
    return group;
}

inline Group homeGroup(const QString& id, std::int64_t createdMinutesAgo) {
    Group group;
    group.id = id;
    group.name = QStringLiteral("Group ") + id;
    group.createdAt = minutesBeforeNow(createdMinutesAgo);
    return group;
}

}  // namespace sk::test

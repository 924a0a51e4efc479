#pragma once

#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/saved_record_list.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/personal_surface_providers.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace sk {

class ProviderContainer;

// What a class selector block reads beyond its inputs: the classes (archived ones included) for
// its picker and summary, the students of the class it shows, the form templates that its
// records compiler source is looked up in, the active saved records it compiles, and the class a class creation it started hands back.
// Each value is followed from its first read on (the students of one class at a time: asking for
// another class drops the one before), and `changed` follows every change of one of them.
//
// The references handed out stay valid until the next call of the same accessor. Made by the
// program's wiring over the provider container, so that a block never sees the container itself.
// Main thread only.
class ClassSelectorSources final : public QObject {
    Q_OBJECT
public:
    // `providers` must outlive the sources.
    explicit ClassSelectorSources(ProviderContainer& providers, QObject* parent = nullptr);
    ~ClassSelectorSources() override;

    const AsyncValue<std::vector<ClassGroup>>& classesIncludingArchived();
    const AsyncValue<std::vector<Student>>& studentsOfClass(const QString& classId);
    const AsyncValue<std::vector<FormTemplate>>& formTemplates();
    // Neither deleted nor archived, newest first.
    const AsyncValue<SavedRecordList>& activeSavedRecords();

    // The class that class creation handed back for a class selector; none when nothing waits.
    const std::optional<ClassSelectorCreatedClassSelection>& createdClassSelection();
    void clearCreatedClassSelection();

signals:
    void changed();

private:
    class Follows;
    ProviderContainer& providers_;
    std::unique_ptr<Follows> follows_;
};

}  // namespace sk

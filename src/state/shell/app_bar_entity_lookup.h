#pragma once

#include "state/providers/kit/provider_container.h"
#include "state/shell/app_bar_entities.h"

namespace sk {

// The entities the app bar's titles name, looked up in the provider graph: a group as the group
// stream has it, a student, a class and its student count as fetched, a template as its stream
// has it, a saved record as fetched, and a transit table among every table (archived ones
// included) with its class. `container` must outlive the lookup and every task it starts.
class ContainerAppBarEntities final : public AppBarEntities {
public:
    explicit ContainerAppBarEntities(ProviderContainer& container) : container_(container) {}

    QCoro::Task<std::optional<AppBarGroup>> group(QString groupId) override;
    QCoro::Task<std::optional<QString>> studentDisplayName(QString classId, QString studentId) override;
    QCoro::Task<std::optional<AppBarClass>> classGroup(QString classId) override;
    QCoro::Task<std::optional<QString>> templateTitle(QString templateId) override;
    QCoro::Task<std::optional<AppBarSavedRecord>> savedRecord(QString recordId) override;
    QCoro::Task<std::optional<AppBarTransitTable>> transitTable(QString tableId) override;

private:
    ProviderContainer& container_;
};

}  // namespace sk

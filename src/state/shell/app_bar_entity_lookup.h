#pragma once

#include "state/providers/kit/provider_container.h"
#include "state/providers/kit/settled_value.h"
#include "state/shell/app_bar_entities.h"

#include <functional>
#include <vector>

namespace sk {

// The entities the app bar's titles name, looked up in the provider graph: a group as the group
// stream has it, a student, a class and its student count as fetched, a template as its stream
// has it, a saved record as fetched, and a transit table among every table (archived ones
// included) with its class. What was looked up is followed until forgetLookups(), so a title can
// be worked out again when its entity changes (a class renamed, a student added). `container` must
// outlive the lookup and every task it starts.
class ContainerAppBarEntities final : public AppBarEntities {
public:
    explicit ContainerAppBarEntities(ProviderContainer& container) : container_(container) {}

    // Runs after each change of a value looked up since the last forgetLookups().
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
    void forgetLookups() { followed_.clear(); }

    QCoro::Task<std::optional<AppBarGroup>> group(QString groupId) override;
    QCoro::Task<std::optional<QString>> studentDisplayName(QString classId, QString studentId) override;
    QCoro::Task<std::optional<AppBarClass>> classGroup(QString classId) override;
    QCoro::Task<std::optional<QString>> templateTitle(QString templateId) override;
    QCoro::Task<std::optional<AppBarSavedRecord>> savedRecord(QString recordId) override;
    QCoro::Task<std::optional<AppBarTransitTable>> transitTable(QString tableId) override;

private:
    // The provider's first settled value, the provider followed from now on.
    template <class P>
    auto lookUp(const P& provider) {
        followed_.push_back(container_.listen(provider, [this] {
            if (onChange_) onChange_();
        }));
        return settledValue(container_, provider);
    }

    ProviderContainer& container_;
    std::function<void()> onChange_;
    std::vector<ProviderSubscription> followed_;
};

}  // namespace sk

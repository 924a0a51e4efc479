/*
 * Offers the classes and the transit tables' template names out of two provider streams. The
 * constructor listens to both and turns either notice into changed(); the getters then read the
 * current values afresh, as nothing is cached here.
 */
#include "state/transit/create_table_form_sources.h"

#include "state/providers/kit/provider_container.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/transit_providers.h"

namespace sk {

struct CreateTableFormSources::Followed {
    ProviderContainer& providers;
    ProviderSubscription classes;
    ProviderSubscription tables;
};

CreateTableFormSources::CreateTableFormSources(ProviderContainer& providers, QObject* parent)
    : QObject(parent), followed_(std::make_unique<Followed>(Followed{providers, {}, {}})) {
    followed_->classes = providers.listen(classGroupsStreamProvider, [this] { Q_EMIT changed(); });
    followed_->tables = providers.listen(transitTablesIncludingArchivedStreamProvider, [this] { Q_EMIT changed(); });
}

// Defined here because destroying the unique_ptr needs the complete Followed type, which the
// header only declares.
CreateTableFormSources::~CreateTableFormSources() = default;

std::optional<std::vector<ClassGroup>> CreateTableFormSources::classes() const {
    const auto& classes = followed_->providers.read(classGroupsStreamProvider).value();
    // None means there is no data to show, which differs from an empty list: that one says there
    // are no classes.
    if (!classes.hasData()) return std::nullopt;
    return classes.data();
}

std::optional<QStringList> CreateTableFormSources::tableNames() const {
    const auto& tables = followed_->providers.read(transitTablesIncludingArchivedStreamProvider).value();
    if (!tables.hasData()) return std::nullopt;
    QStringList names;
    // Names keep the stream's order, and a name used by two tables appears twice.
    for (const TransitTable& table : tables.data()) names.append(table.templateName);
    return names;
}

}  // namespace sk

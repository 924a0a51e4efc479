/*
 * Builds provider values on demand, records who watches whom and drops or rebuilds values when
 * something they depend on changes. Each provider has one slot, keyed by its address; a body
 * reaches other slots through Ref, and a watch adds an edge between the two. A state change or an
 * invalidation travels along those edges to the dependents, and listeners decide which dropped
 * values are rebuilt at once. Core holds all of this, while subscriptions and invalidators keep
 * only weak pointers to it. Auto-dispose checks are queued, so they need a running event loop.
 */
#include "state/providers/kit/provider_container.h"

#include "core/logging/log.h"

#include <QObject>

#include <algorithm>
#include <exception>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace sk {
namespace provider_internals {

// What one container keeps for one provider.
struct Slot {
    const ProviderBase* provider = nullptr;
    std::unique_ptr<BuiltValue> value;
    std::exception_ptr error;  // what the body threw; then `value` is empty
    bool built = false;
    bool building = false;
    bool disposalPlanned = false;
    std::uint64_t builtSerial = 0;     // order of building, for dropping in reverse
    // Raw pointers in both directions: slots are heap-allocated and dispose removes the
    // back-links, so a slot may be erased only once it has no dependents.
    std::vector<Slot*> dependencies;   // what it watched
    std::vector<Slot*> dependents;     // what watches it
    // Ordered by id, so listeners are called in the order they subscribed.
    std::map<std::uint64_t, std::function<void()>> listeners;
    std::vector<std::function<void()>> disposeActions;
    QMetaObject::Connection stateConnection;
};

class Core final : public std::enable_shared_from_this<Core> {
public:
    explicit Core(std::vector<ProviderOverride> overrides) : overrides_(std::move(overrides)) {}

    // Sorting by serial drops the newest first: a dependency finishes building before its watcher,
    // say serials 1 and 2, so the watcher 2 goes before 1. destroying_ keeps dispose from queueing
    // checks. The weak pointers have already expired here, so a subscription or invalidator used
    // during teardown does nothing.
    ~Core() {
        destroying_ = true;
        std::vector<Slot*> order;
        for (auto& [provider, slot] : slots_)
            if (slot->built) order.push_back(slot.get());
        std::sort(order.begin(), order.end(),
                  [](const Slot* a, const Slot* b) { return a->builtSerial > b->builtSerial; });
        for (Slot* slot : order) dispose(*slot);
    }

    Slot& built(const ProviderBase& provider) {
        // The reference stays valid while build runs nested bodies that add slots, because a
        // rehash of unordered_map does not move its elements.
        auto& slot = slots_[&provider];
        if (!slot) {
            slot = std::make_unique<Slot>();
            slot->provider = &provider;
        }
        if (!slot->built) build(*slot);
        return *slot;
    }

    static BuiltValue& valueOf(const Slot& slot) {
        if (slot.error) std::rethrow_exception(slot.error);
        return *slot.value;
    }

    // Both lists change together and a repeated watch adds no second edge, so dispose can undo the
    // link from one side.
    static void link(Slot& dependency, Slot& dependent) {
        if (std::find(dependency.dependents.begin(), dependency.dependents.end(), &dependent) ==
            dependency.dependents.end()) {
            dependency.dependents.push_back(&dependent);
            dependent.dependencies.push_back(&dependency);
        }
    }

    // A body that throws does not stop the subscription: the error stays in the slot, and the
    // listener hears of the rebuild after an invalidation.
    ProviderSubscription listen(const ProviderBase& provider, std::function<void()> onChange) {
        Slot& slot = built(provider);
        const std::uint64_t id = nextListenerId_++;
        slot.listeners.emplace(id, std::move(onChange));
        return ProviderSubscription(weak_from_this(), &provider, id);
    }

    void removeListener(const ProviderBase* provider, std::uint64_t id) {
        const auto found = slots_.find(provider);
        if (found == slots_.end()) return;
        Slot& slot = *found->second;
        slot.listeners.erase(id);
        planDisposalCheck(slot);
    }

    void invalidate(const ProviderBase& provider) {
        const auto found = slots_.find(&provider);
        if (found != slots_.end()) invalidate(*found->second);
    }

    bool holds(const ProviderBase& provider) const {
        const auto found = slots_.find(&provider);
        return found != slots_.end() && found->second->built;
    }

    // An auto-dispose value that nobody listens to or watches is dropped in a queued call.
    void planDisposalCheck(Slot& slot) {
        if (destroying_ || !slot.provider->isAutoDispose() || slot.disposalPlanned) return;
        slot.disposalPlanned = true;
        QMetaObject::invokeMethod(
            &context_,
            [this, provider = slot.provider] {
                const auto found = slots_.find(provider);
                if (found == slots_.end()) return;
                Slot& planned = *found->second;
                planned.disposalPlanned = false;
                // Checked again because a listener or watcher may have arrived since the call was
                // queued. Dropping this value queues checks for its dependencies, so a chain of
                // auto-dispose providers unwinds step by step.
                if (!planned.listeners.empty() || !planned.dependents.empty()) return;
                if (planned.built) dispose(planned);
                slots_.erase(found);
            },
            Qt::QueuedConnection);
    }

private:
    void build(Slot& slot) {
        // Reached when a body asks for a provider whose own body is still running. If A watches B
        // and B watches A, the inner request for A throws, B keeps that error, and A gets it again
        // from its watch of B.
        if (slot.building)
            throw std::logic_error((slot.provider->name() + " watches itself through what it watches").toStdString());
        slot.building = true;
        Ref ref(*this, slot);
        try {
            if (const ProviderOverride* replacement = overrideFor(*slot.provider))
                slot.value = replacement->build(ref, *slot.provider);
            else
                slot.value = slot.provider->create(ref);
        } catch (...) {
            slot.error = std::current_exception();
            slot.value.reset();
        }
        slot.building = false;
        slot.built = true;
        slot.builtSerial = nextSerial_++;
        // Connected only after the body is done, so an answer published during the build notifies
        // nobody. The captured slot reference holds because dispose disconnects before a slot
        // goes.
        if (slot.value) slot.stateConnection = slot.value->onStateChanged([this, &slot] { stateChanged(slot); });
    }

    // An override of the exact provider beats one of its family wherever they stand in the list;
    // among equal targets the first wins.
    const ProviderOverride* overrideFor(const ProviderBase& provider) const {
        for (const ProviderOverride& candidate : overrides_)
            if (candidate.target == &provider) return &candidate;
        if (provider.family())
            for (const ProviderOverride& candidate : overrides_)
                if (candidate.target == provider.family()) return &candidate;
        return nullptr;
    }

    // The value got a new state: its listeners hear of it, and what watched it is built again.
    void stateChanged(Slot& slot) {
        notify(slot);
        // A copy, since invalidate edits the list. One dependent may already have been dropped
        // through another, hence the built check.
        const std::vector<Slot*> dependents = slot.dependents;
        for (Slot* dependent : dependents)
            if (dependent->built) invalidate(*dependent);
    }

    // Drops everything first and rebuilds afterwards, so no new value is made from a stale one.
    // With C watching B and B watching A, invalidating A drops C, B, A; if only C has listeners,
    // building C brings B and A back through its watches.
    void invalidate(Slot& slot) {
        if (!slot.built) return;
        std::vector<Slot*> dropped;
        dropWithDependents(slot, dropped);
        // What they watched comes back first: the reverse of the order they were dropped in.
        for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) {
            Slot& again = **it;
            if (again.listeners.empty()) continue;
            if (!again.built) build(again);
            notify(again);
        }
        for (Slot* each : dropped) planDisposalCheck(*each);
    }

    // Dependents go first, while what they watched still exists. In a diamond the built check
    // stops the second visit, so a slot enters the list once.
    void dropWithDependents(Slot& slot, std::vector<Slot*>& dropped) {
        if (!slot.built) return;
        const std::vector<Slot*> dependents = slot.dependents;
        for (Slot* dependent : dependents) dropWithDependents(*dependent, dropped);
        dispose(slot);
        dropped.push_back(&slot);
    }

    // The order matters: disconnecting first keeps teardown from triggering rebuilds, and the
    // actions run while the value still exists. The links are cleared because the next run of the
    // body records its own, which may differ.
    void dispose(Slot& slot) {
        QObject::disconnect(slot.stateConnection);
        const auto actions = std::exchange(slot.disposeActions, {});
        for (auto action = actions.rbegin(); action != actions.rend(); ++action) (*action)();
        slot.value.reset();
        slot.error = nullptr;
        slot.built = false;
        for (Slot* dependency : std::exchange(slot.dependencies, {})) {
            auto& theirs = dependency->dependents;
            theirs.erase(std::remove(theirs.begin(), theirs.end(), &slot), theirs.end());
            planDisposalCheck(*dependency);
        }
    }

    static void notify(Slot& slot) {
        // Iterates over a copy so a callback may subscribe or cancel. If listener 1 cancels
        // listener 2, the count check skips 2; one added meanwhile waits for the next change.
        const auto listeners = slot.listeners;
        for (const auto& [id, onChange] : listeners)
            if (slot.listeners.count(id)) onChange();
    }

    std::vector<ProviderOverride> overrides_;
    std::unordered_map<const ProviderBase*, std::unique_ptr<Slot>> slots_;
    std::uint64_t nextListenerId_ = 1;
    std::uint64_t nextSerial_ = 1;
    bool destroying_ = false;
    QObject context_;  // queued checks die with the container
};

}  // namespace provider_internals

using provider_internals::Core;

QMetaObject::Connection BuiltValue::onStateChanged(std::function<void()>) { return {}; }

std::unique_ptr<BuiltValue> ProviderBase::create(Ref& ref) const {
    // Logged before the body runs, so the line appears even when the body throws, and ahead of the
    // lines of providers it builds.
    if (options_.creationLog) log(name_ + QStringLiteral(" created"), *options_.creationLog);
    return build(ref);
}

BuiltValue& Ref::watchBuilt(const ProviderBase& provider) {
    provider_internals::Slot& dependency = core_.built(provider);
    // Linked before valueOf can throw, so a provider that failed on a dependency's error is
    // dropped with it and can succeed later.
    Core::link(dependency, slot_);
    return Core::valueOf(dependency);
}

BuiltValue& Ref::readBuilt(const ProviderBase& provider) {
    provider_internals::Slot& other = core_.built(provider);
    // A read leaves no edge or listener, so without this check an auto-dispose value that is only
    // read would stay.
    core_.planDisposalCheck(other);
    return Core::valueOf(other);
}

void Ref::onDispose(std::function<void()> action) { slot_.disposeActions.push_back(std::move(action)); }

std::function<void(const ProviderBase&)> Ref::invalidator() {
    return [core = core_.weak_from_this()](const ProviderBase& provider) {
        // The lock keeps Core alive until invalidate returns, even if a listener it calls destroys
        // the container.
        if (const auto alive = core.lock()) alive->invalidate(provider);
    };
}

// Nulling the source's provider makes its cancel do nothing, so the listener is removed once.
ProviderSubscription::ProviderSubscription(ProviderSubscription&& other) noexcept
    : core_(std::move(other.core_)), provider_(std::exchange(other.provider_, nullptr)), id_(other.id_) {}

ProviderSubscription& ProviderSubscription::operator=(ProviderSubscription&& other) noexcept {
    if (this != &other) {
        // Ends the current hold before taking the other; on self-assignment this would cancel the
        // very hold being kept.
        cancel();
        core_ = std::move(other.core_);
        provider_ = std::exchange(other.provider_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

void ProviderSubscription::cancel() {
    if (const auto core = core_.lock(); core && provider_) core->removeListener(provider_, id_);
    core_.reset();
    provider_ = nullptr;
}

ProviderContainer::ProviderContainer(std::vector<ProviderOverride> overrides)
    : core_(std::make_shared<Core>(std::move(overrides))) {}

ProviderContainer::~ProviderContainer() = default;

BuiltValue& ProviderContainer::readValue(const ProviderBase& provider) {
    provider_internals::Slot& slot = core_->built(provider);
    core_->planDisposalCheck(slot);
    return Core::valueOf(slot);
}

ProviderSubscription ProviderContainer::listen(const ProviderBase& provider, std::function<void()> onChange) {
    return core_->listen(provider, std::move(onChange));
}

void ProviderContainer::invalidate(const ProviderBase& provider) { core_->invalidate(provider); }

bool ProviderContainer::holds(const ProviderBase& provider) const { return core_->holds(provider); }

}  // namespace sk

#pragma once

#include <QMetaObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

class ProviderBase;
class Ref;

namespace provider_internals {
class Core;
struct Slot;
}  // namespace provider_internals

// What a provider built in one container: the value its readers get, kept until the provider is
// invalidated or disposed. Destroying it releases what the value holds (a stream subscription, a
// notifier with its timers).
class BuiltValue {
public:
    virtual ~BuiltValue() = default;
    // Calls `onChange` after every change of the value's state, for the values that have a state
    // (stream, future and notifier providers); a plain value never changes and connects nothing.
    virtual QMetaObject::Connection onStateChanged(std::function<void()> onChange);
};

struct ProviderOptions {
    // The log component under which each run of the provider's own body first writes
    // "<name> created"; none writes nothing. An override's body writes nothing either.
    std::optional<QString> creationLog;
    // The value is dropped once nothing listens to it or watches it (checked in a queued call, so
    // a listener that is replaced within one turn of the event loop keeps it).
    bool autoDispose = false;
};

// The identity and body of a provider. Providers are constant objects that hold no value of
// their own; a container keeps what each one built, keyed by the provider's address, so a
// provider is found by the object itself and never by its name. The typed kinds (Provider,
// StreamProvider, FutureProvider, NotifierProvider, and the members of a ProviderFamily) derive
// from it.
class ProviderBase {
public:
    virtual ~ProviderBase() = default;
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;

    const QString& name() const { return name_; }
    bool isAutoDispose() const { return options_.autoDispose; }
    // The family this provider is a member of; null for a provider of its own.
    const void* family() const { return family_; }

protected:
    ProviderBase(QString name, ProviderOptions options, const void* family = nullptr)
        : name_(std::move(name)), options_(std::move(options)), family_(family) {}

    // Runs the provider's own body. Whatever it throws is kept as the provider's error.
    virtual std::unique_ptr<BuiltValue> build(Ref& ref) const = 0;

private:
    friend class provider_internals::Core;
    std::unique_ptr<BuiltValue> create(Ref& ref) const;

    QString name_;
    ProviderOptions options_;
    const void* family_;
};

// A body put in place of a provider's own (or of every member of a family's) when a container is
// made; the typed kinds make them (`overrideWith`), so the value always has the provider's type.
struct ProviderOverride {
    const void* target;  // the provider, or the family
    std::function<std::unique_ptr<BuiltValue>(Ref&, const ProviderBase&)> build;
};

// What a provider's body reaches the container through, valid only while the body runs (up to its
// first co_await for an asynchronous body).
class Ref {
public:
    // The other provider's value, built first when it is not yet. The provider being built
    // watches it: when the other is invalidated, rebuilt, or (for a value with a state) changes
    // state, this one is dropped and built again. A kept error of the other is thrown again here.
    template <class P>
    typename P::Exposed watch(const P& provider) {
        return P::expose(watchBuilt(provider));
    }
    // The same value without the link: later changes of the other leave this one alone.
    template <class P>
    typename P::Exposed read(const P& provider) {
        return P::expose(readBuilt(provider));
    }
    // Runs when the value being built is dropped (invalidated, auto-disposed, or with the
    // container), after the values that watch it were dropped; actions run last registered first.
    void onDispose(std::function<void()> action);
    // What drops another provider's value, as ProviderContainer::invalidate does, for a body that
    // refreshes what its own work changed once it is done. It may be kept past the build; after
    // the container went it does nothing.
    std::function<void(const ProviderBase& provider)> invalidator();

private:
    friend class provider_internals::Core;
    Ref(provider_internals::Core& core, provider_internals::Slot& slot) : core_(core), slot_(slot) {}
    BuiltValue& watchBuilt(const ProviderBase& provider);
    BuiltValue& readBuilt(const ProviderBase& provider);

    provider_internals::Core& core_;
    provider_internals::Slot& slot_;
};

// A listener's hold on a provider: while it lives the provider's value is kept (also an
// auto-dispose one) and the listener is called after each change of its state and after each
// rebuild. Destroying it, or the container, ends the calls.
class ProviderSubscription {
public:
    ProviderSubscription() = default;
    ~ProviderSubscription() { cancel(); }
    ProviderSubscription(ProviderSubscription&& other) noexcept;
    ProviderSubscription& operator=(ProviderSubscription&& other) noexcept;
    ProviderSubscription(const ProviderSubscription&) = delete;
    ProviderSubscription& operator=(const ProviderSubscription&) = delete;

    void cancel();
    // Whether the container it listens to is still there (a cancelled hold answers by its container too).
    bool containerAlive() const { return !core_.expired(); }

private:
    friend class provider_internals::Core;
    ProviderSubscription(std::weak_ptr<provider_internals::Core> core, const ProviderBase* provider,
                         std::uint64_t id)
        : core_(std::move(core)), provider_(provider), id_(id) {}

    std::weak_ptr<provider_internals::Core> core_;
    const ProviderBase* provider_ = nullptr;
    std::uint64_t id_ = 0;
};

// Where the providers of one run keep their values. Nothing is built when it is made: each
// provider runs its body (or its override) at its first read, and the value is kept and handed to
// every later reader until the provider is invalidated. A body that throws leaves the provider
// holding that error, thrown again at every read, until it is invalidated. Values are dropped in
// the reverse of their building, so a value always goes before what it watched. Main thread only.
class ProviderContainer {
public:
    explicit ProviderContainer(std::vector<ProviderOverride> overrides = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    // The provider's value, built when it is not yet.
    template <class P>
    typename P::Exposed read(const P& provider) {
        return P::expose(readValue(provider));
    }

    // Builds the provider when needed and calls `onChange` after each change of its value until
    // the subscription goes. The current value is read with read().
    [[nodiscard]] ProviderSubscription listen(const ProviderBase& provider, std::function<void()> onChange);

    // Drops the provider's value and the values of everything that watches it; those with
    // listeners are built again at once and their listeners called, the others at their next
    // read. A provider not built yet is left alone.
    void invalidate(const ProviderBase& provider);

    // Whether the provider holds a value or an error now (for tests and diagnostics).
    bool holds(const ProviderBase& provider) const;

private:
    BuiltValue& readValue(const ProviderBase& provider);

    std::shared_ptr<provider_internals::Core> core_;
};

}  // namespace sk

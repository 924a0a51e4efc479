#pragma once

#include "state/providers/kit/provider_container.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace sk {

// A value the container does not own (the data layer, a repository the data layer holds): the
// reader gets the object itself, which must outlive the container.
template <class T>
std::shared_ptr<T> borrowed(T& value) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &value);
}

// A provider that computes a value once and keeps it: a service, a repository, a store. Readers
// get `T&`; the same object for every reader until the provider is invalidated.
template <class T>
class Provider : public ProviderBase {
public:
    using Exposed = T&;
    using Body = std::function<std::shared_ptr<T>(Ref&)>;

    Provider(QString name, Body body, ProviderOptions options = {}, const void* family = nullptr)
        : ProviderBase(std::move(name), std::move(options), family), body_(std::move(body)) {}

    // Readers get `value` (which must outlive the container) instead of the body's value.
    ProviderOverride overrideWith(T& value) const {
        return {this, [&value](Ref&, const ProviderBase&) { return hold(borrowed(value)); }};
    }
    ProviderOverride overrideWith(std::shared_ptr<T> value) const {
        return {this, [value](Ref&, const ProviderBase&) { return hold(value); }};
    }

    static T& expose(BuiltValue& built) { return *static_cast<Held&>(built).value; }
    template <class F>
    static Body bodyOf(F body) {
        return Body(std::move(body));
    }

    static std::unique_ptr<BuiltValue> run(Ref& ref, const Body& body) {
        std::shared_ptr<T> value = body(ref);
        if (!value) throw std::logic_error("A provider's body gave no value.");
        return hold(std::move(value));
    }

private:
    struct Held final : BuiltValue {
        std::shared_ptr<T> value;
    };
    static std::unique_ptr<BuiltValue> hold(std::shared_ptr<T> value) {
        auto held = std::make_unique<Held>();
        held->value = std::move(value);
        return held;
    }
    std::unique_ptr<BuiltValue> build(Ref& ref) const override { return run(ref, body_); }

    Body body_;
};

}  // namespace sk

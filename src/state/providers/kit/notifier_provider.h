#pragma once

#include "state/providers/kit/provider_container.h"

#include <QObject>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace sk {

// A provider of a state holder: a QObject with a value-type state, a `changed` signal emitted on
// a real change, and its intents as methods. Readers get the notifier itself; what watches the
// provider is built again after each `changed`. Dropping the value destroys the notifier, which
// cancels what it runs (its destructor is its disposal).
template <class N>
class NotifierProvider : public ProviderBase {
public:
    using Exposed = N&;
    using Body = std::function<std::unique_ptr<N>(Ref&)>;

    NotifierProvider(QString name, Body body, ProviderOptions options = {}, const void* family = nullptr)
        : ProviderBase(std::move(name), std::move(options), family), body_(std::move(body)) {}

    // Readers get the notifier `body` makes instead.
    ProviderOverride overrideWith(Body body) const {
        return {this, [body = std::move(body)](Ref& ref, const ProviderBase&) { return run(ref, body); }};
    }

    static N& expose(BuiltValue& built) { return *static_cast<Held&>(built).notifier; }

    template <class F>
    static Body bodyOf(F body) {
        return Body(std::move(body));
    }

    static std::unique_ptr<BuiltValue> run(Ref& ref, const Body& body) {
        auto held = std::make_unique<Held>();
        held->notifier = body(ref);
        if (!held->notifier) throw std::logic_error("A notifier provider's body gave no notifier.");
        return held;
    }

private:
    struct Held final : BuiltValue {
        std::unique_ptr<N> notifier;

        QMetaObject::Connection onStateChanged(std::function<void()> onChange) override {
            return QObject::connect(notifier.get(), &N::changed, notifier.get(), std::move(onChange));
        }
    };
    std::unique_ptr<BuiltValue> build(Ref& ref) const override { return run(ref, body_); }

    Body body_;
};

}  // namespace sk

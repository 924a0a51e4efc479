#pragma once

#include "state/providers/kit/provider_container.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>

namespace sk {

// The text of a family key in the names of its members: "classGroupProvider(c1)".
inline QString familyKeyText(const QString& key) { return key; }
inline QString familyKeyText(const std::pair<QString, QString>& key) { return key.first + ", " + key.second; }

// One provider of kind P (Provider, StreamProvider, FutureProvider or NotifierProvider) per key,
// keys compared by value: `classGroupProvider(id)` is the same provider for equal ids. The body
// takes the key after the Ref. A member is made at its key's first use and kept by the family
// (it holds no value: the containers do). Main thread only.
template <class Key, class P>
class ProviderFamily {
public:
    template <class F>
    ProviderFamily(QString name, F body, ProviderOptions options = {})
        : name_(std::move(name)), options_(std::move(options)), bodyFor_(bodiesOf(std::move(body))) {}
    ProviderFamily(const ProviderFamily&) = delete;
    ProviderFamily& operator=(const ProviderFamily&) = delete;

    const P& operator()(const Key& key) const {
        auto& member = members_[key];
        if (!member)
            member = std::make_unique<Member>(name_ + "(" + familyKeyText(key) + ")", bodyFor_(key), options_, this,
                                              key);
        return *member;
    }

    // Every key's provider runs `body` (taking the Ref and the key) instead.
    template <class F>
    ProviderOverride overrideWith(F body) const {
        return {this, [bodyFor = bodiesOf(std::move(body))](Ref& ref, const ProviderBase& member) {
                    return P::run(ref, bodyFor(static_cast<const Member&>(member).key));
                }};
    }

private:
    struct Member final : P {
        Member(QString name, typename P::Body body, ProviderOptions options, const void* family, Key memberKey)
            : P(std::move(name), std::move(body), std::move(options), family), key(std::move(memberKey)) {}
        Key key;
    };
    using BodyFor = std::function<typename P::Body(const Key&)>;

    template <class F>
    static BodyFor bodiesOf(F body) {
        return [body = std::move(body)](const Key& key) {
            return P::bodyOf([body, key](Ref& ref) { return body(ref, key); });
        };
    }

    QString name_;
    ProviderOptions options_;
    BodyFor bodyFor_;
    mutable std::map<Key, std::unique_ptr<Member>> members_;
};

}  // namespace sk

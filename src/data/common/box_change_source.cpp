/*
 * Adapts the store's box watches to the ChangeSource interface. A source holds the box and an
 * optional key; each observe call makes a BoxObservation, whose subscription forwards events as
 * bare onChange calls, without saying what changed, until it is destroyed.
 */
#include "data/common/box_change_source.h"

#include "borvstore/box/box_base_impl.h"
#include "borvstore/box/change_notifier.h"

#include <optional>
#include <utility>

namespace sk {
namespace {

// One watch of the box, passing its events on to the observer.
class BoxObservation final : public ChangeObservation, private borv::ChangeListener {
public:
    BoxObservation(ChangeObserver& observer, borv::BoxBaseImpl& box, const std::optional<borv::Key>& key)
        : observer_(observer), subscription_(box.watch(*this, key)) {}

private:
    // The observer may destroy this observation inside either call, so nothing here is touched
    // after it.
    void onBoxEvent(const borv::BoxEvent&) override { observer_.onChange(); }
    void onWatchClosed() override { observer_.onSourceClosed(); }

    // Declared before subscription_, so it is bound before the watch starts and still valid while
    // the subscription is torn down.
    ChangeObserver& observer_;
    borv::Subscription subscription_;
};

class BoxChangeSource final : public ChangeSource {
public:
    BoxChangeSource(std::shared_ptr<borv::BoxBaseImpl> box, std::optional<borv::Key> key)
        : box_(std::move(box)), key_(std::move(key)) {}

    std::unique_ptr<ChangeObservation> observe(ChangeObserver& observer) const override {
        return std::make_unique<BoxObservation>(observer, *box_, key_);
    }

private:
    std::shared_ptr<borv::BoxBaseImpl> box_;
    // Without a key the watch covers the whole box.
    std::optional<borv::Key> key_;
};

}  // namespace

std::shared_ptr<const ChangeSource> boxChanges(std::shared_ptr<borv::BoxBaseImpl> box) {
    return std::make_shared<BoxChangeSource>(std::move(box), std::nullopt);
}

std::shared_ptr<const ChangeSource> boxKeyChanges(std::shared_ptr<borv::BoxBaseImpl> box,
                                                  const borv::Key& key) {
    // The key is copied, so the caller's one may go away at once.
    return std::make_shared<BoxChangeSource>(std::move(box), key);
}

}  // namespace sk

/*
 * Offers get, update, clear and watch over a single fixed key, turning records into entities and
 * back with the two functions given at construction. The three one-time operations run inside
 * guardRepository, which turns what they throw into a RepositoryError. A watch shares the same
 * read as get but computes it outside that guard, so a failing read ends the stream through
 * onError instead.
 */
#pragma once

#include "borvstore/box/box.h"
#include "data/common/box_change_source.h"
#include "data/common/repository_guard.h"
#include "data/common/store_failure.h"
#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace sk {

// The operations of a store that keeps one record under the key "singleton": every caught error
// answers `unknown` and nothing is logged; removal is hard and needs no record.
template <class Record, class Entity>
class SingletonBox {
public:
    static constexpr const char* kKey = "singleton";

    SingletonBox(std::shared_ptr<borv::Box<Record>> box, QString repository,
                 std::function<std::shared_ptr<Record>(const Entity&)> toRecord,
                 std::function<Entity(const Record&)> toEntity)
        : box_(std::move(box)),
          repository_(std::move(repository)),
          toRecord_(std::move(toRecord)),
          toEntity_(std::move(toEntity)) {}

    // Having no record is a success that holds nullopt, not an error.
    Result<std::optional<Entity>, RepositoryError> get() const {
        return guardRepository<std::optional<Entity>>(
            operation("get"), [&] { return current(); }, RepositoryError::unknown);
    }

    // Replaces whatever is stored; answers the entity as given.
    Result<Entity, RepositoryError> update(const Entity& entity) const {
        return guardRepository<Entity>(
            operation("update"),
            [&] {
                // The conversion runs inside the guard too, so an error in it is answered like a
                // failed write. requireOk turns a refused status into an exception, without which
                // the refusal would be reported as success.
                requireOk(box_->put(borv::Key(kKey), toRecord_(entity)));
                return entity;
            },
            RepositoryError::unknown);
    }

    Result<Unit, RepositoryError> clear() const {
        return guardRepository<Unit>(
            operation("clear"),
            [&] {
                requireOk(box_->deleteKey(borv::Key(kKey)));
                return Unit{};
            },
            RepositoryError::unknown);
    }

    WatchStream<std::optional<Entity>> watch() const {
        // The stream holds a copy of this object, so it may outlive the original; both copies
        // share the one box.
        return WatchStream<std::optional<Entity>>(boxKeyChanges(box_, borv::Key(kKey)),
                                                  [self = *this] { return self.current(); });
    }

private:
    // Reads and converts anew at each call, with nothing cached, so a watch delivers what is
    // stored at the moment of delivery.
    std::optional<Entity> current() const {
        const auto stored = box_->read(borv::Key(kKey));
        if (!stored) return std::nullopt;
        return toEntity_(*stored);
    }

    RepositoryOperation operation(const char* name) const {
        return RepositoryOperation{repository_, QString::fromLatin1(name), false};
    }

    std::shared_ptr<borv::Box<Record>> box_;
    QString repository_;
    std::function<std::shared_ptr<Record>(const Entity&)> toRecord_;
    std::function<Entity(const Record&)> toEntity_;
};

}  // namespace sk

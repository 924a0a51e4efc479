#pragma once

#include "domain/common/result.h"

#include <QString>

#include <utility>

namespace sk {

// The steps that follow one write the store took: the outbox entry, the Link IDs, an image
// clean-up, the usage count, the activity log entry. The write stands whatever happens after it,
// so a service answers success even when such a step fails, and a caller that retries on an
// error never stores a second template, class, student or group. A failed step leaves one
// warning under the service's component, "<operation> follow-up failed step=<step> id=<entity
// id>", with the step's error (and its detail) as the record's error, and the later steps still
// run. Cheap to make; main thread only, like the services.
class FollowUpSteps {
public:
    FollowUpSteps(QString component, QString operation, QString entityId)
        : component_(std::move(component)), operation_(std::move(operation)), entityId_(std::move(entityId)) {}

    // Leaves the warning when the step failed.
    template <class T, class E>
    void check(const char* step, const Result<T, E>& outcome) const {
        if (outcome.isFailure()) warn(step, errorText(outcome.error()));
    }

    void warn(const char* step, const QString& error) const;

private:
    template <class E>
    static QString errorText(const E& error) {
        QString text = toText(error);
        if constexpr (requires { error.detail.isEmpty(); }) {
            if (!error.detail.isEmpty()) text += QStringLiteral(": ") + error.detail;
        }
        return text;
    }

    QString component_;
    QString operation_;
    QString entityId_;
};

}  // namespace sk

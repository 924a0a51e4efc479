#pragma once

#include "domain/common/result.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace sk {

// Why the secret store did not do what was asked: no secret service answers on this computer
// (`unavailable`), or it answered with a failure (`failed`: access refused, a broken entry).
enum class CredentialStoreFailure { unavailable, failed };

QString toText(CredentialStoreFailure failure);

// The one place secrets are kept between runs (the refresh token of a kept sign-in, the code
// verifier of a sign-in link that comes back by e-mail): the system's secret service in the
// program, memory in tests. Never a plain file. Keys are short names of ours; values are the
// secrets themselves and must never be logged. Main thread only; each call completes through
// the event loop.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The secret under the key; none when nothing is kept there.
    virtual QCoro::Task<Result<std::optional<QString>, CredentialStoreFailure>> read(QString key) = 0;
    // Keeps the secret under the key, replacing what was there.
    virtual QCoro::Task<Result<Unit, CredentialStoreFailure>> write(QString key, QString secret) = 0;
    // Forgets the key; succeeds also when nothing was kept.
    virtual QCoro::Task<Result<Unit, CredentialStoreFailure>> remove(QString key) = 0;
};

}  // namespace sk

#pragma once

#include "data/repositories/app_settings_store.h"
#include "state/providers/kit/provider_state.h"

#include <functional>
#include <utility>

namespace sk {

// Holds one setting kept under its own key of "app_settings", read when the holder is made.
// Every change writes first and then takes the value as the state, so a failed write leaves the
// state as it was and answers the failure. Changes of the key made elsewhere reach the holder when
// it is made again, or when a holder that offers it reads the store again (takeStored). `changed`
// only on a real change. Main thread only.
template <class T>
class StoredSettingNotifier : public ProviderState {
public:
    using Write = std::function<Result<Unit, RepositoryError>(AppSettingsStore&, const T&)>;

    // `settings` must outlive the holder.
    StoredSettingNotifier(AppSettingsStore& settings, T stored, Write write)
        : settings_(settings), state_(std::move(stored)), write_(std::move(write)) {}

    const T& state() const { return state_; }

    Result<Unit, RepositoryError> update(const T& value) {
        auto written = write_(settings_, value);
        if (written.isFailure()) return written;
        if (!(value == state_)) {
            state_ = value;
            Q_EMIT changed();
        }
        return written;
    }

protected:
    AppSettingsStore& settings() const { return settings_; }
    // Takes `stored`, read again from the store after something else wrote the key, as the state.
    void takeStored(T stored) {
        if (stored == state_) return;
        state_ = std::move(stored);
        Q_EMIT changed();
    }

private:
    AppSettingsStore& settings_;
    T state_;
    Write write_;
};

}  // namespace sk

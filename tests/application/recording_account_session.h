#pragma once

#include "application/account/account_session.h"

#include <optional>
#include <utility>

namespace sk::test {

// Answers who is signed in as the test says, and counts how often it was asked. A switch planned
// with switchAfterNextAnswer takes effect right after the next answer, as a sign-in or sign-out
// that lands while a call is under way.
class RecordingAccountSession final : public AccountSession {
public:
    std::optional<QString> currentUserId() const override {
        ++timesAsked_;
        const std::optional<QString> answer = userId_;
        if (planned_) userId_ = *std::exchange(planned_, std::nullopt);
        return answer;
    }

    void signIn(const QString& userId) { userId_ = userId; }
    void signOut() { userId_.reset(); }
    void switchAfterNextAnswer(std::optional<QString> userId) { planned_ = std::move(userId); }

    int timesAsked() const { return timesAsked_; }

private:
    mutable std::optional<QString> userId_;
    mutable std::optional<std::optional<QString>> planned_;
    mutable int timesAsked_ = 0;
};

}  // namespace sk::test

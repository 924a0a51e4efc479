#pragma once

#include <QString>

#include <stdexcept>

namespace sk {

// The failure of an account, support or catalog action: one complete sentence for the user,
// which is also its text form, so that the sentence rules show it unchanged.
class AccountActionException : public std::runtime_error {
public:
    explicit AccountActionException(QString message)
        : std::runtime_error(message.toStdString()), message_(std::move(message)) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

inline QString toText(const AccountActionException& error) { return error.message(); }

}  // namespace sk

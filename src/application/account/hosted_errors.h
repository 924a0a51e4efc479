#pragma once

#include <QString>

#include <stdexcept>

namespace sk {

// The backend answered a request of its client with a failure: its status and, from its error
// object, its code and message. The text form reads "<message> (status <n>, code <code>)", so
// that the sentence rules recognise the backend's own words ("Invalid login credentials").
class HostedRequestError : public std::runtime_error {
public:
    HostedRequestError(int status, QString code, QString message);
    int status() const { return status_; }
    const QString& code() const { return code_; }
    const QString& message() const { return message_; }

private:
    int status_;
    QString code_;
    QString message_;
};

// The request never got an answer: no connection, a refused address, a reset. Its text form
// starts "ClientException: ", a network failure to the sentence rules.
class HostedTransportError : public std::runtime_error {
public:
    explicit HostedTransportError(const QString& detail);
};

// A hosted call ran past its time limit; the message is the sentence the user reads.
class HostedTimeoutError : public std::runtime_error {
public:
    explicit HostedTimeoutError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace sk

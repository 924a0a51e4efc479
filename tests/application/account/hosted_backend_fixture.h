#pragma once

#include "application/account/account_action_exception.h"
#include "application/account/http_hosted_backend_client.h"
#include "application/account/in_memory_credential_store.h"
#include "application/await_task.h"
#include "application/data_layer_fixture.h"
#include "support/log_capture.h"
#include "support/manual_timer_source.h"
#include "test-backend/test_backend.h"

#include <QCoreApplication>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace sk::test {

// Runs the event loop until the task ends and gives its value, or throws what it threw (awaitTask
// never ends for a task that throws).
template <class T>
T awaitOrThrow(QCoro::Task<T>&& task) {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr failure;
    bool done = false;
    [](QCoro::Task<T> running, auto& slot, std::exception_ptr& thrown, bool& ended) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(running);
            } else {
                slot = co_await std::move(running);
            }
        } catch (...) {
            thrown = std::current_exception();
        }
        ended = true;
    }(std::move(task), value, failure, done);
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    if (failure) std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>) return std::move(*value);
}

// The program's stored data (DataLayerFixture) beside a local test backend on a free port of
// 127.0.0.1 and the real hosted backend client over it, with secrets in memory and time on the
// manual clock: every hosted call of a test is real loopback HTTP. The backend knows the teacher
// "guru@sekolah.test" with the password "kata-laluan-1".
class HostedBackendFixture : public DataLayerFixture {
protected:
    static inline const QString kEmail = QStringLiteral("guru@sekolah.test");
    static inline const QString kPassword = QStringLiteral("kata-laluan-1");

    HostedBackendFixture() {
        EXPECT_TRUE(backend.start());
        teacherId = backend.auth().addUser({.email = kEmail, .password = kPassword});
        client = makeClient();
    }

    // A client as start-up makes it, restored from `credentials`; waits until its restoring ends.
    std::unique_ptr<HttpHostedBackendClient> makeClient() {
        auto made = std::make_unique<HttpHostedBackendClient>(credentials, clock, timers, [this](const QUrl& page) {
            opened.append(page);
            return browserOpens;
        });
        QSignalSpy restored(made.get(), &HostedBackendClient::restored);
        made->initialize({backend.url(), backend.publishableKey()});
        if (restored.isEmpty()) {
            EXPECT_TRUE(restored.wait(5000));
        }
        return made;
    }

    HostedSession signIn() { return awaitOrThrow(client->signInWithPassword(kEmail, kPassword)); }

    // Runs an account action and gives the sentence it failed with; empty when it succeeded.
    template <class T>
    static std::string actionFailureOf(QCoro::Task<T>&& action) {
        try {
            awaitOrThrow(std::move(action));
        } catch (const AccountActionException& error) {
            return error.message().toStdString();
        }
        return {};
    }

    // Runs the event loop until the condition holds (at most 5 s of real time).
    template <class Condition>
    static bool processEventsUntil(Condition condition) {
        return QTest::qWaitFor(condition, 5000);
    }

    // What a browser does with the provider's page: asks for it and follows nowhere, answering the
    // address its redirect names (the sign-in link).
    QUrl browserRedirectOf(const QUrl& page) {
        QNetworkRequest request(page);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = browser.get(request);
        processEventsUntil([reply] { return reply->isFinished(); });
        reply->deleteLater();
        return QUrl::fromEncoded(reply->rawHeader("Location"));
    }

    LogCapture logs;
    testbackend::TestBackend backend;
    QString teacherId;
    InMemoryCredentialStore credentials;
    ManualTimerSource timers{clock};
    QList<QUrl> opened;
    bool browserOpens = true;
    QNetworkAccessManager browser;
    std::unique_ptr<HttpHostedBackendClient> client;
};

}  // namespace sk::test

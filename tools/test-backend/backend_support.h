#pragma once

#include "test-backend/backend_auth.h"

#include <QString>

namespace sk::testbackend {

class TestBackend;
struct FunctionCall;

// The backend's problem reports: "problem-report-upload-url" hands out a signed upload address in
// the bucket "problem-report-evidence" (with the header "x-upsert": "false"), and
// "problem-report-create" makes a row of "problem_reports" with its attachments embedded, once
// every image named is in storage; both for signed-in callers only. Main thread only.
class BackendSupport {
public:
    static inline const QString kEvidenceBucket = QStringLiteral("problem-report-evidence");

    explicit BackendSupport(TestBackend& backend);

private:
    std::optional<HttpResponse> uploadAddress(const FunctionCall& call);
    std::optional<HttpResponse> createReport(const FunctionCall& call);

    TestBackend& backend_;
};

}  // namespace sk::testbackend

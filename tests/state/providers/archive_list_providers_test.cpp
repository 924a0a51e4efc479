/*
 * Follows form templates through three live lists as they are archived and deleted: the live ones,
 * the archived ones, and both together. Changes go through the template service, and the lists
 * must pick them up from their streams without being invalidated. Captured log lines then show how
 * often the streams started and what they reported.
 */
#include "state/providers/archive_list_providers.h"

#include "state/providers/provider_graph_fixture.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/template_service_providers.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace archive_list_providers_test {
namespace {

using ArchiveListProvidersTest = test::ProviderGraphFixture;

QStringList titlesOf(const std::vector<FormTemplate>& templates) {
    QStringList titles;
    for (const FormTemplate& formTemplate : templates) titles << formTemplate.title;
    return titles;
}

TEST_F(ArchiveListProvidersTest, AnArchivedTemplateMovesToTheArchiveListAndADeletedOneLeavesEveryList) {
    FormTemplateService& templates = container->read(formTemplateServiceProvider);
    QStringList ids;
    // The ids are kept in creation order, so ids[0] is "spelling" and ids[1] is "Attendance". The
    // mixed case matters: a comparison by character code would put "spelling" after "Weekly quiz".
    for (const char* title : {"spelling", "Attendance", "Weekly quiz"}) {
        CreateFormTemplateInput input;
        input.title = title;
        auto created = templates.createFormTemplate(input);
        ASSERT_TRUE(created.isSuccess()) << toText(created.error()).toStdString();
        ids << created.value().id;
    }
    // Capturing starts before anyone listens, because the starting lines counted at the end are
    // written when the streams start.
    test::LogCapture logs;
    std::vector<ProviderSubscription> screens;
    const struct {
        const char* name;
        const StreamProvider<std::vector<FormTemplate>>& provider;
    } lists[] = {{"live", formTemplatesStreamProvider},
                 {"including archived", formTemplatesIncludingArchivedStreamProvider},
                 {"archived", archivedFormTemplatesStreamProvider}};
    // The subscriptions are kept in the vector for the whole test, so the streams stay followed
    // and are not started a second time.
    for (const auto& list : lists) screens.push_back(container->listen(list.provider, [] {}));
    const auto titles = [&](const StreamProvider<std::vector<FormTemplate>>& provider) {
        // A list that has no data yet reads as empty, so the checks wait for a known size before
        // they compare titles.
        return titlesOf(container->read(provider).value().dataOr({}));
    };
    ASSERT_TRUE(spinUntil([&] { return titles(formTemplatesIncludingArchivedStreamProvider).size() == 3; }));
    EXPECT_EQ(titles(formTemplatesStreamProvider), QStringList({"Attendance", "spelling", "Weekly quiz"}))
        << "by title without regard to case";

    ASSERT_TRUE(templates.archiveFormTemplate(ids[0]).isSuccess());
    ASSERT_TRUE(spinUntil([&] { return titles(archivedFormTemplatesStreamProvider).size() == 1; }));
    // The wait above watches the archived list only. This lets events still queued for the other
    // two lists arrive before those are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(titles(formTemplatesStreamProvider), QStringList({"Attendance", "Weekly quiz"}));
    EXPECT_EQ(titles(formTemplatesIncludingArchivedStreamProvider),
              QStringList({"Attendance", "spelling", "Weekly quiz"}));
    EXPECT_EQ(titles(archivedFormTemplatesStreamProvider), QStringList({"spelling"}));

    ASSERT_TRUE(templates.deleteFormTemplate(ids[0]).isSuccess());
    // ids[1] was never archived, so this covers deleting a live template as well as the archived
    // one deleted just before.
    ASSERT_TRUE(templates.deleteFormTemplate(ids[1]).isSuccess());
    ASSERT_TRUE(spinUntil([&] { return titles(archivedFormTemplatesStreamProvider).isEmpty(); }));
    QCoreApplication::processEvents();
    for (const auto& list : lists) EXPECT_FALSE(titles(list.provider).contains("spelling")) << list.name;
    EXPECT_EQ(titles(formTemplatesIncludingArchivedStreamProvider), QStringList({"Weekly quiz"}));

    // One starting line shows that the stream stayed up through the archive and both deletes.
    EXPECT_EQ(logs.withPrefix("formTemplatesIncludingArchivedStreamProvider starting...").size(), 1);
    EXPECT_TRUE(logs.contains("formTemplatesIncludingArchivedStreamProvider: emitted 3 templates"));
    EXPECT_EQ(logs.withPrefix("archivedFormTemplatesStreamProvider").size(), 1) << "its starting line only";
}

}  // namespace
}  // namespace archive_list_providers_test
}  // namespace sk

/*
 * Checks the controller for one saved record: the look it settles on, when its drawer and preview
 * open, and the routes it asks for. A test usually stores a record through the service, opens a
 * controller for an id and waits until it has left the loading look. Routes are collected in a
 * list instead of being followed, so both their targets and their number can be checked.
 */
#include "features/records/saved_record_detail_controller.h"

#include "application/records/saved_record_service.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/saved_record_providers.h"
#include "state/records/record_folder_notifier.h"
#include "state/records/saved_record_detail_sources.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace saved_record_detail_controller_test {
namespace {

using Look = SavedRecordDetailLook;

class SavedRecordDetailControllerTest : public test::ProviderGraphFixture {
protected:
    // Stores a record with a single text field. Required without a value gives the record that is
    // not ready for PDF.
    SavedRecord keep(const QString& id, bool required = false, const QString& value = {}) {
        SavedRecord record;
        record.id = id;
        record.templateRefId = "f1";
        record.savedAt = clock.now();
        record.templateSnapshot.title = "Science Year Five";
        record.templateSnapshot.fields = {
            {.id = "name", .label = "Name", .type = "text", .options = Json{{"fieldRequired", required}}}};
        if (!value.isEmpty()) record.commonValues["name"] = value.toStdString();
        return records().upsertSavedRecord(record).value();
    }
    std::unique_ptr<SavedRecordDetailController> open(const QString& id) {
        // Each call replaces the sources of the call before, so a test should be done with an
        // earlier controller by then.
        sources = std::make_unique<SavedRecordDetailSources>(*container, id);
        auto controller = std::make_unique<SavedRecordDetailController>(
            *sources, [this](const QString& route) { routes << route; });
        // The look can still be loading after construction, so the tests wait here instead of each
        // on its own.
        spinUntil([&] { return controller->state().look != Look::loading; });
        return controller;
    }
    SavedRecordService& records() { return container->read(savedRecordServiceProvider); }

    std::unique_ptr<SavedRecordDetailSources> sources;
    QStringList routes;
};

TEST_F(SavedRecordDetailControllerTest, AnUnknownIdIsNotFoundAndGoBackLeadsToTheRecords) {
    auto controller = open("nothing");
    EXPECT_EQ(controller->state().look, Look::notFound);
    controller->goBack();
    EXPECT_EQ(routes, QStringList{"/records"});
}

TEST_F(SavedRecordDetailControllerTest, AStreamErrorShowsTheErrorLook) {
    // Must happen before open(), which builds the sources from the container. The layer, clock and
    // id overrides are given again because this is a whole new container.
    container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
        savedRecordStreamProvider.overrideWith([](Ref&, const QString&) -> StreamSource<std::optional<SavedRecord>> {
            throw std::runtime_error("the records box cannot be read");
        })});
    auto controller = open("r1");
    EXPECT_EQ(controller->state().look, Look::error);
    EXPECT_FALSE(controller->state().record);
    controller->goBack();
    EXPECT_EQ(routes, QStringList{"/records"});
}

TEST_F(SavedRecordDetailControllerTest, AStoredRecordShowsWithItsPathAndReadiness) {
    keep("r1", true, "Ali");
    auto controller = open("r1");
    ASSERT_EQ(controller->state().look, Look::content);
    EXPECT_EQ(controller->state().record->id, "r1");
    // The segments have the indexes 0 to 3, with the file name last.
    EXPECT_EQ(controller->state().pathSegments.size(), 4u);
    EXPECT_TRUE(controller->state().pdfReady);
    EXPECT_EQ(controller->routePath(), "/records/r1");
}

TEST_F(SavedRecordDetailControllerTest, AnEmptyRequiredFieldMakesTheRecordNotReady) {
    keep("r1", true);
    auto controller = open("r1");
    ASSERT_EQ(controller->state().look, Look::content);
    EXPECT_FALSE(controller->state().pdfReady);
}

TEST_F(SavedRecordDetailControllerTest, TheRecordDeletedWhileShownRedirectsOnce) {
    keep("r1");
    auto controller = open("r1");
    controller->setDrawerOpen(true);
    ASSERT_TRUE(records().deleteSavedRecord("r1").isSuccess());
    spinUntil([&] { return !routes.isEmpty(); });
    EXPECT_EQ(controller->state().look, Look::leaving);
    EXPECT_FALSE(controller->state().drawerOpen);
    // Another write and a wait give a second redirect the chance to appear; the list must still
    // hold one route.
    keep("r2");
    // The condition cannot come true, so this waits until spinUntil gives up.
    spinUntil([] { return false; });
    EXPECT_EQ(routes, QStringList{"/records"});
}

TEST_F(SavedRecordDetailControllerTest, APathStepOpensTheBrowserAtItsFolder) {
    keep("r1");
    auto controller = open("r1");
    controller->openPathSegment(3);  // the file name leads nowhere
    EXPECT_TRUE(routes.isEmpty());
    // The route is the plain records page, so the folder to show travels through the folder
    // notifier, with the form's id and title.
    controller->openPathSegment(2);
    EXPECT_EQ(routes, QStringList{"/records"});
    const RecordFolderState& folder = container->read(recordFolderProvider).state();
    EXPECT_EQ(folder.location, RecordLocation::templateSubfolder);
    EXPECT_EQ(folder.templateRefId, "f1");
    EXPECT_EQ(folder.templateTitle, "Science Year Five");
}

TEST_F(SavedRecordDetailControllerTest, TheDrawerAndPreviewOpenOnlyOverTheRecord) {
    auto missing = open("nothing");
    // No record was found, so the request must leave the drawer closed.
    missing->setDrawerOpen(true);
    EXPECT_FALSE(missing->state().drawerOpen);
    keep("r1");
    auto controller = open("r1");
    controller->toggleDrawer();
    controller->setPreviewOpen(true);
    EXPECT_TRUE(controller->state().drawerOpen);
    EXPECT_TRUE(controller->state().previewOpen);
}

}  // namespace
}  // namespace saved_record_detail_controller_test
}  // namespace sk

/*
 * Builds a saved record's page on a provider container whose data layer, clock and ids belong to
 * the fixture. A test stores records with the keep functions, calls open(), which wires the page's
 * seams to the container and to the test's own doubles, and then reads what the page left behind
 * in routes, reused or the shown notification. Rendering a PDF waits at a gate until the test
 * calls release() on it. Changes that arrive through streams or animations need settle() before
 * they are checked.
 */
#pragma once

#include "application/records/saved_record_service.h"
#include "features/fill/inline_fill/template_inline_fill_fixture.h"
#include "features/records/saved_record_detail_screen.h"
#include "features/records/widgets/fake_record_export_actions.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/template_service_providers.h"
#include "state/records/saved_record_detail_sources.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace sk::test {

// A saved record's page over the real services and streams of a fresh data layer, with the test's
// desktop, animations and field input environment, and a PDF render that waits for the test.
class SavedRecordDetailScreenFixture : public ProviderGraphFixture {
protected:
    // exporter() replaces the container the base class made, so this happens before a test can
    // read a provider from it.
    SavedRecordDetailScreenFixture() : render(exporter()) {}
    ~SavedRecordDetailScreenFixture() override {
        // The page is destroyed first, then a render still held at the gate is let go, and last
        // the events this leaves are handled while the members they may reach still exist.
        screen.reset();
        render.release(true);
        QCoreApplication::processEvents();
    }

    // The returned page lives until the next open() or screen.reset(); references into an earlier
    // page must not be used after that.
    SavedRecordDetailScreen& open(const QString& recordId, QSize size = {720, 720}) {
        // The page before goes first, with its app bar entry.
        screen.reset();
        QApplication::processEvents();
        // Services are read from the container at each call, so a test that swaps the container
        // before open() gets a page over the new one.
        SavedRecordFormBodySeams form{env.environment, container->read(customHeaderAssetServiceProvider),
                                      [this] { return std::make_unique<ClassSelectorSources>(*container); },
                                      container->read(classSelectorRecordsCompilerServiceProvider),
                                      animation.seams()};
        SavedRecordDetailContentSeams content{form,
                                              appBar,
                                              env.desktop,
                                              render.render(),
                                              exports,
                                              container->read(formNoteAssetServiceProvider),
                                              records(),
                                              container->read(savedRecordReconstructionServiceProvider),
                                              env.notifications,
                                              container->read(createdClassNotificationProvider),
                                              [this](QPointer<QWidget> host, SavedRecord record) {
                                                  // The hook runs before the entry is added, so a test
                                                  // can look at the state as it was when the flow
                                                  // began.
                                                  if (reuseStarted) reuseStarted();
                                                  // The host is held by a QPointer, so data() gives
                                                  // null if the widget has already been destroyed.
                                                  reused.append({host.data(), record.id});
                                              }};
        screen = std::make_unique<SavedRecordDetailScreen>(
            std::make_unique<SavedRecordDetailSources>(*container, recordId),
            SavedRecordDetailScreenSeams{std::move(content), [this](const QString& route) { routes << route; }});
        screen->resize(size);
        screen->show();
        // Makes the page the active window, which Qt requires before a widget in it can hold
        // keyboard focus.
        QApplication::setActiveWindow(screen.get());
        settle();
        return *screen;
    }
    void settle() {
        // The condition never holds, so this spins until spinUntil() gives up, which leaves time
        // for queued work and stream updates. The animations are moved on only afterwards, so that
        // those started by an update are run as well; the last step handles the events they and
        // the ended frame posted.
        spinUntil([] { return false; });
        animation.advanceMilliseconds(3000);
        env.frames.endFrame();
        QApplication::processEvents();
    }

    // A record of the form "Science Year Five" (id "f1") with `fields` text fields, the first
    // required, each answered "Value n" unless `leaveEmpty`.
    SavedRecord keep(const QString& id, int fields = 3, bool leaveEmpty = false) {
        SavedRecord record;
        record.id = id;
        record.templateRefId = "f1";
        record.savedAt = clock.now();
        record.templateSnapshot.title = "Science Year Five";
        record.templateSnapshot.version = 2;
        // With the default of 3 this makes t1, t2 and t3, labelled "Question 1" to "Question 3";
        // only t1 has fieldRequired set to true.
        for (int i = 1; i <= fields; ++i) {
            const QString fieldId = QStringLiteral("t%1").arg(i);
            record.templateSnapshot.fields.append({.id = fieldId,
                                                   .label = QStringLiteral("Question %1").arg(i),
                                                   .type = "text",
                                                   .options = Json{{"fieldRequired", i == 1}}});
            // An empty answer is a missing key in commonValues, not an empty string.
            if (!leaveEmpty) record.commonValues[fieldId.toStdString()] = QStringLiteral("Value %1").arg(i).toStdString();
        }
        // Returns the record as the service gave it back, so a test can change it and store it
        // again under the same id.
        return records().upsertSavedRecord(record).value();
    }

    // "Weekly Reading Log" of "5 Amanah" (id "r1"): three pupils' pages read, a topic and a remark;
    // with `studentNotes` its class selector takes notes.
    SavedRecord keepReadingLog(bool studentNotes = false) {
        SavedRecord record;
        record.id = "r1";
        record.templateRefId = "f1";
        // A fixed moment, not clock.now(), so the saved time shown for this record does not depend
        // on the fixture's clock.
        record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(1'709'651'220'000'000);
        record.templateSnapshot.title = "Weekly Reading Log";
        record.templateSnapshot.version = 3;
        record.templateSnapshot.authorName = "Cikgu Aminah";
        record.templateSnapshot.description = "What each pupil read this week.";
        Json selector{{"version", 3}, {"fieldType", "numeric"}};
        // Without notes the key is left out altogether; it is not written as false.
        if (studentNotes) selector["allowStudentNote"] = true;
        record.templateSnapshot.fields = {
            {.id = "topic", .label = "Topic", .type = "text", .options = Json{{"fieldRequired", true}}},
            {.id = "cs", .label = "Pages read", .type = "classSelector", .options = selector},
            {.id = "remark", .label = "Remark", .type = "text", .options = Json{{"fieldRequired", false}}}};
        record.commonValues = Json{{"topic", "Folk tales"}, {"remark", "Good progress"}};
        record.classRefId = "c1";
        record.classSnapshot = ClassSnapshot{"5 Amanah"};
        const char* names[] = {"Aisyah Rahman", "Daniel Lim", "Kavitha Devi"};
        for (int i = 0; i < 3; ++i) {
            const QString id = QStringLiteral("s%1").arg(i);
            record.students.append(StudentSnapshot{.id = id, .displayName = names[i]});
            // The pupils s0, s1 and s2 get 12, 17 and 22, stored as numbers to fit the selector's
            // numeric field type.
            record.valuesByStudentId[id.toStdString()]["field"] = 12 + i * 5;
        }
        return records().upsertSavedRecord(record).value();
    }

    // The record again, its form's background running from blue to cream.
    SavedRecord keepTinted(SavedRecord record) {
        // Both colours have FF as their top byte, the alpha, so they are fully opaque. The id is
        // unchanged, which makes the upsert below replace the plain record.
        record.templateSnapshot.backgroundStartColorValue = 0xFFBBDEFB;
        record.templateSnapshot.backgroundEndColorValue = 0xFFFFF3E0;
        return records().upsertSavedRecord(record).value();
    }

    // Looked up at each call and not kept, so it follows a container that a test has replaced.
    SavedRecordService& records() { return container->read(savedRecordServiceProvider); }
    QString shownNotification() {
        // No active notification gives an empty string, which cannot be mistaken for one of the
        // messages the tests expect.
        const auto& active = env.host.state().active;
        return active ? active->request.message : QString();
    }

    // The container again, with the charts of the PDF drawn by the test.
    const SavedRecordPdfExporter& exporter() {
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids), statisticsChartCaptureProvider.overrideWith(charts)});
        return container->read(savedRecordPdfExporterProvider);
    }

    // Must stay declared above render: members are initialised in order of declaration, and
    // exporter(), called to initialise render, passes charts to the container.
    ScriptedChartCapture charts;
    FieldInputTestEnvironment env;
    ManualAnimation animation;
    ShellAppBarActionsRegistry appBar;
    GatedPreviewRender render;
    FakeRecordExportActions exports;
    // Each route the page asked for, in order. Nothing navigates, so the page stays open and a
    // second request would show up here.
    QStringList routes;
    // The pages the reuse flow was started over, with the record it was given.
    QList<std::pair<QWidget*, QString>> reused;
    // Runs as the reuse flow starts.
    std::function<void()> reuseStarted;
    // Declared last, so even without the explicit resets it would be destroyed before the members
    // its seams are built from.
    std::unique_ptr<SavedRecordDetailScreen> screen;
};

}  // namespace sk::test

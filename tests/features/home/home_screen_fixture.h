/*
 * Builds the home page over a provider container and lets a test move its time by hand: the clock
 * dates what is stored, the timer source works from that clock, and animations advance on request.
 * Picture bytes come from the same container, while routes and opened pictures are only recorded.
 * Data can be stored before a page is made or while it is open; either way the page has to settle
 * before what it shows is checked.
 */
#pragma once

#include "application/classes/class_group_service.h"
#include "application/groups/group_service.h"
#include "application/records/saved_record_service.h"
#include "application/templates/form_template_service.h"
#include "features/home/home_screen.h"
#include "state/home/home_screen_controller.h"
#include "state/panels/panel_source_providers.h"
#include "state/providers/home_dashboard_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/template_service_providers.h"
#include "support/manual_timer_source.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QStringList>

#include <memory>

namespace sk::test {

// The home page over the real services and streams of a fresh data layer, with the timers and
// animations of the test; the locations it goes to are kept in `visited`.
class HomeScreenFixture : public ProviderGraphFixture {
protected:
    // With `settled` false the screen is returned before this method runs the event loop, so a
    // test can look at the skeleton or install an event filter first.
    std::unique_ptr<HomeScreen> makeScreen(QSize size, bool settled = true) {
        auto controller = std::make_unique<HomeScreenController>(std::make_unique<HomeScreenSources>(*container), clock, timers);
        auto screen = std::make_unique<HomeScreen>(
            std::move(controller), HomeScreenSeams{[this](const QString& route) { visited << route; }, animation.seams(), imageSeams(), &timers});
        screen->resize(size);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        if (settled) settle();
        return screen;
    }
    HomeImagePanelSeams imageSeams() {
        return {{{[this](const HomeDashboardImage& image) {
                      return container->read(homeDashboardImagePreviewBytesProvider(image)).value();
                  },
                  [this](const QString& sha256) { return container->read(homeDashboardImageBytesProvider(sha256)).value(); }},
                 [this](QWidget*, const QByteArray& bytes, const QString& title) { viewed.push_back({bytes, title}); }},
                [this](const QString& sha256) { return container->read(secondaryPanelWallpaperImageBytesProvider(sha256)).value(); }};
    }
    void settle() {
        // The event loop comes first so that loaded data can start its animations; the second that
        // follows carries them forward, and the last call delivers the events they cause.
        spinUntil([] { return false; });
        animation.advanceMilliseconds(1000);
        QApplication::processEvents();
    }

    // Moves the clock by `minutes`, as the time passes between a teacher's steps.
    void later(std::int64_t minutes) { clock.advanceMilliseconds(minutes * 60'000); }

    // A term's work: two classes, a group, three forms, records of two of them.
    void keepATermOfWork() {
        // The clock goes back 40 days and then forward step by step, so that the items are stored
        // in order with growing times: 10, 5, 3 and 20 days bring it to 2 days before the start.
        later(-60 * 24 * 40);
        const ClassGroup amanah = container->read(classGroupServiceProvider)
                                      .createClassGroup({.name = "5 Amanah", .code = "5A", .color = 0xFF3F51B5})
                                      .value();
        later(60 * 24 * 10);
        const auto group = container->read(groupServiceProvider).createGroup({.name = "Kelab Sains", .items = {"Ali"}});
        if (group.isFailure()) ADD_FAILURE() << "group " << int(group.error());
        later(60 * 24 * 5);
        const FormTemplate reading = storeForm("Reading Log");
        later(60 * 24 * 3);
        storeForm("Spelling Test");
        later(60 * 24 * 20);
        const auto cekal = container->read(classGroupServiceProvider).createClassGroup({.name = "4 Cekal"});
        if (cekal.isFailure()) ADD_FAILURE() << "class " << int(cekal.error());
        later(60);
        // The ages count from this moment, an hour after "4 Cekal" was made, so "r1", three hours
        // old, is dated two hours before that class.
        keep("r1", reading, amanah.name, 60 * 3);
        keep("r2", reading, std::nullopt, 60 * 26);
        // Ends one minute before the clock's first reading. The newest class is then 2 days less a
        // minute old, "r1" 2 days and almost 2 hours, and "r2" 3 days and almost an hour.
        later(60 * 24 * 2 - 61);
    }

    FormTemplate storeForm(const QString& title) {
        FormField note;
        note.id = "note";
        note.type = FormFieldType::textInput;
        note.label = "Note";
        auto created = container->read(formTemplateServiceProvider).createFormTemplate({.title = title, .fields = {note}});
        // ADD_FAILURE is used because the ASSERT macros can stand only in functions that return
        // nothing.
        if (created.isFailure()) ADD_FAILURE() << "template " << int(created.error());
        return created.value();
    }

    void keep(const QString& id, const FormTemplate& form, std::optional<QString> className, std::int64_t minutesAgo) {
        // Minutes become microseconds, so 180 minutes take 10,800,000,000 from the clock's time; 0
        // dates the record now.
        keepAt(id, form, std::move(className),
               Timestamp::fromMicrosecondsSinceEpoch(clock.now().microsecondsSinceEpoch() - minutesAgo * 60'000'000));
    }
    // A record without a class name keeps its class snapshot empty. A failed assertion leaves this
    // function only, and the calling test goes on.
    void keepAt(const QString& id, const FormTemplate& form, std::optional<QString> className, Timestamp savedAt) {
        SavedRecord record;
        record.id = id;
        record.templateRefId = form.id;
        record.templateSnapshot.title = form.title;
        record.savedAt = savedAt;
        record.status = RecordStatus::complete;
        if (className) record.classSnapshot = ClassSnapshot{*className};
        ASSERT_TRUE(container->read(savedRecordServiceProvider).upsertSavedRecord(record).isSuccess());
    }

    // Works from the fixture's clock, which the base class has built before this member.
    ManualTimerSource timers{clock};
    ManualAnimation animation;
    QStringList visited;
    // The pictures the viewer was opened on, with their titles.
    struct ViewerCall {
        QByteArray bytes;
        QString title;
    };
    std::vector<ViewerCall> viewed;
};

}  // namespace sk::test

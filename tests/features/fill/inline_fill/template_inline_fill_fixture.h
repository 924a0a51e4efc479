#pragma once

#include "application/assets/custom_header_asset_service.h"
#include "application/compiler/class_selector_records_compiler_service.h"
#include "features/fill/inline_fill/inline_fill_page_view.h"
#include "features/fill/inline_fill/inline_fill_preview_pane.h"
#include "features/fill/inline_fill/template_inline_fill.h"
#include "features/fill/inline_fill/template_inline_fill_seams.h"
#include "state/fill/class_selector_sources.h"
#include "state/fill/inline_fill_fixture.h"
#include "state/fill/inline_fill_pdf_preview.h"
#include "state/fill/template_inline_fill_sources.h"
#include "state/forms/form_subpage_panel_registry.h"
#include "state/providers/export_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QPushButton>
#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>

namespace sk::test {

// The preview's renders, held until the test lets them end: with the real exporter's PDF, or
// with a failure.
class GatedPreviewRender {
public:
    explicit GatedPreviewRender(const SavedRecordPdfExporter& exporter) : exporter_(exporter) {}

    SavedRecordPdfRender render() {
        return [this](SavedRecord record, SavedRecordPdfOptions options, PdfExportCancelCheck isCancelled) {
            ++started;
            return run(std::move(record), std::move(options), std::move(isCancelled));
        };
    }
    // The waiting render ends: failed, or drawn by the real exporter.
    void release(bool fail = false) {
        failing_ = fail;
        gate_.set(gate_.state() + 1);
    }

    int started = 0;

private:
    QCoro::Task<Result<SavedRecordPdf, SavedRecordPdfExportError>> run(SavedRecord record,
                                                                       SavedRecordPdfOptions options,
                                                                       PdfExportCancelCheck isCancelled) {
        co_await qCoro(&gate_, &ProviderState::changed);
        if (failing_) throw std::runtime_error("renderer broke");
        co_return co_await exporter_.exportSingle(std::move(record), std::move(options), std::move(isCancelled));
    }

    const SavedRecordPdfExporter& exporter_;
    ValueNotifier<int> gate_;
    bool failing_ = false;
};

// The fill view over the real fill session of a store in a fresh home folder, hosted as the
// template page will host it: the host's buttons, a desktop that answers ahead, frames that end
// when the test says, manual time for the splash and the animations, and a preview whose renders
// wait for the test.
class TemplateInlineFillFixture : public InlineFillFixture {
protected:
    TemplateInlineFillFixture()
        : sources(*container), render(container->read(savedRecordPdfExporterProvider)),
          preview(sources.fill(), container->read(savedRecordServiceProvider), render.render()) {}
    ~TemplateInlineFillFixture() override {
        view.reset();
        // A render still waiting ends, written nowhere, before the preview and the render go.
        preview.cancel();
        render.release(true);
        QCoreApplication::processEvents();
    }

    TemplateInlineFillSeams seams() {
        TemplateInlineFillSeams made = templateInlineFillSeams(
            sources, env.notifications, env.environment, container->read(customHeaderAssetServiceProvider), env.desktop,
            container->read(formTitleSplashSequenceProvider),
            [this] { return std::make_unique<ClassSelectorSources>(*container); }, compiler, env.frames,
            animation.seams());
        const TemplateInlineFillCollaborators& real = made.services;
        return {{real.fill, preview, real.outline, real.reuseIntent, real.processing, real.notifications, real.timers,
                 real.frames},
                made.commonFieldView,
                made.environment,
                made.headerImages,
                made.desktop,
                made.splashes,
                made.blocks,
                made.animation};
    }

    // The view of the template with the host's Save button, shown; nothing handed to the session yet.
    TemplateInlineFill& host(const FormTemplate& formTemplate, TemplateInlineFillOptions options = {},
                             TemplateInlineFillHostParts parts = {}) {
        options.formTemplate = formTemplate;
        saveButton = new QPushButton(QStringLiteral("Save"));
        saveButton->setObjectName(QStringLiteral("HostSave"));
        saveButton->setAutoDefault(true);
        QObject::connect(saveButton, &QPushButton::clicked, [this] { ++saves; });
        if (!parts.bottomActions) parts.bottomActions = saveButton;
        parts.onSplashTransitionChanged = [this](bool visible) { splashReports.append(visible); };
        view = std::make_unique<TemplateInlineFill>(std::move(options), seams(), std::move(parts));
        view->resize(720, 900);
        view->show();
        QApplication::setActiveWindow(view.get());
        return *view;
    }

    // Hosted, the session loaded and the splash's minimum over: the form on screen.
    TemplateInlineFill& open(const FormTemplate& formTemplate, TemplateInlineFillOptions options = {}) {
        host(formTemplate, std::move(options));
        EXPECT_TRUE(settle());
        timers.advanceMilliseconds(2500);
        endFrame();
        return *view;
    }

    // The frame ends, and the event loop runs what it queued.
    void endFrame() {
        QCoreApplication::processEvents();
        env.frames.endFrame();
        QCoreApplication::processEvents();
        env.frames.endFrame();
        QCoreApplication::processEvents();
    }

    TemplateInlineFillController& screen() { return view->controller(); }
    InlineFillPageView& page() { return *view->pageView(); }
    FormSubpagePanelRegistryNotifier& outline() { return sources.outline(); }
    std::optional<FormSubpagePanelState> route() { return outline().stateFor(screen().routePath()); }
    QString warning() {
        const auto& active = env.host.state().active;
        return active ? active->request.message : QString();
    }

    FieldInputTestEnvironment env;
    ClassSelectorRecordsCompilerService compiler;
    ManualAnimation animation;
    TemplateInlineFillSources sources;
    GatedPreviewRender render;
    InlineFillPdfPreviewController preview;
    std::unique_ptr<TemplateInlineFill> view;
    QPushButton* saveButton = nullptr;
    int saves = 0;
    QList<bool> splashReports;
};

}  // namespace sk::test

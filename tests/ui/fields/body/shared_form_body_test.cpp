/*
 * Tests a column of field cards from the side of the screen that hosts it. BodyHost plays that
 * screen: it answers the body's questions from its own maps and records the changes and repairs
 * that the body reports. A test fills the maps, takes args(), adjusts them if needed, calls
 * build() and then acts through a card's input or button. A changed value reaches its card when
 * the host stores it and calls refreshFields or refreshAll, whereas changes to the groups are
 * followed by the cards without such a call. The last test compares whole bodies with reference
 * images.
 */
#include "ui/fields/body/shared_form_body.h"

#include "support/form_field_fixture.h"
#include "ui/fields/body/shared_common_field_card.h"
#include "ui/fields/body/shared_form_field_card.h"
#include "ui/fields/body/shared_non_data_field_card.h"
#include "ui/fields/field_input.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/fields/form_field_card_meta_row.h"
#include "ui/fields/form_field_ordinal.h"
#include "ui/fields/form_field_renderer.h"
#include "ui/fields/required_badge.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace sk {
namespace shared_form_body_test {
namespace {

FormField fieldOf(const QString& id, FormFieldType type, std::optional<QString> label, const char* options = "{}") {
    FormField field = test::fieldWithOptions(type, options);
    // The id is the key of BodyHost's maps and of the recorded changes, so fields placed in one
    // body need different ids.
    field.id = id;
    field.label = std::move(label);
    return field;
}

// Works on its own copy of the field, so it can wrap fieldOf() directly inside a list of fields.
FormField requiredField(FormField field) {
    field.setRequiredness(FormFieldRequirementState::required);
    return field;
}

// Links the dropdown to group g1. Whether the link holds is then decided by the groups a test
// installs: with g1 among them it is intact, with a known list that lacks g1 it is lost.
const char* kGroupDropdown = R"({"optionSourceType": "group", "optionSourceId": "g1", "choices": ["A"]})";
// The value must be the boolean true; the text "true" does not switch the choice of a source on,
// as a later table shows.
const char* kSuggestingText = R"({"allowUseGroup": true})";

// A host of one body: values and errors it keeps by field id, what the body reported, how often
// each field was read, and the repairs asked for.
struct BodyHost {
    test::FieldInputTestEnvironment env;
    std::map<QString, Json> values;
    std::map<QString, QString> errors;
    std::map<QString, QString> watchedErrors;
    // Counted by valueForField alone; looking up errors does not add to it.
    std::map<QString, int> reads;
    std::vector<std::pair<QString, std::optional<Json>>> changes;
    AsyncState<std::vector<FormTemplate>> templates;
    std::vector<std::pair<QString, QString>> repairs;  // field id, template id
    // Declared last so that it is destroyed first, while the maps, the templates and the
    // environment it was given still exist.
    std::unique_ptr<SharedFormBody> body;

    // The callbacks capture this host by pointer, so the host must stay where it is and outlive
    // the body built from these args. The args are returned by value, which lets a test change
    // single settings before it passes them to build().
    SharedFormBodyArgs args(QList<FormField> fields, FieldDisplayMode mode = FieldDisplayMode::fill) {
        SharedFormBodyArgs made;
        made.fields = std::move(fields);
        made.mode = mode;
        made.templateId = "t1";
        made.valueForField = [this](const FormField& field) -> std::optional<Json> {
            ++reads[field.id];
            const auto found = values.find(field.id);
            // A field without an entry yields std::nullopt, which is not the same as a stored JSON
            // null.
            return found == values.end() ? std::nullopt : std::optional<Json>(found->second);
        };
        made.errorForField = [this](const FormField& field) -> std::optional<QString> {
            const auto found = errors.find(field.id);
            return found == errors.end() ? std::nullopt : std::optional<QString>(found->second);
        };
        // Kept apart from errorForField so that a test can give one field two different errors and
        // see which one is shown.
        made.watchedErrorForField = [this](const FormField& field) -> std::optional<QString> {
            const auto found = watchedErrors.find(field.id);
            return found == watchedErrors.end() ? std::nullopt : std::optional<QString>(found->second);
        };
        made.onFieldChanged = [this](const FormField& field, const std::optional<Json>& value) {
            changes.emplace_back(field.id, value);
        };
        // Passes a pointer and not a copy, so templates delivered after build() still reach the
        // body.
        made.hostViews.templates = &templates;
        made.hostViews.repairBrokenGroupSource = [this](const FormField& field, const FormTemplate& item) {
            repairs.emplace_back(field.id, item.id);
        };
        return made;
    }

    // Shows the body and processes events before returning, because isVisible() on a badge or
    // warning is true only once the parents are shown as well.
    void build(SharedFormBodyArgs made, int width = 420) {
        body = std::make_unique<SharedFormBody>(std::move(made), env.environment);
        body->resize(width, body->sizeHint().height());
        body->show();
        QApplication::processEvents();
    }

    // Meant for fields that take input. A layout field such as a divider is reached through
    // nonDataCard(), and input() uses the returned card without checking it for null.
    SharedCommonFieldCard* common(qsizetype index) const { return body->cardAt(index)->commonCard(); }
    FieldInput* input(qsizetype index) const { return common(index)->renderer()->input(); }
};

// Replaces the whole list with a single template, so delivering "t1" after "t2" leaves just "t1".
void deliverTemplate(AsyncState<std::vector<FormTemplate>>& templates, const QString& id) {
    FormTemplate item;
    item.id = id;
    item.title = "Attendance";
    templates.set(AsyncValue<std::vector<FormTemplate>>::data({item}));
}

TEST(SharedFormBody, AnEmptyListGivesAnEmptyColumnWithoutEntrance) {
    BodyHost host;
    SharedFormBodyArgs args = host.args({});
    // The entrance is asked for on purpose, to show that with no cards there is also no effect to
    // run.
    args.animateEntrance = true;
    host.build(std::move(args));
    EXPECT_EQ(host.body->cardCount(), 0);
    EXPECT_EQ(host.body->sizeHint().height(), 0);
    EXPECT_TRUE(host.body->findChildren<QGraphicsEffect*>().isEmpty());
}

TEST(SharedFormBody, CardsEnterStaggeredOnlyWhenAsked) {
    for (const bool animate : {false, true}) {
        BodyHost host;
        SharedFormBodyArgs args = host.args({fieldOf("a", FormFieldType::textInput, "Name"),
                                             fieldOf("b", FormFieldType::divider, std::nullopt)});
        args.animateEntrance = animate;
        host.build(std::move(args));
        // An entering card carries a graphics effect right after build(), and a card without
        // entrance has none. The divider is included so that both kinds of card are covered.
        for (qsizetype i = 0; i < host.body->cardCount(); ++i)
            EXPECT_EQ(host.body->cardAt(i)->graphicsEffect() != nullptr, animate) << i;
    }
}

// Looks for the number on whichever of the two card kinds this card holds, so callers can loop
// over mixed fields.
int ordinalOf(const SharedFormFieldCard& card) {
    const FormFieldCardMetaRow* row = card.commonCard() ? card.commonCard()->metaRow() : card.nonDataCard()->metaRow();
    return row->ordinalBadge()->ordinal();
}

TEST(SharedFormBody, NumbersEveryFieldFromOneLayoutFieldsIncluded) {
    BodyHost host;
    const QList<FormField> fields = {fieldOf("a", FormFieldType::textInput, "Name"),
                                     fieldOf("b", FormFieldType::number, "Age"),
                                     fieldOf("c", FormFieldType::divider, std::nullopt),
                                     fieldOf("d", FormFieldType::date, "Born")};
    host.build(host.args(fields));
    // The divider takes number 3, so the date field after it is 4 and not 3.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ordinalOf(*host.body->cardAt(i)), i + 1);
    EXPECT_NE(host.body->cardAt(2)->nonDataCard(), nullptr);

    // The next section's body counts from 1 again.
    BodyHost next;
    // The same date field that was number 4 above becomes 1 here, since the number comes from the
    // place in the body's own list and not from the field.
    next.build(next.args({fields[3]}));
    EXPECT_EQ(ordinalOf(*next.body->cardAt(0)), 1);
}

TEST(SharedFormBody, ABlankLabelShowsTheTypeNameMutedAndInEnglishUnderMalay) {
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    BodyHost host;
    host.build(host.args({fieldOf("a", FormFieldType::textInput, QString("  ")),
                          fieldOf("b", FormFieldType::textInput, QString(" Nama ")),
                          fieldOf("c", FormFieldType::spacer, std::nullopt)}));
    const ElidedTextLabel* blank = host.common(0)->title();
    EXPECT_EQ(blank->text(), "Text Input");
    EXPECT_EQ(blank->colorRole(), QPalette::PlaceholderText);
    // Compared with the labelled card next to it, not with a fixed size, so the check holds
    // whatever font size the theme uses.
    EXPECT_LT(blank->textFont().pixelSize(), host.common(1)->title()->textFont().pixelSize());
    EXPECT_EQ(host.common(1)->title()->text(), "Nama");
    EXPECT_EQ(host.common(1)->title()->colorRole(), QPalette::WindowText);
    // The meta row's title needs a cast before its text and colour can be read; the ASSERT stops
    // the test before a failed cast is used.
    const auto* layoutTitle = qobject_cast<ElidedTextLabel*>(host.body->cardAt(2)->nonDataCard()->metaRow()->title());
    ASSERT_NE(layoutTitle, nullptr);
    EXPECT_EQ(layoutTitle->text(), "Spacer");
    EXPECT_EQ(layoutTitle->colorRole(), QPalette::PlaceholderText);
}

TEST(SharedFormBody, OnlyARequiredFieldShowsTheRequiredBadge) {
    BodyHost host;
    // This field is set to optional explicitly, while the toggle below is left as created, so both
    // ways of not being required are covered.
    FormField optional = fieldOf("b", FormFieldType::number, "Age");
    optional.setRequiredness(FormFieldRequirementState::optional);
    host.build(host.args({requiredField(fieldOf("a", FormFieldType::textInput, "Name")), optional,
                          fieldOf("c", FormFieldType::toggle, "Present")}));
    EXPECT_TRUE(host.common(0)->requiredBadge()->isVisible());
    EXPECT_FALSE(host.common(1)->requiredBadge()->isVisible());
    EXPECT_FALSE(host.common(2)->requiredBadge()->isVisible()) << "a toggle takes no requiredness";
}

// Archiving sets a flag and deletion sets a timestamp. The difference matters below: a dropdown
// linked to an archived group keeps its link, one linked to a deleted group has lost it.
Group sharedList(const QString& id, bool archived = false, bool deleted = false) {
    Group group = test::groupOf(id, "Houses", {"Red", "Blue"});
    group.archived = archived;
    if (deleted) group.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(1);
    return group;
}

TEST(SharedFormBody, WarnsOfALostGroupWhileFillingOnlyOnceTheGroupsAreKnown) {
    using Groups = AsyncValue<std::vector<Group>>;
    struct Case {
        const char* name;
        Groups groups;
        FieldDisplayMode mode;
        bool warns;
    };
    // While the groups are loading or have failed to load, nothing is known about g1, so there is
    // no warning. An empty list is a known answer and does count as a loss. Locked and preview
    // modes stay quiet even then.
    for (const Case& row : {
             Case{"still loading", Groups::loading(), FieldDisplayMode::fill, false},
             Case{"failed", Groups::error("disk"), FieldDisplayMode::fill, false},
             Case{"group gone", Groups::data({sharedList("g2")}), FieldDisplayMode::fill, true},
             Case{"group gone, locked", Groups::data({}), FieldDisplayMode::locked, false},
             Case{"group gone, builder preview", Groups::data({}), FieldDisplayMode::builderPreview, false},
             Case{"group deleted", Groups::data({sharedList("g1", false, true)}), FieldDisplayMode::fill, true},
             Case{"group archived", Groups::data({sharedList("g1", true)}), FieldDisplayMode::fill, false},
             Case{"group there", Groups::data({sharedList("g1")}), FieldDisplayMode::fill, false},
         }) {
        BodyHost host;
        // Set before the body is built, so this covers the first display; the next test covers
        // groups that arrive later.
        host.env.groups.set(row.groups);
        host.build(host.args({fieldOf("a", FormFieldType::dropdown, "House", kGroupDropdown)}, row.mode));
        EXPECT_EQ(host.common(0)->brokenLinkButton()->isVisible(), row.warns) << row.name;
    }
    // Without a group id, and for a dropdown with its own choices, there is no link to lose.
    BodyHost others;
    // The list is known and empty, so a real link would be reported as lost. The first dropdown
    // names the group source but no id, and the second has an id but does not use the group
    // source.
    others.env.setGroups({});
    others.build(others.args({fieldOf("a", FormFieldType::dropdown, "House", R"({"optionSourceType": "group"})"),
                              fieldOf("b", FormFieldType::dropdown, "House", R"({"optionSourceId": "g1"})")}));
    EXPECT_FALSE(others.common(0)->brokenLinkButton()->isVisible());
    EXPECT_FALSE(others.common(1)->brokenLinkButton()->isVisible());
}

TEST(SharedFormBody, TheWarningFollowsTheGroupsAsTheyArrive) {
    BodyHost host;
    host.build(host.args({fieldOf("a", FormFieldType::dropdown, "House", kGroupDropdown)}));
    // The button exists even while it is hidden, so one pointer can be used through all the
    // changes below.
    QToolButton* warning = host.common(0)->brokenLinkButton();
    EXPECT_FALSE(warning->isVisible());
    // Neither a refresh nor event processing follows, so the card must react to the new groups
    // within this call.
    host.env.setGroups({});
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->toolTip(), "Broken Link");
    host.env.setGroups({sharedList("g1")});
    EXPECT_FALSE(warning->isVisible());
}

TEST(SharedFormBody, TheWarningOpensTheRepairWithTheTemplateOnlyWhenItIsThere) {
    BodyHost host;
    host.env.setGroups({});
    host.build(host.args({fieldOf("a", FormFieldType::dropdown, "House", kGroupDropdown)}));
    QToolButton* warning = host.common(0)->brokenLinkButton();
    warning->click();  // the templates are still loading
    deliverTemplate(host.templates, "t2");
    warning->click();  // not this one
    EXPECT_TRUE(host.repairs.empty());
    deliverTemplate(host.templates, "t1");
    warning->click();
    // Exactly one repair is recorded: the two earlier clicks did nothing and were not saved up
    // until the right template arrived.
    EXPECT_EQ(host.repairs, (std::vector<std::pair<QString, QString>>{{"a", "t1"}}));

    BodyHost noTemplate;
    noTemplate.env.setGroups({});
    deliverTemplate(noTemplate.templates, "t1");
    SharedFormBodyArgs args = noTemplate.args({fieldOf("a", FormFieldType::dropdown, "House", kGroupDropdown)});
    // Here the template is loaded but the body does not know which one it belongs to. The warning
    // still shows, and a click on it asks for no repair.
    args.templateId.reset();
    noTemplate.build(std::move(args));
    ASSERT_TRUE(noTemplate.common(0)->brokenLinkButton()->isVisible());
    noTemplate.common(0)->brokenLinkButton()->click();
    EXPECT_TRUE(noTemplate.repairs.empty());
}

TEST(SharedFormBody, ASourceChosenInOneCardStaysInThatCard) {
    BodyHost host;
    host.build(host.args({fieldOf("a", FormFieldType::textInput, "House", kSuggestingText),
                          fieldOf("b", FormFieldType::textInput, "House", kSuggestingText)}));
    // Refers to a callback inside the input's own args, which change once the choice is taken
    // over, so it is called once and not used after that.
    const auto& offer = host.input(0)->args().onSuggestionSourceSelected;
    ASSERT_TRUE(offer);
    ASSERT_TRUE(host.input(1)->args().onSuggestionSourceSelected);
    offer(TextInputSuggestionSourceSelection::classes("Classes"));
    // The checks below read the state after the frame has ended, when both the card and its input
    // have the chosen source.
    host.env.frames.endFrame();

    // The choice is written as an option into the card's runtimeField, its working version of the
    // field. The second card has the same options and label, so its null option shows that the
    // choice is not shared.
    EXPECT_EQ(host.common(0)->runtimeField().option(kTextSuggestionSourceTypeKey), Json("classes"));
    EXPECT_EQ(host.input(0)->args().field, host.common(0)->runtimeField()) << "the input offers the new source";
    EXPECT_TRUE(host.common(1)->runtimeField().option(kTextSuggestionSourceTypeKey).is_null());
    EXPECT_TRUE(host.input(1)->args().field.option(kTextSuggestionSourceTypeKey).is_null());
    EXPECT_TRUE(host.changes.empty()) << "the choice is not a value";

    // A refresh with the same field keeps the choice.
    host.body->refreshAll();
    // refreshAll() hands the card the same field again, which must not wipe the choice; a changed
    // field does, as the test of the single card shows.
    EXPECT_EQ(host.common(0)->runtimeField().option(kTextSuggestionSourceTypeKey), Json("classes"));
}

TEST(SharedFormBody, OffersASourceChoiceOnlyWhileFillingOrPreviewingATextInputThatAllowsIt) {
    struct Case {
        const char* options;
        FieldDisplayMode mode;
        bool offered;
    };
    // Mode and option must both allow it: filling and builder preview offer the choice, locked and
    // builder modes do not, and in fill mode the text "true" or a missing option is not enough.
    for (const Case& row : {Case{kSuggestingText, FieldDisplayMode::fill, true},
                            Case{kSuggestingText, FieldDisplayMode::builderPreview, true},
                            Case{kSuggestingText, FieldDisplayMode::locked, false},
                            Case{kSuggestingText, FieldDisplayMode::builder, false},
                            Case{R"({"allowUseGroup": "true"})", FieldDisplayMode::fill, false},
                            Case{"{}", FieldDisplayMode::fill, false}}) {
        BodyHost host;
        host.build(host.args({fieldOf("a", FormFieldType::textInput, "House", row.options)}, row.mode));
        // An empty callback is how the input learns that there is no source to choose, so testing
        // the callback as a bool is enough.
        EXPECT_EQ(static_cast<bool>(host.input(0)->args().onSuggestionSourceSelected), row.offered)
            << row.options << " in " << modeName(row.mode).toStdString();
    }
}

TEST(SharedFormFieldCard, AChangedFieldFromTheHostDropsTheChosenSource) {
    test::FieldInputTestEnvironment env;
    // Builds one card without a body around it. The views are declared before the card, so they
    // outlive it.
    const SharedFormFieldHostViews views{};
    SharedFormFieldCardArgs args;
    args.field = fieldOf("a", FormFieldType::textInput, "House", kSuggestingText);
    SharedFormFieldCard card(args, views, env.environment, {});
    card.commonCard()->renderer()->input()->args().onSuggestionSourceSelected(
        TextInputSuggestionSourceSelection::classes("Classes"));
    env.frames.endFrame();
    // Makes sure the choice was really taken over; otherwise the comparison at the end would also
    // pass if it had never arrived.
    ASSERT_FALSE(card.commonCard()->runtimeField().option(kTextSuggestionSourceTypeKey).is_null());
    args.field.label = "Team";
    card.setArgs(args);
    // Equality with the whole field shows both that the new label arrived and that no option from
    // the earlier choice is left.
    EXPECT_EQ(card.commonCard()->runtimeField(), args.field);
}

TEST(SharedFormBody, ShowsTheWatchedErrorElseThePlainOne) {
    BodyHost host;
    // Field a has just a plain error, b has both and c has neither. For b the watched "Letters
    // only" wins over "Too long", and c keeps its error label hidden.
    host.errors = {{"a", "Name is required"}, {"b", "Too long"}};
    host.watchedErrors = {{"b", "Letters only"}};
    host.build(host.args({fieldOf("a", FormFieldType::textInput, "Name"), fieldOf("b", FormFieldType::textInput, "Code"),
                          fieldOf("c", FormFieldType::textInput, "Note")}));
    EXPECT_EQ(host.common(0)->error()->text(), "Name is required");
    EXPECT_TRUE(host.common(0)->error()->isVisible());
    EXPECT_EQ(host.common(1)->error()->text(), "Letters only");
    EXPECT_FALSE(host.common(2)->error()->isVisible());
}

TEST(SharedFormBody, ChangingOneValueUpdatesOnlyItsCard) {
    BodyHost host;
    host.values = {{"a", Json("Aina")}, {"b", Json(12)}, {"c", Json(true)}};
    host.build(host.args({fieldOf("a", FormFieldType::textInput, "Name"), fieldOf("b", FormFieldType::number, "Age"),
                          fieldOf("c", FormFieldType::toggle, "Present")}));
    const std::vector<FieldInput*> inputs = {host.input(0), host.input(1), host.input(2)};
    const std::vector<SharedCommonFieldCard*> cards = {host.common(0), host.common(1), host.common(2)};
    // Building the body has already read the values, so the counts are cleared to measure the
    // refresh alone.
    host.reads.clear();

    // The input reports, the host keeps the value and says which field changed.
    inputs[1]->args().onChanged(Json(13));
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0].first, "b");
    EXPECT_EQ(host.changes[0].second, std::optional<Json>(Json(13)));
    // The body only reports the new value. The host has to store it before the refresh, because
    // the refresh asks valueForField again and would otherwise bring back 12.
    host.values["b"] = Json(13);
    host.body->refreshFields({"b"});

    // Comparing the whole map proves two things: b was read exactly once, and a and c were not
    // read at all.
    EXPECT_EQ(host.reads, (std::map<QString, int>{{"b", 1}}));
    EXPECT_EQ(host.input(1)->args().value, std::optional<Json>(Json(13)));
    for (int i = 0; i < 3; ++i) {
        // The pointers are compared because an input that was rebuilt would look the same but lose
        // its focus and cursor while someone is typing.
        EXPECT_EQ(host.common(i), cards[i]) << i;
        EXPECT_EQ(host.input(i), inputs[i]) << "no input is built anew: " << i;
    }
    EXPECT_EQ(host.input(0)->args().value, std::optional<Json>(Json("Aina")));
}

TEST(SharedFormBody, HostsBuildTheirOwnViewsAndMayWrapEachCard) {
    BodyHost host;
    SharedFormBodyArgs args = host.args({fieldOf("a", FormFieldType::classSelector, "Roll"),
                                         fieldOf("b", FormFieldType::fieldsList, "Items"),
                                         fieldOf("c", FormFieldType::statistics, "Stats"),
                                         fieldOf("d", FormFieldType::textInput, "Name")});
    QStringList built;
    // Makes one builder per kind. The inner lambda copies kind, since the parameter is gone when
    // the body calls it, and writes to the shared list, so "list b 2" records kind, field id and
    // number in call order.
    const auto builder = [&built](const char* kind) {
        return [&built, kind](const FormField& field, int ordinal) -> QWidget* {
            built.append(QStringLiteral("%1 %2 %3").arg(kind, field.id).arg(ordinal));
            return new QLabel(kind);
        };
    };
    args.hostViews.classSelectorBuilder = builder("selector");
    args.hostViews.fieldsListBuilder = builder("list");
    args.hostViews.statisticsBuilder = builder("statistics");
    // Returning null leaves the card directly in the body, as checked for card 2. For d the
    // returned frame takes its place, and adding the card to the frame's layout makes the frame
    // its parent.
    args.decorateField = [](const FormField& field, SharedFormFieldCard* card) -> QWidget* {
        if (field.id != "d") return nullptr;
        auto* frame = new QWidget;
        frame->setObjectName("wrapped-d");
        (new QVBoxLayout(frame))->addWidget(card);
        return frame;
    };
    host.build(std::move(args));
    EXPECT_EQ(built, QStringList({"selector a 1", "list b 2", "statistics c 3"}));
    EXPECT_EQ(qobject_cast<QLabel*>(host.body->cardAt(0)->view())->text(), "selector");
    EXPECT_EQ(host.body->cardAt(3)->parentWidget()->objectName(), "wrapped-d");
    EXPECT_EQ(host.body->cardAt(2)->parentWidget(), host.body.get());

    // A value change reaches the host's own view through the host, not by building it again.
    host.body->refreshAll();
    EXPECT_EQ(built.size(), 3);
}

// The card of the body that holds the widget; -1 outside every card.
qsizetype cardIndexOf(const SharedFormBody& body, const QWidget* widget) {
    for (qsizetype i = 0; i < body.cardCount(); ++i) {
        if (body.cardAt(i)->isAncestorOf(widget)) return i;
    }
    // Returning -1 makes a focus stop outside the cards show up in the walk below, where it breaks
    // the rising order unless it comes first.
    return -1;
}

TEST(SharedFormBody, TabWalksEveryInputInOrderAndEnterOpensTheRepair) {
    BodyHost host;
    host.env.setGroups({});
    deliverTemplate(host.templates, "t1");
    host.build(host.args({fieldOf("a", FormFieldType::textInput, "Name"), fieldOf("b", FormFieldType::number, "Age"),
                          fieldOf("c", FormFieldType::divider, std::nullopt),
                          fieldOf("d", FormFieldType::dropdown, "House", kGroupDropdown),
                          fieldOf("e", FormFieldType::toggle, "Present"), fieldOf("f", FormFieldType::checkbox, "Paid"),
                          fieldOf("g", FormFieldType::date, "Born"), fieldOf("h", FormFieldType::rating, "Effort")}));
    // Qt moves the keyboard focus only within the active window, so without this setFocus() would
    // not take effect.
    QApplication::setActiveWindow(host.body.get());
    // Starts from the body and skips widgets that are hidden or do not accept Tab, which gives the
    // first stop a user would reach.
    QWidget* first = host.body->nextInFocusChain();
    while (!(first->focusPolicy() & Qt::TabFocus) || !first->isVisible()) first = first->nextInFocusChain();
    first->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), first);

    std::vector<QWidget*> walked = {first};
    // The walk ends when the focus is back at its start. The limit of 60 steps keeps a broken
    // focus chain from looping forever.
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first) break;
        walked.push_back(QApplication::focusWidget());
    }
    std::vector<qsizetype> cards;
    for (QWidget* widget : walked) cards.push_back(cardIndexOf(*host.body, widget));
    // One card may hold several stops, so equal neighbours such as 3, 3 are fine; only a step back
    // to an earlier card fails.
    EXPECT_TRUE(std::is_sorted(cards.begin(), cards.end())) << "down the body, card by card";
    for (qsizetype card : {0, 1, 3, 4, 5, 6, 7})
        EXPECT_NE(std::find(cards.begin(), cards.end(), card), cards.end()) << "card " << card << " has an input";
    EXPECT_EQ(std::find(cards.begin(), cards.end(), 2), cards.end()) << "a divider takes no focus";

    QToolButton* warning = host.common(3)->brokenLinkButton();
    const auto reached = std::find(walked.begin(), walked.end(), warning);
    ASSERT_NE(reached, walked.end());
    // Both sides are positions in the walk: where the warning was reached, and where card 3 was
    // first entered. They are equal only if the warning is the first stop in that card.
    EXPECT_EQ(reached - walked.begin(), std::find(cards.begin(), cards.end(), 3) - cards.begin())
        << "the warning comes first in its card";
    warning->setFocus(Qt::TabFocusReason);
    QTest::keyClick(warning, Qt::Key_Return);
    EXPECT_EQ(host.repairs, (std::vector<std::pair<QString, QString>>{{"d", "t1"}}));
}

// Twelve fields of a teacher's form, values set, one error and one lost group.
QList<FormField> twelveFields() {
    // The ids run from a to l in display order, and the look test below refers to them for its
    // values and its error. The mix covers labelled and unlabelled fields, a description, two
    // required fields and two layout fields.
    FormField name = requiredField(fieldOf("a", FormFieldType::textInput, "Student name"));
    name.description = "As in the class list";
    return {name,
            fieldOf("b", FormFieldType::number, "Marks"),
            fieldOf("c", FormFieldType::toggle, "Present", R"({"toggleName": "Came to class"})"),
            fieldOf("d", FormFieldType::checkbox, std::nullopt, R"({"checkedLabel": "Homework done"})"),
            fieldOf("e", FormFieldType::radioGroup, "Grade", R"({"choices": ["A", "B", "C"]})"),
            fieldOf("f", FormFieldType::dropdown, "House", kGroupDropdown),
            fieldOf("g", FormFieldType::date, "Date"),
            fieldOf("h", FormFieldType::time, "Arrived"),
            fieldOf("i", FormFieldType::rating, "Effort"),
            fieldOf("j", FormFieldType::sectionHeader, "Remarks"),
            fieldOf("k", FormFieldType::divider, std::nullopt, R"({"thickness": 2})"),
            requiredField(fieldOf("l", FormFieldType::textInput, "Comment"))};
}

class SharedFormBodyLook : public ::testing::TestWithParam<test::Look> {};

TEST_P(SharedFormBodyLook, ATwelveFieldBodyLooksAsDesignedWhenFilledAndLocked) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    // The same data is drawn in both modes, so the two images differ by mode alone. With no groups
    // installed, the House dropdown shows its broken link when filling but not when locked.
    for (const FieldDisplayMode mode : {FieldDisplayMode::fill, FieldDisplayMode::locked}) {
        BodyHost host;
        host.env.setGroups({});
        host.values = {{"a", Json("Aina binti Ali")}, {"b", Json(78)},           {"c", Json(true)},
                       {"e", Json("B")},              {"g", Json("2026-03-04")}, {"h", Json("07:45")},
                       {"i", Json(4)}};
        host.errors = {{"l", "Comment is required"}};
        host.build(host.args(twelveFields(), mode), 480);
        // A focused input may draw a focus frame or a blinking cursor, which would make the image
        // differ from run to run.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QApplication::processEvents();
        // The mode is part of the image name, and theme and language are passed besides, so each
        // combination has a reference of its own.
        EXPECT_TRUE(test::matchesThemedReference(host.body->grab().toImage(),
                                                 QStringLiteral("shared_form_body_%1").arg(modeName(mode)), look.dark,
                                                 look.malay))
            << modeName(mode).toStdString();
    }
}

// Makes a separate test case for each look, named by lookCaseName, so a failure points to its
// theme and language.
INSTANTIATE_TEST_SUITE_P(AllLooks, SharedFormBodyLook, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace shared_form_body_test
}  // namespace sk

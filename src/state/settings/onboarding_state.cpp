/*
 * Turns the onboarding state into JSON and back, and keeps it in the settings store beside a
 * separate completed flag. Reading prefers the JSON object and uses the flag only when there is no
 * object; writing updates both, the object first. Intents pass through name tables, so the stored
 * text does not depend on the enumerators' numbers.
 */
#include "state/settings/onboarding_state.h"

#include "application/settings/stored_json_setting.h"
#include "domain/common/enum_names.h"
#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"

namespace sk {
namespace {

// The names used for writing, and tried first when reading. A new intent needs a row here and a
// matching count in the type.
constexpr EnumNames<OnboardingUsageIntent, 3> kIntentStorageValues{{
    {OnboardingUsageIntent::borangTransitRekodPerkembangan, "borang_transit_rekod_perkembangan"},
    {OnboardingUsageIntent::borangKehadiranMurid, "borang_kehadiran_murid"},
    {OnboardingUsageIntent::blank, "blank"},
}};

// Used for reading only: a stored "general" is read as blank, and the next save writes it as
// "blank".
constexpr EnumNames<OnboardingUsageIntent, 2> kEarlierIntentStorageValues{{
    {OnboardingUsageIntent::blank, "general"},
    {OnboardingUsageIntent::borangKehadiranMurid, "student_attendance"},
}};

}  // namespace

QString onboardingUsageIntentStorageValue(OnboardingUsageIntent intent) { return nameIn(kIntentStorageValues, intent); }

std::optional<OnboardingUsageIntent> onboardingUsageIntentFromStorageValue(const std::optional<QString>& value) {
    if (!value) return std::nullopt;
    if (auto intent = valueIn(kIntentStorageValues, *value)) return intent;
    return valueIn(kEarlierIntentStorageValues, *value);
}

Json onboardingStateToJson(const OnboardingState& state) {
    Json json = Json::object();
    json["completed"] = state.completed;
    // A missing intent or time is written as null, so the object has the same three keys in every
    // state.
    json["selectedUsageIntent"] =
        state.selectedUsageIntent ? toJson(onboardingUsageIntentStorageValue(*state.selectedUsageIntent)) : Json();
    json["completedAt"] = state.completedAt ? timeToJson(*state.completedAt) : Json();
    return json;
}

OnboardingState onboardingStateFromJson(const Json& json) {
    const JsonReader in(json);
    OnboardingState state;
    state.completed = in.flag("completed", false);
    state.selectedUsageIntent = onboardingUsageIntentFromStorageValue(in.nonBlankText("selectedUsageIntent"));
    state.completedAt = in.time("completedAt");
    return state;
}

OnboardingState readStoredOnboardingState(const AppSettingsStore& settings) {
    // The object wins whatever the flag says, and a state taken from the flag alone has no intent
    // or time.
    if (const auto stored = readStoredObject(settings, kOnboardingStateKey)) return onboardingStateFromJson(*stored);
    const auto completed = settings.read(kOnboardingCompletedKey);
    OnboardingState state;
    // A failed read counts as not completed, so it is not reported to the caller.
    state.completed = completed.isSuccess() && completed.value().flag() == true;
    return state;
}

Result<Unit, RepositoryError> writeStoredOnboardingState(AppSettingsStore& settings, const OnboardingState& state) {
    const auto written = writeStoredJson(settings, kOnboardingStateKey, onboardingStateToJson(state));
    // Stopping here leaves the flag as it was, so it does not announce a completion that the
    // object lacks.
    if (written.isFailure()) return written;
    return settings.write(kOnboardingCompletedKey, SettingValue::ofFlag(state.completed));
}

}  // namespace sk

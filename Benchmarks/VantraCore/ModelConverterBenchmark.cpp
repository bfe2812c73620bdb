// Converting search answers into app models: a page of appointments with their included
// practitioners, and practitioners with their roles (both joins search linearly).

#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Converter/VTModelConverter.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace VantraCore;

namespace {

// The id is the only part that varies; it has to match the "Practitioner/pr-N" references written
// by searchset() for a join to find this resource.
nlohmann::json practitioner(int index) {
    const auto id = "pr-" + std::to_string(index);
    return {{"resourceType", "Practitioner"},
            {"id", id},
            {"name", {{{"family", "Berg"}, {"given", {"Anna"}}, {"prefix", {"Dr."}}}}},
            {"telecom", {{{"system", "phone"}, {"value", "(617) 555-2000"}, {"use", "work"}}}},
            {"address", {{{"line", {"41 Charles Street"}}, {"city", "Boston"}, {"state", "MA"}}}},
            {"qualification", {{{"code", {{"coding", {{{"code", "MD"}}}}, {"text", "Doctor of Medicine"}}}}}},
            {"communication", {{{"text", "English"}}, {{"text", "Spanish"}}}}};
}

// Puts `count` appointments or roles first, then the practitioners they refer to, so a reference
// points at an entry further down the bundle. `practitioners` must be above zero whenever `count`
// is, because it is used as a divisor.
Foundation::Data searchset(int count, int practitioners, bool roles) {
    nlohmann::json bundle = {
        {"resourceType", "Bundle"}, {"type", "searchset"}, {"entry", nlohmann::json::array()}};
    for (int i = 0; i < count; ++i) {
        // References wrap round: with 100 resources and 20 practitioners, resources 0, 20, 40, 60
        // and 80 all name pr-0. The remainder is below `practitioners`, so the loop at the end
        // supplies each one named here.
        const auto reference = "Practitioner/pr-" + std::to_string(i % practitioners);
        nlohmann::json resource;
        if (roles)
            resource = {
                {"resourceType", "PractitionerRole"},
                {"practitioner", {{"reference", reference}}},
                {"specialty", {{{"coding", {{{"code", "207Q00000X"}}}}, {"text", "Family Medicine"}}}},
                {"location", {{{"reference", "Location/loc-02"}}}}};
        else
            resource = {{"resourceType", "Appointment"},
                        {"id", "apt-" + std::to_string(i)},
                        {"status", "booked"},
                        {"start", "2026-03-02T09:00:00-05:00"},
                        {"end", "2026-03-02T09:30:00-05:00"},
                        {"serviceType", {{{"coding", {{{"code", "185349003"}, {"display", "Check up"}}}}}}},
                        {"participant",
                         {{{"actor", {{"reference", "Patient/pat-1001"}}}, {"status", "accepted"}},
                          {{"actor", {{"reference", reference}, {"display", "Dr. Anna Berg"}}},
                           {"status", "accepted"}},
                          {{"actor", {{"reference", "Location/loc-02"}}}, {"status", "accepted"}}}}};
        bundle["entry"].push_back({{"resource", resource}});
    }
    for (int i = 0; i < practitioners; ++i)
        bundle["entry"].push_back({{"resource", practitioner(i)}});
    return Foundation::Data(bundle.dump());
}

void AppointmentListWithPractitioners(benchmark::State& state) {
    // Built before the timed loop, so making the bundle is not measured. The 20 practitioners stay
    // fixed: at 20 appointments each has its own, at 100 five share one.
    const auto data = searchset(static_cast<int>(state.range(0)), 20, false);
    const VTModelConverter converter;
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.convertToVTAppointmentListModel(data, FHIRServiceType::HAPI));
    // Counts appointments, not bundle entries: the run with 100 reports 100 items per iteration
    // though the bundle holds 120.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AppointmentListWithPractitioners)->Arg(20)->Arg(100);

void PractitionersWithRoles(benchmark::State& state) {
    // Both counts are the same, so role i names practitioner i and none is shared. Going from 20
    // to 100 raises the possible role and practitioner pairs from 400 to 10,000, which shows how
    // the join scales.
    const auto data = searchset(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)), true);
    const VTModelConverter converter;
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.convertToPractitionerWithRole(data, FHIRServiceType::HAPI));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PractitionersWithRoles)->Arg(20)->Arg(100);

} // namespace

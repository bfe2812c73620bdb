/*
 * Checks how a FHIR R4 ServiceRequest in JSON becomes a VTServiceRequestModel, including which
 * inputs leave a field unset. JSON from the serviceRequest.json fixture goes through the local map
 * helper, which decodes and converts it, either unchanged for both service types or altered by a
 * table of edge cases.
 */
#include "ModelTestSupport.h"

#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/ServiceRequest/VTServiceRequestModel.h"

#include "FHIR/R4/ServiceRequest.h"
#include "Foundation/ISO8601DateFormatter.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using ModelTestSupport::EdgeCase;

namespace {

std::shared_ptr<VTServiceRequestModel> map(const nlohmann::json& json,
                                           FHIRServiceType service = FHIRServiceType::HAPI) {
    return toVTModel(*ModelTestSupport::decode<FHIR::R4::ServiceRequest>(json), service);
}

} // namespace

TEST(ServiceRequestMapping, MapsTheRequest) {
    const auto json = ModelTestSupport::fixture("serviceRequest.json");
    const auto request = map(json);
    EXPECT_EQ(request->serviceRequestId.get(), "sr-2001");
    EXPECT_EQ(request->status.get(), "on-hold");
    EXPECT_EQ(request->intent.get(), "original-order");
    EXPECT_EQ(request->practitionerName.get(), "Dr. Omar Haddad");
    // Compared as a parsed moment, not as text.
    EXPECT_EQ(request->occurrenceDateTime.get(),
              Foundation::ISO8601DateFormatter().date("2026-04-15T08:30:00Z"));

    const auto epic = map(json, FHIRServiceType::EPIC);
    ModelTestSupport::expectEqualAttributes(*epic, *request);
}

TEST(ServiceRequestMapping, EdgeCases) {
    // A missing source value leaves its field unset without failing the mapping. A bare
    // "2026-04-15" has no time of day, so it gives no moment at all rather than midnight.
    const std::vector<EdgeCase<VTServiceRequestModel>> cases = {
        {"requester without display", [](auto& json) { json["requester"].erase("display"); },
         [](const auto& r) { EXPECT_FALSE(r.practitionerName.get()); }},
        {"occurrence period",
         [](auto& json) {
             // FHIR allows only one form of occurrence at a time, so the date goes before the
             // period is added. The period's start, 10:30, is not used in its place.
             json.erase("occurrenceDateTime");
             json["occurrencePeriod"] = {{"start", "2026-04-15T10:30:00Z"}};
         },
         [](const auto& r) { EXPECT_FALSE(r.occurrenceDateTime.get()); }},
        {"date only names no moment", [](auto& json) { json["occurrenceDateTime"] = "2026-04-15"; },
         [](const auto& r) { EXPECT_FALSE(r.occurrenceDateTime.get()); }},
        {"no id", [](auto& json) { json.erase("id"); },
         [](const auto& r) { EXPECT_FALSE(r.serviceRequestId.get()); }},
    };
    for (const auto& edge : cases) {
        SCOPED_TRACE(edge.name);
        // Reloaded for every case, since each change edits the JSON in place.
        auto json = ModelTestSupport::fixture("serviceRequest.json");
        edge.change(json);
        edge.check(*map(json));
    }
}

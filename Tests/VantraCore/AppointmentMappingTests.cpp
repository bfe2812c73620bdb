/*
 * Decodes a JSON appointment fixture into the FHIR R4 type, converts it with toVTModel and
 * compares the resulting model with known values. Most tests go through map, which runs both
 * steps; the edge case table edits the fixture before mapping and then checks only what the edit
 * should affect. The model and its slots also carry a JSON snapshot of the whole appointment, and
 * the last two tests pin what that snapshot keeps and what remains when it cannot be produced.
 */
#include "ModelTestSupport.h"

#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Appointment/VTAppointmentSlotModel.h"
#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"

#include "FHIR/JSONEncoder.h"
#include "FHIR/R4/Appointment.h"
#include "Foundation/ISO8601DateFormatter.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using FHIR::R4::Appointment;
using ModelTestSupport::EdgeCase;

namespace {

// The result of decode is dereferenced unchecked, so json must still decode as an R4 appointment
// after a test has edited it. The service defaults to HAPI, since only the comparison of both
// sources needs another one.
std::shared_ptr<VTAppointmentModel> map(const nlohmann::json& json,
                                        FHIRServiceType service = FHIRServiceType::HAPI) {
    return toVTModel(*ModelTestSupport::decode<Appointment>(json), service);
}

// The parse result is dereferenced unchecked, so text must hold a full date and time with its
// zone.
Foundation::Date instant(const char* text) {
    return *Foundation::ISO8601DateFormatter().date(text);
}

} // namespace

TEST(AppointmentMapping, MapsTheBackendsAppointmentWithItsSlots) {
    const auto json = ModelTestSupport::fixture("appointment.json");
    const auto model = map(json);

    EXPECT_EQ(model->appointmentId.get(), "apt-0107");
    EXPECT_EQ(model->status.get(), "proposed");
    EXPECT_EQ(model->serviceType.get(), "Encounter for check up");
    EXPECT_EQ(model->appointmentType.get(), "Office Visit");
    EXPECT_EQ(model->notes.get(), "Please bring your medication list.");
    EXPECT_EQ(model->startDate.get(), instant("2026-03-02T14:00:00Z"));
    EXPECT_EQ(model->endDate.get(), instant("2026-03-02T17:00:00Z"));
    // The PractitionerRole participant before it is not a practitioner.
    EXPECT_EQ(model->practitionerId.get(), "pr-01");
    EXPECT_EQ(model->practitionerName.get(), "Dr. Anna Berg");
    EXPECT_EQ(model->locationId.get(), "loc-02");
    EXPECT_EQ(model->locationName.get(), "Beacon Hill Family Medicine");
    // The mapping fills only the practitioner's id and name. The practitioner object stays unset
    // and the model belongs to no managed object context, so a caller gets a free-standing model.
    EXPECT_FALSE(model->practitioner);
    EXPECT_FALSE(model->managedObjectContext());

    const auto resource = model->resource.get();
    // Stops here on a missing snapshot, because the next lines dereference it.
    ASSERT_TRUE(resource);
    EXPECT_EQ((*resource)["id"], "apt-0107");
    // Three slots and one Patient: the snapshot keeps the contained resource that yields no slot
    // model.
    EXPECT_EQ((*resource)["contained"].size(), 4u);

    const auto slots = model->appointmentSlots.get();
    ASSERT_EQ(slots.size(), 3u); // the contained Patient adds nothing
    // The second slot is checked because it shows that order is kept and that a slot has its own
    // times: 14:30 to 15:00 within the appointment's 14:00 to 17:00.
    EXPECT_EQ(slots[1]->slotId.get(), "slot-2");
    EXPECT_EQ(slots[1]->status.get(), "busy-tentative");
    EXPECT_EQ(slots[1]->startDate.get(), instant("2026-03-02T14:30:00Z"));
    EXPECT_EQ(slots[1]->endDate.get(), instant("2026-03-02T15:00:00Z"));
    for (const auto& slot : slots) // each slot carries the appointment it came in, for booking
        EXPECT_EQ(slot->appointmentResource.get(), resource);
}

TEST(AppointmentMapping, GivesEqualModelsForBothSources) {
    const auto json = ModelTestSupport::fixture("appointment.json");
    // The same JSON goes through both service types, so a difference can only come from the
    // mapping itself.
    const auto epic = map(json, FHIRServiceType::EPIC), hapi = map(json, FHIRServiceType::HAPI);
    ModelTestSupport::expectEqualAttributes(*epic, *hapi);
}

TEST(AppointmentMapping, EdgeCases) {
    // Returns an edit that replaces the whole participant member, so the fixture's own
    // practitioner and location cannot satisfy a check. The list is captured by copy because the
    // edit runs long after this call has returned.
    auto participants = [](nlohmann::json participants) {
        return [participants](nlohmann::json& json) { json["participant"] = participants; };
    };
    // Builds one participant entry. Without a display the key is left out rather than set to null:
    // actor("Practitioner/pr7") gives an actor holding only its reference, plus the status.
    auto actor = [](const char* reference, const char* display = nullptr) {
        nlohmann::json actor = {{"reference", reference}};
        if (display)
            actor["display"] = display;
        return nlohmann::json{{"actor", actor}, {"status", "accepted"}};
    };
    // Each row has a name for the failure trace, an edit of the fixture and a check of the mapped
    // model.
    const std::vector<EdgeCase<VTAppointmentModel>> cases = {
        {"versioned reference gives the id", participants({actor("Practitioner/pr7/_history/2")}),
         [](const auto& m) { EXPECT_EQ(m.practitionerId.get(), "pr7"); }},
        {"absolute reference gives the id", participants({actor("https://127.0.0.3:9443/fhir/Location/l3")}),
         [](const auto& m) { EXPECT_EQ(m.locationId.get(), "l3"); }},
        {"bare id names no type", participants({actor("pr7")}),
         [](const auto& m) { EXPECT_FALSE(m.practitionerId.get()); }},
        {"reference without id", participants({actor("Practitioner/", "Dr. Nobody")}),
         [](const auto& m) {
             // Nothing follows the slash, so the participant is passed over as a whole: its
             // display must not become a name without an id.
             EXPECT_FALSE(m.practitionerId.get());
             EXPECT_FALSE(m.practitionerName.get());
         }},
        {"type compared exactly", participants({actor("practitioner/pr7"), actor("PractitionerRole/r1")}),
         [](const auto& m) { EXPECT_FALSE(m.practitionerId.get()); }},
        {"first match wins, display may be absent",
         participants({actor("Practitioner/pr7"), actor("Practitioner/pr8", "B")}),
         [](const auto& m) {
             // The id and the name come from the same participant. pr7 has no display, so the name
             // stays unset instead of borrowing "B" from pr8.
             EXPECT_EQ(m.practitionerId.get(), "pr7");
             EXPECT_FALSE(m.practitionerName.get());
         }},
        {"actor without reference never matches",
         participants(
             {{{"actor", {{"display", "Someone"}}}, {"status", "accepted"}}, {{"status", "accepted"}}}),
         [](const auto& m) {
             // The first participant has an actor with only a display, the second has no actor at
             // all. Neither may yield an id.
             EXPECT_FALSE(m.practitionerId.get());
             EXPECT_FALSE(m.locationId.get());
         }},
        {"no start keeps the rest", [](auto& json) { json.erase("start"); },
         [](const auto& m) {
             // A missing start clears that one attribute and does not fail the mapping.
             EXPECT_FALSE(m.startDate.get());
             EXPECT_TRUE(m.endDate.get());
             EXPECT_EQ(m.appointmentId.get(), "apt-0107");
         }},
        {"start without zone names no moment", [](auto& json) { json["start"] = "2026-03-02"; },
         [](const auto& m) { EXPECT_FALSE(m.startDate.get()); }},
        {"empty appointment type codings",
         [](auto& json) { json["appointmentType"]["coding"] = nlohmann::json::array(); },
         [](const auto& m) {
             EXPECT_FALSE(m.appointmentType.get());
             EXPECT_EQ(m.serviceType.get(), "Encounter for check up");
         }},
        {"entered-in-error status", [](auto& json) { json["status"] = "entered-in-error"; },
         [](const auto& m) { EXPECT_EQ(m.status.get(), "entered-in-error"); }},
        {"no contained resources", [](auto& json) { json.erase("contained"); },
         [](const auto& m) { EXPECT_TRUE(m.appointmentSlots.empty()); }},
        {"no id, no comment, no service type",
         [](auto& json) {
             json.erase("id");
             json.erase("comment");
             json.erase("serviceType");
         },
         [](const auto& m) {
             // Absent members come back unset, not as empty text.
             EXPECT_FALSE(m.appointmentId.get());
             EXPECT_FALSE(m.notes.get());
             EXPECT_FALSE(m.serviceType.get());
         }},
    };
    for (const auto& edge : cases) {
        SCOPED_TRACE(edge.name);
        // Loaded anew for each row, so that one row's edit cannot leak into the next.
        auto json = ModelTestSupport::fixture("appointment.json");
        edge.change(json);
        edge.check(*map(json));
    }
}

TEST(AppointmentMapping, SnapshotKeepsMembersTheModelDoesNotKnow) {
    auto json = ModelTestSupport::fixture("appointment.json");
    json["extension"] = {{{"url", "urn:vantra:booking-channel"}, {"valueString", "app"}}};
    json["cancelationDate"] = "2026-01-01"; // an R5 member the R4 model does not know
    // toVTModel sees only the decoded resource, so cancelationDate can reach the snapshot only if
    // decoding carries along members that have no field of their own.
    const auto resource = map(json)->resource.get();
    ASSERT_TRUE(resource);
    EXPECT_EQ((*resource)["cancelationDate"], "2026-01-01");
    EXPECT_EQ((*resource)["extension"][0]["valueString"], "app");
}

TEST(AppointmentMapping, UnwritableResourceLeavesNoSnapshot) {
    auto resource = ModelTestSupport::decode<Appointment>(ModelTestSupport::fixture("appointment.json"));
    // Set after decoding, on the typed object. The bytes ff and fe occur in no valid UTF-8 text,
    // which is why encoding fails.
    resource->comment = std::string("\xff\xfe not text"); // cannot be written as JSON
    // Calls toVTModel directly, because map starts from JSON and could not take this resource.
    const auto model = toVTModel(*resource, FHIRServiceType::HAPI);
    EXPECT_FALSE(model->resource.get());
    // Slots carry the appointment's snapshot, so they go without it too, while plain attributes
    // such as the id are still mapped.
    for (const auto& slot : model->appointmentSlots.get())
        EXPECT_FALSE(slot->appointmentResource.get());
    EXPECT_EQ(model->appointmentId.get(), "apt-0107");
}

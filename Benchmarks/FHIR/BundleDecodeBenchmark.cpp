// Decoding large searchset Bundles (about 1, 5 and 20 MB: 240, 1,200 and 4,800 Practitioner,
// PractitionerRole and Location entries, pretty-printed as FHIR servers send them) into the typed
// models, beside a simdjson On-Demand walk that reads every key and value of the same text (the
// floor any decoder on that parser has) and nlohmann's bare parse. Decoding and freeing are timed
// apart, and the heap the decoded tree holds is reported as a multiple of the input's size.

#include "FHIR/JSONDecoder.h"
#include "FHIR/JSONEncoder.h"
#include "FHIR/PaddedJSON.h"
#include "FHIR/R4/Bundle.h"
#include "FHIR/Reclaimer.h"
#include "FHIR/Store.h"
#include "Foundation/Data.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>

// Counts the calls to operator new, so the benchmark reports how many blocks a decoded bundle takes.
// (new and delete are malloc and free here, which GCC cannot see once they are inlined.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Each thread has its own count, so the increment needs no lock, and allocations made on the
// reclaiming thread stay out of the figure that setHeapCounters reads on the benchmark's thread.
thread_local std::size_t allocations = 0;
}
// Replaces the global operator new for the whole program, so library code that allocates through
// it is counted too. The array form forwards here by default.
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like a failure here, so a request for 0 bytes
    // asks for 1 instead.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    // operator new has to report failure by throwing, since callers use the pointer without a null
    // check.
    throw std::bad_alloc();
}
// Has to stay paired with the operator new above: its blocks come from malloc, so they go back
// through free.
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form, which compilers may call when they know the type. The size is ignored because
// free finds it from the block itself.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Each "@" is a slot for the entry's number, filled by instantiate, and "@@" stands for one real
// "@". In this raw string the backslashes in the div reach the JSON as escapes, so a decoder has
// to unescape that text. The sequence of a closing parenthesis and a double quote would end the
// literal, so new text must not contain it. vendorSearchRank is not an R4 element, which puts an
// unknown key holding an object and an array in the input.
const char* practitionerTemplate = R"({
  "resourceType": "Practitioner",
  "id": "pr@",
  "meta": {
    "versionId": "3",
    "lastUpdated": "2024-04-18T10:22:31.118-04:00",
    "source": "#a81bc2e0f19d4c7e",
    "profile": [ "http://hl7.org/fhir/us/core/StructureDefinition/us-core-practitioner" ]
  },
  "text": {
    "status": "generated",
    "div": "<div xmlns=\"http://www.w3.org/1999/xhtml\"><p><b>Dr. Anna Maria Berg@</b>, MD</p><p>Cardiology, internal medicine. Board certified since 2009. Languages: English, German.</p><table><tr><td>NPI</td><td>19@</td></tr><tr><td>Phone</td><td>(555) 014-2@</td></tr><tr><td>Address</td><td>@ North Lake Shore Drive, Suite 400, Chicago, IL 60611, USA</td></tr><tr><td>Qualifications</td><td>Doctor of Medicine (University of Illinois, 2004); Board Certified, Cardiovascular Disease (2009)</td></tr></table></div>"
  },
  "extension": [
    { "url": "http://example.org/fhir/StructureDefinition/practitioner-practice-start", "valueInteger": 2005 },
    { "url": "http://example.org/fhir/StructureDefinition/practitioner-education", "valueString": "University of Illinois College of Medicine" },
    { "url": "http://example.org/fhir/StructureDefinition/practitioner-residency", "valueString": "Northwestern Memorial Hospital, Chicago" },
    { "url": "http://example.org/fhir/StructureDefinition/practitioner-about", "valueString": "Dr. Berg cares for adults with heart disease, with a focus on prevention, heart failure and rhythm disorders. She sees patients at two clinics and speaks English and German." }
  ],
  "identifier": [
    { "use": "official", "system": "http://hl7.org/fhir/sid/us-npi", "value": "19@" },
    { "system": "http://example.org/fhir/sid/staff", "value": "S-@", "period": { "start": "2009-07-01" } }
  ],
  "active": true,
  "name": [
    { "use": "official", "text": "Dr. Anna Maria Berg@ MD", "family": "Berg@", "given": [ "Anna", "Maria" ], "prefix": [ "Dr." ], "suffix": [ "MD" ] },
    { "use": "usual", "text": "Anna Berg@", "family": "Berg@", "given": [ "Anna" ] },
    { "use": "maiden", "family": "Lindqvist", "given": [ "Anna", "Maria" ], "period": { "end": "1998-06-20" } }
  ],
  "telecom": [
    { "system": "phone", "value": "(555) 014-2@", "use": "work", "rank": 1 },
    { "system": "email", "value": "anna.berg@@example.org", "use": "work" },
    { "system": "fax", "value": "(555) 014-9@", "use": "work" }
  ],
  "address": [
    { "use": "work", "type": "both", "line": [ "@ North Lake Shore Drive", "Suite 400" ], "city": "Chicago", "state": "IL", "postalCode": "60611", "country": "USA" },
    { "use": "work", "type": "physical", "line": [ "2200 Lakeside Avenue", "Building C, Floor 2" ], "city": "Evanston", "district": "Cook", "state": "IL", "postalCode": "60201", "country": "USA", "period": { "start": "2016-02-01" } }
  ],
  "gender": "female",
  "birthDate": "1971-03-14",
  "photo": [ { "contentType": "image/jpeg", "url": "https://images.example.org/practitioners/pr@.jpg", "title": "Portrait" } ],
  "qualification": [
    {
      "identifier": [ { "system": "http://example.org/fhir/sid/license", "value": "036-@" } ],
      "code": { "coding": [ { "system": "http://terminology.hl7.org/CodeSystem/v2-0360", "code": "MD", "display": "Doctor of Medicine" } ], "text": "Doctor of Medicine" },
      "period": { "start": "2004-06-01" },
      "issuer": { "reference": "Organization/org-uic", "display": "University of Illinois" }
    },
    {
      "identifier": [ { "system": "http://example.org/fhir/sid/board", "value": "ABIM-@" } ],
      "code": { "coding": [ { "system": "http://example.org/boards", "code": "ABIM-CV", "display": "Board Certified, Cardiovascular Disease" } ], "text": "Board Certified, Cardiovascular Disease" },
      "period": { "start": "2009-09-15", "end": "2029-09-14" },
      "issuer": { "reference": "Organization/org-abim", "display": "American Board of Internal Medicine" }
    },
    {
      "identifier": [ { "system": "http://example.org/fhir/sid/dea", "value": "DEA-@" } ],
      "code": { "coding": [ { "system": "http://example.org/registrations", "code": "DEA", "display": "Controlled substance registration" } ] },
      "period": { "start": "2021-01-01", "end": "2024-12-31" }
    }
  ],
  "vendorSearchRank": { "score": 0.9375, "boosts": [ "language", "distance" ] },
  "communication": [
    { "coding": [ { "system": "urn:ietf:bcp:47", "code": "en", "display": "English" } ], "text": "english" },
    { "coding": [ { "system": "urn:ietf:bcp:47", "code": "de", "display": "German" } ], "text": "german" }
  ]
})";

// The references "Practitioner/pr@" and "Location/loc@" get the same number as the role itself, so
// they point at the two entries that follow it in the bundle. "Location/loc-lakeside" has no slot
// and matches no entry there.
const char* roleTemplate = R"({
  "resourceType": "PractitionerRole",
  "id": "role@",
  "meta": { "versionId": "1", "lastUpdated": "2024-04-18T10:22:31.118-04:00" },
  "text": {
    "status": "generated",
    "div": "<div xmlns=\"http://www.w3.org/1999/xhtml\"><p>Cardiologist at General Hospital Group, North Clinic and Lakeside Clinic. Accepting new patients. Mon, Wed, Fri 8:00 AM to 5:30 PM; Tue, Thu noon to 7:00 PM; Sat all day.</p><table><tr><td>Specialties</td><td>Cardiovascular Disease; Internal Medicine</td></tr><tr><td>Hospitals</td><td>General Hospital; Saint Mary Medical Center</td></tr></table></div>"
  },
  "extension": [
    { "url": "http://example.org/fhir/StructureDefinition/practitionerrole-accepting-status", "valueCodeableConcept": { "coding": [ { "system": "http://example.org/accepting", "code": "accepting", "display": "Accepting" } ], "text": "accepting" } },
    { "url": "http://example.org/fhir/StructureDefinition/practitionerrole-groups-affiliations", "valueCodeableConcept": { "coding": [ { "system": "http://example.org/groups", "code": "G1", "display": "Lakeside Cardiology Group" } ] } },
    { "url": "http://example.org/fhir/StructureDefinition/practitionerrole-hospitals-affiliations", "valueCodeableConcept": { "coding": [ { "system": "http://example.org/hospitals", "code": "H1", "display": "General Hospital" }, { "system": "http://example.org/hospitals", "code": "H2", "display": "Saint Mary Medical Center" } ] } }
  ],
  "identifier": [
    { "system": "http://example.org/fhir/sid/role", "value": "R-@" },
    { "use": "secondary", "type": { "coding": [ { "system": "http://terminology.hl7.org/CodeSystem/v2-0203", "code": "PRN", "display": "Provider number" } ] }, "system": "http://example.org/fhir/sid/provider-number", "value": "PN-@" }
  ],
  "active": true,
  "period": { "start": "2012-01-01" },
  "practitioner": { "reference": "Practitioner/pr@", "display": "Dr. Anna Maria Berg@" },
  "organization": { "reference": "Organization/org-1", "display": "general hospital group" },
  "code": [
    { "coding": [ { "system": "http://nucc.org/provider-taxonomy", "code": "208D00000X", "display": "General Practice" } ] },
    { "coding": [ { "system": "http://terminology.hl7.org/CodeSystem/practitioner-role", "code": "doctor", "display": "Doctor" } ], "text": "Attending physician" }
  ],
  "specialty": [
    { "coding": [ { "system": "http://nucc.org/provider-taxonomy", "code": "207RC0000X", "display": "Cardiovascular Disease" } ], "text": "cardiology" },
    { "coding": [ { "system": "http://nucc.org/provider-taxonomy", "code": "207R00000X", "display": "Internal Medicine" } ], "text": "internal medicine" },
    { "coding": [ { "system": "http://nucc.org/provider-taxonomy", "code": "207RI0011X", "display": "Interventional Cardiology" }, { "system": "http://snomed.info/sct", "code": "394579002", "display": "Cardiology" } ], "text": "interventional cardiology" }
  ],
  "location": [ { "reference": "Location/loc@", "display": "North Clinic @" }, { "reference": "Location/loc-lakeside", "display": "Lakeside Clinic" } ],
  "telecom": [ { "system": "phone", "value": "(555) 014-2@", "use": "work" } ],
  "availableTime": [
    { "daysOfWeek": [ "mon", "wed", "fri" ], "availableStartTime": "08:00:00", "availableEndTime": "17:30:00" },
    { "daysOfWeek": [ "sat" ], "allDay": true }
  ],
  "healthcareService": [ { "reference": "HealthcareService/hs-cardio", "display": "Cardiology consultations" }, { "reference": "HealthcareService/hs-echo", "display": "Echocardiography" } ],
  "endpoint": [ { "reference": "Endpoint/ep-scheduling", "display": "Online scheduling" } ],
  "notAvailable": [ { "description": "Annual leave", "during": { "start": "2024-08-01", "end": "2024-08-15" } } ],
  "availabilityExceptions": "Closed on public holidays."
})";

// The id "loc@" has to keep the form that the role's reference and the fullUrl path use. The
// position values carry trailing zeros (-87.61720, 0.10), which FHIR decimals treat as precision.
const char* locationTemplate = R"({
  "resourceType": "Location",
  "id": "loc@",
  "meta": { "versionId": "7", "lastUpdated": "2024-03-02T08:15:00.000-05:00" },
  "text": {
    "status": "generated",
    "div": "<div xmlns=\"http://www.w3.org/1999/xhtml\"><p><b>North Clinic @</b></p><p>@ North Lake Shore Drive, Suite 400, Chicago, IL 60611</p><p>Open Monday to Friday, 8 AM to 6 PM. Parking in the garage on Ontario Street; validated for two hours.</p><table><tr><td>Mon-Fri</td><td>8:00 AM - 6:00 PM</td></tr><tr><td>Sat</td><td>9:00 AM - 1:00 PM</td></tr><tr><td>Sun</td><td>10:00 AM - 12:00 PM</td></tr></table></div>"
  },
  "extension": [ { "url": "http://example.org/fhir/StructureDefinition/location-picture", "valueUrl": "https://images.example.org/locations/loc@.jpg" } ],
  "identifier": [
    { "type": { "text": "BCA" }, "system": "http://example.org/fhir/sid/bca", "value": "BCA-@" },
    { "type": { "text": "NPI" }, "system": "http://hl7.org/fhir/sid/us-npi", "value": "17@" }
  ],
  "status": "active",
  "operationalStatus": { "system": "http://terminology.hl7.org/CodeSystem/v2-0116", "code": "O", "display": "Occupied" },
  "name": "NORTH CLINIC @",
  "alias": [ "North Lake Shore Clinic", "NLS Cardiology", "General Hospital Group - North Clinic @" ],
  "description": "Outpatient cardiology and internal medicine clinic.",
  "mode": "instance",
  "type": [
    { "coding": [ { "system": "http://terminology.hl7.org/CodeSystem/v3-RoleCode", "code": "CARD", "display": "Ambulatory Health Care Facilities; Clinic/Center; Rehabilitation: Cardiac Facilities" } ], "text": "Cardiology clinic" },
    { "coding": [ { "system": "http://terminology.hl7.org/CodeSystem/v3-RoleCode", "code": "GIM", "display": "General internal medicine clinic" } ], "text": "Internal medicine clinic" }
  ],
  "telecom": [
    { "system": "phone", "value": "(555) 010-@", "use": "work", "rank": 1 },
    { "system": "fax", "value": "(555) 011-@", "use": "work" },
    { "system": "email", "value": "north-@@clinics.example.org", "use": "work" },
    { "system": "url", "value": "https://clinics.example.org/north-@" }
  ],
  "address": { "use": "work", "type": "both", "line": [ "@ North Lake Shore Drive", "Suite 400" ], "city": "chicago", "state": "il", "postalCode": "60611", "country": "USA" },
  "physicalType": { "coding": [ { "system": "http://terminology.hl7.org/CodeSystem/location-physical-type", "code": "bu", "display": "Building" } ], "text": "Building" },
  "position": { "longitude": -87.61720, "latitude": 41.89310, "altitude": 0.10 },
  "managingOrganization": { "reference": "Organization/org-1", "display": "General Hospital Group" },
  "hoursOfOperation": [
    { "daysOfWeek": [ "mon", "tue", "wed", "thu", "fri" ], "openingTime": "08:00:00", "closingTime": "18:00:00" },
    { "daysOfWeek": [ "sat" ], "openingTime": "09:00:00", "closingTime": "13:00:00" },
    { "daysOfWeek": [ "sun" ], "openingTime": "10:00:00", "closingTime": "12:00:00" }
  ],
  "endpoint": [ { "reference": "Endpoint/ep-loc@", "display": "Clinic scheduling endpoint" } ],
  "partOf": { "reference": "Location/campus-north", "display": "North Campus" },
  "availabilityExceptions": "Closed on public holidays."
})";

// Fills a template's slots with 100000 + index, so index 7 turns "pr@" into "pr100007". The offset
// keeps the number at six digits for every index used here (up to 1599), so all entries of a kind
// have the same length. The search resumes after the inserted number.
std::string instantiate(const char* resourceTemplate, int index) {
    std::string text = resourceTemplate, number = std::to_string(100000 + index);
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + number.size())) {
        // "@@" is a literal "@" (e-mail addresses).
        if (at + 1 < text.size() && text[at + 1] == '@') {
            text.erase(at, 1);
            // The loop step adds number.size(), so taking off one less than that resumes the
            // search just past the kept "@". With the pair at 9 and six digits, at becomes 4 and
            // the next search starts at 10. For a pair nearer the start the unsigned value wraps,
            // and the addition wraps it back.
            at -= number.size() - 1;
            continue;
        }
        text.replace(at, 1, number);
    }
    return text;
}

// Builds the text for a size on first use and returns the same string afterwards, so the
// benchmarks compare identical input and pay for building it once. The returned reference stays
// valid when other sizes are added, because std::map does not move its elements. The map has no
// lock, so calls must not overlap between threads.
const std::string& searchsetBundle(int entries) {
    static std::map<int, std::string> bundles;
    // A size asked for the first time gets an empty string here, which marks it as not built yet.
    auto& bundle = bundles[entries];
    if (!bundle.empty())
        return bundle;
    bundle = R"({
  "resourceType": "Bundle",
  "id": "3f6c1a2e-9b7d-4e58-a0c4-7d2e9f1b6a35",
  "meta": { "lastUpdated": "2024-05-02T14:05:00.000-04:00" },
  "type": "searchset",
  "total": 400,
  "link": [
    { "relation": "self", "url": "http://127.0.0.1:8080/fhir/PractitionerRole?specialty=cardiology&_include=PractitionerRole:practitioner&_include=PractitionerRole:location&_count=400" }
  ],
  "entry": [
)";
    // The three arrays run in parallel, indexed by kind: a role is the search match, and its
    // practitioner and location are the included resources.
    const char* templates[] = {roleTemplate, practitionerTemplate, locationTemplate};
    const char* paths[] = {"PractitionerRole/role", "Practitioner/pr", "Location/loc"};
    const char* modes[] = {"match", "include", "include"};
    for (int i = 0; i < entries; ++i) {
        // Entries come in groups of three that share an index. For i = 7, kind is 1 and index is
        // 2, giving Practitioner pr100002 beside role100002 (i = 6) and loc100002 (i = 8).
        int kind = i % 3, index = i / 3;
        // The comma goes before every entry but the first, since JSON allows none after the last.
        if (i)
            bundle += ",\n";
        // Repeats the 100000 + index sum from instantiate so that the fullUrl ends in the
        // resource's own id. Change both together.
        bundle += "    {\n      \"fullUrl\": \"http://127.0.0.1:8080/fhir/" + std::string(paths[kind]) +
                  std::to_string(100000 + index) + "\",\n      \"resource\": ";
        bundle += instantiate(templates[kind], index);
        bundle += ",\n      \"search\": { \"mode\": \"" + std::string(modes[kind]) + "\" }\n    }";
    }
    bundle += "\n  ]\n}\n";
    return bundle;
}

// Entries for about 1, 5 and 20 MB.
void bundleSizes(benchmark::internal::Benchmark* benchmark) {
    // Each size is a multiple of three, so every group is complete: 80, 400 and 1,600 of each
    // kind. The benchmarks read the value back as state.range(0).
    benchmark->Arg(240)->Arg(1200)->Arg(4800);
}

// Bytes of heap in use (small blocks and mapped large ones).
std::size_t heapInUse() {
    // mallinfo2 is glibc's variant with size_t fields; the int fields of the older mallinfo can
    // overflow on large heaps.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void setSizeCounters(benchmark::State& state, const std::string& json) {
    // The library divides this total by the measured time to give bytes per second, so it has to
    // cover all iterations and not one text.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
    state.counters["MB"] = static_cast<double>(json.size()) / 1e6;
}

// The heap a decoded bundle holds, as a multiple of its JSON's size (the decoder's reused buffers
// are warm before and after, so they cancel out; chunks the store takes back from its retained
// ones count as held).
void setHeapCounters(benchmark::State& state, const std::string& json) {
    // This decoder is separate from the one that was timed, so it needs a decode of its own to
    // warm its buffers before the measurement.
    FHIR::JSONDecoder decoder;
    (void)decoder.decode<FHIR::R4::Bundle>(json);
    // The first bundle's entries may still be in the reclaiming thread's hands. If they were freed
    // after the reading below, that would be subtracted from what the second bundle holds.
    FHIR::Reclaimer::drain();
    const std::size_t before = heapInUse(), retainedBefore = FHIR::Store::retainedBytes(),
                      allocationsBefore = allocations;
    auto bundle = decoder.decode<FHIR::R4::Bundle>(json);
    // Adds what the heap grew by to what the store's retained bytes shrank by. If the heap grows
    // by 10 MB while retained bytes fall from 8 MB to 3 MB, the bundle holds 15 MB. Should
    // retained bytes grow instead, the unsigned difference wraps and the sum still comes out
    // right. The bundle has to be alive at this point.
    const std::size_t held = heapInUse() - before + (retainedBefore - FHIR::Store::retainedBytes());
    // Counts calls to operator new during the second decode, including any whose blocks were freed
    // again before it returned.
    state.counters["blocks"] = static_cast<double>(allocations - allocationsBefore);
    state.counters["entries"] = static_cast<double>(bundle->entry.size());
    state.counters["heapMB"] = static_cast<double>(held) / 1e6;
    // A bundle holding 10 MB decoded from 5 MB of text gives 2.
    state.counters["heapRatio"] = static_cast<double>(held) / static_cast<double>(json.size());
}

// Times decoding `input` alone (the decoded bundle is freed outside the timing).
template <class Input> void timeDecodes(benchmark::State& state, Input&& input) {
    // One decoder serves all iterations, so the buffers it reuses grow early in the run and later
    // decodes find them ready.
    FHIR::JSONDecoder decoder;
    for (auto _ : state) {
        // As a named parameter, input is an lvalue here even when a temporary was passed, so every
        // iteration decodes the same object.
        auto bundle = decoder.decode<FHIR::R4::Bundle>(input);
        benchmark::DoNotOptimize(bundle);
        state.PauseTiming();
        // The bundle has to be let go before the drain, or the drain would have none of its
        // entries to wait for.
        bundle.reset();
        // Waits for the reclaiming thread, which would otherwise compete with the next timed
        // decode for CPU and allocator.
        FHIR::Reclaimer::drain();
        state.ResumeTiming();
    }
}

void typedDecode(benchmark::State& state) {
    const std::string& json = searchsetBundle(static_cast<int>(state.range(0)));
    timeDecodes(state, json);
    setSizeCounters(state, json);
    // Runs after the timing loop, so its two extra decodes do not affect the reported time.
    setHeapCounters(state, json);
}
BENCHMARK(typedDecode)->Name("FHIR/TypedDecode")->Apply(bundleSizes)->Unit(benchmark::kMillisecond);

// The same, from text that already has the parser's padding (no copy of the input).
void typedDecodePadded(benchmark::State& state) {
    const std::string& json = searchsetBundle(static_cast<int>(state.range(0)));
    // The padded copy is made while the argument is evaluated, before the timing loop starts.
    timeDecodes(state, FHIR::PaddedJSON(json));
    setSizeCounters(state, json);
}
BENCHMARK(typedDecodePadded)
    ->Name("FHIR/TypedDecodePadded")
    ->Apply(bundleSizes)
    ->Unit(benchmark::kMillisecond);

// The same, from a body filled in pieces as the HTTP layer fills it (padded in place).
void typedDecodeBody(benchmark::State& state) {
    const std::string& json = searchsetBundle(static_cast<int>(state.range(0)));
    Foundation::Data body;
    for (std::size_t at = 0; at < json.size(); at += 16384) {
        // The last piece is only what remains: 40,000 bytes go in as 16,384, 16,384 and 7,232.
        const std::size_t length = std::min<std::size_t>(16384, json.size() - at);
        body.appendLeavingRoom(reinterpret_cast<const std::uint8_t*>(json.data() + at), length);
    }
    timeDecodes(state, body);
    setSizeCounters(state, json);
}
BENCHMARK(typedDecodeBody)->Name("FHIR/TypedDecodeBody")->Apply(bundleSizes)->Unit(benchmark::kMillisecond);

// Freeing a decoded bundle, as the thread that lets go of it waits (a large one's entries go to
// the reclaiming thread, which finishes before the next decode). A fixed number of iterations:
// the untimed decode of each is hundreds of times the free, so sizing the run by the timed part
// would take minutes.
void freeBundle(benchmark::State& state) {
    const std::string& json = searchsetBundle(static_cast<int>(state.range(0)));
    FHIR::JSONDecoder decoder;
    for (auto _ : state) {
        state.PauseTiming();
        // Waits, untimed, for the previous bundle's entries, so that each timed free starts with
        // the reclaiming thread idle.
        FHIR::Reclaimer::drain();
        auto bundle = decoder.decode<FHIR::R4::Bundle>(json);
        state.ResumeTiming();
        bundle.reset();
    }
    // The last bundle's entries may still be pending; waiting keeps that work out of whichever
    // benchmark runs next.
    FHIR::Reclaimer::drain();
    state.counters["MB"] = static_cast<double>(json.size()) / 1e6;
}
BENCHMARK(freeBundle)
    ->Name("FHIR/FreeBundle")
    ->Apply(bundleSizes)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

// A process's resident bytes now and at their peak, from /proc/self/status; resetPeakResident
// starts the peak again from now.
std::size_t statusKilobytes(const char* field) {
    // Returns 0 when the file cannot be opened or has no such field. The value is in kB as the
    // kernel prints it, meaning units of 1,024 bytes, so callers multiply by 1024.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    std::size_t kilobytes = 0;
    // The field is matched as a prefix, so callers pass the colon too. After "VmRSS:", strtoull
    // skips the blanks and stops at the unit, so a line with "52340 kB" gives 52340.
    const std::size_t length = std::strlen(field);
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0)
            kilobytes = std::strtoull(line + length, nullptr, 10);
    if (status)
        std::fclose(status);
    return kilobytes;
}
void resetPeakResident() {
    // Writing 5 to clear_refs makes Linux reset VmHWM to the current resident size. If the file
    // cannot be opened, nothing happens and VmHWM keeps its earlier peak.
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

// A 7 MB searchset of 99,999 bare entries, which the decoder refuses: how long the refusal takes,
// the peak resident memory it adds as a multiple of the body, and what stays resident after it.
void refusedTinyEntries(benchmark::State& state) {
    std::string json = R"({"resourceType":"Bundle","type":"searchset","entry":[)";
    // Each entry is 71 characters plus a comma, which makes about 7.2 MB.
    for (int i = 0; i < 99999; ++i)
        json += std::string(i ? "," : "") +
                R"({"fullUrl":"urn:uuid:0","resource":{"resourceType":"Patient","id":"p"}})";
    json += "]}";
    FHIR::JSONDecoder decoder;
    double peak = 0, after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Read before the peak is reset, so that both later readings are compared with the state
        // just before the decode.
        const std::size_t before = statusKilobytes("VmRSS:");
        resetPeakResident();
        state.ResumeTiming();
        try {
            benchmark::DoNotOptimize(decoder.decode<FHIR::R4::Bundle>(json));
            // Reaching this line means the decoder accepted the bundle, so there is no refusal to
            // time; the run is marked as failed and ends.
            state.SkipWithError("decoded");
            break;
        } catch (const FHIR::Error&) {
        }
        state.PauseTiming();
        // Both readings become double before the subtraction, because resident memory can also
        // shrink and an unsigned difference would wrap. A negative result loses to the starting 0,
        // and the largest value over the iterations is kept.
        peak = std::max(peak, double(statusKilobytes("VmHWM:")) - double(before));
        after = std::max(after, double(statusKilobytes("VmRSS:")) - double(before));
        state.ResumeTiming();
    }
    // 21,000 kB added over a 7.2 MB body gives about 3.
    state.counters["peak_x_body"] = peak * 1024 / double(json.size());
    state.counters["resident_after_MB"] = after * 1024 / 1e6;
}
BENCHMARK(refusedTinyEntries)->Name("FHIR/RefusedTinyEntries")->Unit(benchmark::kMillisecond);

// Reads every key and every value: strings unescaped, numbers parsed, as a decoder must.
void walk(simdjson::ondemand::value value, std::size_t& sink) {
    // type() only looks at the value; the getter in each case does the parsing. On-Demand moves
    // forward through the text, so each value is read to its end before the next one. Recursion
    // goes as deep as the JSON nests, and value() throws on malformed input.
    switch (value.type()) {
    case simdjson::ondemand::json_type::object:
        for (auto field : value.get_object()) {
            // The key has to be read before the value, since the parser's position moves on with
            // the value. Adding to sink gives the work a visible result, so the compiler cannot
            // drop it.
            sink += field.unescaped_key().value().size();
            walk(field.value(), sink);
        }
        break;
    case simdjson::ondemand::json_type::array:
        for (auto item : value.get_array())
            walk(item.value(), sink);
        break;
    case simdjson::ondemand::json_type::string:
        sink += value.get_string().value().size();
        break;
    case simdjson::ondemand::json_type::number:
        // Adds 0 or 1, but the comparison needs the parsed double, so the conversion is still
        // done.
        sink += static_cast<std::size_t>(value.get_double().value() != 0);
        break;
    case simdjson::ondemand::json_type::boolean:
        sink += value.get_bool().value();
        break;
    case simdjson::ondemand::json_type::null:
        sink += value.is_null();
        break;
    }
}

void simdjsonWalk(benchmark::State& state) {
    const std::string& json = searchsetBundle(static_cast<int>(state.range(0)));
    // simdjson reads some bytes past the end of the text and needs padding there. The copy is made
    // once, outside the timing.
    const simdjson::padded_string padded(json);
    // Kept across iterations so its buffers are reused. Each iterate call starts over on them, so
    // only one document can be in use at a time.
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        std::size_t sink = 0;
        auto document = parser.iterate(padded);
        // The top level is a document and not a value, so its object is opened here and walk takes
        // over from the first nested level.
        for (auto field : document.get_object()) {
            sink += field.unescaped_key().value().size();
            walk(field.value(), sink);
        }
        benchmark::DoNotOptimize(sink);
    }
    setSizeCounters(state, json);
}
BENCHMARK(simdjsonWalk)->Name("FHIR/SimdjsonOnDemandWalk")->Apply(bundleSizes)->Unit(benchmark::kMillisecond);

void nlohmannParse(benchmark::State& state) {
    // Runs at one size only, about 5 MB, so compare it with the 1200 rows of the other benchmarks.
    const std::string& json = searchsetBundle(1200);
    for (auto _ : state) {
        // The parsed tree is destroyed at the end of each pass inside the timing, whereas
        // timeDecodes leaves freeing out.
        auto value = nlohmann::json::parse(json);
        benchmark::DoNotOptimize(value);
    }
    setSizeCounters(state, json);
}
BENCHMARK(nlohmannParse)->Name("FHIR/NlohmannBareParse")->Unit(benchmark::kMillisecond);

void typedEncode(benchmark::State& state) {
    FHIR::JSONDecoder decoder;
    // Decoded once before the loop, so the time covers encoding and the release of the resulting
    // text.
    auto bundle = decoder.decode<FHIR::R4::Bundle>(searchsetBundle(1200));
    for (auto _ : state) {
        auto text = FHIR::JSONEncoder::encode(*bundle);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(typedEncode)->Name("FHIR/Encode")->Unit(benchmark::kMillisecond);

} // namespace

/*
 * Describes a page of resources and its nested parts to the JSON codec, and hands off the freeing
 * of big pages. Each part lists its members in its own `fields` overload, chosen by the type of
 * the second parameter, and the Bundle's list brings the parts in through `link` and `entry`.
 * Links and the Bundle itself also have checks for required members.
 */
#include "FHIR/R4/Bundle.h"

#include "FHIR/JSON/Fields.h"
#include "FHIR/Reclaimer.h"

namespace FHIR::R4 {

Bundle::~Bundle() {
    // The bound is inclusive: a Bundle with exactly `largeArray` entries hands them over, and one
    // with fewer frees them in place when its members are destroyed. Entry resources are shared,
    // so one still held elsewhere, such as in a vector from `resources()`, outlives its entry
    // either way.
    if (entry.size() >= Reclaimer::largeArray)
        Reclaimer::freeLater(std::move(entry));
}

using JSON::isMissing;

template <class V> void fields(V& v, Bundle::Link& t) {
    JSON::backboneElementFields(v, t);
    v.field("relation", t.relation);
    v.field("url", t.url);
}

FHIR_JSON_CODEC(Bundle::Link)

void checkRequired(JSON::Decoder& decoder, const Bundle::Link& t) {
    if (isMissing(t.relation))
        decoder.failMissing("relation");
    if (isMissing(t.url))
        decoder.failMissing("url");
}

template <class V> void fields(V& v, Bundle::Search& t) {
    JSON::backboneElementFields(v, t);
    v.field("mode", t.mode);
    v.field("score", t.score);
}

FHIR_JSON_CODEC(Bundle::Search)

template <class V> void fields(V& v, Bundle::Request& t) {
    JSON::backboneElementFields(v, t);
    v.field("method", t.method);
    v.field("url", t.url);
    v.field("ifNoneMatch", t.ifNoneMatch);
    v.field("ifModifiedSince", t.ifModifiedSince);
    v.field("ifMatch", t.ifMatch);
    v.field("ifNoneExist", t.ifNoneExist);
}

FHIR_JSON_CODEC(Bundle::Request)

template <class V> void fields(V& v, Bundle::Response& t) {
    JSON::backboneElementFields(v, t);
    v.field("status", t.status);
    v.field("location", t.location);
    v.field("etag", t.etag);
    v.field("lastModified", t.lastModified);
    v.field("outcome", t.outcome);
}

FHIR_JSON_CODEC(Bundle::Response)

template <class V> void fields(V& v, Bundle::Entry& t) {
    JSON::backboneElementFields(v, t);
    v.field("link", t.link);
    v.field("fullUrl", t.fullUrl);
    // Held through the base type, so one Bundle can mix resource types. `resources<R>()` picks out
    // those of type R and skips entries with no resource, because the cast of a null pointer gives
    // null.
    v.field("resource", t.resource);
    v.field("search", t.search);
    v.field("request", t.request);
    v.field("response", t.response);
}

FHIR_JSON_CODEC(Bundle::Entry)

template <class V> void fields(V& v, Bundle& t) {
    JSON::resourceFields(v, t);
    v.field("identifier", t.identifier);
    v.field("type", t.type);
    v.field("timestamp", t.timestamp);
    // In a search result this counts the matches of the whole search, not of this page, so it can
    // differ from the size of `entry`.
    v.field("total", t.total);
    v.field("link", t.link);
    v.field("entry", t.entry);
}

FHIR_JSON_RESOURCE_CODEC(Bundle)

void Bundle::checkRequired(JSON::Decoder& decoder) const {
    if (isMissing(type))
        decoder.failMissing("type");
}

} // namespace FHIR::R4

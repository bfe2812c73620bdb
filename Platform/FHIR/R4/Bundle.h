#pragma once
// A collection of resources (FHIR Bundle): a search result page with its links and entries;
// `_include`d resources are entries too (search mode "include").

#include "FHIR/Array.h"
#include "FHIR/DateTime.h"
#include "FHIR/FHIRVersion.h"
#include "FHIR/Identifier.h"
#include "FHIR/Indirect.h"
#include "FHIR/Primitive.h"
#include "FHIR/Resource.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace FHIR::R4 {

class Bundle final : public Resource {
public:
    static constexpr std::string_view typeName = "Bundle";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::r4;
    std::string_view resourceType() const override { return typeName; }

    // A related page of the result ("self", "next").
    struct Link : BackboneElement {
        String relation;
        String url;
    };
    // Why an entry is in a search result: "match", "include" or "outcome".
    struct Search : BackboneElement {
        String mode;
        Primitive<Decimal> score;
    };
    // The operation of a transaction or batch entry.
    struct Request : BackboneElement {
        String method;
        String url;
        String ifNoneMatch;
        Primitive<Instant> ifModifiedSince;
        String ifMatch;
        String ifNoneExist;
    };
    // The result of a transaction or batch entry.
    struct Response : BackboneElement {
        String status;
        String location;
        String etag;
        Primitive<Instant> lastModified;
        std::shared_ptr<Resource> outcome;
    };
    // One resource of the Bundle and how it got there.
    struct Entry : BackboneElement {
        Array<Link> link;
        String fullUrl;
        std::shared_ptr<Resource> resource;
        Indirect<Search> search;
        Indirect<Request> request;
        Indirect<Response> response;
    };

    Indirect<Identifier> identifier;
    String type;
    Primitive<Instant> timestamp;
    Integer total;
    Array<Link> link;
    Array<Entry> entry;
    // The entry resources of type R, in entry order.
    template <class R> std::vector<std::shared_ptr<R>> resources() const {
        std::vector<std::shared_ptr<R>> result;
        for (const auto& e : entry) {
            if (auto typed = std::dynamic_pointer_cast<R>(e.resource))
                result.push_back(std::move(typed));
        }
        return result;
    }

    // A large result's entries are freed on the reclaiming thread (see Reclaimer).
    ~Bundle() override;
    Bundle() = default;
    Bundle(const Bundle&) = default;
    Bundle(Bundle&&) = default;
    Bundle& operator=(const Bundle&) = default;
    Bundle& operator=(Bundle&&) = default;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
    void checkRequired(JSON::Decoder& decoder) const override;
};

} // namespace FHIR::R4

#pragma once
// What a peer's handler answers: status, content type, body and extra headers, with makers for
// the answers every peer gives (JSON, FHIR resources, OperationOutcome, OAuth errors, redirects).

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Sandbox {

struct PeerResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    PeerResponse& withHeader(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }

    static PeerResponse json(int status, const nlohmann::ordered_json& body,
                             std::string contentType = "application/json");
    static PeerResponse fhir(int status, std::string body, std::string contentType = "application/fhir+json");
    static PeerResponse html(int status, std::string body);
    static PeerResponse redirect(const std::string& location);
    // A FHIR OperationOutcome with one issue: "error" severity and the FHIR issue type `code`
    // ("not-found", "invalid", "login", "forbidden", "conflict", "processing", "exception").
    static PeerResponse operationOutcome(int status, const std::string& code, const std::string& diagnostics,
                                         std::string contentType = "application/fhir+json");
    // An OAuth 2.0 error answer (RFC 6749 section 5.2), never cached.
    static PeerResponse oauthError(int status, const std::string& error, const std::string& description);
};

} // namespace Sandbox

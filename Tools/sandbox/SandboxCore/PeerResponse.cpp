/*
 * Builds complete answers for the peers' handlers: JSON values are serialized here, while finished
 * text is passed through unchanged. The OperationOutcome and OAuth makers hand their value to
 * json(), so a change there reaches both. A redirect has neither body nor content type, only
 * headers.
 */
#include "SandboxCore/PeerResponse.h"

namespace Sandbox {

PeerResponse PeerResponse::json(int status, const nlohmann::ordered_json& body, std::string contentType) {
    return PeerResponse{status, std::move(contentType), body.dump(), {}};
}

PeerResponse PeerResponse::fhir(int status, std::string body, std::string contentType) {
    return PeerResponse{status, std::move(contentType), std::move(body), {}};
}

PeerResponse PeerResponse::html(int status, std::string body) {
    return PeerResponse{status, "text/html; charset=utf-8", std::move(body), {}};
}

PeerResponse PeerResponse::redirect(const std::string& location) {
    PeerResponse response{302, "", "", {}};
    response.withHeader("Location", location).withHeader("Cache-Control", "no-store");
    return response;
}

PeerResponse PeerResponse::operationOutcome(int status, const std::string& code,
                                            const std::string& diagnostics, std::string contentType) {
    // The value of "issue" is a list holding one object, not a list of name and value pairs, so it
    // becomes an array with one element; one pair of braces fewer would make it an object.
    nlohmann::ordered_json outcome = {
        {"resourceType", "OperationOutcome"},
        {"issue", {{{"severity", "error"}, {"code", code}, {"diagnostics", diagnostics}}}},
    };
    return json(status, outcome, std::move(contentType));
}

PeerResponse PeerResponse::oauthError(int status, const std::string& error, const std::string& description) {
    auto response = json(status, {{"error", error}, {"error_description", description}});
    response.withHeader("Cache-Control", "no-store").withHeader("Pragma", "no-cache");
    return response;
}

} // namespace Sandbox

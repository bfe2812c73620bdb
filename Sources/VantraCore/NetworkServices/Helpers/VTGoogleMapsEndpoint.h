#pragma once
// The two calls of the places web API: autocomplete of typed text, and the details of a place
// the autocomplete offered. The typed text and the API key are percent-encoded on their own.

#include <optional>
#include <string>

namespace VantraCore {

class VTGoogleMapsEndpoint {
public:
    enum class Case { placeAutoComplete, placeDetail };

    static VTGoogleMapsEndpoint placeAutoComplete(std::string input) {
        return {Case::placeAutoComplete, std::move(input)};
    }
    static VTGoogleMapsEndpoint placeDetail(std::string placeId) {
        return {Case::placeDetail, std::move(placeId)};
    }

    Case kind() const { return kind_; }
    // The typed text or the place id.
    const std::string& argument() const { return argument_; }

    // Begins with "/": the places base URL has no trailing "/".
    std::string path() const;
    // Always present: "?input=...&key=..." or "?place_id=...&key=...".
    std::optional<std::string> queryParams() const;
    // The places base URL of the current environment, the path and the query.
    std::string url() const;

private:
    VTGoogleMapsEndpoint(Case kind, std::string argument) : kind_(kind), argument_(std::move(argument)) {}
    Case kind_;
    std::string argument_;
};

} // namespace VantraCore

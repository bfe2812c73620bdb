// Reverse geocoding in the shape of Nominatim's "/reverse": the nearest seeded town to a
// coordinate, within 30 miles.

#include "SandboxCore/FHIRSupport.h"
#include "SandboxCore/Geo.h"
#include "SandboxCore/Peers.h"

#include <cstdlib>
#include <map>

namespace Sandbox {
namespace {

using json = nlohmann::ordered_json;
constexpr double largestDistanceMiles = 30;

// Accepts a whole decimal number from -limit to limit, both included. Empty text is refused first
// because strtod would read it as 0 with end at the terminator.
std::optional<double> coordinate(const std::optional<std::string>& text, double limit) {
    if (!text || text->empty())
        return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text->c_str(), &end);
    // Leftover text such as the "N" in "42.3N" leaves end before the terminator. strtod also reads
    // "nan" and "inf", which the finite test refuses.
    if (*end != '\0' || !std::isfinite(value) || std::fabs(value) > limit)
        return std::nullopt;
    return value;
}

} // namespace

// The status goes out twice, as the HTTP status and as the code in the body.
PeerResponse geocoderError(int status, const std::string& message) {
    return PeerResponse::json(status, {{"error", {{"code", status}, {"message", message}}}});
}

void installGeocoder(PeerServer& server, const PeerContext& context) {
    // The handler holds a reference to the context and reads the seed at each request, so the
    // context must outlive the server's routes.
    server.route("GET", "/reverse", [&context](const PeerRequest& request) {
        auto latitude = coordinate(request.queryValue("lat"), 90);
        auto longitude = coordinate(request.queryValue("lon"), 180);
        if (!latitude || !longitude)
            return geocoderError(400, "lat and lon must be decimal degrees");
        static const std::map<std::string, std::string> states = {
            {"MA", "Massachusetts"}, {"RI", "Rhode Island"}, {"NH", "New Hampshire"}, {"CT", "Connecticut"}};
        const json* nearest = nullptr;
        // Starting at the limit means a town farther away can't be chosen. The comparison below
        // includes equality, so a town at exactly 30 miles counts, and of two equally near the
        // later one wins.
        double nearestMiles = largestDistanceMiles;
        for (const auto& place : context.seed->places) {
            if (std::find(place["types"].begin(), place["types"].end(), "locality") == place["types"].end())
                continue;
            double miles = distanceInMiles(*latitude, *longitude, place["lat"], place["lng"]);
            if (miles <= nearestMiles) {
                nearest = &place;
                nearestMiles = miles;
            }
        }
        // Finding no town is still a 200, with an error in the body; 400 is kept for unusable
        // coordinates.
        if (!nearest)
            return PeerResponse::json(200, {{"error", "Unable to geocode"}});
        auto parts = FHIRSupport::splitList((*nearest)["formatted_address"].get<std::string>(), ',');
        // The state code is the second piece without its leading spaces: "Salem, MA, USA" splits
        // into "Salem", " MA" and " USA", giving "MA". A code missing from the table is shown as
        // it stands.
        std::string code = parts.size() > 1 ? parts[1].substr(parts[1].find_first_not_of(' ')) : "";
        auto state = states.count(code) ? states.at(code) : code;
        std::string city = (*nearest)["name"];
        // The id comes from the town's name, so repeated requests in one run get the same one,
        // below 1000000.
        return PeerResponse::json(200, {{"place_id", std::hash<std::string>()(city) % 1000000},
                                        {"lat", std::to_string(nearest->at("lat").get<double>())},
                                        {"lon", std::to_string(nearest->at("lng").get<double>())},
                                        {"display_name", city + ", " + state + ", United States"},
                                        {"address",
                                         {{"city", city},
                                          {"state", state},
                                          {"ISO3166-2-lvl4", "US-" + code},
                                          {"country", "United States"},
                                          {"country_code", "us"}}}});
    });
}

} // namespace Sandbox

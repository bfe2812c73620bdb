#pragma once
// The routes of each peer, installed on its server. Each peer's protocol, as the app speaks it:
//
// EHR (base "<origin>/ehr/"): OAuth 2.0 with a consent page, PKCE (S256), dynamic client
//   registration (RFC 7591) and the JWT-bearer grant (RFC 7523, RS384 client assertions), plus
//   FHIR R4 reads under "api/FHIR/R4/" (Patient, CareTeam?patient=, Binary) for the signed-in
//   patient only.
// R4 server (base "<origin>/fhir/"): Patient list/read, Practitioner read/search,
//   PractitionerRole search, CareTeam search, ServiceRequest search, Appointment read/update.
// Backend (base "<origin>/"): "token" (client credentials, Basic auth, tenant id), then with its
//   bearer token "fhir/locations", "fhir/appointments", "fhir/appointments/$find" and booking.
// Places ("<origin>/maps/api/place/{autocomplete,details}/json"): the web API's JSON with "status".
// User pool ("<origin>/", POST with "X-Amz-Target: AWSCognitoIdentityProviderService.<Action>"):
//   InitiateAuth (USER_PASSWORD_AUTH, REFRESH_TOKEN_AUTH), GetUser, GlobalSignOut; errors are
//   400 with {"__type": "<Exception>", "message": ...}.
// Geocoder ("<origin>/reverse?lat=..&lon=..&format=jsonv2"): Nominatim-style reverse geocoding.
// Controls (on the EHR's origin, "/sandbox/...", with the control key as bearer): "expire-tokens"
//   ends the access tokens issued so far, so tests meet a 401 and a renewal without waiting.

#include "SandboxCore/PeerContext.h"
#include "SandboxCore/PeerServer.h"

namespace Sandbox {

void installEHR(PeerServer& server, const PeerContext& context);
void installR4Server(PeerServer& server, const PeerContext& context);
void installBackend(PeerServer& server, const PeerContext& context);
void installPlaces(PeerServer& server, const PeerContext& context);
void installUserPool(PeerServer& server, const PeerContext& context);
void installGeocoder(PeerServer& server, const PeerContext& context);
void installControl(PeerServer& server, const PeerContext& context);

// The error answers of each protocol, also used for armed faults and unknown paths.
PeerResponse fhirError(int status, const std::string& message);
PeerResponse placesError(int status, const std::string& message);
PeerResponse userPoolError(int status, const std::string& message);
PeerResponse geocoderError(int status, const std::string& message);

} // namespace Sandbox

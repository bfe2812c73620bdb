#pragma once
// Every FHIR and backend operation of the app as a value carrying what the operation needs.
// It answers the pieces of the operation's address below a server's base URL: the FHIR path
// and query for a source, and the backend path and query. Every value inserted into a path or
// query is percent-encoded on its own with the RFC 3986 unreserved set, so an id or search text
// reaches the server as the literal value whatever characters it holds; the separators the
// address itself needs ("/", "?", "&", "=", ",") stay as they are.

#include "VantraCore/Models/Appointment/VTFindSlotPayloadModel.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"
#include "VantraCore/NetworkServices/Helpers/FHIRServiceType.h"
#include "VantraCore/NetworkServices/Helpers/VTLocationListPayload.h"
#include "VantraCore/NetworkServices/Helpers/VTPractitionerListPayload.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentListPayload.h"
#include "VantraCore/Utilities/RawRepresentable.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <variant>

namespace VantraCore {

class Endpoints {
public:
    // The cases in declaration order; `kind()` names the case of a value.
    enum class Case {
        patientDetails,
        careTeamList,
        practitioner,
        practitionerList,
        practitionerRole,
        specializedPractitionerList,
        symptomList,
        locationDetails,
        serviceRequest,
        binaryDetails,
        cancelAppointment,
        token,
        exchangeAccessToken,
        registration,
        appointmentList,
        findAppointmentSlots,
        bookAppointment,
        appointmentDetails,
        locationList,
        patientList,
        vtwsToken,
    };
    static constexpr int caseCount = 21;

    struct PatientDetails {
        std::string patientID;
    };
    struct CareTeamList {
        std::string patientID;
    };
    struct Practitioner {
        std::string practitionerID;
    };
    struct PractitionerList {
        VTPractitionerListPayload payload;
    };
    struct PractitionerRole {
        std::string practitionerID;
        std::optional<std::string> availability;
    };
    struct SpecializedPractitionerList {
        std::optional<VTPractitionerListPayload> payload;
    };
    struct SymptomList {
        std::string searchText;
    };
    struct LocationDetails {
        std::string locationID;
    };
    struct ServiceRequest {
        std::string patientID;
    };
    struct BinaryDetails {
        std::string binaryID;
    };
    struct CancelAppointment {
        std::string appointmentID;
        nlohmann::json cancelAppointmentPayload;
    };
    struct Token {
        std::string signedJWTToken;
        std::string dynamicClientID;
    };
    struct ExchangeAccessToken {
        std::string authCode;
        std::string codeVerifier; // the PKCE verifier of the attempt that received the code
    };
    struct Registration {
        std::string clientID;
        std::string encodedPubKey;
        std::string tokenType;
        std::string token;
    };
    struct AppointmentList {
        VTAppointmentListPayload payload;
    };
    struct FindAppointmentSlots {
        VTFindSlotPayloadModel findSlotPayload;
    };
    struct BookAppointment {
        VTBookAppointmentTransaction bookAppointmentPayLoad;
    };
    struct AppointmentDetails {
        std::string appointmentID;
    };
    struct LocationList {
        std::optional<VTLocationListPayload> locationServiceModel;
    };
    struct PatientList {};
    struct VtwsToken {};

    // Alternatives in the order of Case.
    using Value = std::variant<PatientDetails, CareTeamList, Practitioner, PractitionerList, PractitionerRole,
                               SpecializedPractitionerList, SymptomList, LocationDetails, ServiceRequest,
                               BinaryDetails, CancelAppointment, Token, ExchangeAccessToken, Registration,
                               AppointmentList, FindAppointmentSlots, BookAppointment, AppointmentDetails,
                               LocationList, PatientList, VtwsToken>;

    static Endpoints patientDetails(std::string patientID) { return {PatientDetails{std::move(patientID)}}; }
    static Endpoints careTeamList(std::string patientID) { return {CareTeamList{std::move(patientID)}}; }
    static Endpoints practitioner(std::string practitionerID) {
        return {Practitioner{std::move(practitionerID)}};
    }
    static Endpoints practitionerList(VTPractitionerListPayload payload) {
        return {PractitionerList{std::move(payload)}};
    }
    static Endpoints practitionerRole(std::string practitionerID, std::optional<std::string> availability) {
        return {PractitionerRole{std::move(practitionerID), std::move(availability)}};
    }
    static Endpoints specializedPractitionerList(std::optional<VTPractitionerListPayload> payload) {
        return {SpecializedPractitionerList{std::move(payload)}};
    }
    static Endpoints symptomList(std::string searchText) { return {SymptomList{std::move(searchText)}}; }
    static Endpoints locationDetails(std::string locationID) {
        return {LocationDetails{std::move(locationID)}};
    }
    static Endpoints serviceRequest(std::string patientID) { return {ServiceRequest{std::move(patientID)}}; }
    static Endpoints binaryDetails(std::string binaryID) { return {BinaryDetails{std::move(binaryID)}}; }
    static Endpoints cancelAppointment(std::string appointmentID, nlohmann::json cancelAppointmentPayload) {
        return {CancelAppointment{std::move(appointmentID), std::move(cancelAppointmentPayload)}};
    }
    static Endpoints token(std::string signedJWTToken, std::string dynamicClientID) {
        return {Token{std::move(signedJWTToken), std::move(dynamicClientID)}};
    }
    static Endpoints exchangeAccessToken(std::string authCode, std::string codeVerifier) {
        return {ExchangeAccessToken{std::move(authCode), std::move(codeVerifier)}};
    }
    static Endpoints registration(std::string clientID, std::string encodedPubKey, std::string tokenType,
                                  std::string token) {
        return {Registration{std::move(clientID), std::move(encodedPubKey), std::move(tokenType),
                             std::move(token)}};
    }
    static Endpoints appointmentList(VTAppointmentListPayload payload) {
        return {AppointmentList{std::move(payload)}};
    }
    static Endpoints findAppointmentSlots(VTFindSlotPayloadModel findSlotPayload) {
        return {FindAppointmentSlots{std::move(findSlotPayload)}};
    }
    static Endpoints bookAppointment(VTBookAppointmentTransaction bookAppointmentPayLoad) {
        return {BookAppointment{std::move(bookAppointmentPayLoad)}};
    }
    static Endpoints appointmentDetails(std::string appointmentID) {
        return {AppointmentDetails{std::move(appointmentID)}};
    }
    static Endpoints locationList(std::optional<VTLocationListPayload> locationServiceModel) {
        return {LocationList{std::move(locationServiceModel)}};
    }
    static Endpoints patientList() { return {PatientList{}}; }
    static Endpoints vtwsToken() { return {VtwsToken{}}; }

    Case kind() const { return static_cast<Case>(value_.index()); }
    const Value& value() const { return value_; }
    // The payload of a case known to be `C`.
    template <class C> const C& as() const { return std::get<C>(value_); }

    // The path of a FHIR or EHR OAuth operation below the source's base URL; empty for the
    // backend's operations.
    std::string fhirPath(FHIRServiceType service) const;
    // The search query of the FHIR search operations, beginning with "?"; nothing otherwise.
    // The same for both sources.
    std::optional<std::string> fhirQueryParams(FHIRServiceType service) const;
    // The path below the backend's base URL; empty for operations the backend does not serve.
    std::string vtwsPath() const;
    // "/" and `vtwsPath()`: the path as it stands in a backend request's URL.
    std::string vtwsRawPath() const { return "/" + vtwsPath(); }
    // The backend query of the appointment list, the location list and the backend token;
    // nothing for the other operations (present but empty for a location list without payload).
    std::optional<std::string> queryParams() const;

private:
    Endpoints(Value value) : value_(std::move(value)) {}
    Value value_;
};

// Raw values: the case names.
template <> struct RawValues<Endpoints::Case> {
    using Case = Endpoints::Case;
    static constexpr std::pair<Case, std::string_view> cases[] = {
        {Case::patientDetails, "patientDetails"},
        {Case::careTeamList, "careTeamList"},
        {Case::practitioner, "practitioner"},
        {Case::practitionerList, "practitionerList"},
        {Case::practitionerRole, "practitionerRole"},
        {Case::specializedPractitionerList, "specializedPractitionerList"},
        {Case::symptomList, "symptomList"},
        {Case::locationDetails, "locationDetails"},
        {Case::serviceRequest, "serviceRequest"},
        {Case::binaryDetails, "binaryDetails"},
        {Case::cancelAppointment, "cancelAppointment"},
        {Case::token, "token"},
        {Case::exchangeAccessToken, "exchangeAccessToken"},
        {Case::registration, "registration"},
        {Case::appointmentList, "appointmentList"},
        {Case::findAppointmentSlots, "findAppointmentSlots"},
        {Case::bookAppointment, "bookAppointment"},
        {Case::appointmentDetails, "appointmentDetails"},
        {Case::locationList, "locationList"},
        {Case::patientList, "patientList"},
        {Case::vtwsToken, "vtwsToken"},
    };
};

} // namespace VantraCore

#pragma once
// One row of the home dashboard: a carousel of the care team's practitioners or of the care
// locations, or one of the placeholder rows of features still to come.

#include <memory>
#include <variant>
#include <vector>

namespace VantraCore {

class VTLocationModel;
class VTPractitionerModel;

class HomeRow {
public:
    struct DoctorList {
        std::vector<std::shared_ptr<VTPractitionerModel>> doctors;
    };
    struct ClinicList {
        std::vector<std::shared_ptr<VTLocationModel>> clinics;
    };
    struct LabTestResults {};
    struct PaymentDue {};
    struct RxReadyForRefill {};
    struct Promotional {};
    struct HealthGuide {};
    using Case = std::variant<DoctorList, ClinicList, LabTestResults, PaymentDue, RxReadyForRefill,
                              Promotional, HealthGuide>;

    static HomeRow doctorList(std::vector<std::shared_ptr<VTPractitionerModel>> doctors) {
        return HomeRow(DoctorList{std::move(doctors)});
    }
    static HomeRow clinicList(std::vector<std::shared_ptr<VTLocationModel>> clinics) {
        return HomeRow(ClinicList{std::move(clinics)});
    }
    static HomeRow labTestResults() { return HomeRow(LabTestResults{}); }
    static HomeRow paymentDue() { return HomeRow(PaymentDue{}); }
    static HomeRow rxReadyForRefill() { return HomeRow(RxReadyForRefill{}); }
    static HomeRow promotional() { return HomeRow(Promotional{}); }
    static HomeRow healthGuide() { return HomeRow(HealthGuide{}); }

    const Case& value() const { return value_; }
    // The payload when the row is of that case, else nullptr.
    template <class C> const C* as() const { return std::get_if<C>(&value_); }

private:
    explicit HomeRow(Case value) : value_(std::move(value)) {}
    Case value_;
};

} // namespace VantraCore

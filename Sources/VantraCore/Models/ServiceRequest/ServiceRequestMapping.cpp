// The mapping of an R4 ServiceRequest.

#include "VantraCore/Models/Converter/FHIRValues.h"
#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/ServiceRequest/VTServiceRequestModel.h"

#include "FHIR/R4/ServiceRequest.h"

namespace VantraCore {

namespace {

std::shared_ptr<VTServiceRequestModel> toVTModelFromFHIR(const FHIR::R4::ServiceRequest& resource) {
    auto model = VTServiceRequestModel::make();
    model->serviceRequestId = resource.id.value;
    model->status = resource.status.value;
    model->intent = resource.intent.value;
    // The requester is shown by its display; the reference is not resolved.
    model->practitionerName =
        resource.requester ? FHIRValues::displayText(resource.requester->display) : std::nullopt;
    if (const auto* occurrence = resource.occurrence.dateTime())
        model->occurrenceDateTime = FHIRValues::moment(*occurrence);
    return model;
}

} // namespace

std::shared_ptr<VTServiceRequestModel> toVTModel(const FHIR::R4::ServiceRequest& resource, FHIRServiceType) {
    return toVTModelFromFHIR(resource);
}

} // namespace VantraCore

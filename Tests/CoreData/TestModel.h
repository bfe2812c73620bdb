/*
 * Gives the tests typed access to entities and a shared model to create them from. Each wrapper
 * member is built with its owning object and a property key, and reads or writes go through that
 * object under that key, so the key has to match the model exactly.
 */
#pragma once
// Small typed entity classes over the app's "Vantra" model, declared the way the app's
// model classes are.

#include "CoreData/NSManaged.h"
#include "CoreData/NSManagedObjectModel.h"

#include "Foundation/Bundle.h"

#include <nlohmann/json.hpp>

namespace CoreDataTesting {

// The two classes refer to each other, so one has to be declared ahead.
class VTCoding;

class VTCodableConcept : public CoreData::NSManagedObject {
public:
    using NSManagedObject::NSManagedObject;
    CoreData::NSManaged<std::string> text{*this, "text"};
    CoreData::NSManagedToMany<VTCoding> codings{*this, "codings"};
    void addCodingsObject(const std::shared_ptr<VTCoding>& value) { codings.add(value); }
};

class VTCoding : public CoreData::NSManagedObject {
public:
    using NSManagedObject::NSManagedObject;
    CoreData::NSManaged<std::string> code{*this, "code"};
    CoreData::NSManaged<std::string> display{*this, "display"};
    // The inverse of codings: adding a coding to a concept sets it, and assigning it moves the
    // coding between concepts.
    CoreData::NSManagedToOne<VTCodableConcept> codableConcept{*this, "codableConcept"};
};

class VTAppointmentModel : public CoreData::NSManagedObject {
public:
    using NSManagedObject::NSManagedObject;
    CoreData::NSManaged<Foundation::Date> startDate{*this, "startDate"};
    CoreData::NSManaged<std::string> status{*this, "status"};
    CoreData::NSManaged<nlohmann::json> resource{*this, "resource"};
};

// Reads the model on the first call and returns the same instance afterwards. Being an inline
// function, it shares that instance across the test files of one program.
inline std::shared_ptr<CoreData::NSManagedObjectModel> vantraModel() {
    static const auto model = [] {
        const auto path = Foundation::Bundle::module()->path("Vantra", "momd");
        return CoreData::NSManagedObjectModel::read(path.value());
    }();
    return model;
}

} // namespace CoreDataTesting

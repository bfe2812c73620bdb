/*
 * Checks managed objects largely on their own: typed and by-key access to attributes, the error
 * codes for misuse, and how the two sides of a relationship follow each other. Objects are made
 * from an entity description without being put in a context, so no store is ever loaded. The last
 * test builds a container just to look descriptions up through one of its contexts.
 */
#include "TestModel.h"

#include "CoreData/NSPersistentContainer.h"

#include <gtest/gtest.h>

using namespace CoreData;
using namespace CoreDataTesting;

namespace {
std::shared_ptr<NSEntityDescription> entity(const char* name) {
    return vantraModel()->entity(name);
}
} // namespace

TEST(NSManagedObjectTests, ObjectsWithoutAContextHoldTypedValues) {
    auto appointment = NSManagedObject::make<VTAppointmentModel>(entity("VTAppointmentModel"));
    EXPECT_EQ(appointment->managedObjectContext(), nullptr);
    // An attribute that was never set and has no default reads as an empty optional, the same
    // state that assigning nullopt restores below.
    EXPECT_FALSE(appointment->status.get());

    appointment->status = "booked";
    appointment->startDate = Foundation::Date::fromTimeIntervalSince1970(1797359400);
    appointment->resource = nlohmann::json{{"resourceType", "Appointment"}, {"id", "a1"}};
    EXPECT_EQ(appointment->status.get(), "booked");
    EXPECT_EQ(appointment->startDate.get()->timeIntervalSince1970(), 1797359400);
    EXPECT_EQ((*appointment->resource.get())["id"], "a1");
    appointment->status = std::nullopt;
    EXPECT_FALSE(appointment->status.get());

    // Generic access by key and the model's defaults.
    auto hours = NSManagedObject::make(entity("VTHoursOfOperationModel"));
    EXPECT_EQ(hours->typedValue<bool>("allDay"), false);
    hours->setTypedValue<std::vector<std::string>>(std::vector<std::string>{"mon", "tue"}, "daysOfWeek");
    EXPECT_EQ(hours->typedValue<std::vector<std::string>>("daysOfWeek")->size(), 2u);
    auto position = NSManagedObject::make(entity("VTPositionModel"));
    // The value is compared as text after the round trip, so a detour through a binary double that
    // changed the digits of 42.3601 would show.
    position->setValue(*Foundation::Decimal::fromString("42.3601"), "latitude");
    EXPECT_EQ(position->typedValue<Foundation::Decimal>("latitude")->description(), "42.3601");
}

TEST(NSManagedObjectTests, WrongKeysAndTypesAreErrors) {
    auto appointment = NSManagedObject::make<VTAppointmentModel>(entity("VTAppointmentModel"));
    // Runs the action and returns the code of the Error it throws. An action that throws nothing
    // yields coreData, which none of the expectations below name, so a missing error fails the
    // comparison instead of passing unnoticed.
    const auto code = [](auto&& action) {
        try {
            action();
        } catch (const Error& error) {
            return error.code();
        }
        return Error::Code::coreData;
    };
    EXPECT_EQ(code([&] { appointment->setValue(std::string("x"), "startDate"); }),
              Error::Code::invalidValueType);
    // status is still unset here, so the refusal cannot come from the type of a stored value.
    EXPECT_EQ(code([&] { appointment->typedValue<std::int64_t>("status"); }), Error::Code::invalidValueType);
    EXPECT_EQ(code([&] { appointment->value("nope"); }), Error::Code::unknownKey);
    // A relationship has to be used with the right arity and the right entity: practitioner cannot
    // be read as a to-many, and the next check shows that it does not take a VTCoding.
    EXPECT_EQ(code([&] { appointment->objects("practitioner"); }), Error::Code::invalidValueType);
    EXPECT_EQ(
        code([&] { appointment->setObject(NSManagedObject::make(entity("VTCoding")), "practitioner"); }),
        Error::Code::invalidValueType);
    // An object of the empty description has no properties at all.
    auto empty = NSManagedObject::make(std::make_shared<NSEntityDescription>());
    EXPECT_EQ(code([&] { empty->value("text"); }), Error::Code::unknownKey);
}

TEST(NSManagedObjectTests, ToManyKeepsOrderAndInverseIsAWeakBackReference) {
    auto concept_ = NSManagedObject::make<VTCodableConcept>(entity("VTCodableConcept"));
    std::weak_ptr<VTCoding> second;
    {
        auto a = NSManagedObject::make<VTCoding>(entity("VTCoding"));
        auto b = NSManagedObject::make<VTCoding>(entity("VTCoding"));
        a->code = "A";
        b->code = "B";
        concept_->addCodingsObject(a);
        concept_->addCodingsObject(b);
        concept_->addCodingsObject(a); // a set: no second entry
        // Watches b without owning it. Once this block ends, the concept's set is what keeps both
        // codings alive.
        second = b;
        // Adding on the to-many side has set the inverse; nothing assigned codableConcept
        // directly.
        EXPECT_EQ(b->codableConcept.get(), concept_);
    }
    {
        // These pointers own the codings, so this block must end before the concept is released
        // below, or the second coding would not expire.
        const auto codings = concept_->codings.get();
        ASSERT_EQ(codings.size(), 2u);
        EXPECT_EQ(codings[0]->code.get(), "A");
        EXPECT_EQ(codings[1]->code.get(), "B");

        // Moving a coding to another concept takes it out of the first one's set.
        auto other = NSManagedObject::make<VTCodableConcept>(entity("VTCodableConcept"));
        codings[0]->codableConcept = other;
        EXPECT_EQ(concept_->codings.count(), 1u);
        EXPECT_EQ(other->codings.get().front(), codings[0]);
    }

    // Back-references keep nothing alive: releasing the graph frees every object.
    std::weak_ptr<VTCodableConcept> owner = concept_;
    concept_.reset();
    EXPECT_TRUE(owner.expired());
    EXPECT_TRUE(second.expired());
}

TEST(NSManagedObjectTests, EntityLookupThroughAContextAndObjectsMadeThereDirtyNothing) {
    // The stores are not loaded, since looking up an entity needs the model alone.
    NSPersistentContainer container("Vantra", vantraModel());
    const auto background = container.newBackgroundContext();
    ASSERT_NE(NSEntityDescription::entity("VTCoding", background), nullptr);
    EXPECT_EQ(NSEntityDescription::entity("VTUnknown", background), nullptr);
    EXPECT_EQ(NSEntityDescription::entity("VTCoding", nullptr), nullptr);

    // The context serves here to find the description and is not passed to make, so the coding is
    // not inserted and editing it leaves the context unchanged.
    auto coding = NSManagedObject::make<VTCoding>(NSEntityDescription::entity("VTCoding", background));
    coding->code = "x";
    EXPECT_FALSE(background->hasChanges());
}

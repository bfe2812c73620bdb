/*
 * Builds the data model from a JSON description and refuses anything malformed. named finds the
 * model in a bundle and passes it to contentsOf, which calls read, which loads the text for
 * fromJSON. There each entity is parsed by itself, the model object is built with its version
 * hash, and the relationships are checked last, when every destination can be looked up. Parsing
 * problems are thrown as Error through corrupt; contentsOf turns them into a log entry and a null
 * result.
 */
#include "CoreData/NSManagedObjectModel.h"

#include "CoreData/Error.h"

#include "Foundation/Bundle.h"
#include "OSLog/Logger.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace CoreData {

using json = nlohmann::json;

namespace {

const OSLog::Logger logger("CoreData", "model");

// Being noreturn, this lets callers go on after a failed check without a return, and lets
// defaultValue end in it. The origin, usually the file path, goes into the message.
[[noreturn]] void corrupt(const std::string& origin, const std::string& reason) {
    throw Error(Error::Code::fileReadCorruptFile, "The model " + origin + " cannot be read: " + reason);
}

// Every key of `object` must be one of `allowed`: a misspelt key is an error, not ignored.
void checkKeys(const json& object, std::initializer_list<const char*> allowed, const std::string& where,
               const std::string& origin) {
    // This check comes first so that the helpers that look up keys afterwards can rely on having
    // an object.
    if (!object.is_object())
        corrupt(origin, where + " is not an object");
    for (const auto& item : object.items()) {
        bool known = false;
        for (const char* key : allowed)
            known = known || item.key() == key;
        if (!known)
            corrupt(origin, where + " has an unknown key \"" + item.key() + "\"");
    }
}

std::string requiredName(const json& object, const char* key, const std::string& where,
                         const std::string& origin) {
    const auto found = object.find(key);
    // A missing key, a value of another type and an empty text all fail alike, so callers can use
    // the result without testing it.
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty())
        corrupt(origin, where + " needs a non-empty text \"" + key + "\"");
    return found->get<std::string>();
}

bool flag(const json& object, const char* key, bool fallback, const std::string& where,
          const std::string& origin) {
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    // There is no conversion: 1 or "true" is an error, and just an absent key gives the fallback.
    if (!found->is_boolean())
        corrupt(origin, where + ": \"" + key + "\" must be true or false");
    return found->get<bool>();
}

NSAttributeValue defaultValue(const json& value, NSAttributeType type, const std::string& where,
                              const std::string& origin) {
    switch (type) {
    case NSAttributeType::integer16AttributeType:
    case NSAttributeType::integer32AttributeType:
    case NSAttributeType::integer64AttributeType:
        // All three integer widths are stored as a 64-bit integer. A number with a fraction part,
        // such as 1.0, is not accepted.
        if (value.is_number_integer())
            return value.get<std::int64_t>();
        break;
    case NSAttributeType::doubleAttributeType:
        // Any JSON number will do here, so a default of 1 is stored as 1.0.
        if (value.is_number())
            return value.get<double>();
        break;
    case NSAttributeType::booleanAttributeType:
        if (value.is_boolean())
            return value.get<bool>();
        break;
    case NSAttributeType::stringAttributeType:
        if (value.is_string())
            return value.get<std::string>();
        break;
    case NSAttributeType::decimalAttributeType:
        // A decimal is written as text, such as "0.1", so that it does not pass through binary
        // floating point. Text that does not parse falls through to the error below.
        if (value.is_string())
            if (auto decimal = Foundation::Decimal::fromString(value.get<std::string>()))
                return *decimal;
        break;
    // The remaining types accept no default at all. As attribute demands a default for a
    // non-optional attribute, an attribute of such a type has to be optional.
    default:
        break;
    }
    corrupt(origin, where + " has a default that does not fit its type " + Foundation::rawValue(type));
}

NSAttributeDescription attribute(const json& object, const std::string& entity, const std::string& origin) {
    const std::string where = "an attribute of " + entity;
    checkKeys(object, {"name", "type", "optional", "default"}, where, origin);
    NSAttributeDescription result;
    result.name = requiredName(object, "name", where, origin);
    // Once the name is known, messages can point at the exact property, as in Entity.name.
    const std::string named = entity + "." + result.name;
    const auto type = Foundation::fromRawValue<NSAttributeType>(requiredName(object, "type", named, origin));
    // Reading object["type"] is sound here because requiredName has already found a text under
    // that key; on a const object, a missing key must not be read this way.
    if (!type)
        corrupt(origin, named + " has an unknown type \"" + object["type"].get<std::string>() + "\"");
    result.attributeType = *type;
    result.isOptional = flag(object, "optional", true, named, origin);
    if (object.contains("default"))
        result.defaultValue = defaultValue(object["default"], *type, named, origin);
    // Index 0 means that no default was set. With this rule, a required attribute has a value to
    // start from.
    if (!result.isOptional && result.defaultValue.index() == 0)
        corrupt(origin, named + " is not optional and needs a default");
    return result;
}

NSRelationshipDescription relationship(const json& object, const std::string& entity,
                                       const std::string& origin) {
    const std::string where = "a relationship of " + entity;
    checkKeys(object, {"name", "destination", "toMany", "inverse", "optional", "weak"}, where, origin);
    NSRelationshipDescription result;
    result.name = requiredName(object, "name", where, origin);
    const std::string named = entity + "." + result.name;
    result.destinationEntityName = requiredName(object, "destination", named, origin);
    // The inverse may be left out, but if given it must not be empty, since an empty name is how
    // checkRelationships recognises a relationship without an inverse.
    if (object.contains("inverse"))
        result.inverseRelationshipName = requiredName(object, "inverse", named, origin);
    result.isToMany = flag(object, "toMany", false, named, origin);
    result.isOptional = flag(object, "optional", true, named, origin);
    result.isWeak = flag(object, "weak", false, named, origin);
    return result;
}

std::shared_ptr<NSEntityDescription> readEntity(const json& object, const std::string& origin) {
    checkKeys(object, {"name", "attributes", "relationships"}, "an entity", origin);
    const std::string name = requiredName(object, "name", "an entity", origin);
    std::vector<NSAttributeDescription> attributes;
    std::vector<NSRelationshipDescription> relationships;
    // One set covers both lists because attributes and relationships are looked up by key on the
    // same object: an attribute "owner" and a relationship "owner" would clash.
    std::set<std::string> seen;
    auto remember = [&](const std::string& property) {
        if (!seen.insert(property).second)
            corrupt(origin, name + " declares \"" + property + "\" twice");
    };
    for (const char* key : {"attributes", "relationships"}) {
        const auto found = object.find(key);
        // Either list may be absent, which leaves the entity without properties of that kind.
        if (found == object.end())
            continue;
        if (!found->is_array())
            corrupt(origin, name + ": \"" + key + "\" must be a list");
        for (const auto& item : *found) {
            // The first letter tells the two keys of the loop apart; another key starting with an
            // a would be read as attributes.
            if (key[0] == 'a') {
                // Declaration order is kept, and it matters: a property's position here is the
                // slot under which objects hold its value or link.
                attributes.push_back(attribute(item, name, origin));
                remember(attributes.back().name);
            } else {
                relationships.push_back(relationship(item, name, origin));
                remember(relationships.back().name);
            }
        }
    }
    return std::make_shared<NSEntityDescription>(name, std::move(attributes), std::move(relationships));
}

// Destinations exist; inverses point back at each other, and one side of each pair is weak so
// that objects linked both ways do not keep each other alive.
void checkRelationships(const NSManagedObjectModel& model, const std::string& origin) {
    for (const auto& source : model.entities()) {
        for (const auto& relationship : source->relationships()) {
            const std::string named = source->name() + "." + relationship.name;
            const auto destination = model.entity(relationship.destinationEntityName);
            if (!destination)
                corrupt(origin,
                        named + " leads to an unknown entity \"" + relationship.destinationEntityName + "\"");
            // An object's link slot has one weak pointer, while its to-many list holds strong
            // pointers, so a weak to-many relationship could not be stored.
            if (relationship.isToMany && relationship.isWeak)
                corrupt(origin, named + " is to-many and cannot be weak");
            if (relationship.inverseRelationshipName.empty())
                continue;
            // For A.b with inverse "a", entity B must have a relationship "a" that leads to A and
            // names "b" as its inverse. The outer loop reaches B.a as well, so both directions are
            // checked.
            const auto* inverse = destination->relationship(relationship.inverseRelationshipName);
            if (!inverse || inverse->destinationEntityName != source->name() ||
                inverse->inverseRelationshipName != relationship.name)
                corrupt(origin, named + " and its inverse \"" + relationship.inverseRelationshipName +
                                    "\" do not name each other");
            // Together with the to-many rule above, this refuses a pair that is to-many on both
            // sides, since neither side could be weak. In a one-to-many pair the to-one side has
            // to be the weak one.
            if (!inverse->isWeak && !relationship.isWeak)
                corrupt(origin, named + " and its inverse are both strong; mark the back-reference weak");
        }
    }
}

// FNV-1a: stable across builds and platforms, unlike std::hash.
std::string digest(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    // Reading bytes as unsigned keeps characters above 127 from being sign-extended, which would
    // make the result depend on the platform's char. The multiplication wraps modulo 2 to the 64th
    // by the rules for unsigned integers.
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    // Sixteen hexadecimal digits and the terminating zero; the padding gives each hash the same
    // length.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

} // namespace

// Hashes a text form of the model. An entity A with a to-many relationship b to B contributes
// A{b->B*;}. Names, attribute types, destinations, to-many marks and declaration order all affect
// the hash; optional and weak flags, defaults and inverses do not, so changing those keeps the
// version. The entities must not be null.
NSManagedObjectModel::NSManagedObjectModel(std::vector<std::shared_ptr<NSEntityDescription>> entities)
    : entities_(std::move(entities)) {
    std::ostringstream canonical;
    // The loop reads the member, as the parameter was moved from in the initialiser.
    for (const auto& entity : entities_) {
        canonical << entity->name() << '{';
        for (const auto& attribute : entity->attributes())
            canonical << attribute.name << ':' << Foundation::rawValue(attribute.attributeType) << ';';
        for (const auto& relationship : entity->relationships())
            canonical << relationship.name << "->" << relationship.destinationEntityName
                      << (relationship.isToMany ? "*" : "") << ';';
        canonical << '}';
    }
    versionHash_ = digest(canonical.str());
}

std::shared_ptr<NSManagedObjectModel> NSManagedObjectModel::fromJSON(const std::string& text,
                                                                     const std::string& origin) {
    json document;
    // The library's parse exception becomes an Error here, so that contentsOf, which catches just
    // that type, can handle it.
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        corrupt(origin, std::string("not valid JSON (") + error.what() + ")");
    }
    checkKeys(document, {"name", "formatVersion", "entities"}, "the model", origin);
    const auto version = document.find("formatVersion");
    // The version must be present; there is no fallback for a document without it.
    if (version == document.end() || *version != 1)
        corrupt(origin, "\"formatVersion\" must be 1");
    const auto list = document.find("entities");
    if (list == document.end() || !list->is_array() || list->empty())
        corrupt(origin, "\"entities\" must be a non-empty list");
    std::vector<std::shared_ptr<NSEntityDescription>> entities;
    std::set<std::string> names;
    for (const auto& item : *list) {
        entities.push_back(readEntity(item, origin));
        if (!names.insert(entities.back()->name()).second)
            corrupt(origin, "the entity " + entities.back()->name() + " is declared twice");
    }
    auto model = std::make_shared<NSManagedObjectModel>(std::move(entities));
    // Relationships may name entities declared later in the list, so they can be checked only
    // after all entities are in the model.
    checkRelationships(*model, origin);
    return model;
}

std::shared_ptr<NSManagedObjectModel> NSManagedObjectModel::read(const std::filesystem::path& path) {
    std::error_code error;
    // A directory stands for the model.json inside it. The overload with an error code does not
    // throw: for a missing path it returns false, and opening the path below then reports the
    // failure.
    const auto file = std::filesystem::is_directory(path, error) ? path / "model.json" : path;
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw Error(Error::Code::fileReadNoSuchFile, "There is no model file at " + file.string());
    std::ostringstream text;
    text << stream.rdbuf();
    // An empty file does not count as a read failure here; it is turned down later as invalid
    // JSON.
    if (stream.bad())
        corrupt(file.string(), "the file could not be read");
    return fromJSON(text.str(), file.string());
}

std::shared_ptr<NSManagedObjectModel> NSManagedObjectModel::contentsOf(const Foundation::URL& url) {
    try {
        return read(url.path());
    } catch (const Error& error) {
        logger.error("%{public}s", {error.localizedDescription()});
        return nullptr;
    }
}

std::shared_ptr<NSManagedObjectModel> NSManagedObjectModel::named(const std::string& name) {
    // The module's bundle is searched before the main one. The first that contains the model
    // decides the result: if that model cannot be read, null is returned and the other bundle is
    // not tried.
    for (const auto& bundle : {Foundation::Bundle::findModule(), Foundation::Bundle::main()}) {
        if (!bundle)
            continue;
        if (const auto path = bundle->path(name, "momd"))
            return contentsOf(Foundation::URL::fileURLWithPath(path->string()));
    }
    logger.error("There is no model named %{public}s in the app's bundles", {name});
    return nullptr;
}

std::shared_ptr<NSEntityDescription> NSManagedObjectModel::entity(const std::string& name) const {
    for (const auto& entity : entities_)
        if (entity->name() == name)
            return entity;
    // Null for an unknown name is an expected answer: checkRelationships reports it as an error,
    // while a fetch skips rows of such an entity.
    return nullptr;
}

} // namespace CoreData

#pragma once
// The data model: the entities an app's objects are made from, read from a model file in the
// resource bundle. Our model file is JSON ("<Name>.momd/model.json", or a JSON file given
// directly) listing each entity's attributes and relationships; see Resources/.../Vantra.momd.
// Immutable once read, so any thread may use it.

#include "CoreData/NSEntityDescription.h"

#include "Foundation/URL.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace CoreData {

class NSManagedObjectModel {
public:
    explicit NSManagedObjectModel(std::vector<std::shared_ptr<NSEntityDescription>> entities);

    // The model at `url`, or nullptr when it is missing or cannot be read; the reason is logged
    // (CoreData:model) so the app's own fatal error can follow.
    static std::shared_ptr<NSManagedObjectModel> contentsOf(const Foundation::URL& url);
    // The same, throwing Error (fileReadNoSuchFile, fileReadCorruptFile) with the reason.
    static std::shared_ptr<NSManagedObjectModel> read(const std::filesystem::path& path);
    // Reads a model from its JSON text; `origin` names it in error messages.
    static std::shared_ptr<NSManagedObjectModel> fromJSON(const std::string& text, const std::string& origin);
    // The model "<name>.momd" in the resource bundle, else in the main bundle; nullptr when
    // neither has a readable one (logged).
    static std::shared_ptr<NSManagedObjectModel> named(const std::string& name);

    const std::vector<std::shared_ptr<NSEntityDescription>>& entities() const { return entities_; }
    std::shared_ptr<NSEntityDescription> entity(const std::string& name) const;
    // A digest of every entity, property and type: a store written with another model is
    // recognised as incompatible.
    const std::string& versionHash() const { return versionHash_; }

private:
    std::vector<std::shared_ptr<NSEntityDescription>> entities_;
    std::string versionHash_;
};

} // namespace CoreData

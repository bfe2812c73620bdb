#pragma once
// Fixtures for the model tests: the FHIR JSON files under fixtures/, changed per case and
// decoded with the app's FHIR decoder.

#include "CoreData/NSManagedObject.h"
#include "FHIR/JSONDecoder.h"
#include "Foundation/Data.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace ModelTestSupport {

inline nlohmann::json fixture(const std::string& name) {
    std::ifstream file(TestSupport::sourceDirectory() / "Tests/VantraCore/fixtures" / name);
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str());
}

template <class Resource> std::shared_ptr<Resource> decode(const nlohmann::json& json) {
    return FHIR::JSONDecoder().decode<Resource>(json.dump());
}

inline Foundation::Data data(const nlohmann::json& json) {
    return Foundation::Data(json.dump());
}

// Both objects hold equal values for every attribute of their entity.
inline void expectEqualAttributes(const CoreData::NSManagedObject& a, const CoreData::NSManagedObject& b) {
    for (const auto& attribute : a.entity()->attributes()) {
        const auto& left = a.value(attribute.name);
        const auto& right = b.value(attribute.name);
        const auto* leftJSON = std::get_if<CoreData::NSJSONDictionary>(&left);
        const auto* rightJSON = std::get_if<CoreData::NSJSONDictionary>(&right);
        if (leftJSON && rightJSON && *leftJSON && *rightJSON)
            EXPECT_EQ(**leftJSON, **rightJSON) << attribute.name;
        else
            EXPECT_EQ(left, right) << attribute.name;
    }
}

// One row of a table of edge cases: a change to a fixture and what must hold afterwards.
template <class Model> struct EdgeCase {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    std::function<void(const Model&)> check;
};

} // namespace ModelTestSupport

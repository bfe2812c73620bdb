/*
 * Checks the language and location type lists that the find care filter service reads from bundled
 * JSON. Most tests swap in a bundle of their own for the length of a scope, then fetch on worker
 * threads and compare the result or the exception. The last one installs no replacement and so
 * reads the lists that ship with the product.
 */
#include "AppTestSupport/CoreTestSupport.h"

#include "VantraCore/NetworkServices/Services/FindCare/VTFindCareFilterService.h"

#include "Foundation/DecodingError.h"

#include <gtest/gtest.h>

#include <future>

using namespace VantraCore;

namespace {

using Files = std::map<std::string, std::string>;

// The two filter lists as "code=display" lines, read together on worker threads as the filter
// screen does when it opens.
std::pair<std::vector<std::string>, std::vector<std::string>> filterLists() {
    // All of its data is local: it needs neither a network nor a service manager.
    VTFindCareFilterService service(nullptr, nullptr);
    // Both fetches are started before either is waited for, so they can overlap on one service.
    // Futures from std::async wait in their destructors, so the service outlives both tasks even
    // if the first get() throws.
    auto languages = std::async(std::launch::async, [&] { return service.fetchLanguageList(); });
    auto types = std::async(std::launch::async, [&] { return service.fetchLocationTypeList(); });
    const auto lines = [](const auto& values) {
        std::vector<std::string> result;
        for (const auto& value : values)
            result.push_back(value.code + "=" + value.display);
        return result;
    };
    return {lines(languages.get()), lines(types.get())};
}

} // namespace

TEST(VTFindCareFilterService, ListsComeBackAsStored) {
    // Spanish stands before English and appears twice, so sorting or removing duplicates would
    // show. The additional "system" member must not disturb decoding.
    CoreTestSupport::ScopedListBundle bundle(Files{
        {"Languages", R"json([{"code":"es","display":"Spanish","system":"urn:ietf:bcp:47"},
                               {"code":"en","display":"English"},{"code":"es","display":"Spanish"}])json"},
        {"LocationTypes",
         R"json([{"code":"HOSP","display":"Hospital"},{"code":"PC","display":"Primary care clinic"}])json"}});
    const auto [languages, types] = filterLists();
    EXPECT_EQ(languages, (std::vector<std::string>{"es=Spanish", "en=English", "es=Spanish"}));
    EXPECT_EQ(types, (std::vector<std::string>{"HOSP=Hospital", "PC=Primary care clinic"}));
}

TEST(VTFindCareFilterService, MissingListIsEmptyAndABrokenOneFails) {
    {
        // "Languages" is left out altogether while "LocationTypes" is an empty array; both end as
        // an empty list.
        CoreTestSupport::ScopedListBundle bundle(Files{{"LocationTypes", "[]"}});
        const auto [languages, types] = filterLists();
        EXPECT_TRUE(languages.empty());
        EXPECT_TRUE(types.empty());
    }
    // The language list has one good entry and one whose code is a number, and the bad entry fails
    // the whole list. The location types are a single object where an array is needed.
    CoreTestSupport::ScopedListBundle bundle(
        Files{{"Languages", R"json([{"code":"en","display":"English"},{"code":7,"display":"Seven"}])json"},
              {"LocationTypes", R"json({"code":"HOSP","display":"Hospital"})json"}});
    VTFindCareFilterService service(nullptr, nullptr);
    // The exception is thrown on the worker thread, stored in the future and rethrown here by
    // get().
    EXPECT_THROW(std::async(std::launch::async, [&] { return service.fetchLanguageList(); }).get(),
                 Foundation::DecodingError);
    EXPECT_THROW(std::async(std::launch::async, [&] { return service.fetchLocationTypeList(); }).get(),
                 Foundation::DecodingError);
}

TEST(VTFindCareFilterService, ShippedListsAreOffered) {
    const auto [languages, types] = filterLists();
    EXPECT_FALSE(languages.empty());
    EXPECT_FALSE(types.empty());
}

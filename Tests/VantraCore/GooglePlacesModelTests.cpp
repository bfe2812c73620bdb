/*
 * Checks that the place models decode from answers of the Google Places web service, encode back
 * under the same key names, and compare by id and name. Each test passes literal JSON to decode,
 * which returns the model or lets the decoder's DecodingError through. No server or fixture is
 * involved, so the tests can run in any order.
 */
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceModel.h"

#include "Foundation/DecodingError.h"
#include "Foundation/JSONDecoder.h"
#include "Foundation/JSONEncoder.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

// Holds keys that no assertion reads, such as viewport and types, which decoding must tolerate.
// The longitude is written as the whole number -71 and must still be read as a double.
const char* details = R"({"html_attributions":[],"status":"OK","result":{
    "formatted_address":"233 Newbury St, Boston, MA 02116, USA","name":"Back Bay Primary Care",
    "place_id":"ChIJd8BlQ2BZwokRAFUEcm_qrcA","geometry":{"location":{"lat":42.3505,"lng":-71},
    "viewport":{}},"types":["doctor"]}})";

// T can't be deduced from the argument, so each call has to name the model.
template <class T> T decode(const std::string& json) {
    return Foundation::JSONDecoder().decode<T>(json);
}

} // namespace

TEST(GooglePlacesModels, ReadsAPlaceDetailsAnswer) {
    const auto answer = decode<VTGMPlaceDetailAPIResponse>(details);
    EXPECT_EQ(answer.result.name, "Back Bay Primary Care");
    EXPECT_EQ(answer.result.placeId, "ChIJd8BlQ2BZwokRAFUEcm_qrcA");
    EXPECT_EQ(answer.result.formattedAddress, "233 Newbury St, Boston, MA 02116, USA");
    EXPECT_DOUBLE_EQ(answer.result.geometry.location.lat, 42.3505);
    EXPECT_DOUBLE_EQ(answer.result.geometry.location.lng, -71.0);

    // Encoding must go back to the service's own names, place_id and not placeId, and rebuild the
    // nesting of geometry and location.
    const auto written = Foundation::JSONEncoder().encodeToValue(answer.result).toJSON();
    EXPECT_EQ(written["place_id"], "ChIJd8BlQ2BZwokRAFUEcm_qrcA");
    EXPECT_EQ(written["geometry"]["location"]["lat"], 42.3505);
}

TEST(GooglePlacesModels, IncompleteAnswersFailWithTheKey) {
    // Each row lacks or spoils one value. A null result counts as a failure like an absent one,
    // and the text "1" is not converted to a number for lat.
    const struct {
        const char* json;
        const char* key;
    } rows[] = {
        {R"({"result":{"place_id":"p","name":"n","geometry":{"location":{"lat":1,"lng":2}}}})",
         "formatted_address"},
        {R"({"result":null})", "result"},
        {R"({"status":"ZERO_RESULTS"})", "result"},
        {R"({"result":{"name":"n","formatted_address":"a","geometry":{"location":{"lat":1,"lng":2}}}})",
         "place_id"},
        {R"({"result":{"place_id":"p","name":"n","formatted_address":"a","geometry":{"location":{"lat":"1","lng":2}}}})",
         "lat"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json);
        try {
            decode<VTGMPlaceDetailAPIResponse>(row.json);
            // Reached only when decoding did not throw, which means an incomplete answer was
            // accepted.
            ADD_FAILURE() << "decoded";
        } catch (const Foundation::DecodingError& error) {
            // Looks for the key anywhere in the message, so the rest of the wording is free to
            // change.
            EXPECT_NE(std::string(error.what()).find(row.key), std::string::npos) << error.what();
        }
    }
}

TEST(GooglePlacesModels, ReadsPredictionsInOrder) {
    const auto list = decode<VTGMPlacePredictionList>(R"({"status":"OK","predictions":[
        {"description":"Boston, MA, USA","place_id":"b1","matched_substrings":[]},
        {"description":"Boston Common, Boston","place_id":"b2"},
        {"description":"Boston, MA, USA","place_id":"b1"}]})");
    // Asserted before the indexing below. The repeated b1 is kept: three entries in, three out, in
    // the order of the answer.
    ASSERT_EQ(list.predictions.size(), 3u);
    EXPECT_EQ(list.predictions[0].title(), "Boston, MA, USA");
    EXPECT_EQ(list.predictions[1].placeId, "b2");
    EXPECT_EQ(list.predictions[2].placeId, "b1");
    // An empty list is a valid answer, but a missing predictions key is an error even when the
    // status is OK.
    EXPECT_TRUE(decode<VTGMPlacePredictionList>(R"({"predictions":[]})").predictions.empty());
    EXPECT_THROW(decode<VTGMPlacePredictionList>(R"({"status":"OK"})"), Foundation::DecodingError);
    // One bad element fails the whole list; it is not dropped to save the first one.
    EXPECT_THROW(decode<VTGMPlacePredictionList>(
                     R"({"predictions":[{"description":"a","place_id":"1"},{"description":"b"}]})"),
                 Foundation::DecodingError);
}

TEST(GooglePlacesModels, PlacesAreEqualByIdAndName) {
    const VTGMPlaceDetailModel place("Home", "", "Boston, MA",
                                     VTGMGeometryModel(VTGMLocation(42.36, -71.05)));
    // The id is empty on both sides, so the name decides, and a different address and location do
    // not matter. Below, changing the id or the name alone is enough to make two places differ.
    EXPECT_EQ(place, VTGMPlaceDetailModel("Home", "", "Elsewhere", VTGMGeometryModel(VTGMLocation(0, 0))));
    EXPECT_FALSE(place == VTGMPlaceDetailModel("Home", "p1", "Boston, MA",
                                               VTGMGeometryModel(VTGMLocation(42.36, -71.05))));
    EXPECT_FALSE(place == VTGMPlaceDetailModel("Work", "", "Boston, MA",
                                               VTGMGeometryModel(VTGMLocation(42.36, -71.05))));
}

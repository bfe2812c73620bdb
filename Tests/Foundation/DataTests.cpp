/*
 * Checks that byte buffers keep their contents through base64 and through appends, and that random
 * identifiers survive a trip through their text form. Encoding and decoding are tested from one
 * table in both directions, with rejected texts beside it.
 */
#include "Foundation/Data.h"
#include "Foundation/UUID.h"

#include <gtest/gtest.h>

using Foundation::Data;

TEST(Data, Base64AndBase64URLRoundTripAndRejectBadText) {
    struct Case {
        std::string plain, base64, base64url;
    };
    const Case cases[] = {
        {"", "", ""},
        {"f", "Zg==", "Zg"},
        {"fo", "Zm8=", "Zm8"},
        {"foo", "Zm9v", "Zm9v"},
        {"\xfb\xff\xbf", "+/+/", "-_-_"},
    };
    for (const auto& c : cases) {
        Data data(c.plain);
        EXPECT_EQ(data.base64EncodedString(), c.base64);
        EXPECT_EQ(data.base64URLEncodedString(), c.base64url);
        EXPECT_EQ(Data::fromBase64(c.base64), data) << c.base64;
        EXPECT_EQ(Data::fromBase64URL(c.base64url), data) << c.base64url;
    }
    // "Zg=" has one padding sign too few, "Z" alone carries 6 bits and cannot make a byte, and
    // "Zh==" leaves a nonzero bit behind its single byte, so accepting it would give "f" a second
    // spelling.
    for (const char* bad : {"Zg=", "Z", "Zm9v!", "Zm 9v", "Zh=="})
        EXPECT_FALSE(Data::fromBase64(bad)) << bad;
    EXPECT_FALSE(Data::fromBase64URL("+/+/"));
}

TEST(Data, AppendingLeavingRoomKeepsSpareCapacityAfterTheBytes) {
    Data data;
    std::string expected;
    for (std::size_t length : {0, 1, 63, 64, 65, 1000, 4096, 100000, 3}) {
        const std::string piece(length, static_cast<char>('a' + length % 26));
        data.appendLeavingRoom(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
        expected += piece;
        EXPECT_EQ(data.toString(), expected);
        EXPECT_GE(data.bytes().capacity(), data.count() + Data::trailingRoom) << length;
    }
    // Growth is geometric: many small pieces move the bytes only a few times.
    Data pieces;
    // A move shows up as a changed data pointer. Doubling from 64 bytes passes 10000 in 8 steps,
    // so the bound of 20 also leaves room for a smaller growth factor.
    int moves = 0;
    for (int i = 0; i < 10000; ++i) {
        const auto* before = pieces.data();
        const std::uint8_t byte = 'x';
        pieces.appendLeavingRoom(&byte, 1);
        moves += pieces.data() != before;
    }
    EXPECT_LT(moves, 20);
}

TEST(UUID, RandomVersion4InUpperCaseAndParsesBack) {
    Foundation::UUID a, b;
    EXPECT_NE(a.uuidString(), b.uuidString());
    auto text = a.uuidString();
    ASSERT_EQ(text.size(), 36u);
    // Index 14 opens the third group: 8 digits, a dash, 4 digits and a dash come before it. The
    // version digit stands there.
    EXPECT_EQ(text[14], '4');
    EXPECT_EQ(Foundation::UUID::fromString(text), a);
    EXPECT_FALSE(Foundation::UUID::fromString("not-a-uuid"));
}

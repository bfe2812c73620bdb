/*
 * Parses property lists with libplist and copies the C node tree into PropertyListValue objects.
 * Input passes the XML check before conversion: XML directly, binary after being parsed and
 * written out again as XML. convert then walks the tree, calling convertArray and
 * convertDictionary, which call it back for each child. The file overload reads the bytes and uses
 * the same path.
 */
#include "Foundation/PropertyListSerialization.h"

#include "Foundation/Coding/PropertyListXMLCheck.h"

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

namespace Foundation {

namespace {

// Deeper trees than this are rejected rather than risking the stack on hostile input.
constexpr int maximumDepth = 256;

// plist_free releases a node with all its children, so only the root may be held this way; nodes
// reached through arrays and dictionaries belong to it.
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

// For memory that libplist allocates and the caller must free: dictionary keys, the iterator and
// the XML text.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using CString = std::unique_ptr<char, FreeDeleter>;

PropertyListValue convert(plist_t node, int depth);

PropertyListValue::Array convertArray(plist_t node, int depth) {
    PropertyListValue::Array result;
    const std::uint32_t count = plist_array_get_size(node);
    result.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        plist_t item = plist_array_get_item(node, i);
        if (!item)
            throw PropertyListError("property list array has a missing element");
        // Each level of nesting adds one to the depth, which convert checks before it goes further
        // down.
        result.push_back(convert(item, depth + 1));
    }
    return result;
}

PropertyListValue::Dictionary convertDictionary(plist_t node, int depth) {
    PropertyListValue::Dictionary result;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    // Owned from here on, so the iterator is freed also when a nested value throws.
    std::unique_ptr<void, FreeDeleter> iterOwner(iter);
    for (;;) {
        char* rawKey = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iter, &rawKey, &value);
        CString key(rawKey);
        // libplist marks the end of the dictionary with a null key, which is why rawKey starts as
        // null on each pass.
        if (!key)
            break;
        if (!value)
            throw PropertyListError("property list key \"" + std::string(key.get()) + "\" has no value");
        // If a key comes up twice, the later value replaces the earlier one.
        result.insert_or_assign(key.get(), convert(value, depth + 1));
    }
    return result;
}

PropertyListValue convert(plist_t node, int depth) {
    // The root has depth 0, so a value at depth 256 is still accepted and one at 257 throws.
    if (depth > maximumDepth)
        throw PropertyListError("property list is nested too deeply");
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t value = 0;
        plist_get_bool_val(node, &value);
        // The comparison yields a bool; returning the std::uint8_t itself would pick the int
        // constructor and store an integer.
        return value != 0;
    }
    case PLIST_UINT: {
        // libplist keeps integers unsigned; plists hold signed 64-bit values.
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Keeps the bit pattern, so a stored 0xFFFFFFFFFFFFFFFF comes back as -1.
        return static_cast<std::int64_t>(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_STRING: {
        // By pointer and length: plist_get_string_val asserts on a string holding a NUL byte.
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return text ? std::string(text, static_cast<std::size_t>(length)) : std::string();
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        if (!bytes || length == 0)
            return Data();
        return Data(reinterpret_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(length));
    }
    case PLIST_DATE: {
        std::int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // libplist counts seconds from the start of 2001, the same reference date: sec 10 and usec
        // 500000 give 10.5.
        return Date::fromTimeIntervalSinceReferenceDate(sec + usec / 1e6);
    }
    case PLIST_ARRAY:
        return convertArray(node, depth);
    case PLIST_DICT:
        return convertDictionary(node, depth);
    default:
        throw PropertyListError("property list holds an unsupported value type");
    }
}

} // namespace

PropertyListValue PropertyListSerialization::propertyList(const Data& data) {
    if (data.isEmpty())
        throw PropertyListError("property list is empty");
    // libplist takes a 32-bit length, so a larger count would be cut short by the cast below.
    if (data.count() > std::numeric_limits<std::uint32_t>::max())
        throw PropertyListError("property list is too large");
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.count());
    // Binary lists open with this marker; anything else is treated as XML and must pass the check
    // before libplist parses it.
    const bool binary = bytes.starts_with("bplist");
    if (!binary)
        checkXMLPropertyList(bytes);
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    PlistHandle owner(root);
    if (!root)
        throw PropertyListError("data is not a valid property list");
    if (binary) {
        // libplist aborts when it reads a dictionary key holding a NUL byte, which a binary plist
        // can carry; its XML form shows such faults to the same check as XML input.
        char* xml = nullptr;
        std::uint32_t length = 0;
        plist_to_xml(root, &xml, &length);
        CString xmlOwner(xml);
        if (!xml)
            throw PropertyListError("data is not a valid property list");
        // Must come before convert, which reads the dictionary keys.
        checkXMLPropertyList(std::string_view(xml, length));
    }
    return convert(root, 0);
}

PropertyListValue PropertyListSerialization::propertyList(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw PropertyListError("cannot read property list " + file.string());
    Data data(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
    // Parse errors know nothing of the file, so they are thrown again with its path in front.
    try {
        return propertyList(data);
    } catch (const PropertyListError& error) {
        throw PropertyListError(file.string() + ": " + error.what());
    }
}

} // namespace Foundation

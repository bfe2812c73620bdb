/*
 * Translates query and attribute dictionaries into calls on the shared KeychainStore. Each public
 * function runs its dictionaries through parse with a Use that decides which entries are allowed,
 * and gets back a ParsedItem of checked values and store columns. Parsing finishes before the
 * store is called, so a malformed dictionary changes nothing. Item attributes are driven by the
 * attributeSpecs table, the other entries by the branches of parseEntry. KeyItem converts between
 * key references and stored items.
 */
#include "Security/SecItem.h"

#include "Security/KeyItem.h"
#include "Security/KeychainStore.h"
#include "Security/SecKey.h"

#include <string>

namespace Security {
namespace {

using ItemClass = KeychainStore::ItemClass;
using Attributes = KeychainStore::Attributes;

// Selects the check and the conversion that attributeBytes applies to a value.
enum class Kind { bytes, accessible, keyType, keyClass, bitCount };

// Ties a public attribute name to the one item class that accepts it and to its column in the
// store. updatable is consulted only for the changes dictionary of SecItemUpdate.
struct AttributeSpec {
    const char* name;
    ItemClass itemClass;
    const char* column;
    Kind kind;
    bool updatable;
};

// Names must be unique, as the lookup stops at the first match. For keys only the tag may be
// updated; the other columns describe the key itself.
constexpr AttributeSpec attributeSpecs[] = {
    {kSecAttrService, ItemClass::genericPassword, "service", Kind::bytes, true},
    {kSecAttrAccount, ItemClass::genericPassword, "account", Kind::bytes, true},
    {kSecAttrGeneric, ItemClass::genericPassword, "generic", Kind::bytes, true},
    {kSecAttrAccessible, ItemClass::genericPassword, "accessible", Kind::accessible, true},
    {kSecAttrApplicationTag, ItemClass::key, "applicationTag", Kind::bytes, true},
    {kSecAttrApplicationLabel, ItemClass::key, "applicationLabel", Kind::bytes, false},
    {kSecAttrKeyType, ItemClass::key, "keyType", Kind::keyType, false},
    {kSecAttrKeyClass, ItemClass::key, "keyClass", Kind::keyClass, false},
    {kSecAttrKeySizeInBits, ItemClass::key, "keySizeInBits", Kind::bitCount, false},
};

// Null means the name is not an item attribute, and parseEntry then tries its own branches for
// class, values, results and limits.
const AttributeSpec* attributeSpec(const std::string& name) {
    for (const auto& spec : attributeSpecs)
        if (name == spec.name)
            return &spec;
    return nullptr;
}

// The stored bytes of an attribute value, or null when the value has the wrong type.
std::optional<std::string> attributeBytes(Kind kind, const CFTypeRef& value) {
    const std::string* text = value.string();
    switch (kind) {
    case Kind::bytes:
        // Text and data become the same bytes, so an item added with the text "abc" has the same
        // column value as a query holding those three bytes as data.
        if (text)
            return *text;
        if (auto* data = value.data())
            return data->toString();
        return std::nullopt;
    case Kind::accessible:
        if (text && (*text == kSecAttrAccessibleWhenUnlocked || *text == kSecAttrAccessibleAfterFirstUnlock))
            return *text;
        return std::nullopt;
    case Kind::keyType:
        if (text && *text == kSecAttrKeyTypeRSA)
            return *text;
        return std::nullopt;
    case Kind::keyClass:
        if (text && (*text == kSecAttrKeyClassPrivate || *text == kSecAttrKeyClassPublic))
            return *text;
        return std::nullopt;
    case Kind::bitCount:
        if (auto* number = value.number(); number && *number > 0)
            return std::to_string(*number);
        // At most six digits, so stoll cannot overflow. The round trip through a number drops
        // leading zeros: "02048" becomes "2048" and equals the form made from the number 2048.
        if (text && !text->empty() && text->size() < 7 &&
            text->find_first_not_of("0123456789") == std::string::npos)
            return std::to_string(std::stoll(*text));
        return std::nullopt;
    }
    return std::nullopt;
}

// Numbers work as booleans, with 0 as false. A value of another type gives null, which parseEntry
// rejects instead of treating it as false.
std::optional<bool> flag(const CFTypeRef& value) {
    if (auto* boolean = value.boolean())
        return *boolean;
    if (auto* number = value.number())
        return *number != 0;
    return std::nullopt;
}

// What a dictionary asks for: adding an item, finding items (with results), matching items to
// change or delete (no results), or the attributes to change.
enum class Use { add, copy, match, change };

// The checked form of one dictionary. valueData keeps "not given" apart from "given but empty",
// which matters to SecItemUpdate.
struct ParsedItem {
    ItemClass itemClass = ItemClass::genericPassword;
    Attributes attributes;
    std::optional<Foundation::Data> valueData;
    SecKeyRef valueRef;
    bool returnData = false;
    bool returnRef = false;
    KeychainStore::Limit limit = KeychainStore::Limit::one;
};

// The class is required: a missing, non-text or unknown one is an error, so the default in
// ParsedItem is not used as a fallback.
OSStatus parseClass(const CFDictionary& dictionary, ParsedItem& item) {
    auto* itemClass = dictionary.find(kSecClass);
    auto* name = itemClass ? itemClass->string() : nullptr;
    if (name && *name == kSecClassGenericPassword)
        item.itemClass = ItemClass::genericPassword;
    else if (name && *name == kSecClassKey)
        item.itemClass = ItemClass::key;
    else
        return errSecParam;
    return errSecSuccess;
}

// Checks one entry against the item class and the use, then records it. Unrecognised names are
// errors rather than ignored, so a mistyped attribute in a delete query cannot silently widen what
// it matches.
OSStatus parseEntry(const std::string& name, const CFTypeRef& value, Use use, ParsedItem& item) {
    bool isKey = item.itemClass == ItemClass::key;
    if (auto* spec = attributeSpec(name)) {
        // A service name in a key query fails here, for example, and so does a key type among the
        // attributes to change.
        if (spec->itemClass != item.itemClass || (use == Use::change && !spec->updatable))
            return errSecParam;
        auto bytes = attributeBytes(spec->kind, value);
        if (!bytes)
            return errSecParam;
        item.attributes[spec->column] = std::move(*bytes);
    } else if (name == kSecClass) {
        // parseClass has already read the class; all that is left is to refuse changing it.
        if (use == Use::change)
            return errSecParam;
    } else if (name == kSecValueData) {
        // Raw bytes are for generic passwords only; a key item is added through kSecValueRef
        // instead.
        if ((use != Use::add && use != Use::change) || isKey || !value.data())
            return errSecParam;
        item.valueData = *value.data();
    } else if (name == kSecValueRef) {
        if (use != Use::add || !isKey || !value.key())
            return errSecParam;
        item.valueRef = value.key();
    } else if (name == kSecReturnData || name == kSecReturnRef) {
        auto on = flag(value);
        if (use != Use::copy || !on || (name == kSecReturnRef && !isKey))
            return errSecParam;
        (name == kSecReturnData ? item.returnData : item.returnRef) = *on;
    } else if (name == kSecReturnAttributes || name == kSecReturnPersistentRef) {
        // A false flag is accepted and has no effect, so callers may spell out the default; only a
        // true one asks for a result that is not offered.
        auto on = flag(value);
        if (use != Use::copy || !on)
            return errSecParam;
        if (*on)
            return errSecUnimplemented;
    } else if (name == kSecMatchLimit) {
        auto* limit = value.string();
        if (use != Use::copy || !limit)
            return errSecParam;
        if (*limit == kSecMatchLimitOne)
            item.limit = KeychainStore::Limit::one;
        else if (*limit == kSecMatchLimitAll)
            item.limit = KeychainStore::Limit::all;
        else
            return errSecParam;
    } else {
        return errSecParam; // unknown here, or not offered (access groups, synchronisation)
    }
    return errSecSuccess;
}

// For Use::change the item's class must already be set from the query.
OSStatus parse(const CFDictionary& dictionary, Use use, ParsedItem& item) {
    // The class is read before the loop because parseEntry depends on it and the entries may come
    // in any order.
    if (use != Use::change)
        if (OSStatus status = parseClass(dictionary, item); status != errSecSuccess)
            return status;
    // Stops at the first bad entry and leaves item partly filled, so callers must not use it after
    // an error.
    for (const auto& [name, value] : dictionary)
        if (OSStatus status = parseEntry(name, value, use, item); status != errSecSuccess)
            return status;
    return errSecSuccess;
}

// A key item's attributes come from the key; any the caller gave must agree with them.
OSStatus keyItemToAdd(const ParsedItem& parsed, KeychainStore::Item& item) {
    if (!parsed.valueRef)
        return errSecParam;
    // The tag is handed to makeItem separately because it is the caller's label and cannot be
    // worked out from the key.
    std::optional<std::string> tag;
    if (auto it = parsed.attributes.find("applicationTag"); it != parsed.attributes.end())
        tag = it->second;
    if (OSStatus status = KeyItem::makeItem(parsed.valueRef, tag, item); status != errSecSuccess)
        return status;
    // A column that makeItem left unset reads as an empty string here, so a non-empty value from
    // the caller is refused rather than dropped.
    for (const auto& [column, bytes] : parsed.attributes)
        if (item.attributes[column] != bytes)
            return errSecParam;
    return errSecSuccess;
}

} // namespace

OSStatus SecItemAdd(const CFDictionary& attributes, CFTypeRef* result) {
    // Cleared before any check, so the caller does not see a stale value after an error.
    if (result)
        *result = nullptr;
    ParsedItem parsed;
    if (OSStatus status = parse(attributes, Use::add, parsed); status != errSecSuccess)
        return status;
    KeychainStore::Item item;
    if (parsed.itemClass == ItemClass::key) {
        if (OSStatus status = keyItemToAdd(parsed, item); status != errSecSuccess)
            return status;
    } else {
        item.attributes = parsed.attributes;
        // try_emplace keeps an accessibility the caller gave and fills in the default only when
        // there is none.
        item.attributes.try_emplace("accessible", kSecAttrAccessibleWhenUnlocked);
        // A password added without kSecValueData is stored with an empty value.
        item.value = parsed.valueData.value_or(Foundation::Data());
    }
    return KeychainStore::shared().add({std::move(item)});
}

OSStatus SecItemCopyMatching(const CFDictionary& query, CFTypeRef* result) {
    if (result)
        *result = nullptr;
    ParsedItem parsed;
    if (OSStatus status = parse(query, Use::copy, parsed); status != errSecSuccess)
        return status;
    if (parsed.returnData && parsed.returnRef)
        return errSecUnimplemented; // would need a dictionary result
    std::vector<KeychainStore::Item> items;
    // With neither flag set the call is an existence test: the status tells whether something
    // matched and the result stays null.
    bool withValues = parsed.returnData || parsed.returnRef;
    OSStatus status = KeychainStore::shared().copyMatching(parsed.itemClass, parsed.attributes, parsed.limit,
                                                           withValues, items);
    if (status != errSecSuccess || !withValues)
        return status;

    CFArray found;
    for (auto& item : items) {
        if (parsed.returnData) {
            found.emplace_back(std::move(item.value));
        } else {
            // One key that cannot be rebuilt fails the whole call, so the caller does not get a
            // list that is silently short.
            auto key = KeyItem::makeKey(item);
            if (!key)
                return errSecDecode;
            found.emplace_back(std::move(key));
        }
    }
    // With the "all" limit even a single match comes back as an array. front() relies on
    // copyMatching reporting success only when it returned at least one item.
    if (result)
        *result = parsed.limit == KeychainStore::Limit::all ? CFTypeRef(std::move(found)) : found.front();
    return errSecSuccess;
}

OSStatus SecItemUpdate(const CFDictionary& query, const CFDictionary& attributesToUpdate) {
    ParsedItem match, changes;
    if (OSStatus status = parse(query, Use::match, match); status != errSecSuccess)
        return status;
    // parse skips the class for changes, so it must be copied first; otherwise a key's tag would
    // be checked against the generic-password default and refused.
    changes.itemClass = match.itemClass;
    if (OSStatus status = parse(attributesToUpdate, Use::change, changes); status != errSecSuccess)
        return status;
    // An update that names no change is an error. Empty data still counts as a change, because
    // valueData is then set.
    if (changes.attributes.empty() && !changes.valueData)
        return errSecParam;
    return KeychainStore::shared().update(match.itemClass, match.attributes, changes.attributes,
                                          changes.valueData);
}

// Result flags, match limits and values are refused in this query. One that holds only the class
// leaves the attribute filter empty.
OSStatus SecItemDelete(const CFDictionary& query) {
    ParsedItem match;
    if (OSStatus status = parse(query, Use::match, match); status != errSecSuccess)
        return status;
    return KeychainStore::shared().remove(match.itemClass, match.attributes);
}

} // namespace Security

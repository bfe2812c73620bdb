#pragma once
// What a text input asks of the keyboard: layout, return key, correction and capitalisation.
// The simulated keyboard has one layout; the values are kept for code and accessibility.

namespace UIKit {

enum class UIKeyboardType { defaultType, asciiCapable, numbersAndPunctuation, URL, numberPad, phonePad, emailAddress,
                            decimalPad, webSearch };
enum class UIReturnKeyType { defaultType, go, google, join, next, route, search, send, done, continueType };
enum class UITextAutocorrectionType { defaultType, no, yes };
enum class UITextAutocapitalizationType { none, words, sentences, allCharacters };
enum class UITextSpellCheckingType { defaultType, no, yes };

} // namespace UIKit

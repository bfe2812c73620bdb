/*
 * Pins down how URL text is parsed, encoded and carried through requests and responses. Several
 * tests walk a table of inputs and print the failing entry. Escaped text is kept exactly as given,
 * decoded views such as path() are derived from it, and plain text is encoded when it enters
 * through a builder call. The last tests cover header fields and the independence of copies.
 */
#include "Foundation/HTTPURLResponse.h"
#include "Foundation/PercentEncoding.h"
#include "Foundation/URL.h"
#include "Foundation/URLComponents.h"
#include "Foundation/URLRequest.h"

#include <gtest/gtest.h>

using namespace Foundation;

// Compares two strengths of encoding. The component form leaves only letters, digits and -._~ bare
// in these cases, so text can sit inside one query value; the query form also keeps separators
// such as & and =. With "smith&_count=5000" the first gives one value, smith%26_count%3D5000,
// while the second would read as two parameters.
TEST(PercentEncoding, ComponentAndQueryAllowedTables) {
    struct Case {
        std::string text, component, queryAllowed;
    };
    const Case cases[] = {
        {" ", "%20", "%20"},
        {"&", "%26", "&"},
        {"=", "%3D", "="},
        {"+", "%2B", "+"},
        {"#", "%23", "%23"},
        {"%", "%25", "%25"},
        {"/", "%2F", "/"},
        {"?:@", "%3F%3A%40", "?:@"},
        {"|\"<>", "%7C%22%3C%3E", "%7C%22%3C%3E"},
        {"é", "%C3%A9", "%C3%A9"},
        {"-._~Az09", "-._~Az09", "-._~Az09"},
        {"smith&_count=5000", "smith%26_count%3D5000", "smith&_count=5000"},
        {"Tom & Jerry", "Tom%20%26%20Jerry", "Tom%20&%20Jerry"},
        {"a+b", "a%2Bb", "a+b"},
        {"50%", "50%25", "50%25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentEncodedComponent(c.text), c.component) << c.text;
        EXPECT_EQ(addingPercentEncoding(c.text, CharacterSet::urlQueryAllowed()), c.queryAllowed) << c.text;
        EXPECT_EQ(removingPercentEncoding(c.component), c.text) << c.component;
    }
    // 0xFF never occurs in UTF-8, so there is no text to encode and the result is nullopt, not an
    // escaped byte.
    EXPECT_EQ(addingPercentEncoding("\xff", CharacterSet::urlQueryAllowed()), std::nullopt);
    // Four of these escapes are cut short or not hex; %FF is well formed but decodes to a byte
    // that is not UTF-8, and it is refused as well.
    for (const char* bad : {"%", "%4", "%zz", "a%2", "%FF"})
        EXPECT_EQ(removingPercentEncoding(bad), std::nullopt) << bad;
    // A plus sign stays a plus sign instead of becoming a space as in form encoding, and
    // lower-case hex digits are accepted.
    EXPECT_EQ(removingPercentEncoding("a+b%2b"), "a+b+");
}

TEST(URL, ParsesOnlyWellFormedText) {
    const char* accepted[] = {
        "https://api.example.test/v1/appointments?status=booked",
        "http://127.0.0.1:8080/",
        "http://[::1]:8080/x",
        "https://a.test/fhir/appointments/$find",
        "https://a.test/p?near=1.5%7C2.5%7C10.0%7Cmi&date=ge2024-01-01T00:00:00+00:00",
        "https://a.test/CareTeam?participant=42&_include=*",
        "https://user:pw@a.test/#top",
        "file:///tmp/x",
        "vantra://callback?code=abc",
        "mailto:someone@example.test",
        "relative/path?x=1",
        "http://host:/",
    };
    for (const char* text : accepted) {
        auto url = URL::fromString(text);
        ASSERT_TRUE(url) << text;
        EXPECT_EQ(url->absoluteString(), text);
    }
    // Nothing is repaired on the way in: raw spaces, quotes, pipes and non-ASCII letters are
    // refused instead of being escaped. Other entries break the structure: a port above 65535 or
    // with letters in it, an unclosed IPv6 bracket, a second #, or a scheme that is empty or
    // starts with a digit. In a_b:c the underscore is not allowed in a scheme, and the colon keeps
    // the text from being a relative path.
    const char* rejected[] = {
        "",
        "https://a.test/a b",
        "https://a.test/?input=New York",
        "https://a.test/%zz",
        "https://a.test/%4",
        "ht tp://a.test",
        "1http://a.test",
        "https://a.test:99999/",
        "https://a.test:12ab/",
        "https://a b.test/",
        "https://a.test/é",
        "https://a.test/p?near=1.5|2.5",
        "https://a.test/\"q\"",
        "https://a.test/<x>",
        "https://a.test/#a#b",
        "http://[::1/x",
        ":no-scheme",
        "a_b:c",
    };
    for (const char* text : rejected)
        EXPECT_FALSE(URL::fromString(text)) << text;
}

TEST(URL, AccessorsReadThePartsWithoutReencoding) {
    struct Case {
        std::string text;
        std::optional<std::string> scheme, host;
        std::optional<int> port;
        std::string path;
        std::optional<std::string> query;
        std::string last;
    };
    // An absent host or query is nullopt, while an absent path is an empty string. In the first
    // entry path() decodes %20 and drops the trailing slash, giving "/v1/a b", whereas query()
    // returns x=%3a still escaped. IPv6 hosts lose their brackets, and a path of just "/" is its
    // own last component.
    const Case cases[] = {
        {"https://api.example.test/v1/a%20b/?x=%3a", "https", "api.example.test", std::nullopt, "/v1/a b",
         "x=%3a", "a b"},
        {"http://127.0.0.1:8080", "http", "127.0.0.1", 8080, "", std::nullopt, ""},
        {"http://[::1]:9/", "http", "::1", 9, "/", std::nullopt, "/"},
        {"https://a.test/oauth2/token", "https", "a.test", std::nullopt, "/oauth2/token", std::nullopt,
         "token"},
        {"relative/file.json", std::nullopt, std::nullopt, std::nullopt, "relative/file.json", std::nullopt,
         "file.json"},
    };
    for (const auto& c : cases) {
        auto url = URL::fromString(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme) << c.text;
        EXPECT_EQ(url->host(), c.host) << c.text;
        EXPECT_EQ(url->port(), c.port) << c.text;
        EXPECT_EQ(url->path(), c.path) << c.text;
        EXPECT_EQ(url->query(), c.query) << c.text;
        EXPECT_EQ(url->lastPathComponent(), c.last) << c.text;
    }
}

TEST(URL, AppendingPathComponentEncodesOneStep) {
    struct Case {
        std::string base, component, expected;
    };
    // The component is plain text, so "50%?#" becomes 50%25%3F%23 and cannot start a query or
    // fragment, but a slash inside it still separates folders. One slash joins the two parts
    // whether or not the base ends in one, and an existing query stays behind the new path:
    // v1?q=%3a plus x gives v1/x?q=%3a.
    const Case cases[] = {
        {"https://a.test/v1", "a b", "https://a.test/v1/a%20b"},
        {"https://a.test/v1/", "x", "https://a.test/v1/x"},
        {"https://a.test", "x", "https://a.test/x"},
        {"https://a.test/v1?q=%3a", "x", "https://a.test/v1/x?q=%3a"},
        {"https://a.test/v1", "50%?#", "https://a.test/v1/50%25%3F%23"},
        {"https://a.test/v1", "é", "https://a.test/v1/%C3%A9"},
        {"file:///data/", "images/x.png", "file:///data/images/x.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(URL::fromString(c.base)->appendingPathComponent(c.component).absoluteString(), c.expected)
            << c.base << " + " << c.component;
    }
}

TEST(URL, LoopbackIsDecidedOnTheParsedHost) {
    // The whole host must match: localhost in any case, ::1 with or without brackets, or four
    // decimal parts starting with 127. A test on the prefix alone would accept 127.evil.example, a
    // name that DNS can point anywhere. Short, hex and IPv4-mapped spellings such as 127.1 count
    // as not loopback.
    const std::pair<const char*, bool> hosts[] = {
        {"127.0.0.1", true},
        {"127.9.9.9", true},
        {"[::1]", true},
        {"::1", true},
        {"localhost", true},
        {"LocalHost", true},
        {"127.evil.example", false},
        {"127.0.0.1.nip.example", false},
        {"localhost.example", false},
        {"0x7f.1", false},
        {"127.1", false},
        {"128.0.0.1", false},
        {"::ffff:127.0.0.1", false},
        {"", false},
    };
    for (const auto& [host, loopback] : hosts)
        EXPECT_EQ(Foundation::isLoopbackHost(host), loopback) << host;

    // Here the host has to be cut out of the URL first: user information before @ is not part of
    // it, and a file URL has none to compare.
    const std::pair<const char*, bool> urls[] = {
        {"http://127.0.0.1:8080/x", true},
        {"http://[::1]/", true},
        {"http://localhost/", true},
        {"http://%6Cocalhost/", true}, // escapes are decoded first
        {"http://127.evil.example/", false},
        {"http://user@127.0.0.1.nip.example/", false},
        {"file:///tmp/x", false},
    };
    for (const auto& [text, loopback] : urls)
        EXPECT_EQ(URL::fromString(text)->isLoopback(), loopback) << text;
}

TEST(URL, FileURLs) {
    auto empty = URL::fileURLWithPath("");
    EXPECT_TRUE(empty.isFileURL());
    EXPECT_TRUE(empty.absoluteString().starts_with("file:///"));
    EXPECT_TRUE(empty.absoluteString().ends_with("/"));
    EXPECT_EQ(URL::fileURLWithPath("/tmp/a b%").absoluteString(), "file:///tmp/a%20b%25");
    EXPECT_EQ(URL::fileURLWithPath("/tmp/a b%").path(), "/tmp/a b%");
    EXPECT_FALSE(URL::fromString("https://a.test/")->isFileURL());
}

TEST(URLComponents, QueryItemsDecodeAndEncodeEachValue) {
    auto components =
        URLComponents::fromString("vantra://callback?code=abc%2Fdef%20g&state=x&flag&code=second");
    ASSERT_TRUE(components);
    auto items = components->queryItems();
    ASSERT_TRUE(items);
    // The repeated code key is kept as a separate item, in order, so a caller looking up a key has
    // to decide which one counts.
    ASSERT_EQ(items->size(), 4u);
    EXPECT_EQ((*items)[0], (URLQueryItem{"code", "abc/def g"}));
    // flag has no equals sign and so no value; the builder below turns nullopt back into a bare
    // name.
    EXPECT_EQ((*items)[2], (URLQueryItem{"flag", std::nullopt}));
    EXPECT_EQ((*components->percentEncodedQueryItems())[0].value, "abc%2Fdef%20g");

    URLComponents built;
    built.setScheme("https");
    built.setHost("a.test");
    built.setPort(8443);
    built.setPath("/fhir/a b");
    // Values go in as plain text and each is escaped by the component rules, so the & in
    // smith&_count=5000 cannot begin a second parameter and + cannot be read as a space.
    built.setQueryItems(std::vector<URLQueryItem>{{"name", "smith&_count=5000"},
                                                  {"q", "Tom & Jerry"},
                                                  {"sum", "a+b"},
                                                  {"rate", "50%"},
                                                  {"bare", std::nullopt}});
    EXPECT_EQ(built.string(), "https://a.test:8443/fhir/a%20b"
                              "?name=smith%26_count%3D5000&q=Tom%20%26%20Jerry&sum=a%2Bb&rate=50%25&bare");
    auto url = built.url();
    ASSERT_TRUE(url);
    auto back = URLComponents(*url).queryItems();
    EXPECT_EQ((*back)[0].value, "smith&_count=5000");
    EXPECT_EQ((*back)[2].value, "a+b");
    EXPECT_EQ((*back)[3].value, "50%");

    // Passing nullopt removes the query together with its question mark, whereas an empty list
    // keeps a bare one.
    built.setQueryItems(std::nullopt);
    EXPECT_EQ(built.string(), "https://a.test:8443/fhir/a%20b");
    built.setQueryItems(std::vector<URLQueryItem>{});
    EXPECT_EQ(built.string(), "https://a.test:8443/fhir/a%20b?");
}

TEST(URLComponents, KeepsPercentEncodedPartsAndRefusesBrokenOnes) {
    auto components = URLComponents::fromString("https://a.test/oauth2/token?x=%3a%2B");
    ASSERT_TRUE(components);
    EXPECT_EQ(components->host(), "a.test");
    EXPECT_EQ(components->path(), "/oauth2/token");
    // The lower-case %3a is not rewritten as %3A, and %2B is not decoded, so the URL rebuilt from
    // the parts equals the input.
    EXPECT_EQ(components->percentEncodedQuery(), "x=%3a%2B");
    EXPECT_EQ(components->url()->absoluteString(), "https://a.test/oauth2/token?x=%3a%2B");
    EXPECT_FALSE(URLComponents::fromString(""));
    EXPECT_FALSE(URLComponents::fromString("https://a.test/a b"));

    components->setPercentEncodedPath("relative");
    EXPECT_FALSE(components->url()); // a path after a host must start with "/"
    components->setPercentEncodedPath("/a b");
    EXPECT_FALSE(components->url());
}

TEST(URLRequest, DefaultsAndCaseInsensitiveHeaders) {
    URLRequest request(*URL::fromString("https://a.test/"));
    EXPECT_EQ(request.httpMethod(), "GET");
    EXPECT_EQ(request.timeoutInterval(), 60);
    EXPECT_EQ(request.cachePolicy(), URLRequest::CachePolicy::useProtocolCachePolicy);
    EXPECT_FALSE(request.httpBody());

    request.setValue("application/json", "Content-Type");
    request.setValue("text/plain", "content-type");
    EXPECT_EQ(request.value("CONTENT-TYPE"), "text/plain");
    EXPECT_EQ(request.allHTTPHeaderFields().count(), 1u);
    // The second set replaced the value but kept the first spelling of the name.
    EXPECT_EQ(request.allHTTPHeaderFields().fields()[0].first, "Content-Type");
    request.addValue("b", "Accept");
    request.addValue("c", "accept");
    EXPECT_EQ(request.value("Accept"), "b, c");
    request.setValue(std::nullopt, "ACCEPT");
    EXPECT_FALSE(request.value("Accept"));

    // mimeType() drops the parameters after the semicolon, trims the blanks and lowers the case,
    // so callers can compare it directly.
    HTTPURLResponse response(
        *URL::fromString("https://a.test/"), 200,
        {{"Content-Type", " Application/FHIR+JSON ; charset=utf-8"}, {"Content-Length", "12"}});
    EXPECT_EQ(response.mimeType(), "application/fhir+json");
    EXPECT_EQ(response.expectedContentLength(), 12);
}

// Copies of header fields and URLs share their storage; a change to one copy reaches no other,
// and a URL moved from is still the URL it was.
TEST(URLRequest, CopiesStayIndependent) {
    HTTPHeaderFields defaults{{"Accept", "application/json"},
                              {"User-Agent", "App/1.0 (a long product string)"}};
    HTTPHeaderFields copy = defaults;
    EXPECT_EQ(copy, defaults);
    copy.set("Accept", "text/plain");
    copy.add("User-Agent", "more");
    copy.remove("Missing");
    EXPECT_EQ(defaults.value("Accept"), "application/json");
    EXPECT_EQ(defaults.value("User-Agent"), "App/1.0 (a long product string)");
    EXPECT_EQ(copy.value("User-Agent"), "App/1.0 (a long product string), more");
    EXPECT_NE(copy, defaults);

    HTTPHeaderFields merged;
    // The target was empty and now holds the same two fields; removing one leaves a count of 1
    // here and 2 in the source.
    merged.merge(defaults);
    merged.remove("Accept");
    EXPECT_EQ(merged.count(), 1u);
    EXPECT_EQ(defaults.count(), 2u);

    URLRequest request(*URL::fromString("https://a.test/records?page=2"));
    URLRequest attempt = request;
    attempt.setValue("Bearer t", "Authorization");
    attempt.setURL(URL::fromString("https://b.test/"));
    EXPECT_FALSE(request.value("Authorization"));
    EXPECT_EQ(request.url()->absoluteString(), "https://a.test/records?page=2");

    URL url = *request.url();
    URL moved = std::move(url);
    EXPECT_EQ(url.absoluteString(), "https://a.test/records?page=2");
    EXPECT_EQ(moved.query(), "page=2");
    EXPECT_EQ(moved, url);
}

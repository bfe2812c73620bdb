#pragma once
// Internal: a small JSON text writer for encoding. Containers that end up empty can be rolled back,
// so encoded FHIR never holds empty objects or arrays.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace FHIR::JSON {

class Writer {
public:
    struct Mark {
        size_t size;
        bool first;
    };

    void beginObject();
    // Returns false when nothing was written inside.
    bool endObject();
    void beginArray();
    bool endArray();
    void key(std::string_view key);
    void string(std::string_view text);
    // Writes JSON text that is already valid (number literals, unknown members).
    void raw(std::string_view json);
    void boolean(bool value);
    void integer(std::int64_t value);
    void null();

    Mark mark() const;
    void rollback(Mark mark);

    std::string take() { return std::move(out_); }

private:
    bool closeContainer(char bracket);
    void beforeValue();
    void separate();
    std::string out_;
    // One entry per open container: bit 0 = array, bit 1 = nothing written yet.
    std::vector<unsigned char> levels_;
};

} // namespace FHIR::JSON

#pragma once
// Mapping between plain record classes and JSON objects.
//
// A record is a class with public fields whose names are also its JSON keys. It lists
// its fields once, in the order they are written, through a member template:
//
//     struct SettingsRecord {
//         bool IsRadioOn = true;
//         std::vector<int> Locks{0, 1};
//         template <class Visitor> void VisitFields(Visitor& v) {
//             v("IsRadioOn", IsRadioOn);
//             v("Locks", Locks);
//         }
//     };
//
// Field types: bool, int (32-bit), float, double, std::string, another record, and
// std::vector of any of these (arrays of numbers, of strings, lists of records).
//
// Reading rules: a missing key leaves the field's default; unknown keys are ignored;
// ints come only from integral JSON numbers that fit 32 bits (3.0 reads as 3, 3.5 fails);
// floats from any number; bools only from true/false; a key of the wrong type fails the
// read with an error naming the field ("Levels[2].PassStep: expected an integer, got a
// string"). A failed read leaves the target untouched. Nothing here throws.
//
// Writing: a compact JSON object in field order. Floats are written with the shortest
// text that reads back to the same single-precision value (0.667f is written 0.667).
// Infinite and NaN floats have no JSON form and are written as null, which reads back
// as an error.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng::json {

using Json = nlohmann::ordered_json;

static_assert(sizeof(int) == 4, "record ints are 32-bit");

struct ReadResult {
    bool ok = true;
    std::string error;  // empty when ok

    explicit operator bool() const { return ok; }
    static ReadResult Success() { return {}; }
    static ReadResult Failure(std::string text) { return {false, std::move(text)}; }
};

namespace detail {

// Stands in for a visitor when testing whether a type is a record.
struct FieldProbe {
    template <class T>
    void operator()(std::string_view, T&) {}
};

}  // namespace detail

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, detail::FieldProbe& probe) {
    record.VisitFields(probe);
};

// A parsed JSON value. The readers take it by exact type, because a JSON value can be
// built from any string and would otherwise capture calls meant for the text readers.
template <class J>
concept JsonValue = std::is_same_v<J, Json>;

// Parses JSON text; on bad text returns the parser's message with its position.
ReadResult ParseJson(std::string_view text, Json& out);

// Scalar conversions shared by the reader and writer. Each returns an empty string on
// success, else what was wrong (without the field name).
std::string ReadScalar(const Json& value, bool& out);
std::string ReadScalar(const Json& value, int& out);
std::string ReadScalar(const Json& value, float& out);
std::string ReadScalar(const Json& value, double& out);
std::string ReadScalar(const Json& value, std::string& out);
Json FloatToJson(float value);

// "Levels" + 2 -> "Levels[2]"; "" + "Name" -> "Name"; "Level" + "Name" -> "Level.Name".
std::string ElementPath(const std::string& path, std::size_t index);
std::string FieldPath(const std::string& path, std::string_view name);
const char* JsonTypeName(const Json& value);

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
std::string ReadValue(const Json& value, T& out, const std::string& path);

// Visits a record's fields and reads each present key. Stops at the first error.
class FieldReader {
public:
    FieldReader(const Json& object, std::string path) : m_object(object), m_path(std::move(path)) {}

    template <class T>
    void operator()(std::string_view name, T& field) {
        if (!m_error.empty()) return;
        const auto found = m_object.find(name);
        if (found == m_object.end()) return;
        m_error = ReadValue(*found, field, FieldPath(m_path, name));
    }

    const std::string& Error() const { return m_error; }

private:
    const Json& m_object;
    std::string m_path;
    std::string m_error;
};

template <class T>
std::string ReadValue(const Json& value, T& out, const std::string& path) {
    if constexpr (Record<T>) {
        if (!value.is_object()) {
            return (path.empty() ? std::string("record") : path) + ": expected an object, got " +
                   JsonTypeName(value);
        }
        FieldReader reader(value, path);
        out.VisitFields(reader);
        return reader.Error();
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) return path + ": expected an array, got " + JsonTypeName(value);
        T elements;
        elements.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type element{};
            std::string error = ReadValue(value[i], element, ElementPath(path, i));
            if (!error.empty()) return error;
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return {};
    } else {
        static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                          std::is_same_v<T, double> || std::is_same_v<T, std::string>,
                      "a record field must be bool, int, float, double, std::string, a record or a vector of these");
        std::string error = ReadScalar(value, out);
        if (!error.empty()) return path + ": " + error;
        return {};
    }
}

template <class T>
Json WriteValue(const T& value);

// Visits a record's fields and appends each to a JSON object in visiting order.
class FieldWriter {
public:
    explicit FieldWriter(Json& object) : m_object(object) {}

    template <class T>
    void operator()(std::string_view name, const T& field) {
        m_object[std::string(name)] = WriteValue(field);
    }

private:
    Json& m_object;
};

template <class T>
Json WriteValue(const T& value) {
    if constexpr (Record<T>) {
        Json object = Json::object();
        FieldWriter writer(object);
        // VisitFields is declared non-const so one list serves reading and writing;
        // the writer only reads the fields.
        const_cast<T&>(value).VisitFields(writer);
        return object;
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(WriteValue(element));
        return array;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(value);
    } else {
        return Json(value);
    }
}

std::string DumpCompact(const Json& value);

// Finds the array of a table: the root itself, or the member `wrapperKey` of a root
// object, or (when wrapperKey is empty) the only array member of a root object.
ReadResult FindTableArray(const Json& root, std::string_view wrapperKey, const Json*& array, std::string& path);

}  // namespace detail

// --- reading ----------------------------------------------------------------------

namespace detail {

// Reads `value` over `start` and hands the result to `out` only when the whole read
// succeeded, so a failed read leaves `out` untouched.
template <class T>
ReadResult ReadAllOrNothing(const Json& value, T start, T& out, const std::string& path) {
    std::string error = ReadValue(value, start, path);
    if (!error.empty()) return ReadResult::Failure(std::move(error));
    out = std::move(start);
    return ReadResult::Success();
}

// Parses `text` and reads the value with `read`; bad text is the parser's failure.
template <class Read>
ReadResult ParseThenRead(std::string_view text, Read read) {
    Json value;
    if (ReadResult parsed = ParseJson(text, value); !parsed) return parsed;
    return read(value);
}

}  // namespace detail

template <JsonValue J, Record R>
ReadResult ReadRecord(const J& value, R& record) {
    return detail::ReadAllOrNothing(value, record, record, "");
}

template <Record R>
ReadResult ReadRecord(std::string_view text, R& record) {
    return detail::ParseThenRead(text, [&](const Json& value) { return ReadRecord(value, record); });
}

namespace detail {

// Visits a record's fields and reads each present key on its own: a field that does not
// read keeps the record's value, and its error is noted. A nested record is read the
// same way, field by field; a list is read whole or kept whole.
class KeepingFieldReader {
public:
    KeepingFieldReader(const Json& object, std::string path, std::vector<std::string>& errors)
        : m_object(object), m_path(std::move(path)), m_errors(errors) {}

    template <class T>
    void operator()(std::string_view name, T& field) {
        const auto found = m_object.find(name);
        if (found == m_object.end()) return;
        const std::string path = FieldPath(m_path, name);
        if constexpr (Record<T>) {
            if (found->is_object()) {
                KeepingFieldReader nested(*found, path, m_errors);
                field.VisitFields(nested);
                return;
            }
        }
        T read = field;
        if (std::string error = ReadValue(*found, read, path); !error.empty()) {
            m_errors.push_back(std::move(error));
            return;
        }
        field = std::move(read);
    }

private:
    const Json& m_object;
    std::string m_path;
    std::vector<std::string>& m_errors;
};

}  // namespace detail

// Reads every field of `text` that it can over `record`. Fails, leaving `record`
// untouched, only when the text is not JSON or not an object; otherwise each field that
// does not read keeps its value in `record` and its error goes to `badFields`.
template <Record R>
ReadResult ReadRecordKeepingGood(std::string_view text, R& record, std::vector<std::string>& badFields) {
    Json value;
    if (ReadResult parsed = ParseJson(text, value); !parsed) return parsed;
    if (!value.is_object()) return ReadResult::Failure(std::string("record: expected an object, got ") + JsonTypeName(value));
    detail::KeepingFieldReader reader(value, "", badFields);
    record.VisitFields(reader);
    return ReadResult::Success();
}

// A JSON array of records. Elements are fresh records (defaults, then the element's keys).
template <JsonValue J, Record R>
ReadResult ReadRecords(const J& value, std::vector<R>& records) {
    return detail::ReadAllOrNothing(value, std::vector<R>{}, records, "");
}

template <Record R>
ReadResult ReadRecords(std::string_view text, std::vector<R>& records) {
    return detail::ParseThenRead(text, [&](const Json& value) { return ReadRecords(value, records); });
}

// A table file: either a bare array of records, or an object wrapping that array. With
// a wrapperKey the array must be that member; without one, a wrapping object must have
// exactly one array member.
template <JsonValue J, Record R>
ReadResult ReadTable(const J& root, std::vector<R>& rows, std::string_view wrapperKey = {}) {
    const Json* array = nullptr;
    std::string path;
    if (ReadResult found = detail::FindTableArray(root, wrapperKey, array, path); !found) return found;
    return detail::ReadAllOrNothing(*array, std::vector<R>{}, rows, path);
}

template <Record R>
ReadResult ReadTable(std::string_view text, std::vector<R>& rows, std::string_view wrapperKey = {}) {
    return detail::ParseThenRead(text, [&](const Json& root) { return ReadTable(root, rows, wrapperKey); });
}

// --- writing ----------------------------------------------------------------------

template <Record R>
Json ToJson(const R& record) {
    return detail::WriteValue(record);
}

template <Record R>
std::string WriteRecord(const R& record) {
    return detail::DumpCompact(ToJson(record));
}

template <Record R>
std::string WriteRecords(const std::vector<R>& records) {
    return detail::DumpCompact(detail::WriteValue(records));
}

}  // namespace eng::json

/*
 * Reads typed fields from JSON and checks three things for each read: the value left in the
 * variable, the returned flag, and the exact error text. A read returns true only if it stored a
 * value. A field that is absent leaves the variable alone without an error, while one of the wrong
 * kind leaves it alone and logs one line naming file, object and field. The tests go through one
 * helper, which builds the reader and collects those lines.
 */
#include "platform/scene/FieldReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

enum class Shape { Round, Square, Star };

// What one read returned and the error lines it logged.
struct Outcome {
    bool read = false;
    std::vector<std::string> errors;
};

// Runs `read` on a reader over the fields of a component at "Root/Child" in "Prefabs/Test".
template <class Read>
Outcome ReadWith(const char* fieldsJson, Read read) {
    // Without this, errors of the previous case would be counted for this one.
    eng::Log::ClearRecent();
    const auto fields = nlohmann::json::parse(fieldsJson);
    eng::FieldReader reader(fields, "Prefabs/Test", "Root/Child");
    Outcome outcome;
    outcome.read = read(reader);
    for (const auto& line : eng::Log::Recent(10)) {
        if (line.level == eng::LogLevel::Error) outcome.errors.push_back(line.text);
    }
    // The reader's own count has to agree with the lines in the log. Only the latest 10 lines are
    // collected, which is ample as the reads here log two errors at most.
    EXPECT_EQ(reader.errorCount(), static_cast<int>(outcome.errors.size()));
    return outcome;
}

TEST(FieldReaderTest, EachKindReadsItsValueAndAWrongKindKeepsTheDefault) {
    eng::Log::SetEcho(false);
    struct Case {
        const char* fields;
        bool read;
        const char* error;  // empty: no error
        std::string value;  // what the field holds afterwards, as text
    };
    // Joins the items with commas, so a and b give "a,b"; an empty list gives an empty text, which
    // differs from the untouched "keep".
    auto asText = [](const auto& value) {
        std::string text;
        for (const auto& item : value) text += (text.empty() ? "" : ",") + std::string(item);
        return text;
    };
    // Lists of strings: all or nothing.
    const Case lists[] = {
        {R"({"names":["a","b"]})", true, "", "a,b"},
        {R"({"names":[]})", true, "", ""},
        {R"({"names":["a",2]})", false, "field \"names\": expected a list of strings", "keep"},
        {R"({"names":"a"})", false, "field \"names\": expected a list of strings", "keep"},
        {R"({})", false, "", "keep"},
    };
    for (const Case& c : lists) {
        // The starting item tells a list that was read as empty from one that was not read: the
        // first leaves nothing, the second leaves "keep".
        std::vector<std::string> names{"keep"};
        const Outcome outcome = ReadWith(c.fields, [&](eng::FieldReader& r) { return r.Read("names", names); });
        EXPECT_EQ(outcome.read, c.read) << c.fields;
        EXPECT_EQ(asText(names), c.value) << c.fields;
        // One error or none, never one for each bad item. ASSERT guards the indexing below.
        ASSERT_EQ(outcome.errors.size(), std::string(c.error).empty() ? 0u : 1u) << c.fields;
        if (!outcome.errors.empty()) {
            EXPECT_EQ(outcome.errors[0], std::string("Prefabs/Test: object Root/Child, ") + c.error);
        }
    }

    std::vector<float> numbers{9};
    EXPECT_TRUE(ReadWith(R"({"n":[1,2.5]})", [&](eng::FieldReader& r) { return r.Read("n", numbers); }).read);
    EXPECT_EQ(numbers, (std::vector<float>{1, 2.5f}));
    // The 1 is valid and comes before the bad item, but must not be stored: the list still holds 1
    // and 2.5 from the read above.
    EXPECT_EQ(ReadWith(R"({"n":[1,"x"]})", [&](eng::FieldReader& r) { return r.Read("n", numbers); }).errors.size(),
              1u);
    EXPECT_EQ(numbers, (std::vector<float>{1, 2.5f}));

    int whole = 3;
    float number = 0.5f;
    bool flag = false;
    // Only the middle field fits: 1.5 is not whole, 2 is accepted for a float, and 1 does not
    // count as true.
    const Outcome scalars = ReadWith(R"({"whole":1.5,"number":2,"flag":1})", [&](eng::FieldReader& r) {
        // Every field is read, whatever the one before gave.
        bool any = r.Read("whole", whole);
        // The read stands to the left of the or, since the other way round a true result so far
        // would skip it.
        any = r.Read("number", number) || any;
        return r.Read("flag", flag) || any;
    });
    EXPECT_EQ(whole, 3);
    EXPECT_FLOAT_EQ(number, 2.0f);
    EXPECT_FALSE(flag);
    // Errors come in the order in which the fields were read.
    EXPECT_EQ(scalars.errors, (std::vector<std::string>{
                                  "Prefabs/Test: object Root/Child, field \"whole\": expected a whole number",
                                  "Prefabs/Test: object Root/Child, field \"flag\": expected true or false"}));
}

TEST(FieldReaderTest, AChoiceIsOneOfItsNamesAndAnyOtherIsReportedWithTheList) {
    eng::Log::SetEcho(false);
    struct Case {
        const char* fields;
        Shape expected;
        const char* error;
    };
    const Case cases[] = {
        {R"({"shape":"Star"})", Shape::Star, ""},
        {R"({"shape":"Round"})", Shape::Round, ""},
        {R"({})", Shape::Square, ""},
        {R"({"shape":"star"})", Shape::Square, "field \"shape\": expected \"Round\", \"Square\" or \"Star\""},
        {R"({"shape":1})", Shape::Square, "field \"shape\": expected a string"},
    };
    for (const Case& c : cases) {
        // Square is neither the first nor the last name, so a reader that fell back to either end
        // of the list would be noticed.
        Shape shape = Shape::Square;
        const Outcome outcome = ReadWith(c.fields, [&](eng::FieldReader& r) {
            return r.ReadChoice("shape", shape,
                                {{"Round", Shape::Round}, {"Square", Shape::Square}, {"Star", Shape::Star}});
        });
        EXPECT_EQ(shape, c.expected) << c.fields;
        // True only for a valid name. The empty object is the case with no error that still
        // returns false, as nothing was read.
        EXPECT_EQ(outcome.read, std::string(c.error).empty() && std::string(c.fields) != "{}") << c.fields;
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(outcome.errors.empty()) << c.fields;
        } else {
            ASSERT_EQ(outcome.errors.size(), 1u) << c.fields;
            EXPECT_EQ(outcome.errors[0], std::string("Prefabs/Test: object Root/Child, ") + c.error);
        }
    }
}

}  // namespace

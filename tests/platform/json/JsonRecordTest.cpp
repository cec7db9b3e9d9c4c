/*
 * Checks reading and writing of records as JSON text, where a record lists its fields through a
 * VisitFields template. Two local records, one nested in the other, cover scalars, strings,
 * arrays, a nested record and an array of records. Some tests compare whole records through the
 * defaulted operator==, others run a list of texts against the expected output or a fragment of
 * the expected error. Each test builds its own records, so nothing carries over from one to the
 * next.
 */
#include "platform/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct RowRecord {
    int Level = 0;
    std::string Name;
    float Scale = 1.0f;

    // The same pass serves reading and writing, with fields handed over by reference so that a
    // reader can assign them. Each string is the JSON key, and the order of the calls is the order
    // of the keys in the written text.
    template <class Visitor>
    void VisitFields(Visitor& v) {
        v("Level", Level);
        v("Name", Name);
        v("Scale", Scale);
    }
    bool operator==(const RowRecord&) const = default;
};

struct SampleRecord {
    float Rate = 0;
    // Defaults here and below differ from zero or empty, so a read that cleared a field whose key
    // is absent would show up in the comparison.
    int Count = 7;
    bool IsOn = true;
    std::string Title = "none";
    std::vector<int> Locks{0, 0, 1};
    std::vector<float> Weights;
    std::vector<std::string> Tags;
    RowRecord Best;
    std::vector<RowRecord> Rows;

    template <class Visitor>
    void VisitFields(Visitor& v) {
        v("Rate", Rate);
        v("Count", Count);
        v("IsOn", IsOn);
        v("Title", Title);
        v("Locks", Locks);
        v("Weights", Weights);
        v("Tags", Tags);
        v("Best", Best);
        v("Rows", Rows);
    }
    // Compares member by member. A new field joins this by itself, but is read and written only
    // once VisitFields names it too.
    bool operator==(const SampleRecord&) const = default;
};

TEST(JsonRecordTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    SampleRecord record;
    // Best carries Name alone, so its Level and Scale have to keep their defaults: a nested record
    // is filled in, not replaced.
    const auto result = eng::json::ReadRecord(R"({"Count":5,"Unknown":[1,2],"Best":{"Name":"x"}})", record);
    ASSERT_TRUE(result) << result.error;

    SampleRecord expected;
    expected.Count = 5;
    expected.Best.Name = "x";
    EXPECT_EQ(record, expected);
}

TEST(JsonRecordTest, WriterKeepsFieldOrderAndIsCompact) {
    SampleRecord record;
    record.Rows.push_back({2, "b", 0.5f});
    // Fields still at their defaults are written too, and whole floats keep a point, so 0 becomes
    // 0.0.
    EXPECT_EQ(eng::json::WriteRecord(record),
              R"({"Rate":0.0,"Count":7,"IsOn":true,"Title":"none","Locks":[0,0,1],"Weights":[],"Tags":[],)"
              R"("Best":{"Level":0,"Name":"","Scale":1.0},"Rows":[{"Level":2,"Name":"b","Scale":0.5}]})");
}

TEST(JsonRecordTest, NestedRecordsAndArraysRoundTrip) {
    SampleRecord record;
    record.Rate = 0.667f;
    // The smallest 32-bit int, spelled as a subtraction because 2147483648 by itself does not fit
    // an int.
    record.Count = -2147483647 - 1;
    record.IsOn = false;
    record.Title = "数据 \"quoted\"\n";
    record.Locks = {1, 0, 1, 1, 0};
    record.Weights = {0.1f, 2.5f, -3.0f};
    record.Tags = {"a", "", "c,d"};
    record.Best = {96, "last", 0.333f};
    record.Rows = {{1, "one", 1.0f}, {2, "two", 0.25f}};

    SampleRecord back;
    // Drops the default {0, 0, 1}, so the five elements compared below can come only from the
    // text.
    back.Locks.clear();
    const auto result = eng::json::ReadRecord(eng::json::WriteRecord(record), back);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(back, record);

    std::vector<RowRecord> rows;
    ASSERT_TRUE(eng::json::ReadRecords(eng::json::WriteRecords(record.Rows), rows));
    EXPECT_EQ(rows, record.Rows);
}

TEST(JsonRecordTest, NumberRulesAndErrorsNameTheField) {
    struct Case {
        const char* text;
        const char* error;  // nullptr: the read succeeds
    };
    // The range cases sit just outside the limits: 2147483648 is one above the largest int, and
    // 3.4028236e38 rounds past the largest float. Column 11 in the syntax error is the position
    // after the ten characters of the cut-off text. Errors inside arrays and nested records carry
    // the path, as in Rows[1].Level.
    const Case cases[] = {
        {R"({"Count":3.0})", nullptr},           // an integral number written with a point
        {R"({"Rate":2})", nullptr},              // floats accept integers
        {R"({"Count":"3"})", "Count: expected an integer, got a string"},
        {R"({"Count":3.5})", "Count: expected an integer, got 3.5"},
        {R"({"Count":2147483648})", "Count: integer 2147483648 does not fit 32 bits"},
        {R"({"Count":-2147483649})", "Count: integer -2147483649 does not fit 32 bits"},
        {R"({"Rate":3.4028236e38})", "Rate: number 3.4028236e+38 is too large for a float"},
        {R"({"IsOn":1})", "IsOn: expected true or false, got an integer"},
        {R"({"Title":null})", "Title: expected a string, got null"},
        {R"({"Locks":{}})", "Locks: expected an array, got an object"},
        {R"({"Locks":[0,"1"]})", "Locks[1]: expected an integer, got a string"},
        {R"({"Best":[]})", "Best: expected an object, got an array"},
        {R"({"Rows":[{"Level":1},{"Level":true}]})", "Rows[1].Level: expected an integer, got a boolean"},
        {R"([1,2])", "record: expected an object, got an array"},
        {R"({"Count":1)", "bad JSON text: parse error at line 1, column 11"},
        {"", "bad JSON text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SampleRecord record;
        // Differs from the default "none", so a failed read that reset the record would be noticed
        // as well as one that half filled it.
        record.Title = "kept";
        const auto result = eng::json::ReadRecord(c.text, record);
        if (c.error == nullptr) {
            EXPECT_TRUE(result) << result.error;
            continue;
        }
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_EQ(record.Title, "kept") << "a failed read must leave the record untouched";
    }
}

TEST(JsonRecordTest, FloatsAreWrittenShortestAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // 16777217 is 2^24 + 1, which a float cannot hold; the literal is already 16777216 before
    // anything is written.
    const Case cases[] = {
        {0.667f, "0.667"}, {0.333f, "0.333"}, {0.1f, "0.1"}, {99999.0f, "99999.0"},
        {-2.5f, "-2.5"}, {1e-7f, "1e-07"}, {3.4028235e38f, "3.4028235e+38"}, {16777217.0f, "16777216.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RowRecord record;
        record.Scale = c.value;
        const std::string text = eng::json::WriteRecord(record);
        // Scale is the last field, so the closing brace pins the end of the number: 0.1 would not
        // match a longer 0.10000000149.
        EXPECT_NE(text.find(std::string("\"Scale\":") + c.text + "}"), std::string::npos) << text;

        RowRecord back;
        ASSERT_TRUE(eng::json::ReadRecord(text, back));
        // Comparing bits is stricter than ==, which treats 0.0 and -0.0 as equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.Scale), std::bit_cast<std::uint32_t>(c.value));
    }
}

TEST(JsonRecordTest, TablesAreBareArraysOrWrappedArrays) {
    struct Case {
        const char* text;
        const char* wrapperKey;
        const char* error;  // nullptr: reads the two rows
    };
    // Members that are not arrays, such as version, do not count when the array is looked for.
    // With two arrays present the key picks one, and a bare array is read even if a key is given.
    // Error paths start with the member's name when there is one: rows[0].Level against plain [1].
    const Case cases[] = {
        {R"([{"Level":1},{"Level":2,"Name":"b"}])", "", nullptr},
        {R"({"rows":[{"Level":1},{"Level":2,"Name":"b"}],"version":3})", "", nullptr},
        {R"({"rows":[{"Level":1},{"Level":2,"Name":"b"}],"other":[]})", "rows", nullptr},
        {R"([{"Level":1},{"Level":2,"Name":"b"}])", "rows", nullptr},
        {R"({"rows":[],"other":[]})", "", "more than one array"},
        {R"({"rows":{}})", "", "holds no array"},
        {R"({"rows":[]})", "items", "expected an array under \"items\""},
        {R"({"rows":[{"Level":"1"}]})", "", "rows[0].Level: expected an integer"},
        {R"([{"Level":1},7])", "", "[1]: expected an object, got an integer"},
        {R"("text")", "", "table: expected an array or an object, got a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<RowRecord> rows;
        const auto result = eng::json::ReadTable(c.text, rows, c.wrapperKey);
        if (c.error == nullptr) {
            ASSERT_TRUE(result) << result.error;
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0], (RowRecord{1, "", 1.0f}));
            EXPECT_EQ(rows[1], (RowRecord{2, "b", 1.0f}));
            continue;
        }
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        // Holds for [{"Level":1},7] too, where the first row is good: a failed read hands over no
        // partial table.
        EXPECT_TRUE(rows.empty());
    }
}

}  // namespace

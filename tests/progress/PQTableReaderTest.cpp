/*
 * Shows what PQTableReader::Read does with good and damaged tables: it returns the rows it can
 * use, in file order, and sums up the trouble in a single error. Each case writes a table file,
 * reads it as a row type and compares the kept rows and the error text. Level rows cover damage to
 * the file, to rows and to fields; task rows add a limit on the values themselves. The error log
 * is cleared before a read so that only its own message counts.
 */
#include "progress/tables/PQTableReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/tables/PQLevelJson.h"
#include "progress/tables/PQTaskJson.h"
#include "tests/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

using PQTableReaderTest = ProgressTest;

TEST_F(PQTableReaderTest, ADamagedTableCostsOneErrorNamingFileRowAndFieldAndKeepsTheGoodRows) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        std::vector<int> levelsKept;
        std::string errorPart;  // empty: no error
    };
    // Row numbers in the messages count from 0, so [1] is the second row. With several bad rows
    // only the first is described and the count covers them all: rows 0 and 1 fail in "two bad
    // rows", and the message names [0].Level and 2 rows left out.
    const Case cases[] = {
        {"good", R"([{"Level":1,"PassStep":220},{"Level":2}])", {1, 2}, ""},
        {"missing", nullptr, {}, "Config/pq_level: the table is missing"},
        {"not JSON", R"([{"Level":1},)", {}, "Config/pq_level: bad JSON text"},
        {"not an array", R"({"Level":1})", {}, "Config/pq_level: expected an array of rows, got an object"},
        {"one bad field", R"([{"Level":1},{"Level":2,"PassStep":"many"},{"Level":3}])", {1, 3},
         "Config/pq_level: [1].PassStep: expected an integer, got a string (1 row left out)"},
        {"two bad rows", R"([{"Level":1.5},"row",{"Level":3}])", {3},
         "Config/pq_level: [0].Level: expected an integer, got 1.5 (2 rows left out)"},
        {"a row that is no object", R"([7])", {}, "Config/pq_level: [0]: expected an object, got an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the previous case's file, without which the case that has no text would read
        // an old table. Removing a file that does not exist is no error.
        std::filesystem::remove(ContentDir() / "Config/pq_level.json");
        if (c.text) WriteContent("Config/pq_level.json", c.text);
        eng::Log::ClearRecent();

        std::vector<int> kept;
        for (const PQLevelJson& row : PQTableReader::Read<PQLevelJson>("Config/pq_level")) kept.push_back(row.Level);
        EXPECT_EQ(kept, c.levelsKept);
        const std::vector<std::string> errors = Errors();
        if (c.errorPart.empty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.errorPart), std::string::npos) << errors[0];
        }
    }
}

// A task's key packs its type above its condition; rows whose key would overflow or
// collide with another type's are left out like any bad row.
TEST_F(PQTableReaderTest, TaskRowsWhoseKeyCannotBeFormedAreLeftOut) {
    // The key is the type times 100000 plus the condition. Type 2147483 would go far beyond an
    // int, and type 1 with condition 100000 would give 200000, the key of type 2 with condition 0.
    // Row 5 is close to the upper limit and still fits: 21473 x 100000 + 99999 = 2147399999.
    WriteContent("Config/pq_task.json", R"([{"TemplateId":1,"TaskType":0,"TaskCondition":5},
        {"TemplateId":2,"TaskType":2147483,"TaskCondition":5},{"TemplateId":3,"TaskType":-1,"TaskCondition":5},
        {"TemplateId":4,"TaskType":1,"TaskCondition":100000},{"TemplateId":5,"TaskType":21473,"TaskCondition":99999}])");
    eng::Log::ClearRecent();
    std::vector<int> kept;
    for (const PQTaskJson& row : PQTableReader::Read<PQTaskJson>("Config/pq_task")) kept.push_back(row.Key());
    EXPECT_EQ(kept, (std::vector<int>{5, 2147399999}));
    const std::vector<std::string> errors = Errors();
    // Three rows fail for different reasons but share one error, which describes the first of
    // them.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Config/pq_task: [1].TaskType: 2147483 lies outside"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("(3 rows left out)"), std::string::npos) << errors[0];
}

}  // namespace

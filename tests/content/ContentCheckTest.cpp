// Checks the game's real content folder (hand-written tables and string tables, and the
// pictures and sounds the build generates) for the faults the game itself would only
// show at run time. Every fault names its file, its record and its field.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "framework/resources/ResourceInfo.h"
#include "game/defines/PQConfigDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "platform/core/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/resources/Resources.h"
#include "progress/skins/PQCardSkinManager.h"
#include "progress/tables/PQCardLibraryJson.h"
#include "progress/tables/PQLevelJson.h"
#include "progress/tables/PQTaskJson.h"
#include "progress/tables/PQThemeJson.h"

namespace {

// The resource tables are read with the loader's own records.
using ResourceTableRow = Framework::ConfigInfo;
using ResourceRow = Framework::ResourceInfo;

// A row of the locale list.
struct Locale {
    // The code doubles as the folder name under Localization/ in which this locale's string table
    // is looked up.
    std::string code;
    std::string name;
    // Pairs each JSON key with the member it fills, so that ReadTable can read this struct the
    // same way as the game's own rows.
    template <class Visitor>
    void VisitFields(Visitor& v) {
        v("code", code);
        v("name", name);
    }
};

// Faults are collected instead of asserted one by one, so that a single run lists everything wrong
// with a table. A test therefore ends by expecting an empty list and prints Report() when it is
// not. GoogleTest builds a new fixture for each test, so the list starts empty.
class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Resources::SetRoots({eng::Resources::DefaultRoot()});
    }
    // The roots are static state that outlives the fixture, so they are emptied again for whatever
    // runs next in the same program.
    void TearDown() override { eng::Resources::SetRoots({}); }

    // Reads a whole table strictly; a table that does not read is itself a fault, and
    // its other checks would only repeat it.
    template <class R>
    bool Table(const std::string& path, std::vector<R>& rows) {
        const std::optional<std::string> text = eng::Resources::LoadText(path);
        if (!text) {
            Fault(path, "the file is missing");
            return false;
        }
        // The result counts as false when the read failed, and then carries the error text that
        // becomes the fault.
        if (eng::json::ReadResult read = eng::json::ReadTable(*text, rows); !read) {
            Fault(path, read.error);
            return false;
        }
        return true;
    }

    // Only records the fault and lets the test run on. A caller that cannot use the faulty record
    // any further has to skip it itself with continue.
    void Fault(const std::string& file, const std::string& what) { faults.push_back(file + ": " + what); }
    // The index counts from zero, so "[0]" is the first record of the table.
    static std::string Row(std::size_t index) { return "[" + std::to_string(index) + "]"; }

    // Takes the path without its extension; a file with either extension is enough. The picture is
    // only looked up here, not decoded.
    static bool PictureExists(const std::string& path) {
        return eng::Resources::Find(path, {".png", ".jpg"}).has_value();
    }
    // The same lookup for sounds: a .wav or an .ogg under the given path will do.
    static bool SoundExists(const std::string& path) {
        return eng::Resources::Find(path, {".wav", ".ogg"}).has_value();
    }

    // Gives the number of faults, then one indented line for each in the order found. Tests stream
    // it into their assertions, also into the early ASSERT_TRUE on Table, where it is what shows
    // why the table did not read.
    std::string Report() const {
        std::string text = std::to_string(faults.size()) + " content faults:";
        for (const std::string& fault : faults) text += "\n  " + fault;
        return text;
    }

    std::vector<std::string> faults;
};

// "C1" .. "S13": a suit letter and a rank from 1 to 13, without leading zeros.
bool IsCardName(const std::string& name) {
    // regex_match has to cover the whole name, so "C10" and "S13" pass while "C01", "C14", "c1"
    // and "C1 " with a trailing space do not. The pattern is static so that it is compiled once
    // and not for each card.
    static const std::regex pattern("[CDHS]([1-9]|1[0-3])");
    return std::regex_match(name, pattern);
}

// Cuts at every comma and keeps empty pieces: "C1,,D2" gives three names, and a trailing comma
// gives an empty last one. An empty group gives one empty name, not none. IsCardName refuses empty
// names, so such slips show up as faults.
std::vector<std::string> SplitCards(const std::string& group) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = group.find(',', start);
        // For the last piece comma is npos, and npos minus start is still at least as long as the
        // rest of the text, so substr stops at its end.
        names.push_back(group.substr(start, comma - start));
        if (comma == std::string::npos) return names;
        start = comma + 1;
    }
}

// The first loop checks each row for itself and gathers the level numbers; the second looks for
// gaps. With no repeats, nothing outside the range and no gaps, the table has exactly 96 rows.
TEST_F(ContentCheckTest, LevelTableHoldsEveryMapLevelOnceWithAPlayableBudgetAndAKnownReward) {
    const std::string file = PQConfigDefine::pq_level;
    std::set<int> levels;
    std::vector<PQLevelJson> rows;
    ASSERT_TRUE(Table(file, rows)) << Report();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PQLevelJson& row = rows[i];
        const std::string where = Row(i) + " (Level " + std::to_string(row.Level) + ")";
        // insert reports false when the level is already in the set, so the fault falls on the
        // later row and not on the first.
        if (!levels.insert(row.Level).second) Fault(file, where + ".Level: repeated");
        if (row.Level < 1 || row.Level > 96) Fault(file, where + ".Level: outside 1..96");
        if (row.PassStep <= 0) Fault(file, where + ".PassStep: no moves to play with");
        if (row.PassRaward < 0 || row.PassRaward > 5) Fault(file, where + ".PassRaward: not a reward kind 0..5");
        if (row.ExpReward < 0) Fault(file, where + ".ExpReward: negative");
    }
    // Needs the complete set, so it can only run after all rows have been read; the rows
    // themselves may come in any order.
    for (int level = 1; level <= 96; ++level) {
        if (!levels.contains(level)) Fault(file, "Level " + std::to_string(level) + ": no row");
    }
    EXPECT_TRUE(faults.empty()) << Report();
}

// Uniqueness is judged by the row's Key(), not by its TemplateId, which is used only to name the
// row in a fault.
TEST_F(ContentCheckTest, TaskTableHoldsUniqueKeysOfKnownKindsAndFillsEveryTier) {
    const std::string file = PQConfigDefine::pq_task;
    std::map<int, std::size_t> rowOfKey;
    std::map<int, int> tierSizes;
    std::vector<PQTaskJson> rows;
    ASSERT_TRUE(Table(file, rows)) << Report();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PQTaskJson& row = rows[i];
        const std::string where = Row(i) + " (TemplateId " + std::to_string(row.TemplateId) + ")";
        if (row.TaskType < 0 || row.TaskType > 3) Fault(file, where + ".TaskType: not a task kind 0..3");
        if (row.TaskCondition <= 0 || row.TaskCondition >= 100000) {
            Fault(file, where + ".TaskCondition: outside 1..99999, so the task key is ambiguous");
        }
        // emplace keeps the existing entry when the key is taken, so if three rows share a key,
        // the second and the third are both reported as repeating the first.
        if (const auto [at, added] = rowOfKey.emplace(row.Key(), i); !added) {
            Fault(file, where + ".TaskCondition: the key " + std::to_string(row.Key()) + " repeats row " +
                            Row(at->second));
        }
        ++tierSizes[row.TaskAward];
    }
    // Indexing the map creates a zero for a tier that no row named, so an absent tier is found by
    // the same comparison.
    for (int tier : {PQGameConst::PQTask_1, PQGameConst::PQTask_2, PQGameConst::PQTask_3, PQGameConst::PQTask_4}) {
        if (tierSizes[tier] == 0) Fault(file, "TaskAward " + std::to_string(tier) + ": the tier holds no task");
    }
    EXPECT_TRUE(faults.empty()) << Report();
}

// Three checks together prove a full deck without looking for missing cards: four suits of
// thirteen ranks allow just 52 valid names, so 52 names that are all valid and all different must
// be all of them.
TEST_F(ContentCheckTest, EveryCardLibraryDealIsOneFullDeck) {
    const std::string file = PQConfigDefine::pq_cardlibrary;
    int simpleDeals = 0;
    std::vector<PQCardLibraryJson> rows;
    ASSERT_TRUE(Table(file, rows)) << Report();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PQCardLibraryJson& row = rows[i];
        const std::string where = Row(i) + " (TemplateId " + std::to_string(row.TemplateId) + ").CardGroup: ";
        // Counted before the cards are looked at, so a broken simple deal gives its own faults but
        // not the "nothing can be dealt" one as well.
        if (row.Difficulty == PQGameConst::Simple) ++simpleDeals;
        const std::vector<std::string> names = SplitCards(row.CardGroup);
        std::set<std::string> distinct;
        for (const std::string& name : names) {
            if (!IsCardName(name)) Fault(file, where + "\"" + name + "\" is not a card name");
            if (!distinct.insert(name).second) Fault(file, where + "\"" + name + "\" appears twice");
        }
        // Counts the pieces, repeats included. A full deck with one card written twice has 53 and
        // gets two faults, one for the repeat and one for the number.
        if (names.size() != 52) Fault(file, where + std::to_string(names.size()) + " cards instead of 52");
    }
    if (simpleDeals == 0) Fault(file, "no deal of Difficulty \"Simple\", so nothing can be dealt");
    EXPECT_TRUE(faults.empty()) << Report();
}

// Pictures are named in two places, the rows of the theme table and the paths PQCardSkinManager
// builds in code. Both are checked, since neither list is derived from the other here.
TEST_F(ContentCheckTest, EveryCardPictureTheGameOrTheThemeTableNamesExists) {
    const std::string file = PQConfigDefine::pq_theme;
    std::vector<PQThemeJson> rows;
    ASSERT_TRUE(Table(file, rows)) << Report();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PQThemeJson& row = rows[i];
        const std::string where = Row(i) + " (TemplateId " + std::to_string(row.TemplateId) + ")";
        // The path below is built from SkinType, so a row with a bad one is skipped; a missing
        // picture would only repeat the fault.
        if (row.SkinType < 0 || row.SkinType > 4) {
            Fault(file, where + ".SkinType: not 0..4");
            continue;
        }
        // SkinType 0 is a card back; 1 to 4 pick a face set and its folder. A row with SkinType 2
        // and Name "X" is looked up as "Skin/CardUp/CardUpSkin_2/X".
        const std::string path = row.SkinType == 0 ? PQCardSkinManager::CardBackPath(row.Name)
                                                   : "Skin/CardUp/CardUpSkin_" + std::to_string(row.SkinType) +
                                                         "/" + row.Name;
        if (!PictureExists(path)) Fault(file, where + ".Name: no picture " + path);
    }

    // Face sets and ranks count from 1 but suits from 0, as CardUpPath is called with them; mixing
    // up the bases would look for the wrong pictures.
    for (int set = 1; set <= PQCardSkinManager::kFaceSetCount; ++set) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 1; rank <= PQCardSkinManager::kRanksPerSuit; ++rank) {
                const std::string path = PQCardSkinManager::CardUpPath(set, suit, rank);
                if (!PictureExists(path)) Fault("card faces", "no picture " + path);
            }
        }
    }
    // These names come from the code and have no table row to point at, so the fault names the
    // group "card backs" in place of a file.
    for (const char* back : PQCardSkinManager::cardbacknamelist) {
        const std::string path = PQCardSkinManager::CardBackPath(back);
        if (!PictureExists(path)) Fault("card backs", "no picture " + path);
    }
    EXPECT_TRUE(faults.empty()) << Report();
}

TEST_F(ContentCheckTest, EverySoundTheGamePlaysExists) {
    // The list is kept by hand: a sound constant added to PQGameDefine is checked only once it is
    // also added here. The constants hold bare names, and the Sounds/ folder is put before them
    // below.
    const char* const names[] = {
        PQGameDefine::arrangement, PQGameDefine::background, PQGameDefine::background2, PQGameDefine::btnclick,
        PQGameDefine::expadd,      PQGameDefine::getcoins,   PQGameDefine::getitem,     PQGameDefine::giftopen,
        PQGameDefine::hint,        PQGameDefine::lvup,       PQGameDefine::recycling,   PQGameDefine::right,
        PQGameDefine::spinwin,     PQGameDefine::taskboxopen, PQGameDefine::unlockskin, PQGameDefine::win,
        PQGameDefine::wrong};
    for (const char* name : names) {
        if (!SoundExists(std::string("Sounds/") + name)) Fault("sounds", std::string("no sound Sounds/") + name);
    }
    EXPECT_TRUE(faults.empty()) << Report();
}

// Works on two levels: each row of Config/config names a further table through ConfigPath, and the
// Name of that first row decides what the Path of every row in the second table must lead to.
TEST_F(ContentCheckTest, EveryResourceTableRowPointsAtContentThatExists) {
    const std::string configFile = "Config/config";
    std::vector<ResourceTableRow> tables;
    ASSERT_TRUE(Table(configFile, tables)) << Report();
    std::vector<std::string> layoutsNotYetWritten;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const ResourceTableRow& table = tables[t];
        const std::string file = table.ConfigPath;
        std::vector<ResourceRow> rows;
        // Table has already recorded why it did not read, and the remaining tables are still worth
        // checking.
        if (!Table(file, rows)) continue;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ResourceRow& row = rows[i];
            const std::string where = Row(i) + " (" + row.Name + ").Path: ";
            if (table.Name == "UI") {
                // Layouts arrive screen by screen; the ones that exist must build.
                if (!eng::Resources::Find(row.Path, {".json"})) {
                    // A layout that is not there is only noted and printed at the end; it does not
                    // fail the test, unlike one that exists but does not build.
                    layoutsNotYetWritten.push_back(row.Path);
                } else if (eng::Resources::LoadTemplate(row.Path) == nullptr) {
                    Fault(file, where + "the layout " + row.Path + " does not build");
                }
            } else if (table.Name == "Sound") {
                if (!SoundExists(row.Path)) Fault(file, where + "no sound " + row.Path);
            } else if (table.Name == "Skin" || table.Name == "Image") {
                if (!PictureExists(row.Path)) Fault(file, where + "no picture " + row.Path);
            } else {
                Fault(configFile, Row(t) + ".Name: unknown kind of resource table \"" + table.Name + "\"");
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << Report();
    // EXPECT_TRUE does not end the test, so this list is printed whether or not there were faults.
    if (!layoutsNotYetWritten.empty()) {
        std::string listing = "layouts not written yet:";
        for (const std::string& path : layoutsNotYetWritten) listing += " " + path;
        std::cout << listing << "\n";
    }
}

// The placeholders of a text, sorted: "{0}", "%0", "%1", ...
std::vector<std::string> Placeholders(const std::string& text) {
    // The digits are taken greedily, so "%10" is one placeholder and not "%1" followed by a zero.
    // A percent sign with no digit after it, as in "100%", is plain text.
    static const std::regex pattern(R"(\{\d+\}|%\d+)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    // Sorting lets a translation put its placeholders in another order. Repeats are kept, so a
    // placeholder used twice in one text must be used twice in the other.
    std::sort(found.begin(), found.end());
    return found;
}

// An empty list becomes "none", so that a fault still reads as a sentence: "placeholders none
// instead of {0}".
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    return text.empty() ? "none" : text;
}

// All locales are loaded first, because the keys to look for are the union over every one of them.
// A key that only a translation has is therefore reported as missing from the English table too.
TEST_F(ContentCheckTest, EveryStringKeyExistsInEveryLocaleWithTheSamePlaceholders) {
    std::vector<Locale> locales;
    ASSERT_TRUE(Table("Localization/locales", locales)) << Report();
    ASSERT_FALSE(locales.empty()) << "Localization/locales: no locale";

    std::map<std::string, std::map<std::string, std::string>> tables;  // locale -> key -> text
    std::set<std::string> allKeys;
    for (const Locale& locale : locales) {
        const std::string file = "Localization/" + locale.code + "/PQGameLuaguageTable";
        const std::optional<std::string> text = eng::Resources::LoadText(file);
        eng::json::Json root;
        if (!text) {
            Fault(file, "the file is missing");
            // The locale gets no entry in tables here, so the second loop does not go on to report
            // each of its keys as missing.
            continue;
        }
        // These files are one object of key and text instead of an array of rows, so they are
        // parsed directly and not through Table. The parse result is tested first; the shape of
        // root matters only after a good parse.
        if (eng::json::ReadResult parsed = eng::json::ParseJson(*text, root); !parsed || !root.is_object()) {
            Fault(file, parsed ? "expected an object of texts" : parsed.error);
            continue;
        }
        for (const auto& item : root.items()) {
            if (!item.value().is_string()) {
                Fault(file, item.key() + ": expected a text, got " + eng::json::JsonTypeName(item.value()));
                continue;
            }
            tables[locale.code][item.key()] = item.value().get<std::string>();
            allKeys.insert(item.key());
        }
    }

    const std::string reference = "en";
    for (const auto& [code, texts] : tables) {
        const std::string file = "Localization/" + code + "/PQGameLuaguageTable";
        for (const std::string& key : allKeys) {
            const auto text = texts.find(key);
            if (text == texts.end()) {
                Fault(file, key + ": missing");
                continue;
            }
            // If English has no entry, this adds an empty one. Inserting into a std::map leaves
            // the running loop's iterators valid, and with no source text the placeholders are not
            // compared.
            const auto& english = tables[reference];
            const auto source = english.find(key);
            if (code == reference || source == english.end()) continue;
            const std::vector<std::string> expected = Placeholders(source->second);
            const std::vector<std::string> actual = Placeholders(text->second);
            if (actual != expected) {
                Fault(file, key + ": placeholders " + Joined(actual) + " instead of " + Joined(expected));
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << Report();
}

}  // namespace

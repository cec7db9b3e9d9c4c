/*
 * Drives TxtManager against a temporary folder and judges it by the disk and the log's recent
 * lines: Init makes the parent folder, both Write forms leave the disk alone, and Clear empties
 * the file or, with an empty path, logs one error.
 */
#include "framework/log/TxtManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "tests/framework/log/LogFolder.h"

namespace {

using log_test::LogFolder;

TEST(TxtManagerTest, InitPreparesTheFolderWriteDoesNothingClearEmptiesTheFile) {
    eng::Log::SetEcho(false);
    eng::Log::ClearRecent();
    LogFolder folder;
    const std::string path = folder.File("txt/notes.txt");
    TxtManager::Init(path, [](const std::any&) { return std::string("formatted"); });
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("txt")));
    EXPECT_EQ(TxtManager::GetPath(), path);

    TxtManager::Write(std::string("content"));
    TxtManager::Write(path, "content");
    EXPECT_FALSE(std::filesystem::exists(path));

    // Neither Write made the file, so the test makes it; size 0 afterwards shows that Clear
    // truncates and does not delete.
    std::ofstream(path) << "old text\n";
    TxtManager::Clear();
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    EXPECT_TRUE(eng::Log::Recent(10).empty());
}

TEST(TxtManagerTest, ClearWithoutAPathOnlyComplains) {
    eng::Log::SetEcho(false);
    eng::Log::ClearRecent();
    TxtManager::Init("");
    TxtManager::Clear();
    const auto lines = eng::Log::Recent(10);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
}

}  // namespace

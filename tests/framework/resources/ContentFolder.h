#pragma once
// A content root of its own for one test: small tables and layouts written to a fresh
// temporary folder, made the resource store's only root, and removed afterwards.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/resources/Resources.h"

namespace testing_content {

class ContentFolder {
public:
    ContentFolder() {
        static std::atomic<int> made = 0;
        m_Root = std::filesystem::temp_directory_path() /
                 ("klondike-content-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        eng::Resources::SetRoots({m_Root});
    }
    ~ContentFolder() {
        eng::Resources::SetRoots({});
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = m_Root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // "Config/config" naming one table per entry of `tables`; each table lists its
    // (name, path) pairs.
    using Table = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;
    void WriteTables(const std::vector<Table>& tables) const {
        std::string config = "[";
        int id = 1;
        for (const auto& [tablePath, entries] : tables) {
            if (config.size() > 1) config += ",";
            config += R"({"TemplateId":)" + std::to_string(id++) + R"(,"Name":"t","Desc":"","ConfigPath":")" +
                      tablePath + "\"}";
            std::string table = "[";
            for (const auto& [name, path] : entries) {
                if (table.size() > 1) table += ",";
                table += R"({"TemplateId":1,"Name":")" + name + R"(","Desc":"","UniStormId":0,"Path":")" + path + "\"}";
            }
            Write(tablePath + ".json", table + "]");
        }
        Write("Config/config.json", config + "]");
    }

    // A layout whose root object carries one component of `componentType` (none if empty).
    void WriteLayout(const std::string& path, const std::string& rootName, const std::string& componentType,
                     bool active = true) const {
        std::string layout = R"({"name":")" + rootName + R"(","active":)" + (active ? "true" : "false");
        if (!componentType.empty()) layout += R"(,"components":[{"type":")" + componentType + "\"}]";
        Write(path + ".json", layout + "}");
    }

    const std::filesystem::path& root() const { return m_Root; }

private:
    std::filesystem::path m_Root;
};

}  // namespace testing_content

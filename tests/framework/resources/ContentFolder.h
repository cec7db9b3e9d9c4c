#pragma once
// A content root of its own for one test: small tables and layouts written to a fresh
// temporary folder, made the resource store's only root, and removed afterwards.
#include <string>
#include <utility>
#include <vector>

#include "platform/resources/Resources.h"
#include "tests/support/TempFolder.h"

namespace testing_content {

class ContentFolder : public test_support::TempFolder {
public:
    ContentFolder() : TempFolder("content") { eng::Resources::SetRoots({root()}); }
    ~ContentFolder() { eng::Resources::SetRoots({}); }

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
};

}  // namespace testing_content

#pragma once
// The resource tables: "Config/config" lists tables (ConfigInfo), and each table maps
// logical asset names to resource paths (ResourceInfo). Only ConfigPath, Name and Path
// are used; the other fields document the entries.
#include <cstdint>
#include <string>

namespace Framework {

struct ConfigInfo {
    std::int32_t TemplateId = 0;
    std::string Name;
    std::string Desc;
    std::string ConfigPath;

    template <class Visitor>
    void VisitFields(Visitor& v) {
        v("TemplateId", TemplateId);
        v("Name", Name);
        v("Desc", Desc);
        v("ConfigPath", ConfigPath);
    }
};

struct ResourceInfo {
    std::int32_t TemplateId = 0;
    std::string Name;
    std::string Desc;
    std::int32_t UniStormId = 0;
    std::string Path;  // in the resource store, without extension

    template <class Visitor>
    void VisitFields(Visitor& v) {
        v("TemplateId", TemplateId);
        v("Name", Name);
        v("Desc", Desc);
        v("UniStormId", UniStormId);
        v("Path", Path);
    }
};

}  // namespace Framework

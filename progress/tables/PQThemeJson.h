#pragma once
// One skin picture of the theme table. The running game builds its skin lists from
// fixed paths; the table serves tools and the content check.
#include <string>

struct PQThemeJson {
    int TemplateId = 0;
    std::string Name;  // the picture's name
    std::string SkinDes;
    int SkinType = 0;  // 0 card back, 1..4 card-face set

    template <class Visitor>
    void VisitFields(Visitor& v) {
        v("TemplateId", TemplateId);
        v("Name", Name);
        v("SkinDes", SkinDes);
        v("SkinType", SkinType);
    }
};

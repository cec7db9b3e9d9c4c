#pragma once
// One prepared deal of the card library table.
#include <string>

struct PQCardLibraryJson {
    int TemplateId = 0;
    int Weight = 0;
    std::string Difficulty;  // only "Simple" deals are dealt
    // Card names separated by ",": the first 28 fill the tableau (column k takes k + 1
    // cards), the rest form the stock.
    std::string CardGroup;

    template <class Visitor>
    void VisitFields(Visitor& v) {
        v("TemplateId", TemplateId);
        v("Weight", Weight);
        v("Difficulty", Difficulty);
        v("CardGroup", CardGroup);
    }
};

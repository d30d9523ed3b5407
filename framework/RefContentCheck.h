#pragma once
// Checks that the loaded tables hold together the way the construction model, the screens and the
// research institute assume: every problem is reported with its table and row, none stops the check.
#include <string>
#include <vector>

class RefContentCheck {
public:
    // One line per problem, "<table> row <key>: <what is wrong>"; empty when the content is sound.
    static std::vector<std::string> Run();
};

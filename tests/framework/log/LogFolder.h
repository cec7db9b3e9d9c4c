#pragma once
// A scratch folder for the file-log tests, removed again when the test ends.
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace log_test {

class LogFolder : public test_support::TempFolder {
public:
    LogFolder() : TempFolder("log") {}

    std::string File(const std::string& relative) const { return (root() / relative).string(); }
};

}  // namespace log_test

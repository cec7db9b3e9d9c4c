#pragma once
// One game process per data folder. Two processes on one store would each overwrite the
// other's progress (each keeps its own copy of every value), so a process holds an
// advisory lock on a small file next to the store for as long as it runs; a second
// process finds the lock taken and must not start. The lock goes with the process,
// however it ends, so a killed game never leaves a stale lock behind.
#include <filesystem>
#include <string>

namespace eng {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "prefs.sqlite.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    enum class Outcome { Acquired, HeldElsewhere, Failed };

    // Takes the lock of `dataDir` (creating the folder and the file when missing). On
    // HeldElsewhere, `holder` names the process that has it when it wrote its id; on
    // Failed, `problem` says why (the game then runs without the guard).
    Outcome Acquire(const std::filesystem::path& dataDir, std::string& holder, std::string& problem);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace eng

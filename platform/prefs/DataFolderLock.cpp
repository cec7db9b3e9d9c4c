/*
 * Guards a data folder with a non-blocking flock on a file inside it. Acquire opens the file,
 * locks it and only then writes its process id, and fd_ stays open as long as the lock is held.
 */
#include "platform/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace eng {
namespace {

// Gives "process 1234" for a file holding "1234", and an empty text when nothing could be read.
std::string ReadHolder(int fd) {
    char buffer[32] = {};
    const ssize_t n = pread(fd, buffer, sizeof(buffer) - 1, 0);
    std::string text = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.empty() ? std::string() : "process " + text;
}

}  // namespace

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Outcome DataFolderLock::Acquire(const std::filesystem::path& dataDir, std::string& holder,
                                                std::string& problem) {
    // Needed first: flock treats a second open of the file as a rival, even within one process.
    Release();
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    const std::filesystem::path file = dataDir / kFileName;
    // There is no O_TRUNC, as that would wipe the holder's id before the lock is tested.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "could not open " + file.string() + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because ReadHolder and close may change errno.
        const int code = errno;
        if (code == EWOULDBLOCK) holder = ReadHolder(fd);
        close(fd);
        if (code == EWOULDBLOCK) return Outcome::HeldElsewhere;
        problem = "could not lock " + file.string() + ": " + std::strerror(code);
        return Outcome::Failed;
    }
    // The holder's id, for the message a second process shows.
    const std::string pid = std::to_string(getpid()) + "\n";
    // Emptied first so that a shorter id leaves no old digits behind. A failure here is ignored,
    // since the lock itself is already held.
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
    return Outcome::Acquired;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
}

}  // namespace eng

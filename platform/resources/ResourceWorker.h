#pragma once
// One background thread that reads whole files into memory, in the order asked.
// It touches nothing but the paths it is given and the buffers it hands back.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class ResourceWorker {
public:
    struct Result {
        bool ok = false;
        std::vector<std::uint8_t> bytes;
    };

    ResourceWorker() = default;
    ~ResourceWorker();
    ResourceWorker(const ResourceWorker&) = delete;
    ResourceWorker& operator=(const ResourceWorker&) = delete;

    // The thread starts with the first read.
    std::future<Result> Read(std::filesystem::path file);

    // The same read on the calling thread.
    static Result ReadNow(const std::filesystem::path& file);

private:
    struct Job {
        std::filesystem::path file;
        std::promise<Result> promise;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng

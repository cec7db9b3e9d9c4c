/*
 * Read queues a job and hands back its future; Run takes jobs off the front one at a time and
 * fulfils their promises. The mutex guards the queue and the stop flag, but the file is read
 * outside it, so queuing never waits for the disk. Destruction waits until every queued read is
 * answered.
 */
#include "platform/resources/ResourceWorker.h"

#include <fstream>
#include <iterator>

namespace eng {

ResourceWorker::~ResourceWorker() {
    {
        // The flag changes under the lock so that the worker cannot miss the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::future<ResourceWorker::Result> ResourceWorker::Read(std::filesystem::path file) {
    Job job{std::move(file), {}};
    std::future<Result> result = job.promise.get_future();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
    return result;
}

ResourceWorker::Result ResourceWorker::ReadNow(const std::filesystem::path& file) {
    Result result;
    std::ifstream in(file, std::ios::binary);
    if (!in) return result;
    result.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    result.ok = !in.bad();
    return result;
}

void ResourceWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and nothing left to answer
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job.promise.set_value(ReadNow(job.file));
    }
}

}  // namespace eng

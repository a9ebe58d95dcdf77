#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Runs jobs 0..count-1 side by side in up to `workers` child processes (each a fork of this one,
// so a job starts from the state the caller had and leaves nothing behind in it). A job returns
// its result as text; the results come back in job order. A job that throws, or whose process
// dies, gets an empty result and a line in `failures` saying which job and why.
struct ProcessPoolResult {
  std::vector<std::string> results;
  std::vector<std::string> failures;
};

// `progress` (optional) is called in the calling process after each job that ends: (done, count).
ProcessPoolResult RunInProcesses(int count, int workers, const std::function<std::string(int job)>& job,
                                 const std::function<void(int done, int count)>& progress = {});

}  // namespace platform

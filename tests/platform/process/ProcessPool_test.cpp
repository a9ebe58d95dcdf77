/*
 * Runs RunInProcesses with real child processes and checks the results, failure texts and progress
 * calls it gives back. Jobs run in the children and return strings, while the progress callback
 * runs in the calling process. Each result is found at its job's index, whatever order the jobs
 * end in.
 */
#include "platform/process/ProcessPool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>

namespace {

TEST(ProcessPool, ResultsComeBackInJobOrderFromSeparateProcesses) {
  const pid_t parent = ::getpid();
  int progressCalls = 0, lastDone = 0;
  const auto out = platform::RunInProcesses(
      7, 3,
      [&](int job) {
        // A large result crosses the pipe in several reads.
        return std::to_string(job * job) + (::getpid() != parent ? " child" : " parent") +
               std::string(job * 20000, 'x');
      },
      [&](int done, int count) {
        // These counters change only because the callback runs in this process; a child would
        // change its own copy.
        ++progressCalls;
        lastDone = done;
        EXPECT_EQ(count, 7);
      });
  ASSERT_EQ(out.results.size(), 7u);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(out.failures.empty()) << out.failures.front();
  for (int job = 0; job < 7; ++job) {
    const std::string head = std::to_string(job * job) + " child";
    EXPECT_EQ(out.results[job], head + std::string(job * 20000, 'x')) << job;
  }
  EXPECT_EQ(progressCalls, 7);
  EXPECT_EQ(lastDone, 7);
}

TEST(ProcessPool, AThrowingJobOrADyingProcessIsReportedAndTheOthersStillCount) {
  const auto out = platform::RunInProcesses(4, 2, [](int job) -> std::string {
    if (job == 1) throw std::runtime_error("no level 2");
    // SIGKILL can't be caught, so the child can't report this itself and the parent has to notice.
    if (job == 2) ::raise(SIGKILL);
    return "ok " + std::to_string(job);
  });
  EXPECT_EQ(out.results[0], "ok 0");
  EXPECT_EQ(out.results[3], "ok 3");  // the other worker's job
  std::string all;
  for (const auto& f : out.failures) all += f + "\n";
  EXPECT_NE(all.find("job 1 failed: no level 2"), std::string::npos) << all;
  EXPECT_NE(all.find("job 2 did not finish"), std::string::npos) << all;
  EXPECT_NE(all.find("killed by signal"), std::string::npos) << all;
}

TEST(ProcessPool, NoJobsStartNoProcesses) {
  // The throw is a tripwire: a job that ran would leave an entry in failures.
  const auto out = platform::RunInProcesses(0, 4, [](int) -> std::string { throw std::logic_error("never run"); });
  EXPECT_TRUE(out.results.empty());
  EXPECT_TRUE(out.failures.empty());
}

}  // namespace

/*
 * Splits numbered jobs over forked child processes and gathers their text results in the parent.
 * Each child runs a fixed share of the indexes and writes one record per job to its own pipe. The
 * parent polls the pipes, cuts whole records out of a buffer per worker, and stops when every pipe
 * has closed. Only then does it reap the children and report the jobs that sent no record.
 */
#include "platform/process/ProcessPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace platform {

namespace {

// A record on a worker's pipe: "<job> <ok 0|1> <length>\n" and then `length` bytes of text.
void WriteAll(int fd, const std::string& text) {
  size_t written = 0;
  // A pipe may accept only part of the text, so writing resumes from the offset reached.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<size_t>(n);
  }
}

// Worker w takes every `workers`-th job: of 8 jobs on 3 workers, worker 1 runs 1, 4 and 7. No
// queue has to be shared.
[[noreturn]] void Work(int worker, int workers, int count, int fd, const std::function<std::string(int)>& job) {
  for (int i = worker; i < count; i += workers) {
    std::string text;
    bool ok = true;
    try {
      text = job(i);
    } catch (const std::exception& e) {
      ok = false;
      text = e.what();
    } catch (...) {
      ok = false;
      text = "an unknown exception";
    }
    // Sent after each job, so earlier results survive if a later job kills the process.
    WriteAll(fd, std::to_string(i) + " " + (ok ? "1" : "0") + " " + std::to_string(text.size()) + "\n" + text);
  }
  ::close(fd);
  // _exit skips the stdio flush as well as the exit handlers and static destructors inherited from
  // the parent.
  std::fflush(nullptr);
  ::_exit(0);
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string buffer;
};

// Takes every whole record off the front of `buffer`.
void TakeRecords(std::string& buffer, ProcessPoolResult& out, std::vector<bool>& done, int& doneCount,
                 const std::function<void(int, int)>& progress, int count) {
  for (;;) {
    const size_t eol = buffer.find('\n');
    if (eol == std::string::npos) return;
    int index = -1, ok = 0;
    size_t length = 0;
    if (std::sscanf(buffer.c_str(), "%d %d %zu", &index, &ok, &length) != 3 || index < 0 || index >= count)
      throw std::runtime_error("a worker process wrote a record this pool cannot read");
    // For "4 1 2\nab", eol is 5 and 8 bytes are needed; with fewer, the buffer stays untouched
    // until the next read.
    if (buffer.size() < eol + 1 + length) return;
    std::string text = buffer.substr(eol + 1, length);
    buffer.erase(0, eol + 1 + length);
    if (ok)
      out.results[index] = std::move(text);
    else
      out.failures.push_back("job " + std::to_string(index) + " failed: " + text);
    done[index] = true;
    ++doneCount;
    if (progress) progress(doneCount, count);
  }
}

}  // namespace

ProcessPoolResult RunInProcesses(int count, int workers, const std::function<std::string(int)>& job,
                                 const std::function<void(int, int)>& progress) {
  ProcessPoolResult out;
  if (count <= 0) return out;
  out.results.assign(count, {});
  // The early return above ensures count is at least 1, as clamp needs its bounds in order.
  workers = std::clamp(workers, 1, count);
  std::fflush(nullptr);  // a child must not write the parent's buffered output a second time
  std::vector<Worker> pool;
  for (int w = 0; w < workers; ++w) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    // Forking after the pipe is made gives both processes its ends. The parent must close its
    // write end, or it would never see end of file.
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      if (pool.empty()) throw std::runtime_error(std::string("cannot start a process: ") + std::strerror(errno));
      break;  // run the jobs on the processes already started
    }
    if (pid == 0) {
      ::close(fds[0]);
      for (const Worker& other : pool) ::close(other.fd);
      Work(w, workers, count, fds[1], job);
    }
    ::close(fds[1]);
    pool.push_back({pid, fds[0], {}});
  }
  // A fork that failed part way leaves jobs of the missing workers undone; they are reported below.
  std::vector<bool> done(count, false);
  int doneCount = 0;
  size_t open = pool.size();
  while (open > 0) {
    std::vector<pollfd> fds;
    for (const Worker& w : pool)
      if (w.fd >= 0) fds.push_back({w.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("cannot wait for the worker processes: ") + std::strerror(errno));
    }
    for (Worker& w : pool) {
      if (w.fd < 0) continue;
      const auto it = std::find_if(fds.begin(), fds.end(), [&](const pollfd& p) { return p.fd == w.fd; });
      // A hang-up is read too: data may remain before end of file.
      if (it == fds.end() || !(it->revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char chunk[65536];
      const ssize_t n = ::read(w.fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        w.buffer.append(chunk, static_cast<size_t>(n));
        TakeRecords(w.buffer, out, done, doneCount, progress, count);
        continue;
      }
      ::close(w.fd);
      // Reached at end of file or on a read error; -1 keeps this worker out of later polls.
      w.fd = -1;
      --open;
    }
  }
  // Reaping waits until the pipes are drained, since a child blocked on a full pipe could not
  // exit.
  for (Worker& w : pool) {
    int status = 0;
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
      out.failures.push_back("a worker process was killed by signal " + std::to_string(WTERMSIG(status)));
  }
  // If worker 1 of 3 dies in job 4 of 8, jobs 4 and 7 are listed here.
  for (int i = 0; i < count; ++i)
    if (!done[i]) out.failures.push_back("job " + std::to_string(i) + " did not finish: its process ended first");
  return out;
}

}  // namespace platform

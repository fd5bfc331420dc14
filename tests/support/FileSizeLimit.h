#pragma once
// Runs a piece of work in a child process that may not grow any file past `limitBytes`
// (RLIMIT_FSIZE, with SIGXFSZ ignored so that write() fails with EFBIG instead of killing the
// child): a full disk, for real, without filling one. Returns what the work reported.
// POSIX only: on Windows the tests that use it are skipped.
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

namespace vt2::test {

inline std::string RunWithFileSizeLimit(rlim_t limitBytes, const std::function<std::string()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    ::close(fds[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{limitBytes, limitBytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string report = work();
    (void)!::write(fds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char buffer[256];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return report;
}

}  // namespace vt2::test
#endif

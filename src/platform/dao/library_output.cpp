// Standard output sent to the null device while libmdb works.
#include "platform/dao/library_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace corvane::dao {

StandardOutputSilenced::StandardOutputSilenced() {
  std::fflush(stdout);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0)
    return;
  saved_ = ::dup(STDOUT_FILENO);
  if (saved_ >= 0 && ::dup2(null, STDOUT_FILENO) < 0) {
    ::close(saved_);
    saved_ = -1;
  }
  ::close(null);
}

StandardOutputSilenced::~StandardOutputSilenced() {
  if (saved_ < 0)
    return;
  std::fflush(stdout);
  ::dup2(saved_, STDOUT_FILENO);
  ::close(saved_);
}

}  // namespace corvane::dao

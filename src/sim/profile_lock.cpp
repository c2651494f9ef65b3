// The profile's lock file.
#include "sim/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sim/profile.h"

namespace corvane::sim {

// Opens or creates the lock file in the profile's folder and asks for an exclusive lock without
// waiting, then keeps the descriptor, and with it the lock, until the object is destroyed.
ProfileLock::ProfileLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0)
    throw ProfileError(file.string() +
                       ": cannot open the profile's lock file: " + std::strerror(errno));
  int rc;
  do {
    // A signal can interrupt the call before it decides anything, so only EINTR is tried again.
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0)
    return;
  // Closing may overwrite errno, so the reason is kept first. The destructor does not run after a
  // throwing constructor, so the descriptor is closed here.
  const int error = errno;
  ::close(fd_);
  fd_ = -1;
  if (error == EWOULDBLOCK)
    throw ProfileError(folder.string() + ": the profile is in use by another program");
  throw ProfileError(file.string() + ": cannot lock the profile: " + std::strerror(error));
}

ProfileLock::~ProfileLock() {
  if (fd_ >= 0)
    ::close(fd_);  // closing the descriptor lets the lock go
}

}  // namespace corvane::sim

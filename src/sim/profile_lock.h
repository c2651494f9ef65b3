// ProfileLock: a profile is used by one program at a time, as Outlook
// holds its profile while it runs. The lock is an advisory lock (flock) on
// the file "profile.lock" in the profile's folder, held while the object
// lives and let go by the system when the program ends, however it ends;
// the file itself stays. A program that only reads (listing a folder)
// takes no lock and may look at a profile in use.
#pragma once

#include <filesystem>

namespace corvane::sim {

class ProfileLock {
 public:
  static constexpr const char* kFileName = "profile.lock";

  // Takes the lock; throws ProfileError "FOLDER: the profile is in use by
  // another program" when another holds it, or with the system's reason
  // when the lock file cannot be opened.
  explicit ProfileLock(const std::filesystem::path& folder);
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace corvane::sim

// OutgoingFiles: the transport's side of the profile's outgoing folder, where
// every delivered message lands as message-NNNNNN.eml with its envelope
// (Bcc, account, the item it came from) beside it in
// message-NNNNNN.envelope.json.
//
// A delivery is one recoverable step in three stages: both files are written
// aside under a ".tmp" suffix, the store records the message as sent (one
// transaction), then the files are renamed to their names. A final .eml
// therefore always belongs to a message the store holds as sent; a ".tmp"
// left by a killed process is settled when the session starts again
// (Recover): renamed when its message was recorded as sent, removed when the
// message is still waiting in its Outbox, which then sends it again.
//
// Names come from a counter, set once from the folder's listing when the
// session starts, so no name is probed. The files are written without a
// sync each; the folder's file system is synced once per group of
// kSyncGroup messages and when the session ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sim/entry_id.h"

namespace corvane::sim {

class OutgoingFiles {
 public:
  static constexpr int kSyncGroup = 64;

  explicit OutgoingFiles(std::filesystem::path folder);
  ~OutgoingFiles();
  OutgoingFiles(const OutgoingFiles&) = delete;
  OutgoingFiles& operator=(const OutgoingFiles&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

  // Where a delivery's message came from, as its envelope records it.
  struct Origin {
    RecordKey store{};
    int64_t bag = 0;
  };
  // Settles what a killed session left: sent(origin) says whether the store
  // holds that message as sent. Sets the counter past every name in the
  // folder. Returns the number of deliveries completed.
  int Recover(const std::function<bool(const Origin&)>& sent);

  // The next free base name ("message-000001"), from the counter.
  std::string NextName();
  // Writes both files aside; raises with the platform's error when it cannot.
  void WriteAside(const std::string& name, std::string_view envelope, std::string_view eml);
  // The files' final names: the envelope first, so an .eml is never without it.
  void Publish(const std::string& name);
  // Removes what WriteAside left (a delivery that did not happen).
  void Discard(const std::string& name);
  // Syncs the folder's file system now.
  void Sync();

  std::filesystem::path EmlPath(const std::string& name) const;
  std::filesystem::path EnvelopePath(const std::string& name) const;

 private:
  void EnsureFolder();

  std::filesystem::path folder_;
  bool ready_ = false;
  int64_t next_ = 1;
  int unsynced_ = 0;
};

// The origin recorded in an envelope, when the text holds one.
std::optional<OutgoingFiles::Origin> OriginOfEnvelope(std::string_view json);

}  // namespace corvane::sim

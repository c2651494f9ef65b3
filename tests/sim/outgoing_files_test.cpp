// The outgoing folder's recovery after a kill, file by file: what was left
// aside is renamed when the store recorded its send, removed otherwise
// (and when its envelope cannot be read), and the counter starts past every
// name the folder holds.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "sim/entry_id.h"
#include "sim/sim_fixture.h"
#include "sim/transport_files.h"

namespace corvane::sim::testing {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    out.insert(e.path().filename().string());
  return out;
}

std::string Envelope(int64_t bag) {
  return R"({"file": "x.eml", "store": "00112233445566778899AABBCCDDEEFF", "bag": )" +
         std::to_string(bag) + "}";
}

TEST(OutgoingFilesRecovery, SettlesEachKindOfLeftover) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "outgoing";
  fs::create_directories(folder);
  // Sent before the kill, complete.
  Write(folder / "message-000001.eml", "done");
  Write(folder / "message-000001.envelope.json", Envelope(1));
  // Recorded as sent, both files still aside.
  Write(folder / "message-000002.eml.tmp", "sent, not named");
  Write(folder / "message-000002.envelope.json.tmp", Envelope(2));
  // Recorded as sent, the envelope named just before the kill.
  Write(folder / "message-000003.eml.tmp", "sent, half named");
  Write(folder / "message-000003.envelope.json", Envelope(3));
  // Not recorded: the message waits in its Outbox.
  Write(folder / "message-000004.eml.tmp", "not sent");
  Write(folder / "message-000004.envelope.json.tmp", Envelope(4));
  // An envelope cut short by the kill, and one without its .eml.
  Write(folder / "message-000005.eml.tmp", "torn");
  Write(folder / "message-000005.envelope.json.tmp", R"({"file": "message-0000)");
  Write(folder / "message-000009.envelope.json.tmp", Envelope(9));
  Write(folder / "notes.txt", "not the transport's");

  OutgoingFiles files(folder);
  std::set<int64_t> asked;
  const int completed = files.Recover([&](const OutgoingFiles::Origin& origin) {
    asked.insert(origin.bag);
    EXPECT_EQ(HexEncode(origin.store.data(), origin.store.size()),
              "00112233445566778899AABBCCDDEEFF");
    return origin.bag == 2 || origin.bag == 3;
  });
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(asked, (std::set<int64_t>{2, 3, 4}));
  EXPECT_EQ(Names(folder), (std::set<std::string>{
                               "message-000001.eml", "message-000001.envelope.json",
                               "message-000002.eml", "message-000002.envelope.json",
                               "message-000003.eml", "message-000003.envelope.json", "notes.txt"}));
  // The counter goes past every number seen, removed ones included.
  EXPECT_EQ(files.NextName(), "message-000010");
  EXPECT_EQ(files.NextName(), "message-000011");
}

TEST(OutgoingFilesRecovery, AWriteAsideThatFailsLeavesNothing) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "outgoing";
  OutgoingFiles files(folder);
  const std::string name = files.NextName();
  EXPECT_EQ(name, "message-000001");
  // The .eml's place is taken by a folder: its write fails.
  fs::create_directories(folder / (name + ".eml.tmp"));
  EXPECT_ANY_THROW(files.WriteAside(name, "{}", "eml"));
  fs::remove(folder / (name + ".eml.tmp"));
  EXPECT_TRUE(Names(folder).empty());
  files.WriteAside(name, "{}", "eml");
  files.Publish(name);
  EXPECT_EQ(Names(folder),
            (std::set<std::string>{"message-000001.eml", "message-000001.envelope.json"}));
}

}  // namespace
}  // namespace corvane::sim::testing

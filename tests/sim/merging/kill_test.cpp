// A quick merge of 2,000 members killed on the way, then the profile opened
// again: the stores check clean, every message is either still in the Outbox
// with no .eml or filed as sent with exactly one, the Outbox empties when the
// stand-in Outlook starts again, and no member gets two messages.
//
// The merge runs in a child process that dies by SIGKILL: at a chosen stage
// of a chosen delivery (the stand-in's kill knobs), or when the outgoing
// folder has reached a number of messages (wherever the merge then is).
// Each run is bounded: the child is killed after a time limit at the latest.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "platform/outlook/outlook.h"
#include "platform/runtime/conversions.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"
#include "platform/win/machine_registry.h"
#include "sim/application_impl.h"
#include "sim/merging/merge_run.h"
#include "sim/message_store.h"
#include "sim/profile.h"
#include "sim/sim_fixture.h"
#include "sim/sim_tags.h"

namespace corvane::sim::testing {
namespace {

namespace fs = std::filesystem;
using namespace outlook;

constexpr int kMembers = 2000;
constexpr auto kTimeLimit = std::chrono::seconds(120);

// Where the merge is stopped: a kill knob at its nth call, or (knob "") the
// moment the outgoing folder holds `messages` .eml files.
struct KillPoint {
  const char* label;
  const char* knob;
  uint64_t nth;
  int messages;
};

// The child: the stand-in Outlook on the profile, the quick merge of an HTML
// e-mail to the list. It never returns.
[[noreturn]] void RunMerge(const fs::path& root, const KillPoint& point) {
  int code = 0;
  try {
    MergeHost host(root);
    auto app = host.Start(root / "profile");
    if (point.knob[0] != '\0')
      app->Faults().KillNth(point.knob, point.nth);
    host.QuickMergeToTheList(8 * 1024);
  } catch (...) {
    code = 3;
  }
  // Reaching the end means the kill never came.
  ::_exit(code == 0 ? 2 : code);
}

int CountEml(const fs::path& folder) {
  int n = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".eml")
      ++n;
  return n;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the merge in a child and stops it at the point; returns how the child
// ended (its wait status).
int RunUntilKilled(const fs::path& root, const KillPoint& point) {
  const pid_t child = ::fork();
  if (child == 0)
    RunMerge(root, point);
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  int status = 0;
  while (true) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child)
      return status;
    const bool due =
        point.knob[0] == '\0' && CountEml(root / "profile" / "outgoing") >= point.messages;
    if (due || std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// The envelopes of the outgoing folder by file, and the files left aside.
struct Outgoing {
  std::map<std::string, nlohmann::json> envelopes;  // keyed by the .eml's name
  std::set<std::string> emls;
  int aside = 0;
};

Outgoing ReadOutgoing(const fs::path& folder) {
  Outgoing out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() == ".tmp")
      ++out.aside;
    else if (e.path().extension() == ".eml")
      out.emls.insert(name);
    else if (name.ends_with(".envelope.json")) {
      auto j = nlohmann::json::parse(ReadWhole(e.path()));
      out.envelopes[j["file"].get<std::string>()] = j;
    }
  }
  return out;
}

class KilledMerge : public ::testing::TestWithParam<KillPoint> {};

TEST_P(KilledMerge, LeavesEveryMessageOnceInTheOutboxOrOnceSent) {
  const KillPoint& point = GetParam();
  TempFolder temp;
  const fs::path root = temp.Path();
  fs::create_directories(root / "temp");
  Profile::BuildFromText(root / "profile", ListProfileText(kMembers), "kill.json").reset();

  const int status = RunUntilKilled(root, point);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the merge ended by itself with status " << status;

  // The store as the kill left it: sound, and every .eml that has its final
  // name belongs to a message that is no longer in the Outbox.
  const fs::path outgoing = root / "profile" / "outgoing";
  {
    auto store = MessageStore::Open(root / "profile" / "stores" / "store-1.db");
    EXPECT_EQ(store->CheckIntegrity(), std::vector<std::string>{});
    const int64_t outbox = *store->DefaultFolder(4);
    const Outgoing before = ReadOutgoing(outgoing);
    for (const auto& file : before.emls) {
      SCOPED_TRACE(file);
      ASSERT_TRUE(before.envelopes.count(file)) << "an .eml without its envelope";
      const int64_t bag = before.envelopes.at(file)["bag"].get<int64_t>();
      EXPECT_NE(store->FolderOfBag(bag), std::optional<int64_t>(outbox));
    }
  }

  // The stand-in Outlook started again: what was half done is settled and
  // the Outbox delivered.
  win::ScopedRegistry registry;
  win::ScopedDesktop desktop;
  win::ScopedFileSystemRoots roots(win::FileSystemRoots{root / "temp", root});
  auto profile = Profile::Open(root / "profile");
  auto app = SimApplication::Start(profile);
  auto ns = app->Session();
  auto outboxItems = ns->GetDefaultFolder(OlDefaultFolders::olFolderOutbox)->Items();
  // A kill between the merge's move of a copy into the Outbox and its Send
  // leaves that copy unsent there, as Outlook would: never submitted, so
  // never delivered.
  for (int32_t i = 1; i <= outboxItems->Count(); ++i) {
    auto left = As<MailItem>(outboxItems->Item(i));
    EXPECT_FALSE(left->Sent());
    const int32_t flags = runtime::CLng(left->PropertyAccessor()->GetProperty(
        "http://schemas.microsoft.com/mapi/proptag/0x0E070003"));
    EXPECT_EQ(flags & msgflag::kSubmit, 0);
  }
  EXPECT_LE(outboxItems->Count(), point.knob[0] == '\0' ? 1 : 0);

  const Outgoing after = ReadOutgoing(outgoing);
  EXPECT_EQ(after.aside, 0) << "files were left aside";
  auto sentItems = ns->GetDefaultFolder(OlDefaultFolders::olFolderSentMail)->Items();
  const int32_t sent = sentItems->Count();
  EXPECT_GT(sent, 0);
  EXPECT_EQ(static_cast<int32_t>(after.emls.size()), sent);
  EXPECT_EQ(after.envelopes.size(), after.emls.size());
  std::set<std::string> files;
  for (int32_t i = 1; i <= sent; ++i) {
    auto item = As<MailItem>(sentItems->Item(i));
    const std::string file = runtime::CStr(item->PropertyAccessor()->GetProperty(
        "http://schemas.microsoft.com/mapi/proptag/0x6730001F"));
    EXPECT_TRUE(after.emls.count(file)) << "a sent message without its .eml: " << file;
    EXPECT_TRUE(files.insert(file).second) << "two sent messages name " << file;
  }
  std::map<std::string, int> received;
  for (const auto& [file, envelope] : after.envelopes)
    for (const auto& to : envelope["to"])
      ++received[to["address"].get<std::string>()];
  for (const auto& [address, count] : received)
    EXPECT_EQ(count, 1) << address << " got " << count << " messages";
  EXPECT_EQ(static_cast<int32_t>(received.size()), sent);
  // A copy the kill left in Drafts (one in hand, made and perhaps saved but
  // never sent; an unsaved one is lost) is for a member who got nothing:
  // sending it would never make two.
  auto drafts = ns->GetDefaultFolder(OlDefaultFolders::olFolderDrafts)->Items();
  for (int32_t i = 1; i <= drafts->Count(); ++i) {
    auto draft = As<MailItem>(drafts->Item(i));
    auto recipients = draft->Recipients();
    for (int32_t r = 1; r <= recipients->Count(); ++r) {
      const std::string address = recipients->Item(r)->Address();
      EXPECT_EQ(received.count(address), 0u) << "a draft for " << address << " who was sent one";
    }
  }
  ns.reset();
  app.reset();
  profile.reset();
}

INSTANTIATE_TEST_SUITE_P(
    AtSeveralPoints, KilledMerge,
    ::testing::Values(KillPoint{"the first message written aside", "Transport.Written", 1, 0},
                      KillPoint{"a message recorded as sent before its files are named",
                                "Transport.Recorded", 700, 0},
                      KillPoint{"the next-to-last message written aside", "Transport.Written",
                                kMembers - 1, 0},
                      KillPoint{"wherever the merge is at 1,200 messages", "", 0, 1200}),
    [](const ::testing::TestParamInfo<KillPoint>& row) {
      std::string name;
      for (const char* c = row.param.label; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
          name += *c;
      return name;
    });

}  // namespace
}  // namespace corvane::sim::testing

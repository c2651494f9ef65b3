// The support e-mail: the Windows line from the machine's version data, the
// add-in list from the registry (with a standard user and refused keys), the
// whole body on the stand-in Outlook, and the web-page support address.
#include "common/support_email.h"

#include <gtest/gtest.h>

#include <string>

#include "../mailbox/mailbox_test_support.h"
#include "common/addins_list.h"
#include "common/windows_version.h"
#include "platform/win/registry.h"

namespace corvane::common {
namespace {

using testing::MailboxTest;

// Checks the diagnostics that go into a support e-mail, from single parts up to the finished item.
// The helpers shape a simulated machine: its version data, whether its user is an administrator,
// and the add-in keys in its registry. The tests then compare the Windows line, the add-in list
// and the whole mail body as exact text, so spacing, line ends and value order all count. Version
// data and user rights sit in one shared SystemInfo, which each helper reads, changes in part and
// writes back.
class SupportEmailTest : public MailboxTest {
 protected:
  void Machine(uint32_t platform, uint32_t major, uint32_t minor, std::string pack = "",
               uint16_t architecture = win::PROCESSOR_ARCHITECTURE_AMD64) {
    // Starting from the current data keeps the fields not set here, such as userIsAdministrator,
    // so Machine and StandardUser can be called in either order.
    win::SystemInfo info = win::CurrentSystemInfo();
    info.version.dwPlatformId = platform;
    info.version.dwMajorVersion = major;
    info.version.dwMinorVersion = minor;
    info.version.szCSDVersion = std::move(pack);
    info.processorArchitecture = architecture;
    win::SetSystemInfo(info);
  }
  // An add-in key with its values in the given order.
  void AddIn(const win::HKEY& hive, const char* root, const std::string& id,
             std::vector<std::pair<std::string, win::RegValue>> values) {
    win::HKEY key;
    // ASSERT in a helper returns from the helper only; the test that called it runs on with the
    // failure recorded.
    ASSERT_EQ(win::RegCreateKeyEx(hive, std::string(root) + "\\" + id, 0, win::KEY_ALL_ACCESS, key),
              win::ERROR_SUCCESS);
    for (const auto& [name, value] : values)
      ASSERT_EQ(win::RegSetValueEx(key, name, value), win::ERROR_SUCCESS);
    win::RegCloseKey(key);
  }
  static win::RegValue Text(const std::string& s) { return win::RegValue::String(s); }
  static win::RegValue Number(uint32_t n) { return win::RegValue::Dword(n); }
  // Changes the user's rights and nothing else, so an earlier Machine call keeps its effect.
  void StandardUser() {
    win::SystemInfo info = win::CurrentSystemInfo();
    info.userIsAdministrator = false;
    win::SetSystemInfo(info);
  }
};

TEST_F(SupportEmailTest, TheWindowsKindFollowsTheTableFirstMatchWinning) {
  struct Row {
    uint32_t platform, major, minor;
    int16_t kind;
  } rows[] = {
      {1, 4, 0, 1}, {1, 4, 10, 2}, {1, 4, 90, 3}, {1, 4, 20, 0}, {2, 3, 51, 4},
      {2, 4, 0, 5}, {2, 5, 0, 6},  {2, 5, 1, 7},  {2, 5, 2, 7},  {2, 6, 0, 8},
      {2, 6, 1, 9}, {2, 6, 2, 9},  {2, 10, 0, 0}, {0, 6, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.platform) + " " + std::to_string(row.major) + "." +
                 std::to_string(row.minor));
    Machine(row.platform, row.major, row.minor);
    EXPECT_EQ(OSKindGet(), row.kind);
  }
}

// The line is the name, a blank, the service pack and, from XP on, the bitness. An empty pack
// still leaves its blank, hence the two spaces in "Windows XP  (64-bit)". Trailing blanks of a
// pack go but leading ones stay, so " A   " gives "Windows 98  A". IA64 counts as 64-bit, and an
// unknown version gives the failure text alone.
TEST_F(SupportEmailTest, TheWindowsLineHasItsServicePackAndFromXpOnItsBitness) {
  struct Row {
    uint32_t platform, major, minor;
    const char* pack;
    uint16_t architecture;
    const char* line;
  } rows[] = {
      {2, 6, 1, "Service Pack 1", win::PROCESSOR_ARCHITECTURE_AMD64,
       "Windows 7 Service Pack 1 (64-bit)"},
      {2, 5, 1, "", win::PROCESSOR_ARCHITECTURE_AMD64, "Windows XP  (64-bit)"},
      {2, 6, 1, "", win::PROCESSOR_ARCHITECTURE_INTEL, "Windows 7  (32-bit)"},
      {2, 6, 0, "Service Pack 2", win::PROCESSOR_ARCHITECTURE_IA64,
       "Windows Vista Service Pack 2 (64-bit)"},
      {2, 5, 0, "Service Pack 4", win::PROCESSOR_ARCHITECTURE_INTEL, "Windows 2000 Service Pack 4"},
      {1, 4, 10, " A   ", win::PROCESSOR_ARCHITECTURE_INTEL, "Microsoft Windows 98  A"},
      {2, 10, 0, "", win::PROCESSOR_ARCHITECTURE_AMD64, "Failed to get Operating System"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    Machine(row.platform, row.major, row.minor, row.pack, row.architecture);
    EXPECT_EQ(OSNameGet(), row.line);
  }
}

TEST_F(SupportEmailTest, TheAddinListHasBothSectionsInRegistryOrder) {
  StandardUser();
  AddIn(win::HKEY_CURRENT_USER, kUserAddinsKey, "Corvane.crvConnect",
        {{"FriendlyName", Text("Corvane")}, {"LoadBehavior", Number(3)}});
  AddIn(win::HKEY_CURRENT_USER, kUserAddinsKey, "Other.Connect",
        {{"LoadBehavior", Number(2)},
         {"Description", Text("x")},
         {"", Text("none")},
         {"FriendlyName", Text("Other")}});
  // Names compare exactly: another spelling gives no line.
  AddIn(win::HKEY_CURRENT_USER, kUserAddinsKey, "Spelled.Connect",
        {{"friendlyname", Text("no")}, {"loadbehavior", Number(3)}});
  // The key under HKEY_LOCAL_MACHINE is created with full access, so the user is made an
  // administrator for this one step.
  win::SystemInfo admin = win::CurrentSystemInfo();
  admin.userIsAdministrator = true;
  win::SetSystemInfo(admin);
  AddIn(win::HKEY_LOCAL_MACHINE, kMachineAddinsKey, "Machine.AddIn",
        {{"FriendlyName", Text("Machine")}, {"LoadBehavior", Number(3)}});
  StandardUser();  // a standard user still reads the machine's list
  const std::string hyphens(58, '-');
  // Lines follow the order in which the values were written, so Other.Connect shows its load
  // behavior before its name. Its Description and its unnamed value give no line. Numbers print as
  // eight hex digits, 2 as &H00000002, and a blank line closes each add-in.
  EXPECT_EQ(
      AddinsListGet(),
      "List of Current User Add-ins:\r\n" + hyphens +
          "\r\n"
          "Addin ID: Corvane.crvConnect\r\nName: Corvane\r\nLoad Behavior: &H00000003\r\n\r\n"
          "Addin ID: Other.Connect\r\nLoad Behavior: &H00000002\r\nName: Other\r\n\r\n"
          "Addin ID: Spelled.Connect\r\n\r\n"
          "\r\nList of Local Machine Add-ins:\r\n" +
          hyphens +
          "\r\nAddin ID: Machine.AddIn\r\nName: Machine\r\nLoad Behavior: &H00000003\r\n\r\n");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SupportEmailTest, EmptyOrMissingKeysGiveNoSection) {
  Ui().OnMessage("Unable to open a subkey", forms::vbOK).Always();
  EXPECT_EQ(AddinsListGet(), "");  // neither key exists: a message for each
  EXPECT_EQ(Messages().size(), 2u);
  AddIn(win::HKEY_LOCAL_MACHINE, kMachineAddinsKey, "Only.Machine", {});
  win::HKEY user;
  // The user key now exists but has no subkeys, which must leave out the whole section, heading
  // included.
  win::RegCreateKeyEx(win::HKEY_CURRENT_USER, kUserAddinsKey, 0, win::KEY_ALL_ACCESS, user);
  win::RegCloseKey(user);
  // The machine section brings its own leading line break, so the text starts with one even when
  // no user section comes before it.
  EXPECT_EQ(AddinsListGet(), "\r\nList of Local Machine Add-ins:\r\n" + std::string(58, '-') +
                                 "\r\nAddin ID: Only.Machine\r\n\r\n");
}

TEST_F(SupportEmailTest, RefusedKeysAreReportedAndLeftOut) {
  AddIn(win::HKEY_CURRENT_USER, kUserAddinsKey, "Locked.AddIn", {{"FriendlyName", Text("L")}});
  AddIn(win::HKEY_LOCAL_MACHINE, kMachineAddinsKey, "Machine.AddIn", {{"FriendlyName", Text("M")}});
  // Access is refused only after the keys are written, because AddIn itself opens them with full
  // access.
  registry_.Get().DenyAccess("HKEY_CURRENT_USER\\" + std::string(kUserAddinsKey) +
                             "\\Locked.AddIn");
  registry_.Get().DenyAccess("HKEY_LOCAL_MACHINE\\" + std::string(kMachineAddinsKey));
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  // The name of the locked add-in comes from listing its parent key, so its ID line stays while
  // its values are missing. The refused machine key loses its whole section.
  EXPECT_EQ(AddinsListGet(), "List of Current User Add-ins:\r\n" + std::string(58, '-') +
                                 "\r\nAddin ID: Locked.AddIn\r\n\r\n");
  const auto shown = Messages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Error opening key.");
  EXPECT_EQ(shown[1].text, "Unable to open a subkey");
}

TEST_F(SupportEmailTest, TheEMailIsShownToTheSupportAddressWithTheWholeBody) {
  StartText(testing::PersonalProfile());
  Globals().gEmailAddress = "support@orvath.example";
  Machine(2, 6, 1, "Service Pack 1");
  AddIn(win::HKEY_CURRENT_USER, kUserAddinsKey, "Corvane.crvConnect",
        {{"FriendlyName", Text("Corvane")}});
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();  // the missing machine key
  ContactSupportClick();
  auto inspector = app_->ActiveInspector();
  ASSERT_TRUE(inspector);
  // The item is taken from the open inspector, which proves that the mail was displayed and not
  // just created.
  auto mail = outlook::As<outlook::MailItem>(inspector->CurrentItem());
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->To(), "support@orvath.example");
  EXPECT_EQ(mail->Subject(), "Corvane");
  const std::string equals(60, '=');
  // The body opens with empty lines for the question, then gives the versions and the machine's
  // data between rulers. It ends after the user's add-ins, as the missing machine key adds no
  // section.
  EXPECT_EQ(mail->Body(),
            "\r\n\r\n\r\n[Enter your question above]\r\n" + equals +
                "\r\n\r\nOutlook Version Unknown: 16.0.0.4266\r\nCorvane  Version: 3.0.53\r\n" +
                equals +
                "\r\nWindows 7 Service Pack 1 (64-bit)\r\n\r\nList of Current User Add-ins:\r\n" +
                std::string(58, '-') + "\r\nAddin ID: Corvane.crvConnect\r\nName: Corvane\r\n\r\n");
  EXPECT_EQ(mail->EntryID(), "");  // shown, never saved
}

TEST_F(SupportEmailTest, ASupportPageOpensInsteadOfAnEMail) {
  StartText(testing::PersonalProfile());
  // The same setting holds either a mail address or a web address; with this value the click goes
  // to the shell and no inspector opens.
  Globals().gEmailAddress = "https://corvane.orvath.example/support";
  ContactSupportClick();
  EXPECT_FALSE(app_->ActiveInspector());
  ASSERT_EQ(Desktop().ShellExecutes().size(), 1u);
  EXPECT_EQ(Desktop().ShellExecutes()[0].file, "https://corvane.orvath.example/support");
}

TEST_F(SupportEmailTest, AFailedDisplayIsTriedOnceMore) {
  StartText(testing::PersonalProfile());
  Globals().gEmailAddress = "support@orvath.example";
  Ui().OnMessage(forms::TextMatch::Any(), forms::vbOK).Always();
  // Only the first display fails here, so the second attempt opens the mail and no error reaches
  // the caller.
  Faults().FailNth("Item.Display", 1);
  SupportEmailCreate();
  EXPECT_TRUE(app_->ActiveInspector());
  // With true the fault stays on, so the second attempt fails as well and its error leaves
  // SupportEmailCreate.
  Faults().FailNth("Item.Display", 1, true);
  EXPECT_THROW(SupportEmailCreate(), com::ComError);
}

}  // namespace
}  // namespace corvane::common

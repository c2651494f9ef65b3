// The placeholder recipient: its recognition by the first 50 characters of
// a To recipient's name, the cut of its text out of a To line, and putting
// it into and taking it out of an e-mail on the stand-in Outlook.
#include "common/placeholder_recipient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/registry_access.h"
#include "merge_start_test_support.h"
#include "platform/com/activation.h"
#include "platform/safeitems/safe_items.h"
#include "platform/win/settings_store.h"

namespace corvane::common {
namespace {

const std::string kDisplay = kPlaceholderDisplayText;
// Built from kDisplay, which must therefore stay above it: objects at namespace scope in one file
// are initialised in the order they are written.
const std::string kPrefix = kDisplay.substr(0, 50);

TEST(PlaceholderNameTest, AToRecipientIsThePlaceholderByTheFirstFiftyCharactersExactly) {
  struct Case {
    const char* what;
    std::string name;
    int32_t type;
    bool placeholder;
  };
  std::string otherCase = kPrefix;
  // Changes only the first letter, enough to show that the name is compared with regard to case.
  otherCase[0] = 'p';
  // Type 1 is To, 2 is CC and 3 is BCC. The cases around the limit show that 50 matching
  // characters suffice whatever follows, and that 49 do not.
  const Case cases[] = {
      {"the display text", kDisplay, 1, true},
      {"the first 50 characters, continued differently", kPrefix + " and then something else", 1,
       true},
      {"exactly the first 50 characters", kPrefix, 1, true},
      {"49 characters", kPrefix.substr(0, 49), 1, false},
      {"another letter case", otherCase + kDisplay.substr(50), 1, false},
      {"a CC recipient", kDisplay, 2, false},
      {"a BCC recipient", kDisplay, 3, false},
      {"a real name", "Bob Stone", 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPlaceholderName(c.name, c.type), c.placeholder) << c.what;
}

using PlaceholderTextTest = testing::CommonTest;

TEST_F(PlaceholderTextTest, TheRecipientTextReadsAsOneNameWithAnAddressThatReachesNoOne) {
  const std::string text = PlaceholderRecipientText();
  EXPECT_EQ(text, "\"" + kDisplay + "\" <" + PlaceholderRecipientAddress() + ">");
  const std::string address = PlaceholderRecipientAddress();
  // The top-level domain .invalid is reserved and never resolves, so mail to such an address
  // cannot be delivered. The suffix is eight characters long, dot included.
  EXPECT_EQ(address.substr(address.size() - 8), ".invalid");
  // A semicolon or comma in the name could split the entry into several recipients, and a quote
  // would end the quoted name early.
  EXPECT_EQ(kDisplay.find_first_of(";,\""), std::string::npos);
}

TEST_F(PlaceholderTextTest, TheAddressIsTheSettingWithTheBuiltInValueAsItsDefault) {
  struct Case {
    const char* label;
    std::optional<std::string> setting;  // nullopt: absent
    std::string address;
  };
  // Blanks are trimmed, and whatever is not one bare address falls back to the default. Taken as
  // it stands, the value with ">;" would close the angle bracket early and add a second recipient
  // to the To line.
  const Case cases[] = {
      {"absent", std::nullopt, kPlaceholderAddressDefault},
      {"set by the pre-set", "merge@placeholder.invalid", "merge@placeholder.invalid"},
      {"blanks around it", "  merge@placeholder.invalid ", "merge@placeholder.invalid"},
      {"empty", "", kPlaceholderAddressDefault},
      {"not an address", "nobody", kPlaceholderAddressDefault},
      {"more recipients behind it", "a@placeholder.invalid>; victim@example.com",
       kPlaceholderAddressDefault},
      {"a name around it", "\"X\" <a@placeholder.invalid>", kPlaceholderAddressDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // An empty setting and an absent one are separate cases: "" is saved, while nullopt means that
    // the value must not exist at all.
    if (c.setting) {
      // The setting is read anew at each call, so a saved value shows in the next address without
      // a restart.
      SaveSettingValue(kPlaceholderAddressSetting, *c.setting);
    } else if (GetSettingValue(kPlaceholderAddressSetting, "<absent>") != "<absent>") {
      // Reached only when the value exists; the default "<absent>" passed to the read tells the
      // two states apart.
      win::DeleteSetting(kSettingsApp, kSettingsSection, kPlaceholderAddressSetting);
    }
    EXPECT_EQ(PlaceholderRecipientAddress(), c.address);
    EXPECT_EQ(PlaceholderRecipientText(), "\"" + kDisplay + "\" <" + c.address + ">");
  }
}

TEST(PlaceholderCutTest, ThePlaceholderIsCutOutOfTheToTextUpToTheNextSemicolon) {
  struct Case {
    const char* what;
    std::string to;
    std::optional<std::string> rest;
  };
  // The cut takes the semicolon after the placeholder but not the blank behind it, so "Ann Lee; "
  // and " Bob Ray" join with two blanks. With no semicolon following, it runs to the end of the
  // text. An empty rest means that nothing else was there; nullopt means that the placeholder was
  // not found. Unlike IsPlaceholderName, the search ignores case.
  const Case cases[] = {
      {"between two names",
       "Ann Lee; " + kDisplay + " <" + PlaceholderRecipientAddress() + ">; Bob Ray",
       "Ann Lee;  Bob Ray"},
      {"the last entry", "Ann Lee; " + kDisplay, "Ann Lee; "},
      {"the only entry", kDisplay, ""},
      {"the first entry", kDisplay + "; Bob Ray", " Bob Ray"},
      {"found without regard to case",
       "Ann; PLEASE DO NOT MANUALLY ADD ADDRESSES HERE (CORVANE "
       "FOR OUTLOOK; Bob",
       "Ann;  Bob"},
      {"not there", "Ann Lee; Bob Ray", std::nullopt},
      {"only 49 characters of it", "Ann; " + kPrefix.substr(0, 49), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto cut = PlaceholderCutFromToText(c.to);
    // Both sides must agree on whether there was a cut before either value is read.
    ASSERT_EQ(cut.has_value(), c.rest.has_value());
    if (cut) {
      EXPECT_EQ(cut->rest, *c.rest);
    }
  }
}

class PlaceholderRecipientTest : public testing::MergeStartTest {
 protected:
  // Creating the object by name relies on the library registration that Start sets up, so this
  // works only while Outlook is started.
  com::ObjectPtr SafeOf(const outlook::MailItemPtr& mail) {
    auto safe = std::dynamic_pointer_cast<safeitems::SafeMailItem>(
        com::CreateObject("crvRedemption.crvSafeMailItem"));
    safe->SetItem(mail);
    return safe;
  }
};

TEST_F(PlaceholderRecipientTest, AddingReplacesEveryToRecipientAndKeepsCopyRecipients) {
  // One To recipient is a contact's name and the other a bare address; both have to go.
  auto mail = Compose("Bob Stone; cy@example.com", "Dee Park");
  PlaceholderRecipientSet(mail, true);
  EXPECT_EQ(ToRecipients(mail),
            std::vector<std::string>{kDisplay + " <" + PlaceholderRecipientAddress() + ">"});
  EXPECT_EQ(mail->CC(), "Dee Park");
  // Compose does not save, so the entry id can only come from a save made while the placeholder
  // was put in.
  EXPECT_FALSE(mail->EntryID().empty()) << "the e-mail is saved";
  EXPECT_TRUE(IsPlaceholderOnlyRecipient(SafeOf(mail)));
  EXPECT_TRUE(IsPlaceholderOnlyRecipient(mail)) << "the mail item itself serves too";
}

TEST_F(PlaceholderRecipientTest, TheAddressOfTheSettingIsWhatTheEmailGets) {
  // Saved before the placeholder is put in, because that is when the address is read.
  SaveSettingValue(kPlaceholderAddressSetting, "merge@placeholder.invalid");
  auto mail = Compose("Bob Stone");
  PlaceholderRecipientSet(mail, true);
  EXPECT_EQ(ToRecipients(mail),
            std::vector<std::string>{kDisplay + " <merge@placeholder.invalid>"});
  // Removal has to find the placeholder under the configured address too, not just under the
  // default one.
  PlaceholderRecipientSet(mail, false);
  EXPECT_TRUE(ToRecipients(mail).empty());
}

TEST_F(PlaceholderRecipientTest, RemovingTakesOutOnlyThePlaceholderAndKeepsEveryAddress) {
  auto mail = Compose("Bob Stone; Zed One-off <zed@elsewhere.example>", "Dee Park");
  // Resolving turns the typed names into recipients with addresses, which the comparison after the
  // removal relies on.
  mail->Recipients()->ResolveAll();
  // Added directly instead of through PlaceholderRecipientSet, which would have replaced the two
  // real recipients.
  mail->Recipients()->Add(PlaceholderRecipientText());
  mail->Save();
  ASSERT_EQ(ToRecipients(mail).size(), 3u);

  PlaceholderRecipientSet(mail, false);
  // Zed is in no address book, so his address would be lost if the To line were rebuilt from
  // display names.
  EXPECT_EQ(ToRecipients(mail), (std::vector<std::string>{"Bob Stone <bob@example.com>",
                                                          "Zed One-off <zed@elsewhere.example>"}));
  EXPECT_EQ(mail->CC(), "Dee Park");
  // The removal saves the e-mail itself and leaves no unsaved change behind.
  EXPECT_TRUE(mail->Saved());

  // Nothing to remove: the recipients stay as they are.
  PlaceholderRecipientSet(mail, false);
  // A second removal finds no placeholder and must not disturb the recipients or their addresses.
  EXPECT_EQ(ToRecipients(mail).size(), 2u);
  EXPECT_EQ(ToRecipients(mail)[1], "Zed One-off <zed@elsewhere.example>");
}

TEST_F(PlaceholderRecipientTest,
       AToEntryThatShowsThePlaceholderInAnotherCaseIsCutWithoutTouchingOthers) {
  // Not the placeholder by its name, but the To line shows its text: the
  // entry goes, and the names either side keep their addresses.
  std::string lower = kDisplay;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char may hold.
  for (char& ch : lower)
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // The entry stands between two real recipients, one of them without a contact, so damage on
  // either side of the cut would show.
  auto mail = Compose("Zed One-off <zed@elsewhere.example>; \"" + lower +
                      "\" <x@placeholder.invalid>; Bob Stone");
  // IsPlaceholderName regards case and does not match this entry; the search in the To text
  // ignores case and does.
  PlaceholderRecipientSet(mail, false);
  EXPECT_EQ(ToRecipients(mail), (std::vector<std::string>{"Zed One-off <zed@elsewhere.example>",
                                                          "Bob Stone <bob@example.com>"}));
}

TEST_F(PlaceholderRecipientTest, OnlyALoneToPlaceholderIsAPlaceholderOnlyEmail) {
  struct Case {
    const char* what;
    std::string to;
    std::string cc;
    bool only;
  };
  const std::string placeholder = PlaceholderRecipientText();
  // Only To recipients decide: copy recipients beside a lone placeholder do not matter, and a
  // placeholder in CC does not count. An e-mail with no recipients is not placeholder-only either.
  const Case cases[] = {
      {"the placeholder alone", placeholder, "", true},
      {"the placeholder and CC recipients", placeholder, "Dee Park", true},
      {"the placeholder and a real To recipient", placeholder + "; Bob Stone", "", false},
      {"a real To recipient before it", "Bob Stone; " + placeholder, "", false},
      {"a real To recipient, the placeholder in CC", "Bob Stone", placeholder, false},
      {"no recipient", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto mail = Compose(c.to, c.cc);
    EXPECT_EQ(IsPlaceholderOnlyRecipient(SafeOf(mail)), c.only);
    // Each pass opens another compose window; discarding it leaves no changes saved and no window
    // open for the next case.
    mail->Close(outlook::OlInspectorClose::olDiscard);
  }
}

}  // namespace
}  // namespace corvane::common

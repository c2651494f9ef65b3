// What the two built libraries hold, as `nm` and `readelf` read them: each
// exports the four entry points of an in-process server and nothing else
// and carries the file version 3.00.0053; the library for Outlook 2000 to
// 2003 holds no code of the ribbon, of the keystroke helpers only the
// ribbon uses, or of the address-book merge.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "addin/addin_library.h"

namespace corvane::addin::testing {
namespace {

// What the tool writes about the library; empty when it cannot run.
std::string Tool(const std::string& tool, const std::string& options, const LibraryVariant& v) {
  const std::string command =
      tool + " " + options + " '" + LibraryPath(v).string() + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  if (!pipe)
    return out;
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
    out.append(buffer, n);
  return out;
}

std::string Nm(const std::string& options, const LibraryVariant& v) {
  return Tool("nm", options, v);
}

// The names of the defined dynamic symbols ("T DllGetClassObject").
std::set<std::string> Exports(const LibraryVariant& v) {
  std::set<std::string> names;
  std::istringstream lines(Nm("-D --defined-only", v));
  for (std::string line; std::getline(lines, line);) {
    const size_t space = line.rfind(' ');
    names.insert(space == std::string::npos ? line : line.substr(space + 1));
  }
  return names;
}

TEST(AddinSymbols, EachLibraryExportsTheFourEntryPointsOnly) {
  const std::set<std::string> four{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                   "DllUnregisterServer"};
  for (const LibraryVariant& v : {k2007, kLegacy}) {
    SCOPED_TRACE(v.library);
    EXPECT_EQ(Exports(v), four);
  }
}

TEST(AddinSymbols, BothLibrariesCarryTheFileVersion) {
  for (const LibraryVariant& v : {k2007, kLegacy}) {
    SCOPED_TRACE(v.library);
    const std::string section = Tool("readelf", "-p .corvane_version", v);
    EXPECT_NE(section.find("3.00.0053"), std::string::npos) << section;
  }
}

// Code that only the library for Outlook 2007 and later holds: found in its
// symbol table, absent from the other's.
TEST(AddinSymbols, TheRibbonAndTheAddressBookMergeAreOnlyInTheOutlook2007Library) {
  const std::string modern = Nm("-C --defined-only", k2007);
  const std::string legacy = Nm("-C --defined-only", kLegacy);
  ASSERT_FALSE(modern.empty()) << "nm gave nothing";
  ASSERT_FALSE(legacy.empty()) << "nm gave nothing";
  const char* onlyModern[] = {
      // The ribbon: the extensibility member, the documents, the callbacks.
      "crvConnect::GetCustomUI",
      "ComposeRibbonXmlGet",
      "ExplorerRibbonXmlGet",
      "Ribbon_OnLoad",
      "ERibbon_OnLoad",
      "AddRibbonCallbacks",
      "RibbonsInvalidate",
      // The keystroke helpers only a ribbon callback uses.
      "SendBackspaceKey",
      "IsWindowsVista",
      // The address-book merge's own procedures.
      "GALAddrBkAddressBlock",
      "GALAddrBkFieldValue",
      "GALAddrBkDoCorvane",
      "GALAddrBkListedNames",
      "GALAddrBkValues",
      "GalRun::SendToGALContact",
  };
  for (const char* name : onlyModern) {
    SCOPED_TRACE(name);
    EXPECT_NE(modern.find(name), std::string::npos);
    EXPECT_EQ(legacy.find(name), std::string::npos);
  }
  // Both hold the two address-book members the wizard calls.
  for (const char* name : {"merge::GALAddrBkMailsMake(", "merge::GALAddrBkCorvane("}) {
    SCOPED_TRACE(name);
    EXPECT_NE(modern.find(name), std::string::npos);
    EXPECT_NE(legacy.find(name), std::string::npos);
  }
}

}  // namespace
}  // namespace corvane::addin::testing

// The command line: which command, on which profile, and its outcome.
#include "commands.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "folders.h"
#include "header_text.h"
#include "listing.h"
#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "platform/com/server_exports.h"
#include "platform/win/machine_registry.h"
#include "sample_profile.h"
#include "scenario.h"
#include "session.h"
#include "sim/application_impl.h"
#include "sim/profile.h"
#include "sim/profile_lock.h"

namespace corvane::outlooksim {
namespace {

// Turns the argument list into one command on a simulator profile and its outcome into an exit
// status. RunCommandLine first checks the shape of the arguments, then dispatches inside one try
// block, so the commands report most failures by throwing and the catch clauses choose between
// status 1 and 2. Registration and Run open the profile and hold a ProfileLock until they return,
// while ls and export go through WithFolder, which takes no lock itself. Results go to `out`,
// usage errors and failures to `err`.
constexpr const char* kUsage =
    "usage: outlook-sim --profile DIR COMMAND\n"
    "  init [DESCRIPTION]   make the profile (without a description the built-in sample,\n"
    "                       its files, such as customers.csv, in DIR/files)\n"
    "  register LIBRARY     register an add-in library, as regsvr32 does\n"
    "  unregister LIBRARY   unregister it, as regsvr32 /u does\n"
    "  run [--show] [--part NAME] SCENARIO\n"
    "                       start Outlook, load the add-ins, run the scenario, shut down;\n"
    "                       --show writes the forms, message boxes and progress shown to\n"
    "                       standard error as they appear; --part runs only the steps\n"
    "                       before the scenario's first part and those of part NAME\n"
    "  ls FOLDER            list a folder's items (\"Inbox\", \"Contacts/Friends\", "
    "\"\\\\Store\\Folder\")\n"
    "  export FOLDER DIR    write a folder's messages as .eml files into DIR (never over\n"
    "                       files that are there)\n"
    "usage: outlook-sim headers FILE...\n"
    "  the From, To, Cc, Subject and Date lines of .eml files, encoded words decoded\n"
    "usage: outlook-sim --help | -h   this text\n";

// Returns the usage-error status so that a caller can report and leave in one statement, as in
// `return Usage(err, ...)`.
int Usage(std::ostream& err, const std::string& problem) {
  err << "outlook-sim: " << problem << "\n" << kUsage;
  return 2;
}

bool IsHelp(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

// The sample's files go into this folder of the profile, where a scenario
// names them as "@PROFILE@/files/NAME".
constexpr const char* kSampleFilesFolder = "files";

// Files of the same name already in the folder are overwritten; the first one that cannot be
// written ends the loop with an exception.
void WriteSampleFiles(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const SampleFile& file : SampleFiles()) {
    const std::filesystem::path path = folder / file.name;
    std::ofstream out(path, std::ios::binary);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    // Flushing here brings out a full disk while it can still be reported, since the stream's
    // destructor would swallow the error. A failed open is caught here too, because the stream
    // then stays in its failed state.
    if (!out.flush())
      throw std::runtime_error("cannot write " + path.string());
  }
}

// The caller passes at most one argument in `rest`. The profile is built before the sample files
// are written into it.
int Init(const std::filesystem::path& profile, const std::vector<std::string>& rest,
         std::ostream& out) {
  if (rest.empty()) {
    sim::Profile::BuildFromText(profile, SampleProfileDescription(), "sample-profile.json");
    WriteSampleFiles(profile / kSampleFilesFolder);
    out << "made the sample profile in " << profile.string() << " (its files in "
        << (profile / kSampleFilesFolder).string() << ")\n";
  } else {
    sim::Profile::Build(profile, rest[0]);
    out << "made the profile in " << profile.string() << " from " << rest[0] << "\n";
  }
  return 0;
}

// Loads the library and calls one of its registration entry points, with
// the profile's registry as the machine's, as regsvr32 does.
int Registration(const std::filesystem::path& profile, const std::string& library, bool unregister,
                 std::ostream& out, std::ostream& err) {
  std::shared_ptr<sim::Profile> p = sim::Profile::Open(profile);
  sim::ProfileLock lock(profile);
  // Stands before dlopen, because loading a library can already run its static initialisers, and
  // stays in force until the function returns, so the entry point runs under it.
  win::ScopedRegistry registry(std::make_shared<win::Registry>(p->RegistryFolder()));
  // dlopen searches the system's library paths for a name without a slash; the absolute path makes
  // a bare file name mean the one in the current directory.
  const std::string path = std::filesystem::absolute(library).string();
  // RTLD_NOW resolves the library's functions at once, so a missing one is reported here through
  // dlerror instead of ending the process in the middle of the call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    err << "outlook-sim: cannot load " << path << ": " << dlerror() << "\n";
    return 1;
  }
  const char* entry = unregister ? com::kDllUnregisterServer : com::kDllRegisterServer;
  void* symbol = dlsym(handle, entry);
  if (!symbol) {
    err << "outlook-sim: " << path << " has no entry point " << entry << "\n";
    dlclose(handle);
    return 1;
  }
  // One function type serves both entry points, as each takes no arguments and returns an HRESULT.
  auto call = reinterpret_cast<com::DllRegisterServerFn>(symbol);
  const com::HRESULT hr = call();
  dlclose(handle);
  // Flushed before the result is looked at, so changes made by an entry point that then failed are
  // flushed as well.
  registry.Get().Flush();
  if (com::Failed(hr)) {
    err << "outlook-sim: " << entry << " in " << path << " failed: " << com::HResultName(hr)
        << "\n";
    return 1;
  }
  out << entry << " in " << path << " succeeded.\n";
  return 0;
}

// The scenario is read, cut to the chosen part and expanded before the profile is opened, so an
// unusable scenario ends the command without touching the session. Returns 0 only when start,
// scenario and shutdown all succeed.
int Run(const std::filesystem::path& profile, const std::string& scenarioPath, bool show,
        const std::optional<std::string>& part, std::ostream& out, std::ostream& err) {
  Scenario scenario = ReadScenario(scenarioPath);  // refused before Outlook starts
  if (part)
    SelectPart(scenario, *part);
  std::filesystem::path folder = std::filesystem::absolute(profile).lexically_normal();
  // For "/tmp/p/" the normalised path keeps its trailing slash and has an empty filename;
  // parent_path() then gives "/tmp/p", so "@PROFILE@/files" expands without a doubled slash.
  if (folder.filename().empty())  // "DIR/" names DIR
    folder = folder.parent_path();
  ExpandProfilePlaceholder(scenario, folder.string());
  std::shared_ptr<sim::Profile> opened = sim::Profile::Open(profile);
  sim::ProfileLock lock(profile);
  // Declared after the lock and so destroyed before it: the profile stays locked until the session
  // is gone.
  OutlookSession session(std::move(opened), out);
  if (show)
    session.ShowOn(err);
  session.AnswerAtStartup(scenario);  // what the add-ins show while they load
  bool ok = session.Start();
  if (!ok)
    err << "outlook-sim: an add-in failed to load; the scenario was not run\n";
  // A failed start skips the scenario but not the Shutdown below, and an error there turns even a
  // passed scenario into status 1.
  if (ok && !session.Run(scenario)) {
    err << "outlook-sim: the scenario " << scenarioPath << " failed\n";
    ok = false;
  }
  if (!session.Shutdown()) {
    err << "outlook-sim: an add-in returned an error at shutdown\n";
    ok = false;
  }
  if (ok)
    out << "scenario " << scenarioPath << ": all " << scenario.steps.size() << " steps passed\n";
  return ok ? 0 : 1;
}

// ls and export look at the store without starting the add-ins.
template <class F>
int WithFolder(const std::filesystem::path& profile, const std::string& folder, F&& use) {
  // `app` has to live until `use` returns, since the folder comes from its session. What `use`
  // finds does not alter the status: an export that skips items still gives 0, and failures arrive
  // as exceptions.
  auto app = sim::SimApplication::Start(sim::Profile::Open(profile));
  use(FindFolder(app->Session(), folder));
  return 0;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help is recognised as the first argument or as the last of exactly three, as in "--profile DIR
  // --help".
  if (args.empty() || IsHelp(args[0]) || (args.size() == 3 && IsHelp(args[2]))) {
    out << kUsage;
    return 0;
  }
  if (args[0] == "headers") {
    if (args.size() < 2)
      return Usage(err, "headers needs one or more .eml files");
    return PrintHeaders({args.begin() + 1, args.end()}, out, err);
  }
  if (args[0] != "--profile" || args.size() < 2)
    return Usage(err, "give --profile DIR and a command");
  if (args.size() < 3)
    return Usage(err, "give a command after --profile " + args[1]);
  const std::filesystem::path profile = args[1];
  const std::string& command = args[2];
  // The size check above guarantees three arguments, so begin() + 3 is at most end() and `rest`
  // may be empty.
  const std::vector<std::string> rest(args.begin() + 3, args.end());
  if (command == "headers") {  // needs no profile, but may be given one
    if (rest.empty())
      return Usage(err, "headers needs one or more .eml files");
    return PrintHeaders(rest, out, err);
  }
  if (command == "ls" && rest.empty())
    return Usage(err, "ls needs the FOLDER to list (\"Inbox\", \"Contacts/Friends\", ...)");
  if (command == "export" && rest.size() < 2)
    return Usage(err, "export needs the FOLDER and the DIR to write into");
  // An option as the last word means the scenario was left out: "run --show" gets this message
  // instead of a failed attempt to read a file of that name.
  if (command == "run" && (rest.empty() || rest.back() == "--show" || rest.back() == "--part"))
    return Usage(err, "run needs the SCENARIO file");
  if ((command == "register" || command == "unregister") && rest.empty())
    return Usage(err, command + " needs the LIBRARY");
  try {
    // The argument counts are part of these conditions, so a known command with too many arguments
    // matches none of them and reaches the usage error at the end.
    if (command == "init" && rest.size() <= 1)
      return Init(profile, rest, out);
    if ((command == "register" || command == "unregister") && rest.size() == 1)
      return Registration(profile, rest[0], command == "unregister", out, err);
    if (command == "run") {
      // run [--show] [--part NAME] SCENARIO, the options in any order
      bool show = false;
      std::optional<std::string> part;
      size_t i = 0;
      // The last word is kept for SCENARIO. With "--part A s.txt", i = 0 passes 0 + 2 < 3, takes
      // "A" and moves on to 2, the scenario. With "--part s.txt", 0 + 2 < 2 fails and the loop
      // stops at 0. A repeated or unknown option stops it too.
      for (; i + 1 < rest.size(); ++i) {
        if (rest[i] == "--show" && !show)
          show = true;
        else if (rest[i] == "--part" && !part && i + 2 < rest.size())
          part = rest[++i];
        else
          break;
      }
      // True only when each word before the last was taken as an option; otherwise control falls
      // through to the usage error.
      if (i + 1 == rest.size())
        return Run(profile, rest[i], show, part, out, err);
    }
    if (command == "ls" && rest.size() == 1)
      return WithFolder(profile, rest[0], [&](const outlook::FolderPtr& f) { ListFolder(f, out); });
    if (command == "export" && rest.size() == 2)
      return WithFolder(profile, rest[0],
                        [&](const outlook::FolderPtr& f) { ExportFolder(f, rest[1], out); });
  } catch (const sim::ProfileError& e) {
    err << "outlook-sim: " << e.what() << "\n";
    return 1;
  } catch (const ScenarioError& e) {
    // A scenario that cannot be used counts as wrong input, hence 2. The specific handlers must
    // stay ahead of std::exception, which would otherwise catch their types first.
    err << "outlook-sim: " << e.what() << "\n";
    return 2;
  } catch (const FolderNotFound& e) {
    err << "outlook-sim: " << e.what() << "\n";
    return 1;
  } catch (const com::ComError& e) {
    err << "outlook-sim: error " << e.Number() << ": " << e.Description() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "outlook-sim: " << e.what() << "\n";
    return 1;
  }
  return Usage(err, "unknown command or wrong arguments: " + command);
}

}  // namespace corvane::outlooksim

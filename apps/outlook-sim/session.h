// OutlookSession: one run of the stand-in Outlook on a profile, as a person
// starts it: Outlook starts with an explorer on the Inbox, loads the add-ins
// its registry lists, runs a scenario's steps, and shuts down (the add-ins'
// OnBeginShutdown and OnDisconnection).
//
// Message boxes, forms and file dialogs go to a ScriptedUiHost that the
// scenario's answer steps fill; one that nothing answers stops the run. Each
// step's outcome is written to `out`; a step that fails stops the run with
// its line and the reason.
#pragma once

#include <iosfwd>
#include <memory>

#include "scenario.h"

namespace corvane::sim {
class Profile;
}

namespace corvane::outlooksim {

class OutlookSession {
 public:
  OutlookSession(std::shared_ptr<sim::Profile> profile, std::ostream& out);
  ~OutlookSession();
  OutlookSession(const OutlookSession&) = delete;
  OutlookSession& operator=(const OutlookSession&) = delete;

  // Before Start: what the add-ins show (forms, message boxes and their
  // answers, dialogs, progress) is written to `show` as it appears.
  void ShowOn(std::ostream& show);
  // Starts Outlook and loads the add-ins; false when one failed to load
  // (each failure written with its reason).
  bool Start();
  // Before Start: the answer steps that open the scenario (up to its first
  // other step) become rules now, so they answer what the add-ins show
  // while they load; Run then reports them without giving them again.
  void AnswerAtStartup(const Scenario& scenario);
  // Runs the steps in order; false at the first that fails.
  bool Run(const Scenario& scenario);
  // Shuts Outlook down (once); false when an add-in returned an error from
  // its shutdown events.
  bool Shutdown();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace corvane::outlooksim

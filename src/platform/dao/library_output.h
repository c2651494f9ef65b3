// Output of the file library kept off the program's standard output.
//
// libmdb prints diagnostics (blank lines, page dumps) on standard output
// when it meets a damaged database. A host program's standard output is its
// own (a scenario's report, a pipe to another tool), so while a
// StandardOutputSilenced lives, standard output goes nowhere; it is put back
// when the object goes. Nesting is fine: each level puts back what it found.
#pragma once

namespace corvane::dao {

class StandardOutputSilenced {
 public:
  StandardOutputSilenced();
  ~StandardOutputSilenced();
  StandardOutputSilenced(const StandardOutputSilenced&) = delete;
  StandardOutputSilenced& operator=(const StandardOutputSilenced&) = delete;

 private:
  int saved_ = -1;  // the descriptor standard output had, or -1
};

}  // namespace corvane::dao

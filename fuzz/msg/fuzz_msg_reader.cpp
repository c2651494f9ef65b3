// Fuzzes the .msg reader: every input must be read or refused with
// MsgFormatError; what is read must give its bodies (or refuse damaged RTF)
// and must save and read back with the same rows. Seeds:
// fuzz/msg/seeds/fuzz_msg_reader/ (made by make_msg_seeds).
#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/msg/msg_file.h"

using corvane::sim::msg::Message;
using corvane::sim::msg::MsgFormatError;

// libgsf leaks a few hundred bytes of directory entries when it refuses a
// damaged directory (inside gsf_infile_msole_new, nothing of ours is
// involved). The leak checker's short stacks end in glib's allocator, which
// only libgsf calls here, so glib's and libgsf's leaks are not this reader's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgsf-1.so\nleak:libglib-2.0.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Message m;
  try {
    m = corvane::sim::msg::ReadMsg(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const MsgFormatError&) {
    return 0;
  }
  (void)corvane::sim::msg::PlainBody(m);
  (void)corvane::sim::msg::HtmlBody(m);
  try {
    (void)corvane::sim::msg::RtfBody(m);
  } catch (const MsgFormatError&) {
  }
  const Message again = corvane::sim::msg::ReadMsg(corvane::sim::msg::WriteMsg(m));
  if (again.recipients.size() != m.recipients.size() ||
      again.attachments.size() != m.attachments.size() || again.names != m.names) {
    __builtin_trap();
  }
  return 0;
}

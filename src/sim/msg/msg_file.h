// Reading and writing .msg files (MS-OXMSG inside an OLE compound file).
//
// Reading takes the file whole and builds the message only when every part
// of it reads: the compound file's structure (libgsf), each property stream
// and its entries, each value's stream and declared size, the recipient and
// attachment storages, embedded messages (at most 8 deep) and the
// named-property map. Anything wrong gives MsgFormatError naming the part;
// no partial message comes back. Bounds: a stream of at most 64 MiB, 256
// MiB of streams in all, at most 10,000 recipients, attachments or values
// of one property.
//
// Writing produces Unicode text properties (PT_UNICODE), the named-property
// map with its lookup streams, recipient and attachment storages (embedded
// messages as storages), and the top-level header's counts. WriteMsgFile
// writes beside the target and renames, so a failed save leaves any earlier
// file whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "sim/msg/message.h"
#include "sim/msg/msg_error.h"

namespace corvane::sim::msg {

Message ReadMsg(std::string fileBytes);
// MsgFormatError also for a file that cannot be read (with the reason).
Message ReadMsgFile(const std::filesystem::path& path);

// std::invalid_argument when a property holds a value of another type than
// its tag's (nothing is written then).
std::string WriteMsg(const Message& message);
// std::runtime_error when the file cannot be written.
void WriteMsgFile(const Message& message, const std::filesystem::path& path);

}  // namespace corvane::sim::msg

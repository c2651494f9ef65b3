// The add-in's help: the compiled HTML Help file Corvane.chm in the add-in's
// folder, opened at its default topic (HelpShow) or at a topic path inside
// it (HelpTopicShow: "Reference/extFileFormat.htm#OutlookFields", blanks as
// "%20"). A missing file or topic is HTML Help's to report, not ours.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvane::common {

inline constexpr const char* kHelpFileName = "Corvane.chm";

// Opens the help file at its default topic, whatever the context number.
void HelpShow(int32_t helpContextId = 0);
// Opens the help file on `topic`, with its contents pane.
void HelpTopicShow(std::string_view topic);

}  // namespace corvane::common

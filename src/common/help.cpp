// Help through HTML Help.
#include "common/help.h"

#include <string>

#include "common/trace.h"
#include "platform/win/desktop.h"
#include "platform/win/files.h"

namespace corvane::common {

namespace {
// Opens the compiled help file through HTML Help. Both entry points build its full path anew, and
// a topic is addressed by appending "::/" and the topic path to it.
std::string HelpFilePath() {
  return (win::AppPath() / kHelpFileName).string();
}
}  // namespace

void HelpShow(int32_t /*helpContextId*/) {
  WriteLog("HelpShow");
  win::HtmlHelp(0, HelpFilePath(), win::HH_DISPLAY_TOPIC, 0);
}

void HelpTopicShow(std::string_view topic) {
  WriteLog("HelpTopicShow");
  win::HtmlHelp(0, HelpFilePath() + "::/" + std::string(topic), win::HH_DISPLAY_TOC, 0);
}

}  // namespace corvane::common

// The two custom UI documents of the add-in's ribbons, as fixed texts: the
// compose window's group on the Message tab and the main window's group on
// the Home tab of the mail view. Only the compose group's label varies (the
// application title), and it goes in as attribute text, escaped, so a title
// holding "&", "<" or a quote still gives a well-formed document.
#pragma once

#include <string>
#include <string_view>

namespace corvane::host {

// The compose-window document, with `title` as the group's label.
std::string ComposeRibbonXmlGet(std::string_view title);
// The main-window document.
std::string ExplorerRibbonXmlGet();

}  // namespace corvane::host

// The ribbons of the compose window and of the main window (Outlook 2007
// and later): the two custom UI documents, the callbacks they name, and the
// redraw of both ribbons.
//
// The connection class hands GetCustomUI's answer to Office and, in its
// constructor, adds the callbacks to its members with AddRibbonCallbacks, so
// Office reaches each of them by name on the connection object. Other code
// that changes what the ribbons show (a compose window activated, the wizard
// started or ended, a folder switch) calls RibbonsInvalidate.
#pragma once

#include <string>

#include "platform/com/dispatch.h"

namespace corvane::host {

// The custom UI document for a ribbon id: the compose document for
// "Microsoft.Outlook.Mail.Compose", the main-window document for
// "Microsoft.Outlook.Explorer", "" for any other id.
std::string GetCustomUI(const std::string& ribbonId);

// Adds every callback the two documents (and the m-Field menu) name to the
// members of the connection object.
void AddRibbonCallbacks(com::Dispatch& members);

// Redraws both ribbons: gRibbonCompose and gRibbonExplorer of the current
// apartment's globals, each only when it has been handed over; an error of
// one redraw is ignored and does not stop the other.
void RibbonsInvalidate();

}  // namespace corvane::host

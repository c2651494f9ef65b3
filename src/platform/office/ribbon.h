// The ribbon's interfaces as an add-in sees them: IRibbonExtensibility (the
// add-in hands over its custom UI document for a ribbon id), IRibbonUI (the
// object onLoad receives; Invalidate and InvalidateControl make the ribbon
// ask the callbacks again at its next paint) and IRibbonControl (what every
// callback receives: the control's Id, its Tag and the window it sits in,
// as Context: an Explorer or an Inspector).
//
// The ribbon ids are those Outlook asks for; compose and read windows have a
// ribbon from Outlook 2007 (major version 12) on, the main window from
// Outlook 2010 (14) on.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/dispatch.h"

namespace corvane::office {

namespace ribbon_id {
inline constexpr std::string_view kExplorer = "Microsoft.Outlook.Explorer";
inline constexpr std::string_view kMailCompose = "Microsoft.Outlook.Mail.Compose";
inline constexpr std::string_view kMailRead = "Microsoft.Outlook.Mail.Read";
inline constexpr std::string_view kPostCompose = "Microsoft.Outlook.Post.Compose";
inline constexpr std::string_view kPostRead = "Microsoft.Outlook.Post.Read";
inline constexpr std::string_view kContact = "Microsoft.Outlook.Contact";
inline constexpr std::string_view kDistributionList = "Microsoft.Outlook.DistributionList";
inline constexpr std::string_view kAppointment = "Microsoft.Outlook.Appointment";
inline constexpr std::string_view kMeetingRequestSend = "Microsoft.Outlook.MeetingRequest.Send";
inline constexpr std::string_view kMeetingRequestRead = "Microsoft.Outlook.MeetingRequest.Read";
inline constexpr std::string_view kTask = "Microsoft.Outlook.Task";
inline constexpr std::string_view kReport = "Microsoft.Outlook.Report";
}  // namespace ribbon_id

// Every ribbon id above, the explorer's first.
std::span<const std::string_view> OutlookRibbonIds();
// Whether a window with that ribbon id has a ribbon in an Outlook of that
// major version (12 and later for inspectors, 14 and later for the explorer).
bool HasRibbon(std::string_view ribbonId, int32_t outlookMajorVersion);

class IRibbonExtensibility {
 public:
  virtual ~IRibbonExtensibility();
  // The custom UI XML for the ribbon id; "" for none.
  virtual std::string GetCustomUI(const std::string& ribbonId) = 0;
};

class RibbonHost;

// IRibbonUI: one per loaded document (an add-in's document for one ribbon
// id), shared by every window showing it. It outlives the host harmlessly:
// after the host is gone, Invalidate does nothing.
class RibbonUI : public com::DispatchObject {
 public:
  RibbonUI(std::weak_ptr<RibbonHost> host, int64_t documentKey);
  std::string TypeName() const override { return "IRibbonUI"; }

  // Every control of the document, in every window, is asked again.
  void Invalidate();
  // That control is asked again (an id the document lacks is no error).
  void InvalidateControl(const std::string& controlId);
  // The same for a built-in control: nothing of an add-in's to ask again.
  void InvalidateControlMso(const std::string& controlId);

 private:
  std::weak_ptr<RibbonHost> host_;
  int64_t documentKey_;
};

using RibbonUIPtr = std::shared_ptr<RibbonUI>;

class RibbonControl : public com::DispatchObject {
 public:
  RibbonControl(std::string id, std::string tag, com::ObjectPtr context);
  std::string TypeName() const override { return "IRibbonControl"; }

  const std::string& Id() const { return id_; }
  const std::string& Tag() const { return tag_; }
  const com::ObjectPtr& Context() const { return context_; }

 private:
  std::string id_;
  std::string tag_;
  com::ObjectPtr context_;
};

using RibbonControlPtr = std::shared_ptr<RibbonControl>;

}  // namespace corvane::office

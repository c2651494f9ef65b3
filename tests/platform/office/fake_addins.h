// Add-in objects for the office tests: a connection class that records its
// events and can be told to fail one, and a ribbon add-in whose callbacks
// answer from tables and record every call.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/office/addin_connection.h"
#include "platform/office/ribbon.h"
#include "platform/runtime/conversions.h"

namespace corvane::office::testing {

// A plain object standing for an explorer or inspector window.
class FakeWindow : public com::DispatchObject {
 public:
  // The getter is registered by name so that com::CallByName can read it. It captures this and
  // reads caption_ at each call.
  explicit FakeWindow(std::string caption) : caption_(std::move(caption)) {
    Members().Property("Caption", [this] { return com::Variant(caption_); });
  }
  // The type name is fixed, so an object standing for an inspector also reports "Explorer".
  std::string TypeName() const override { return "Explorer"; }
  const std::string& Caption() const { return caption_; }

 private:
  std::string caption_;
};

// One recorded callback, with the id and tag as the control gave them at that moment. The context
// is held as an object pointer, so a test can compare it with the window it expects.
struct Call {
  std::string callback;
  std::string id;
  std::string tag;
  com::ObjectPtr context;
};

// Ribbon callbacks are reached by name through Members(), while the two interfaces are called as
// ordinary virtual methods. A test fills the public tables and flags first, lets the host run,
// then reads what was recorded.
class FakeRibbonAddIn : public com::DispatchObject,
                        public IRibbonExtensibility,
                        public IDTExtensibility2 {
 public:
  std::map<std::string, std::string> documents;  // ribbon id -> XML
  std::map<std::string, std::string> labels;     // control id -> getLabel answer
  std::map<std::string, com::Variant> visible;   // control id -> getVisible answer
  // The turn is counted over all GetContent calls, whichever control asks, so two menus draw from
  // the same sequence.
  std::vector<std::string> menuContent;          // getContent answers, in turn (last repeats)
  std::vector<std::string> customUiAsked;
  std::vector<Call> calls;
  std::vector<com::ObjectPtr> ribbonUis;
  std::string progIdSeen;
  // Makes GetLabel raise a type mismatch after the call has been recorded.
  bool failLabel = false;
  bool failConnection = false;
  std::vector<std::string> events;

  FakeRibbonAddIn() {
    // Reads Id, Tag and Context by name from the control in the first argument. The call is stored
    // before the callback answers, so one that then raises still counts. The result is a copy and
    // stays valid when `calls` grows.
    auto record = [this](const char* name, std::span<com::Variant> a) {
      com::ObjectPtr control = a[0].AsObject();
      Call c{name, runtime::CStr(com::CallByName(control, "Id", com::CallKind::PropertyGet)),
             runtime::CStr(com::CallByName(control, "Tag", com::CallKind::PropertyGet)),
             com::CallByName(control, "Context", com::CallKind::PropertyGet).AsObject()};
      calls.push_back(c);
      return c;
    };
    Members()
        .Method("Ribbon_OnLoad", 1,
                [this](std::span<com::Variant> a) {
                  ribbonUis.push_back(a[0].AsObject());
                  return com::Variant();
                })
        .Method("GetLabel", 1,
                [this, record](std::span<com::Variant> a) {
                  Call c = record("GetLabel", a);
                  if (failLabel)
                    throw com::ComError(com::err::kTypeMismatch, "FakeRibbonAddIn");
                  // An id without an entry answers an empty label, and operator[] adds that id to
                  // `labels`.
                  return com::Variant(labels[c.id]);
                })
        .Method("GetVisible", 1,
                [this, record](std::span<com::Variant> a) {
                  Call c = record("GetVisible", a);
                  // Uses find so that a control without an entry is visible and the table stays
                  // unchanged.
                  auto it = visible.find(c.id);
                  return it == visible.end() ? com::Variant(true) : it->second;
                })
        .Method("GetEnabled", 1,
                [record](std::span<com::Variant> a) {
                  Call c = record("GetEnabled", a);
                  // Every control is enabled except one whose id is exactly "off".
                  return com::Variant(c.id != "off");
                })
        .Method("GetSupertip", 1,
                [record](std::span<com::Variant> a) {
                  Call c = record("GetSupertip", a);
                  return com::Variant("tip of " + c.id);
                })
        .Method("GetContent", 1,
                [this, record](std::span<com::Variant> a) {
                  record("GetContent", a);
                  // record has already stored this call, so n is at least 1 and the index below
                  // cannot go under 0. With two answers, the calls 1, 2 and 3 take the indexes 0,
                  // 1 and 1.
                  size_t n = 0;
                  for (const Call& c : calls)
                    n += c.callback == "GetContent" ? 1 : 0;
                  if (menuContent.empty())
                    return com::Variant("");
                  return com::Variant(menuContent[std::min(n, menuContent.size()) - 1]);
                })
        .Method("OnAction", 1, [record](std::span<com::Variant> a) {
          record("OnAction", a);
          return com::Variant();
        });
  }
  std::string TypeName() const override { return "FakeRibbonAddIn"; }

  std::string GetCustomUI(const std::string& ribbonId) override {
    // Noted before the lookup, so a ribbon id without a document is recorded too; it gets an empty
    // string.
    customUiAsked.push_back(ribbonId);
    auto it = documents.find(ribbonId);
    return it == documents.end() ? std::string() : it->second;
  }

  void OnConnection(const com::ObjectPtr& application, ext_ConnectMode mode,
                    const com::ObjectPtr& addInInst, com::SafeArray&) override {
    // Read before a failure can be raised, so progIdSeen is set even when the connection fails.
    progIdSeen = runtime::CStr(com::CallByName(addInInst, "ProgId", com::CallKind::PropertyGet));
    // The mode is written as its number and " app" only when an application was passed: mode 1
    // with one gives "OnConnection 1 app". The event is stored before the raise below, so a failed
    // connection still shows in `events`.
    events.push_back("OnConnection " + std::to_string(mode) + (application ? " app" : ""));
    if (failConnection)
      throw com::ComError(53, "File not found", "ProductInfoLoad");
  }
  void OnDisconnection(ext_DisconnectMode mode, com::SafeArray&) override {
    events.push_back("OnDisconnection " + std::to_string(mode));
  }
  void OnAddInsUpdate(com::SafeArray&) override { events.push_back("OnAddInsUpdate"); }
  void OnStartupComplete(com::SafeArray&) override { events.push_back("OnStartupComplete"); }
  void OnBeginShutdown(com::SafeArray&) override { events.push_back("OnBeginShutdown"); }

  // An empty id counts the callback's calls for every control.
  size_t CallsOf(std::string_view callback, std::string_view id = {}) const {
    size_t n = 0;
    for (const Call& c : calls)
      n += (c.callback == callback && (id.empty() || c.id == id)) ? 1 : 0;
    return n;
  }
};

}  // namespace corvane::office::testing

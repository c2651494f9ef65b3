// The public members of crvConnect that a late-bound caller reaches by
// name, besides the bridge: the connection events, TearDown and the window
// events. Listed in the class's member order: the connection events first,
// then the bridge (crv_connect_bridge.cpp), then TearDown and the window
// events.
#include "host/crv_connect.h"

#include <span>

#include "platform/com/variant.h"
#include "platform/outlook/cast.h"
#include "platform/outlook/windows.h"
#include "platform/runtime/conversions.h"

namespace corvane::host {
namespace {

// The connection events' "custom" argument: the caller's array when it
// passed one (written back by reference), else an empty one.
template <class Fn>
void WithCustom(com::Variant& arg, Fn&& fn) {
  if (arg.IsArray()) {
    fn(arg.AsArray());
    return;
  }
  com::SafeArray none;
  fn(none);
}

}  // namespace

void crvConnect::RegisterConnectionMembers() {
  Members()
      .Method("AddinInstance_OnAddInsUpdate", 1,
              [this](std::span<com::Variant> a) {
                WithCustom(a[0], [&](com::SafeArray& custom) { OnAddInsUpdate(custom); });
                return com::Variant();
              })
      .Method("AddinInstance_OnBeginShutdown", 1,
              [this](std::span<com::Variant> a) {
                WithCustom(a[0], [&](com::SafeArray& custom) { OnBeginShutdown(custom); });
                return com::Variant();
              })
      .Method("AddinInstance_OnConnection", 4,
              [this](std::span<com::Variant> a) {
                const auto mode = static_cast<office::ext_ConnectMode>(runtime::CLng(a[1]));
                WithCustom(a[3], [&](com::SafeArray& custom) {
                  OnConnection(a[0].AsObject(), mode, a[2].AsObject(), custom);
                });
                return com::Variant();
              })
      .Method("AddinInstance_OnDisconnection", 2,
              [this](std::span<com::Variant> a) {
                const auto mode = static_cast<office::ext_DisconnectMode>(runtime::CLng(a[0]));
                WithCustom(a[1], [&](com::SafeArray& custom) { OnDisconnection(mode, custom); });
                return com::Variant();
              })
      .Method("AddinInstance_OnStartupComplete", 1, [this](std::span<com::Variant> a) {
        WithCustom(a[0], [&](com::SafeArray& custom) { OnStartupComplete(custom); });
        return com::Variant();
      });
}

void crvConnect::RegisterWindowEventMembers() {
  Members()
      .Method("TearDown", 0,
              [this](std::span<com::Variant>) {
                TearDown();
                return com::Variant();
              })
      .Method("objExpl_Close", 0,
              [this](std::span<com::Variant>) {
                objExpl_Close();
                return com::Variant();
              })
      .Method("objExpl_FolderSwitch", 0,
              [this](std::span<com::Variant>) {
                objExpl_FolderSwitch();
                return com::Variant();
              })
      .Method("objInsp_Close", 0,
              [this](std::span<com::Variant>) {
                objInsp_Close();
                return com::Variant();
              })
      .Method("colExpl_NewExplorer", 1,
              [this](std::span<com::Variant> a) {
                colExpl_NewExplorer(outlook::As<outlook::Explorer>(a[0].AsObject()));
                return com::Variant();
              })
      .Method("colInsp_NewInspector", 1, [this](std::span<com::Variant> a) {
        colInsp_NewInspector(outlook::As<outlook::Inspector>(a[0].AsObject()));
        return com::Variant();
      });
}

}  // namespace corvane::host

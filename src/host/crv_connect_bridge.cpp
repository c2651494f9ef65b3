// The bridge members of crvConnect (see crv_connect.h): reached by name on
// an instance that Outlook makes in its main apartment, so the globals they
// read and write are that apartment's. BridgeStateFetch is the other end:
// the caller's side, run in whichever apartment needs the main one's state.
#include "host/crv_connect.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>

#include "common/app_globals.h"
#include "common/cls_resource.h"
#include "common/error_report.h"
#include "common/outlook_version.h"
#include "host/host_globals.h"
#include "host/insp_wrap.h"
#include "platform/com/apartment.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/forms/form.h"
#include "platform/runtime/conversions.h"
#include "wizard/frm_wizard.h"

namespace corvane::host {

namespace {

// Carries the add-in's shared state from Outlook's main apartment to a caller in another one.
// BridgeStateFetch has Outlook create the bridge object, fills a record of variants with the
// caller's values and passes it to WordEditorVariablesGet, which overwrites slots in place; the
// caller then stores the record in its globals. A slot the main side leaves alone therefore comes
// back with the caller's value. The Set members push flags the other way, and the session members
// hand out or close the main side's wizard form. Both ends address the record by the same slot
// constants.
constexpr const char* kConnectProgId = "Corvane.crvConnect";

// The inspector-wrapper collection as an object, so that a reference to it
// can travel to another apartment: Count and Item (by key or 1-based
// position) by name; the caller's side takes the collection itself.
class InspWrapsObject final : public com::DispatchObject {
 public:
  // The collection must not be null, since Count and Item use it unchecked: WordEditorVariablesGet
  // creates a missing one first, and BridgeStateFetch sends an empty reference instead of wrapping
  // nothing.
  explicit InspWrapsObject(std::shared_ptr<InspWrapCollection> collection)
      : collection_(std::move(collection)) {
    Members()
        .Method("Count", 0, [this](std::span<com::Variant>) { return com::Variant(Count()); })
        .Method("Item", 1, [this](std::span<com::Variant> a) { return Item(a[0]); });
  }
  std::string TypeName() const override { return "Collection"; }
  const std::shared_ptr<InspWrapCollection>& Collection() const { return collection_; }

 private:
  int32_t Count() const { return collection_->Count(); }
  com::Variant Item(const com::Variant& indexOrKey) const {
    // A string is looked up as a key even when it holds digits, so "2" does not mean the second
    // entry.
    if (indexOrKey.IsString()) {
      std::shared_ptr<clsInspWrap> item = collection_->Find(runtime::CStr(indexOrKey));
      if (!item)
        throw com::ComError(com::err::kInvalidProcedureCall);
      return com::Variant(com::ObjectPtr(item));
    }
    const int32_t index = runtime::CLng(indexOrKey);
    // The range check and the read use one snapshot, so both see the same entries. With three
    // entries, 3 reads element 2, while 0 and 4 raise an error.
    const auto entries = collection_->Snapshot();
    if (index < 1 || index > static_cast<int32_t>(entries.size()))
      throw com::ComError(com::err::kSubscriptOutOfRange);
    return com::Variant(com::ObjectPtr(entries[static_cast<size_t>(index - 1)].second));
  }

  std::shared_ptr<InspWrapCollection> collection_;
};

// The caller's field list (number 9) resized to run from 0 to the main
// list's upper bound, keeping what it held, with the main list's elements
// as texts. A main list without elements leaves the caller's as it was.
void FieldListHandOver(const com::Variant& mainList, com::Variant& callersList) {
  const com::SafeArray& main = mainList.AsArray();
  if (main.UBound() < main.LBound())
    return;
  com::SafeArray out({com::SafeArray::Bound{0, main.UBound()}});
  if (callersList.IsArray()) {
    const com::SafeArray& kept = callersList.AsArray();
    // Only indexes that both lists have are kept, and the next loop overwrites those the main list
    // covers. With a main list of 1 to 3 and a caller's list of 0 to 5, elements 0 to 3 are copied
    // here, 1 to 3 are then replaced, and only element 0 stays the caller's.
    for (int32_t i = std::max(0, kept.LBound()); i <= std::min(kept.UBound(), main.UBound()); ++i)
      out[i] = kept[i];
  }
  for (int32_t i = main.LBound(); i <= main.UBound(); ++i)
    out[i] = runtime::CStr(main[i]);
  // Assigned last, so a text conversion that fails leaves the caller's list untouched.
  callersList = com::Variant(std::move(out));
}

wizard::frmWizard* LoadedWizard() {
  // HasDefault comes first so that asking about the wizard does not itself call for a default
  // instance when there is none.
  if (!forms::HasDefault<wizard::frmWizard>())
    return nullptr;
  wizard::frmWizard& wizard = forms::Default<wizard::frmWizard>();
  return wizard.IsLoaded() ? &wizard : nullptr;
}

}  // namespace

void crvConnect::RegisterBridgeMembers() {
  Members()
      .Method("WordEditorVariablesGet", static_cast<int>(kBridgeRecordSize),
              [this](std::span<com::Variant> a) {
                WordEditorVariablesGet(a);
                return com::Variant();
              })
      .Method("Unload_frmWizard", 0,
              [this](std::span<com::Variant>) {
                Unload_frmWizard();
                return com::Variant();
              })
      .Method("WordEditorVariablesSet", 5,
              [this](std::span<com::Variant> a) {
                WordEditorVariablesSet(a[0], a[1], a[2], a[3], a[4]);
                return com::Variant();
              })
      .Method("WordEditorImportantVariablesSet", 1,
              [this](std::span<com::Variant> a) {
                WordEditorImportantVariablesSet(a[0]);
                return com::Variant();
              })
      .Method("GetOutlookSession_frmWizard", 0,
              [this](std::span<com::Variant>) { return GetOutlookSession_frmWizard(); })
      .Method("CloseOutlookSession_frmWizard", 0, [this](std::span<com::Variant>) {
        CloseOutlookSession_frmWizard();
        return com::Variant();
      });
}

void crvConnect::WordEditorVariablesGet(std::span<com::Variant> r) {
  // A shorter list is left untouched, because the slot constants index the span without further
  // checks.
  if (r.size() < kBridgeRecordSize)
    return;
  common::AppGlobals& g = common::Globals();
  HostGlobals& h = HostState();
  // Each value is copied in a step of its own, so one that fails is passed over and the rest still
  // arrive; its slot keeps what the caller put there.
  common::ResumeNext copies("crvConnect.WordEditorVariablesGet");
  copies.Step([&] { r[kBridgeHomePage] = g.gHomePage; });
  copies.Step([&] { r[kBridgeEmailAddress] = g.gEmailAddress; });
  copies.Step([&] { r[kBridgeDownloadURL] = g.gDownloadURL; });
  copies.Step([&] {
    // A missing collection is created and stored in the main side's state before it goes out. The
    // wrapper object shares that pointer, so both sides work on one collection.
    if (!h.g_colInspWrap)
      h.g_colInspWrap = std::make_shared<InspWrapCollection>();
    r[kBridgeInspWraps] = com::Variant(std::make_shared<InspWrapsObject>(h.g_colInspWrap));
  });
  copies.Step([&] { r[kBridgeClsRes] = com::Variant(com::ObjectPtr(g.clsRes)); });
  copies.Step([&] { r[kBridgeWizardInitiatedAtExplorer] = g.gblnWizardInitiatedAtExplorer; });
  copies.Step([&] { r[kBridgeWizardLoaded] = g.gWizardLoaded; });
  copies.Step([&] { r[kBridgeWizardLoadedOnInsptEID] = g.gWizardLoadedOnInsptEID; });
  copies.Step([&] { r[kBridgeGoogleApp] = g.gblnGoogleApp; });
  if (g.gWizardLoaded) {
    // The recordset goes as a reference; without one (never handed over)
    // neither it nor the field list goes.
    const bool recordsetHanded = copies.Step([&] {
      // Raising here makes the step report failure and keeps a null from overwriting the caller's
      // recordset.
      if (!g.m_Rs_4Word)
        throw com::ComError(com::err::kObjectVariableNotSet);
      r[kBridgeRs4Word] = com::Variant(g.m_Rs_4Word);
    });
    if (recordsetHanded)
      copies.Step([&] { FieldListHandOver(g.varFieldList_4Word, r[kBridgeFieldList4Word]); });
  }
  copies.Step([&] { r[kBridgeCC4Word] = g.gstrCC_4Word; });
  copies.Step([&] { r[kBridgeBCC4Word] = g.gstrBCC_4Word; });
  copies.Step([&] { r[kBridgeAttach4Word] = g.gstrAttach_4Word; });
  copies.Step([&] { r[kBridgeSourceID4Word] = g.gstrSourceID_4Word; });
  copies.Step(
      [&] { r[kBridgeLoadFromOutlookSession] = g.gblnLoadFromOutlookSession_frmWizard_4Word; });
}

void crvConnect::Unload_frmWizard() {
  if (wizard::frmWizard* wizard = LoadedWizard())
    wizard->Unload();
}

// Late-bound callers must pass the arguments in this order, because the registered lambda unpacks
// them by position.
void crvConnect::WordEditorVariablesSet(
    const com::Variant& gblnWizardInitiatedAtExplorer_1, const com::Variant& gWizardLoaded_1,
    const com::Variant& gWizardLoadedOnInsptEID_1,
    const com::Variant& gblnLoadFromOutlookSession_frmWizard_4Word_1,
    const com::Variant& gblnGoogleApp_1) {
  // Each copy that fails (a value that does not convert) is skipped.
  common::AppGlobals& g = common::Globals();
  common::ResumeNext copies("crvConnect.WordEditorVariablesSet");
  copies.Step(
      [&] { g.gblnWizardInitiatedAtExplorer = runtime::CBool(gblnWizardInitiatedAtExplorer_1); });
  copies.Step([&] { g.gWizardLoaded = runtime::CBool(gWizardLoaded_1); });
  copies.Step([&] { g.gWizardLoadedOnInsptEID = runtime::CStr(gWizardLoadedOnInsptEID_1); });
  copies.Step([&] {
    g.gblnLoadFromOutlookSession_frmWizard_4Word =
        runtime::CBool(gblnLoadFromOutlookSession_frmWizard_4Word_1);
  });
  copies.Step([&] { g.gblnGoogleApp = runtime::CBool(gblnGoogleApp_1); });
}

void crvConnect::WordEditorImportantVariablesSet(
    const com::Variant& gblnWizardInitiatedAtExplorer_1) {
  common::ResumeNext copies("crvConnect.WordEditorImportantVariablesSet");
  copies.Step([&] {
    common::Globals().gblnWizardInitiatedAtExplorer =
        runtime::CBool(gblnWizardInitiatedAtExplorer_1);
  });
}

com::Variant crvConnect::GetOutlookSession_frmWizard() {
  // Default is used without the HasDefault test of LoadedWizard, so the form need not be loaded.
  // The returned variant shares ownership of it.
  wizard::frmWizard& wizard = forms::Default<wizard::frmWizard>();
  return com::Variant(wizard.shared_from_this());
}

void crvConnect::CloseOutlookSession_frmWizard() {
  Unload_frmWizard();
  // Set after the unload, so the flag ends as true whatever the unload did to it;
  // WordEditorVariablesGet then still hands over the recordset and the field list.
  common::Globals().gWizardLoaded = true;
}

// Returns the bridge object so that the caller can go on to use its other members. An error in
// creating or calling it goes up to the caller before any value is taken over.
com::ObjectPtr BridgeStateFetch() {
  common::AppGlobals& g = common::Globals();
  // Outlook itself is asked to create the object, which puts it in Outlook's main apartment; an
  // instance created directly from here could see this apartment's globals instead.
  com::ObjectPtr bridge = com::CallByName(common::OutlookAppEnsure(), "CreateObject",
                                          com::CallKind::Method, std::string(kConnectProgId))
                              .AsObject();
  if (!bridge)
    throw com::ComError(com::err::kObjectVariableNotSet);

  HostGlobals& h = HostState();
  std::array<com::Variant, kBridgeRecordSize> r;
  // The slots are preset with the values held here, so that whatever the main side skips is read
  // back below as it was.
  r[kBridgeHomePage] = g.gHomePage;
  r[kBridgeEmailAddress] = g.gEmailAddress;
  r[kBridgeDownloadURL] = g.gDownloadURL;
  r[kBridgeClsRes] = com::Variant(com::ObjectPtr(g.clsRes));
  r[kBridgeWizardInitiatedAtExplorer] = g.gblnWizardInitiatedAtExplorer;
  r[kBridgeWizardLoaded] = g.gWizardLoaded;
  r[kBridgeWizardLoadedOnInsptEID] = g.gWizardLoadedOnInsptEID;
  r[kBridgeRs4Word] = com::Variant(g.m_Rs_4Word);
  r[kBridgeFieldList4Word] = g.varFieldList_4Word;
  r[kBridgeCC4Word] = g.gstrCC_4Word;
  r[kBridgeBCC4Word] = g.gstrBCC_4Word;
  r[kBridgeAttach4Word] = g.gstrAttach_4Word;
  r[kBridgeSourceID4Word] = g.gstrSourceID_4Word;
  r[kBridgeLoadFromOutlookSession] = g.gblnLoadFromOutlookSession_frmWizard_4Word;
  r[kBridgeInspWraps] = com::Variant(
      h.g_colInspWrap ? com::ObjectPtr(std::make_shared<InspWrapsObject>(h.g_colInspWrap))
                      : com::ObjectPtr());
  r[kBridgeGoogleApp] = g.gblnGoogleApp;
  // The span refers to the array itself, so the values written by WordEditorVariablesGet land in
  // r.
  com::CallByName(bridge, "WordEditorVariablesGet", com::CallKind::Method,
                  std::span<com::Variant>(r));

  // The values came back in place; each is taken as the type it has here.
  common::ResumeNext takes("BridgeStateFetch");
  takes.Step([&] { g.gHomePage = runtime::CStr(r[kBridgeHomePage]); });
  takes.Step([&] { g.gEmailAddress = runtime::CStr(r[kBridgeEmailAddress]); });
  takes.Step([&] { g.gDownloadURL = runtime::CStr(r[kBridgeDownloadURL]); });
  takes.Step(
      [&] { g.clsRes = com::ObjectBehindAs<common::clsResource>(r[kBridgeClsRes].AsObject()); });
  takes.Step([&] {
    g.gblnWizardInitiatedAtExplorer = runtime::CBool(r[kBridgeWizardInitiatedAtExplorer]);
  });
  takes.Step([&] { g.gWizardLoaded = runtime::CBool(r[kBridgeWizardLoaded]); });
  takes.Step([&] { g.gWizardLoadedOnInsptEID = runtime::CStr(r[kBridgeWizardLoadedOnInsptEID]); });
  takes.Step([&] { g.m_Rs_4Word = r[kBridgeRs4Word].AsObject(); });
  // Taken over as a variant without conversion, whether or not it holds an array.
  g.varFieldList_4Word = r[kBridgeFieldList4Word];
  takes.Step([&] { g.gstrCC_4Word = runtime::CStr(r[kBridgeCC4Word]); });
  takes.Step([&] { g.gstrBCC_4Word = runtime::CStr(r[kBridgeBCC4Word]); });
  takes.Step([&] { g.gstrAttach_4Word = runtime::CStr(r[kBridgeAttach4Word]); });
  takes.Step([&] { g.gstrSourceID_4Word = runtime::CStr(r[kBridgeSourceID4Word]); });
  takes.Step([&] {
    g.gblnLoadFromOutlookSession_frmWizard_4Word = runtime::CBool(r[kBridgeLoadFromOutlookSession]);
  });
  takes.Step([&] {
    auto wraps = com::ObjectBehindAs<InspWrapsObject>(r[kBridgeInspWraps].AsObject());
    // If no InspWrapsObject is behind the reference, the collection held here stays. Otherwise
    // both sides share one collection from now on.
    if (wraps)
      h.g_colInspWrap = wraps->Collection();
  });
  takes.Step([&] { g.gblnGoogleApp = runtime::CBool(r[kBridgeGoogleApp]); });
  return bridge;
}

}  // namespace corvane::host

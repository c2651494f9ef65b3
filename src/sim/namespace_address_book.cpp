// The NameSpace's address-book members: the address lists, the Global
// Address List and the Select Names dialog.
#include "sim/address_book_impl.h"
#include "sim/application_impl.h"

namespace corvane::sim {

outlook::AddressListsPtr SimNameSpace::AddressLists() {
  return MakeAddressLists(state_);
}

outlook::AddressListPtr SimNameSpace::GetGlobalAddressList() {
  return MakeGlobalAddressList(state_);
}

outlook::SelectNamesDialogPtr SimNameSpace::GetSelectNamesDialog() {
  return MakeSelectNamesDialog(state_);
}

}  // namespace corvane::sim

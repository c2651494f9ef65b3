// The do-not-send step of the list loading: the table is loaded from its
// data e-mail and, when it lists any address, the recipients whose e-mail
// column holds one of them are flagged in Orvath_CRV_DoNotSendTo.
#pragma once

#include <memory>
#include <string>

namespace corvane::ado {
class Recordset;
}

namespace corvane::recipients {

void MarkDoNotSendRows(const std::shared_ptr<ado::Recordset>& rs, const std::string& emailColumn);

}  // namespace corvane::recipients

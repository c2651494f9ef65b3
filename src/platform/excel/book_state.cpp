// BookState: the closed-workbook check.
#include "platform/excel/book_state.h"

#include "platform/com/com_error.h"
#include "platform/excel/constants.h"

namespace corvane::excel {

// Guards use of a workbook's shared state by raising an error once its closed flag is set,
// otherwise doing nothing.
void BookState::CheckOpen() const {
  if (closed) {
    throw com::ComError(kObjectDisconnected,
                        "The object invoked has disconnected from its clients.", "Microsoft Excel");
  }
}

}  // namespace corvane::excel

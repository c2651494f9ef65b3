// ItemData: everything a message store keeps of one item: its property bag,
// its recipient rows and its attachments (each attachment a bag of its own,
// its bytes under PR_ATTACH_DATA_BIN).
#pragma once

#include <memory>
#include <vector>

#include "sim/prop_value.h"

namespace corvane::sim {

struct Row {
  PropBag props;
  bool detached = false;  // removed from its item; objects still holding it see it dead
};
using RowPtr = std::shared_ptr<Row>;

struct ItemData {
  PropBag props;
  std::vector<RowPtr> recipients;
  std::vector<RowPtr> attachments;

  // A deep copy: the rows are new rows.
  ItemData Clone() const {
    ItemData out;
    out.props = props;
    for (const auto& r : recipients)
      out.recipients.push_back(std::make_shared<Row>(Row{r->props}));
    for (const auto& a : attachments)
      out.attachments.push_back(std::make_shared<Row>(Row{a->props}));
    return out;
  }
};

}  // namespace corvane::sim

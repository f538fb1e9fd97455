// Helpers shared by the core tests: tables that collect their messages.
#pragma once

#include <string>
#include <vector>

#include "gridkit/core/number_table.h"
#include "gridkit/core/oper_table.h"

namespace gridkit::testing {

// Collects the messages a table shows.
template <class Table>
struct Collecting : Table {
  template <class... Args>
  explicit Collecting(Args... args) : Table(args...) {
    this->setMessageHandler([this](const std::string& text) { messages.push_back(text); });
  }
  std::vector<std::string> messages;
};

using Oper = Collecting<OperTable>;
using Numbers = Collecting<NumberTable>;

inline std::string cellMsg(int col, int row, const char* tail) {
  return msg::cellMessage(col, row, tail);
}

}  // namespace gridkit::testing

/*
 * Holds the single shared record budget, created on first use.
 */
#include "platform/records.h"

namespace orv {

RecordBudget& RecordBudget::instance() {
  static RecordBudget budget;
  return budget;
}

}  // namespace orv

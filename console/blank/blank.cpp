#include "console/blank/blank.h"

#include "platform/console.h"

namespace blank {

namespace {

// A list entry of the skeleton; the list stays empty.
struct Entry {
  Entry* next = nullptr;
};

Entry* listFirst = nullptr;
Entry* listCurrent = nullptr;

void step() {}

}  // namespace

int blankMain(const orv::Settings&) {
  orv::con().clrScr();
  listFirst = nullptr;
  listCurrent = nullptr;
  step();
  return 0;
}

}  // namespace blank

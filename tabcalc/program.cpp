/*
 * Runs the template editor and, when F2 ends it, the data editor on one TabcalcState; s.lastKey,
 * the key that ended the last cell edit, picks each next step.
 */
#include "tabcalc/program.h"

#include "platform/console.h"
#include "tabcalc/editors.h"
#include "tabcalc/screen.h"
#include "tabcalc/state.h"

namespace tabcalc {

int tabcalcMain(const orv::Settings&) {
  orv::Console& c = orv::con();
  c.setCheckBreak(false);
  c.startTextMode();

  TabcalcState s;
  openWindows(s);
  for (;;) {
    drawDataWindow(s);
    // One test here serves Ctrl-C from both editors.
    if (s.lastKey == orv::key::CtrlC) break;
    showTemplateHelp(s);
    templateEditor(s);
    if (s.lastKey == orv::key::F2) {
      showDataHelp(s);
      dataEditor(s);
    } else if (s.lastKey == orv::key::F7) {
      replayMacro(s);
    }
    adjustView(s.cursor);
  }
  c.window(1, 1, 80, 25);
  c.setTextAttr(0x07);
  c.clrScr();
  return 0;
}

}  // namespace tabcalc

/*
 * Finds the command for a key in one table and runs it, and holds the few commands that need no
 * operands: the two views, paging through the history and the computer's log switch. The commands
 * take no arguments and work on the shared run behind tutor(). The result of runCommand tells
 * whether the key was known, not whether the command succeeded.
 */
#include "systutor/commands.h"

#include "common/cp866.h"
#include "systutor/logic/elimination.h"

namespace systutor {

using namespace orv::literals;
using orv::con;

namespace {

// Shown in the status line when an operation's numbers do not fit.
constexpr std::string_view kTooLarge = "Числа слишком велики! Отменено.  "_cp;

void viewCommand(char kind) {
  changeView(tutor(), kind);
  redraw();
}

// When moveInHistory refuses, the positions and the logs stay as drawn.
void rollCommand(bool back) {
  Tutor& t = tutor();
  if (!moveInHistory(t, back)) return;
  renumberPositions(t);
  redrawLogs(back);
}

void toggleComputer() {
  Tutor& t = tutor();
  t.withComputer = t.withComputer == 0 ? 1 : 0;
}

struct Command {
  KeyCode code;
  void (*run)();
};

// A captureless lambda converts to the plain function pointer, so it can fix an argument here.
const Command kCommands[] = {
    {code::F1, answerCommand},
    {code::F2, swapColumnsCommand},
    {code::F3, combineRowsCommand},
    {code::F4, equivalentSystemCommand},
    {code::F5, computerStepCommand},
    {code::F6, scaleRowCommand},
    {code::F7, [] { viewCommand('S'); }},
    {code::F8, [] { viewCommand('O'); }},
    {code::F9, swapRowsCommand},
    {code::Del, deleteRowCommand},
    {code::PageDown, [] { rollCommand(false); }},
    {code::PageUp, [] { rollCommand(true); }},
    {code::AltP, printCommand},
    {code::AltD, showSolutionCommand},
    {code::AltT, toggleComputer},
};

}  // namespace

void refuseTooLarge() {
  beep();
  session().notice = std::string(kTooLarge);
}

void redraw() {
  renumberPositions(tutor());
  redrawLogs(false);
}

bool runCommand(KeyCode k) {
  for (const Command& c : kCommands)
    if (c.code == k) {
      c.run();
      return true;
    }
  return false;
}

}  // namespace systutor

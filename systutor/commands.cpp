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

const Command kCommands[] = {
    {59, answerCommand},
    {60, swapColumnsCommand},
    {61, combineRowsCommand},
    {62, equivalentSystemCommand},
    {63, computerStepCommand},
    {64, scaleRowCommand},
    {65, [] { viewCommand('S'); }},
    {66, [] { viewCommand('O'); }},
    {67, swapRowsCommand},
    {83, deleteRowCommand},
    {81, [] { rollCommand(false); }},
    {73, [] { rollCommand(true); }},
    {25, printCommand},
    {32, showSolutionCommand},
    {20, toggleComputer},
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

/*
 * Builds the workbench around a task; the reset frees all its records, so task must not be one of
 * them.
 */
#include "linalg/workbench/startup.h"

#include "linalg/workbench/help.h"
#include "linalg/workbench/menu_texts.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"

namespace linalg {

void startWorkbench(const MatrixRecord& task) {
  resetWorkbench();
  openPanels();
  loadMenus();
  loadHelp();
  buildScratchMatrices();
  placeTask(task);
}

}  // namespace linalg

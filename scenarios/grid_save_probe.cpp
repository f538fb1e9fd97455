// Saves a number table through the grid core, as tabulon's save button does:
//   grid_save_probe TARGET VALUE
// writes a 12 x 8 table whose first cell holds VALUE over TARGET. Exit 0 on
// success, 1 when the save failed.
#include <cstdio>
#include <string>

#include "gridkit/core/number_table.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: grid_save_probe TARGET VALUE\n");
    return 2;
  }
  gridkit::NumberTable table;
  table.setMessageHandler(
      [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
  table.setCell(1, 1, argv[2]);
  return table.Save(argv[1]) ? 0 : 1;
}

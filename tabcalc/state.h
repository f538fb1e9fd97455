// The state of one run of the table calculator.
#pragma once

#include <string>

#include "common/keys.h"
#include "platform/console.h"
#include "tabcalc/macro.h"
#include "tabcalc/tables.h"

namespace tabcalc {

struct TabcalcState {
  DataTable data;
  TemplateTable templates;
  DataCursor cursor;
  TemplateCursor templateCursor;
  Macro macro;
  std::string editBuffer;    // the line input's buffer, code page 866
  orv::KeyCode lastKey = 0;  // the key that ended the last cell edit
  orv::WindowHandle infoWindow = nullptr;
  orv::WindowHandle dataWindow = nullptr;
  orv::WindowHandle templateWindow = nullptr;
  // The file each table was last read from or written to (code page 866);
  // a save over any other existing file asks first.
  std::string dataFile;
  std::string templateFile;
};

}  // namespace tabcalc

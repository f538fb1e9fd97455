#include "tabcalc/editors.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "common/line_input.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program.h"
#include "tabcalc/screen.h"
#include "tabcalc/table_files.h"
#include "tabcalc/template_apply.h"

namespace tabcalc {

using namespace orv::literals;
namespace key = orv::key;

namespace {

constexpr std::string_view kSaveDataPrompt = "Введите  имя   файла   данных   для    записи-"_cp;
constexpr std::string_view kSaveTemplatePrompt =
    "Введите имя файла таблицы шаблонов для записи-"_cp;
constexpr std::string_view kLoadPrompt = "Введите имя файла для чтения = "_cp;
// Both save prompts are 46 characters long, so column 48 leaves one blank before the name; the
// load prompt is 31 long and its name follows directly at 32.
constexpr int kSaveNameColumn = 48;
constexpr int kLoadNameColumn = 32;

constexpr std::string_view kNotSaved = "Файл не записан: "_cp;
constexpr std::string_view kNoName = "имя не задано"_cp;
constexpr std::string_view kNothingLost =
    "Таблица и прежний файл не изменены. Нажмите любую клавишу."_cp;
constexpr std::string_view kExistsQuestion = "Такой файл уже есть: "_cp;
constexpr std::string_view kReadOnlyQuestion = "Файл только для чтения: "_cp;
constexpr std::string_view kReplaceQuestion = "Заменить его? ( Y / N )"_cp;
constexpr std::string_view kDeclined = "отказ от замены"_cp;

// What the data editor and the macro replay both do: the moves and F4.
// False for any other key.
bool moveOrApply(TabcalcState& s, orv::KeyCode k) {
  if (moveDataCursor(s.cursor, k)) return true;
  if (k != key::F4) return false;
  applyTemplate(s.templates, s.data, s.cursor.col, s.cursor.row);
  return true;
}

// The data editor's other keys.
struct DataKey {
  orv::KeyCode key;
  void (*act)(TabcalcState&);
};
constexpr std::array<DataKey, 5> kDataKeys = {{
    {key::F5, [](TabcalcState& s) { s.macro.start(); }},
    {key::F6, [](TabcalcState& s) { s.macro.stop(); }},
    {key::F7, replayMacro},
    {key::F8, [](TabcalcState& s) { saveTable(s, Table::Data); }},
    {key::F9, [](TabcalcState& s) { loadTable(s, Table::Data); }},
}};

void showHelp(TabcalcState& s, Table table) {
  if (table == Table::Data)
    showDataHelp(s);
  else
    showTemplateHelp(s);
}

// Asks on the information window whether `name` may be replaced: Y yes; N
// or Esc no.
bool mayReplace(TabcalcState& s, std::string_view question, const std::string& name) {
  showPrompt(s, std::string(question) + name);
  orv::con().writeCut(1, 2, kReplaceQuestion);
  for (;;) {
    const orv::KeyRead k = orv::readKeyCode();
    if (k.extended) continue;
    if (k.code == 'Y' || k.code == 'y') return true;
    if (k.code == 'N' || k.code == 'n' || k.code == key::Esc) return false;
  }
}

// Types a file name at column x of the information window's first line.
std::string readFileName(int x) {
  std::string name;
  orv::lineInput(name, x, 1, kFileNameFieldWidth, kBeep);
  return name;
}

}  // namespace

void templateEditor(TabcalcState& s) {
  orv::Console& c = orv::con();
  for (;;) {
    TemplateCursor& t = s.templateCursor;
    s.editBuffer = s.templates.at(t.col, t.row);
    c.selectWindow(s.templateWindow);
    c.setTextAttr(kPlainAttr);
    const FieldPlace p = templateCellPlace(t);
    const orv::KeyCode k = orv::lineInput(s.editBuffer, p.x, p.y, kTemplateFieldWidth, kBeep);
    s.lastKey = k;
    // Stored before the key acts: t refers to the live cursor, so after a move this would write
    // into the next cell, and F8 would save the old text.
    s.templates.set(t.col, t.row, s.editBuffer);
    if (!moveTemplateCursor(t, k)) {
      if (k == key::F8) saveTable(s, Table::Template);
      if (k == key::F9) loadTable(s, Table::Template);
    }
    // F8 and F9 fall outside this range, so the loop goes on after a save or a load.
    if (k == key::CtrlC || (k >= key::F2 && k <= key::F7)) break;
  }
  s.editBuffer.clear();
}

void dataEditor(TabcalcState& s) {
  orv::Console& c = orv::con();
  orv::KeyCode k = 0;
  do {
    drawDataWindow(s);
    DataCursor& d = s.cursor;
    s.editBuffer = std::to_string(s.data.at(d.col, d.row));
    c.selectWindow(s.dataWindow);
    c.setTextAttr(kRedAttr);
    const FieldPlace p = dataCellPlace(d);
    k = orv::lineInput(s.editBuffer, p.x, p.y, kDataFieldWidth, kBeep);
    s.lastKey = k;
    int32_t value = 0;
    if (parseInt32(s.editBuffer, value)) s.data.at(d.col, d.row) = value;
    if (!moveOrApply(s, k)) {
      for (const DataKey& dk : kDataKeys)
        if (dk.key == k) dk.act(s);
    }
    showDataHelp(s);
    if (s.macro.recording()) s.macro.record(k);
    adjustView(d);
  } while (k != key::F3 && k != key::CtrlC);
}

void replayMacro(TabcalcState& s) {
  const std::vector<orv::KeyCode> codes = s.macro.codes();
  for (const orv::KeyCode code : codes) {
    // Shows the state before each code; the result of the last one is drawn by the caller's loop
    // on its next pass.
    drawDataWindow(s);
    // A recorded F7 has no effect here, so a replay cannot start another one.
    moveOrApply(s, code);
    adjustView(s.cursor);
  }
}

void saveTable(TabcalcState& s, Table table) {
  showPrompt(s, table == Table::Data ? kSaveDataPrompt : kSaveTemplatePrompt);
  const std::string name = readFileName(kSaveNameColumn);
  const std::string bytes =
      table == Table::Data ? encodeDataFile(s.data) : encodeTemplateFile(s.templates);
  std::string& tableFile = table == Table::Data ? s.dataFile : s.templateFile;
  std::string why;
  if (name.empty()) {
    showFault(s, std::string(kNotSaved) + std::string(kNoName), kNothingLost);
    showHelp(s, table);
    return;
  }
  // The name ends at the first key that ends a line, so what is written may
  // be another file than the one typed: an existing file other than the
  // table's own is replaced only when the student agrees, and so is a
  // read-only one.
  const bool otherFile = orv::fileExists(name) && !orv::sameFile(name, tableFile);
  const bool readOnly = orv::isReadOnlyFile(name);
  if ((otherFile && !mayReplace(s, kExistsQuestion, name)) ||
      (readOnly && !mayReplace(s, kReadOnlyQuestion, name))) {
    showFault(s, std::string(kNotSaved) + std::string(kDeclined), kNothingLost);
  } else if (!orv::tryReplaceFile(name, bytes, &why,
                                  readOnly ? orv::files::ReadOnlyTarget::Replace
                                           : orv::files::ReadOnlyTarget::Refuse)) {
    showFault(s, std::string(kNotSaved) + orv::toCp866(why), kNothingLost);
  } else {
    tableFile = name;
  }
  showHelp(s, table);
}

void loadTable(TabcalcState& s, Table table) {
  showPrompt(s, kLoadPrompt);
  const std::string name = readFileName(kLoadNameColumn);
  if (!name.empty() && orv::fileExists(name)) {
    // Only the one record of the file is read, however long the file is.
    const std::size_t size = table == Table::Data ? kDataFileBytes : kTemplateFileBytes;
    std::string bytes;
    try {
      orv::readRecords(name, size, [&bytes](std::string_view record) {
        bytes = record;
        return false;
      });
    } catch (const orv::IoError&) {
      // A folder, a pipe, a device or a read fault: the table stays.
    }
    if (!bytes.empty()) {
      if (table == Table::Data && decodeDataFile(bytes, s.data)) {
        drawDataWindow(s);
        s.dataFile = name;
      }
      if (table == Table::Template && decodeTemplateFile(bytes, s.templates)) {
        drawTemplateRows(s);
        s.templateFile = name;
      }
    }
  }
  showHelp(s, table);
}

}  // namespace tabcalc

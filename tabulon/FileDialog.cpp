#include "FileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <memory>

TFileDialog::TFileDialog(QWidget* owner, QFileDialog::AcceptMode mode)
    : QObject(owner), owner_(owner), mode_(mode) {}

bool TFileDialog::Execute() {
  auto dialog = std::make_unique<QFileDialog>(owner_);
  dialog->setAcceptMode(mode_);
  // Any name may be typed: a missing file is the table's own message.
  dialog->setFileMode(QFileDialog::AnyFile);
  // The caller asks before replacing: the file written may not be the name
  // typed (a table adds its extension), and the question is about that file.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, mode_ == QFileDialog::AcceptSave);
  dialog->setNameFilter(Filter);
  dialog->selectNameFilter(Filter);
  dialog->setDirectory(InitialDir.isEmpty() ? QDir::currentPath() : InitialDir);
  if (!FileName.isEmpty()) {
    dialog->selectFile(QFileInfo(FileName).fileName());
    // The name is offered in the name field only. An existing file would also
    // stand selected in the list, and once the field is emptied to type a name
    // anew, that selection becomes the folder itself, which the dialog then
    // opens instead of the name typed.
    for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
      if (view->selectionModel()) view->selectionModel()->clearSelection();
  }
  const bool accepted = dialog->exec() == QDialog::Accepted;
  const QStringList files = dialog->selectedFiles();
  // The name-completion popup is a window of its own that outlives the
  // dialog's hiding when the name was typed and confirmed with Enter; it would
  // take the next click. It goes now, with the dialog.
  for (QCompleter* completer : dialog->findChildren<QCompleter*>())
    if (completer->popup()) completer->popup()->hide();
  dialog.reset();
  if (!accepted || files.isEmpty() || files.first().isEmpty()) return false;
  FileName = files.first();
  return true;
}

// TFileDialog: an open or save dialog as the form keeps it, the way a desktop
// program's file dialog behaves. It holds the filter, the name to offer and
// the folder to open in; Execute shows a new dialog each time and removes it,
// name-completion popup and all, before it returns, so that nothing of it is
// left on the screen to catch the next click.
#pragma once

#include <QFileDialog>
#include <QObject>
#include <QString>

class TFileDialog : public QObject {
  Q_OBJECT

 public:
  // A dialog over `owner` that opens or saves.
  TFileDialog(QWidget* owner, QFileDialog::AcceptMode mode);

  QFileDialog::AcceptMode Mode() const { return mode_; }

  // A description and its pattern, as "Имя файла для первой таблицы (*.num)";
  // the dialog offers only that pattern.
  QString Filter;
  // The folder the dialog opens in (empty: the current folder).
  QString InitialDir;
  // The name offered in the name field; after a confirmed dialog, the chosen
  // file with its folder.
  QString FileName;

  // Shows the dialog and waits. True when the user confirmed a name, which is
  // then in FileName; false (FileName unchanged) when the dialog was cancelled.
  bool Execute();

 private:
  QWidget* owner_;
  QFileDialog::AcceptMode mode_;
};

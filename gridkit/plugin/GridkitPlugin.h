// gridkit: the two grid components as a Qt Designer plugin.
//
// The library holds one designer interface per component (the Register of its
// unit: the component on the widget-box page "Samples") and the collection that
// the designer loads (the package). The components themselves, TStringGridOper
// and TStringGridChislo, are in libgridkit_widgets.so, which it links.
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// What the designer knows of one component; a new instance creates the widget.
class Q_DECL_EXPORT TGridComponentInterface : public QObject,
                                              public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  using Factory = QWidget* (*)(QWidget* parent);
  TGridComponentInterface(const QString& className, const QString& includeFile,
                          const QString& defaultName, QSize defaultSize, Factory factory,
                          QObject* parent = nullptr);

  QString name() const override { return className_; }
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override { return includeFile_; }
  QIcon icon() const override;
  bool isContainer() const override { return false; }
  QWidget* createWidget(QWidget* parent) override { return factory_(parent); }
  bool isInitialized() const override { return initialized_; }
  void initialize(QDesignerFormEditorInterface* core) override;
  QString domXml() const override;

 private:
  QString className_;
  QString includeFile_;
  QString defaultName_;
  QSize defaultSize_;
  Factory factory_;
  bool initialized_ = false;
};

// The Register of each unit: the designer interface of its one component.
Q_DECL_EXPORT QDesignerCustomWidgetInterface* RegisterStringGridOper(QObject* parent);
Q_DECL_EXPORT QDesignerCustomWidgetInterface* RegisterStringGridChislo(QObject* parent);

// The package: the collection the designer finds in the library.
class Q_DECL_EXPORT TGridkitPackage : public QObject,
                                      public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface" FILE
                        "gridkit.json")
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

 public:
  explicit TGridkitPackage(QObject* parent = nullptr);
  ~TGridkitPackage() override;
  QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return widgets_; }

 private:
  QList<QDesignerCustomWidgetInterface*> widgets_;
};

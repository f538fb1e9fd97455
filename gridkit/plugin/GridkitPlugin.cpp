/*
 * Describes two grid widgets to Qt Designer and creates them on request. One interface class
 * serves both: each Register function fills it with a class name, header, object name, size and
 * factory, and the interface answers the designer from those values. The package object builds
 * both interfaces when the plugin is instantiated, hands them out as a list and deletes them in
 * its destructor.
 */
#include "GridkitPlugin.h"

#include <QPainter>
#include <QPixmap>

#include "StringGridChislo.h"
#include "StringGridOper.h"

namespace {

const QString kPage = QStringLiteral("Samples");
const QString kDescription = QStringLiteral("наши классы");

// A small grid picture for the widget box.
QIcon gridIcon(bool numbers) {
  // A QPixmap needs an existing GUI application object, so the icon is drawn on request, not at
  // registration.
  QPixmap pm(22, 22);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.fillRect(0, 0, 22, 6, QColor(200, 200, 200));
  p.fillRect(0, 0, 6, 22, QColor(200, 200, 200));
  p.setPen(Qt::gray);
  // Lines fall at 0, 6, 12 and 18, so the first cell of each direction matches the 6-pixel grey
  // bands.
  for (int i = 0; i < 22; i += 6) {
    p.drawLine(i, 0, i, 21);
    p.drawLine(0, i, 21, i);
  }
  p.setPen(numbers ? QColor(0, 0, 200) : QColor(160, 0, 0));
  p.drawRect(7, 7, 10, 10);
  return QIcon(pm);
}

}  // namespace

TGridComponentInterface::TGridComponentInterface(const QString& className,
                                                 const QString& includeFile,
                                                 const QString& defaultName, QSize defaultSize,
                                                 Factory factory, QObject* parent)
    : QObject(parent),
      className_(className),
      includeFile_(includeFile),
      defaultName_(defaultName),
      defaultSize_(defaultSize),
      factory_(factory) {}

QString TGridComponentInterface::group() const {
  return kPage;
}
QString TGridComponentInterface::toolTip() const {
  return kDescription;
}
QString TGridComponentInterface::whatsThis() const {
  return kDescription;
}
// Just this exact class name gets the blue mark; another name gets the red one.
QIcon TGridComponentInterface::icon() const {
  return gridIcon(className_ == QLatin1String("TStringGridChislo"));
}

void TGridComponentInterface::initialize(QDesignerFormEditorInterface*) {
  // Nothing to set up: registration sets no properties and reads no files.
  initialized_ = true;
}

// The two-argument arg fills %1 and %2 in one pass; each later arg takes the lowest marker left,
// so width must come before height.
QString TGridComponentInterface::domXml() const {
  return QStringLiteral(
             "<ui language=\"c++\">\n"
             " <widget class=\"%1\" name=\"%2\">\n"
             "  <property name=\"geometry\">\n"
             "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
             "  </property>\n"
             " </widget>\n"
             "</ui>\n")
      .arg(className_, defaultName_)
      .arg(defaultSize_.width())
      .arg(defaultSize_.height());
}

// The outer parent owns the interface, while the lambda's own parent is that of the new widget.
// The factory is a plain function pointer, so the lambda cannot capture anything.
QDesignerCustomWidgetInterface* RegisterStringGridOper(QObject* parent) {
  return new TGridComponentInterface(
      QStringLiteral("TStringGridOper"), QStringLiteral("StringGridOper.h"),
      QStringLiteral("StringGridOper1"), QSize(808, 193),
      [](QWidget* parent) -> QWidget* { return new TStringGridOper(parent); }, parent);
}

QDesignerCustomWidgetInterface* RegisterStringGridChislo(QObject* parent) {
  return new TGridComponentInterface(
      QStringLiteral("TStringGridChislo"), QStringLiteral("StringGridChislo.h"),
      QStringLiteral("StringGridChislo1"), QSize(809, 281),
      [](QWidget* parent) -> QWidget* { return new TStringGridChislo(parent); }, parent);
}

// Initialize: the units' start-up in order, then each unit's Register.
TGridkitPackage::TGridkitPackage(QObject* parent) : QObject(parent) {
  widgets_ << RegisterStringGridOper(this) << RegisterStringGridChislo(this);
}

// Finalize: the registrations go in reverse order.
TGridkitPackage::~TGridkitPackage() {
  // The interface type is not a QObject, hence the cast across. Deleting a child also removes it
  // from its parent, so the QObject base destructor, which runs later, does not delete it again.
  while (!widgets_.isEmpty())
    delete dynamic_cast<QObject*>(widgets_.takeLast());
}

// Export of the grid components: the classes are public API of the designer
// plugin library, so that other programs can link them.
#pragma once

#include <QtCore/qglobal.h>

#define GRIDKIT_EXPORT Q_DECL_EXPORT

// Export of the grid widgets: what is marked GRIDKIT_EXPORT is the API of the
// shared library gridkit_widgets (libgridkit_widgets.so), for tabulon, the
// designer plugin and programs with designer forms. CMake defines
// gridkit_widgets_EXPORTS while it builds the library.
#pragma once

#include <QtCore/qglobal.h>

#if defined(gridkit_widgets_EXPORTS)
#define GRIDKIT_EXPORT Q_DECL_EXPORT
#else
#define GRIDKIT_EXPORT Q_DECL_IMPORT
#endif

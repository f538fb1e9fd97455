// Helpers for the plugin tests that look at which loaded binary holds what.
#pragma once

#include <dlfcn.h>
#include <link.h>

#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace gridkit_tests {

// The canonical path of a loaded binary from the name the dynamic linker
// gives it (the program itself may have an empty name).
inline QString canonicalModule(const char* name) {
  const QString file =
      name && *name ? QString::fromLocal8Bit(name) : QStringLiteral("/proc/self/exe");
  return QFileInfo(file).canonicalFilePath();
}

// The loaded binary (program or shared library) that holds `address`;
// empty when none does.
inline QString moduleOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0) return {};
  return canonicalModule(info.dli_fname);
}

// The loaded binaries in the dynamic linker's order, the program first: the
// order in which a symbol is looked up.
inline QStringList loadedModules() {
  QStringList files;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        static_cast<QStringList*>(data)->append(canonicalModule(info->dlpi_name));
        return 0;
      },
      &files);
  return files;
}

}  // namespace gridkit_tests

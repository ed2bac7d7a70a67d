#pragma once

#include <QString>

// Facts about the sandbox every test process runs in (see TestMain.cpp).
namespace TestEnv {
// The sandbox folder, with a trailing "/": HOME, TMPDIR and XDG_RUNTIME_DIR lie below it.
QString sandbox();
} // namespace TestEnv

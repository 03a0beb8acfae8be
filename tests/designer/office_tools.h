#pragma once

#include <gtest/gtest.h>

#include "tests/support/queued_calls.h"

class ScriptedUi;
class TfrDesignerForm;

namespace officetest {
// Lets the calls queued so far run and the event loop for `ms` milliseconds, so posted layouts
// and paints take place.
inline void settle(int ms = 30) {
  ASSERT_TRUE(HandleQueuedCalls(ms)) << "the calls the program had queued did not run";
}

// Opens each of the designer's tools once in `designer` and writes a picture of each to the
// build folder; the tools' dialogs are answered through `ui`.
void OpenEveryTool(ScriptedUi& ui, TfrDesignerForm* designer);
}  // namespace officetest

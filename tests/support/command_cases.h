#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <span>

#include "platform/exception.h"

// A command run on the office and what it must leave.
struct CommandCase {
  const char* command;
  std::function<void()> act;
  std::function<void()> expect;  // what the office holds afterwards
};

// Runs each case in turn: its command (one that throws is a failure of its own case; the later
// cases still run), then the rows `untouched` reads are as they were before it, then the case's
// own expectations. `untouchedName` names those rows in the failure.
inline void RunCommandCases(std::span<const CommandCase> cases, const std::function<QString()>& untouched,
                            const char* untouchedName) {
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.command);
    const QString before = untouched();
    try {
      c.act();
    } catch (const Exception& e) {
      ADD_FAILURE() << c.command << ": " << e.message().toStdString();
    }
    EXPECT_EQ(untouched(), before) << c.command << " changed " << untouchedName;
    c.expect();
  }
}

#pragma once

// Texts as readable text in a failed assertion's message, not as their bytes.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <initializer_list>
#include <memory>

#include "platform/data/ado.h"
#include "platform/datafolder.h"
#include "shell/dm.h"
#include "shell/loginstate.h"
#include "tests/support/data_module_test.h"

inline QString u8(const char* utf8) { return QString::fromUtf8(utf8); }

// New databases in a fresh folder, the main data module connected and an operator with every
// action right logged in.
class ServicesTest : public DataModuleTest {
 protected:
  void SetUp() override {
    OpenDatabases();
    LogIn(u8("操作员甲"));
    CurrentOperatorCode = u8("001");
  }
};

// Inside a seat started by a two-seats test: the main data module on the shared folder and the
// operator `seat` with `rights`, for the seat's life.
struct ServiceChildSeat {
  ServiceChildSeat(const QString& folder, const QString& seat, std::initializer_list<const char*> rights) {
    QDir::setCurrent(folder);
    SetDataFolder(folder);
    ResetLoginState();
    Dm1 = new TDm1();
    Dm1->ADO_system->Open();
    CurrentOperatorName = seat;
    for (const char* right : rights) RightFlags.set(u8(right), true);
  }
  ~ServiceChildSeat() {
    delete Dm1;
    Dm1 = nullptr;
  }
  ServiceChildSeat(const ServiceChildSeat&) = delete;
  ServiceChildSeat& operator=(const ServiceChildSeat&) = delete;
};

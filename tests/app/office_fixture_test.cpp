// The fixture office most window tests start on: its statements run once a process and the
// later cases open a copy of what they wrote, which must hold the same as the statements write.
#include <gtest/gtest.h>

#include "tests/app/office_fixture.h"
#include "tests/support/db_values.h"

namespace {

class OfficeFixtureTest : public office::OfficeTest {
 protected:
  // A new data module on a new data folder, its main database not opened yet.
  void renew() {
    dm2_.reset();
    CloseDatabases();
    CreateDataModule();
    dm2_ = std::make_unique<Tform_Dm2>();
  }
};

TEST_F(OfficeFixtureTest, ACopiedOfficeHoldsWhatItsStatementsWrite) {
  // A database opened before: the statements run on it.
  OpenNewDatabase(Dm1->ADO_system);
  fillOffice();
  ASSERT_FALSE(HasFatalFailure());
  const QString written = DatabaseHeld(Dm1->ADO_system);
  ASSERT_NE(FirstValueIn(Dm1->ADO_system, u("select count(*) from 收费明细表")), QStringLiteral("0"));
  // A case whose database is still closed: the first of a process writes the file kept for the
  // rest, the later ones copy it.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    renew();
    ASSERT_FALSE(Dm1->ADO_system->Connected());
    fillOffice();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Dm1->ADO_system->Connected());
    EXPECT_EQ(DatabaseHeld(Dm1->ADO_system), written);
    // Each case writes to its own copy only.
    Dm1->ADO_system->Execute(u("delete from 收费明细表"));
  }
}

}  // namespace

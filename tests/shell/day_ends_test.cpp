// A range of whole days ends with the last second of its last day, before 1899-12-30 too, where a
// day number keeps its time as the absolute fraction (1890-01-01 23:59:59 is the day number of
// 1890-01-01 less the time, not plus it).
#include <QLineEdit>

#include "platform/ui.h"
#include "shell/housesearch.h"
#include "tests/shell/estaterecords_fixture.h"
#include "tests/support/scripted_ui.h"

using namespace estate_test;

namespace {

class DayEndsTest : public EstateRecordsTest {
 protected:
  void SetUp() override {
    EstateRecordsTest::SetUp();
    exec(u("insert into 房屋资料 (小区代码, 房屋代码, 迁入日期) values "
           "('0001', 'D0', '1890-01-01 00:00:00'), ('0001', 'D1', '1890-01-01 23:59:59'), ('0001', 'D2', '1890-01-02 00:00:00'), "
           "('0001', 'D3', '1889-12-31 23:59:59'), ('0001', 'N0', '2024-03-01 00:00:00'), ('0001', 'N1', '2024-03-01 23:59:59'), "
           "('0001', 'N2', '2024-03-02 00:00:00')"));
  }
  static QStringList found() {
    QStringList out;
    TADOQuery* q = Dm1->q_houseinfo;
    if (!q->Active()) return {u("<closed>")};
    for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName(u("房屋代码"))->AsString();
    return out;
  }
};

}  // namespace

TEST_F(DayEndsTest, TheHouseSearchTakesTheWholeLastDayAndNoMoreOnEitherSideOf1899) {
  const struct {
    const char* from;
    const char* to;
    QStringList codes;
  } cases[] = {
      {"1890-1-1", "1890-1-1", {u("D0"), u("D1")}},
      {"1889-12-31", "1889-12-31", {u("D3")}},
      {"1889-12-31", "1890-1-1", {u("D0"), u("D1"), u("D3")}},
      {"2024-3-1", "2024-3-1", {u("N0"), u("N1")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " .. " + c.to);
    ScriptedUi ui;
    TForm_houseinfo_query dialog;
    dialog.show();
    dialog.MaskEdit1->setText(u(c.from));
    dialog.MaskEdit2->setText(u(c.to));
    dialog.BitBtn1Click();
    EXPECT_EQ(found(), c.codes);
  }
}

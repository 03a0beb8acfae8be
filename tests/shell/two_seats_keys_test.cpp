// Two seats add the same house: this seat's window is adding H1 when the other seat saves H1.
// The save asks again under the write lock and refuses in Chinese, with nothing of the key's
// internal name; the estate keeps the other seat's house only.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <memory>

#include "platform/datafolder.h"
#include "shell/houseinfo.h"
#include "tests/shell/estaterecords_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/seats.h"

namespace {

constexpr const char* kFolder = "HOUSE_KEY_SEAT_DIR";

// Adds house `code` in the building of the estate through the house window, as a clerk does.
void addHouse(TForm_houseinfo_input& form, const char* estate, const char* code, const QString& owner) {
  OpenOrdered(form.q_storeyinfo, u("select * from 楼宇资料"), u("order by 小区代码,楼宇代码"));
  form.t_houseinfo->Open();
  form.show();
  ASSERT_TRUE(form.q_storeyinfo->Locate(u("小区代码"), Variant(u(estate))));
  form.CheckBox1->setChecked(false);
  form.bitbtn_addClick();
  form.t_houseinfo->FieldByName(u("房屋代码"))->SetAsString(u(code));
  form.t_houseinfo->FieldByName(u("业主名称"))->SetAsString(owner);
}

}  // namespace

// The other seat: adds house H1 of estate AAAA and says what it was told.
TEST(HouseKeySeatChild, AddsTheHouse) {
  const QString folder = EnvText(kFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "started by HouseKeySeatsTest";
  QStringList said;
  {
    QDir::setCurrent(folder);
    SetDataFolder(folder);
    ResetLoginState();
    Dm1 = new TDm1();
    Dm1->ADO_system->Open();
    CurrentOperatorName = u("管理员乙");
    for (const char* right : {"编辑权", "删除权", "查找权", "业主资料设置"}) RightFlags.set(u(right), true);
    ScriptedUi ui;
    {
      TForm_houseinfo_input form;
      addHouse(form, "AAAA", "H1", u("乙的业主"));
      form.bitbtn_saveClick();
    }
    said << ui.lastMessage().text;
    delete Dm1;
    Dm1 = nullptr;
  }
  WriteSeatResult(folder, u("乙"), said);
}

namespace {
class HouseKeySeatsTest : public estate_test::EstateRecordsTest {
 protected:
  void SetUp() override {
    EstateRecordsTest::SetUp();
    addEastAndNorthEstates();
    exec(u("insert into 楼宇资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称) values ('AAAA', '东苑', 'A', 'A栋')"));
  }
};
}  // namespace

TEST_F(HouseKeySeatsTest, ADuplicateFromARaceIsRefusedInChinese) {
  ScriptedUi ui;
  TForm_houseinfo_input form;
  ASSERT_NO_FATAL_FAILURE(addHouse(form, "AAAA", "H1", u("甲的业主")));
  // While this window adds, the other seat saves the same house.
  auto other = StartSeat(u("HouseKeySeatChild.*"), {{u(kFolder), work_->path()}});
  const QStringList otherSaid = SeatResult(*other, work_->path(), u("乙"));
  form.bitbtn_saveClick();
  EXPECT_EQ(otherSaid, QStringList{u("保存完毕！")});
  const QString shown = ui.lastMessage().text;
  EXPECT_TRUE(shown.contains(u("房屋代码重复"))) << shown.toStdString();
  for (const char* internal : {"index", "UNIQUE", "房屋资料_小区代码_房屋代码", "记录重复"})
    EXPECT_FALSE(shown.contains(u(internal), Qt::CaseInsensitive)) << shown.toStdString();
  // The estate has the other seat's house only.
  EXPECT_EQ(stored(u("select count(*) || 业主名称 from 房屋资料 where 小区代码='AAAA' and 房屋代码='H1'")), u("1乙的业主"));
}

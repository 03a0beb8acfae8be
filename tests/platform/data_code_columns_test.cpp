// A text written to a code column of the table a dataset writes (its declared type and its name
// make it one: ...代码, 收费名称, 缴费方式 and the others the file holds without blanks) is kept
// without the blanks around it, whether or not the window marked the field; a name or a remark
// keeps its blanks. Every case reads the stored row back from the SQLite file.
#include <gtest/gtest.h>

#include "tests/platform/data_util.h"

// Named apart: the sources of a folder are compiled in batches.
namespace codecolumns {

QString cc(const char* s) { return QString::fromUtf8(s); }

struct CodeColumnsTest : ::testing::Test {
  SqliteFixtureDb db;
  void SetUp() override {
    db.conn.Execute(cc("create table 收费 (id integer primary key, 房屋代码 TEXT(6) COLLATE NOCASE, 收费名称 TEXT(20), "
                       "缴费方式 TEXT(10), 备注 TEXT(20), 客户名称 TEXT(20), 序号代码 INTEGER)"));
    db.conn.Execute(cc("insert into 收费 (id, 房屋代码, 收费名称, 缴费方式, 备注, 客户名称) values (1, 'A-101', '水费', '现金', '旧', '张三')"));
  }
  QString stored(const char* column, int id) {
    return db.scalar(cc("select %1 from 收费 where id=%2").arg(cc(column)).arg(id)).toString();
  }
};

// Each column written with blanks around the text, and what the file keeps.
struct Written {
  const char* column;
  const char* typed;
  const char* kept;
};
const Written kWritten[] = {
    {"房屋代码", " A-102\u3000", "A-102"},  // a code, a full-width blank typed after it
    {"收费名称", "电费 ", "电费"},
    {"缴费方式", "\t转账", "转账"},
    {"备注", " 楼下 ", " 楼下 "},        // a remark keeps its blanks
    {"客户名称", " 李四 ", " 李四 "},    // so does a name
};

// The dataset marks no field: the file's own columns say which hold codes. A column read under
// another name is the same column.
TEST_F(CodeColumnsTest, ATextWrittenToACodeColumnIsKeptWithoutItsBlanks) {
  const struct {
    const char* select;
    const char* houseField;  // the name the house code is read under
  } reads[] = {{"select * from 收费", "房屋代码"},
               {"select id, 房屋代码 as 房号, 收费名称, 缴费方式, 备注, 客户名称 from 收费", "房号"}};
  for (const auto& r : reads) {
    SCOPED_TRACE(r.select);
    db.conn.Execute(cc("delete from 收费 where id > 1"));
    auto q = db.query(cc(r.select));
    q->Open();
    const auto field = [&](const char* column) {
      return q->FieldByName(cc(column) == cc("房屋代码") ? cc(r.houseField) : cc(column));
    };
    EXPECT_TRUE(field("房屋代码")->IsCode());
    EXPECT_FALSE(field("备注")->IsCode());
    // A new row, then the first row edited.
    q->Append();
    q->FieldByName(cc("id"))->SetAsInteger(2);
    for (const Written& w : kWritten) field(w.column)->SetAsString(cc(w.typed));
    q->Post();
    q->First();
    q->Edit();
    for (const Written& w : kWritten) field(w.column)->SetAsString(cc(w.typed));
    q->Post();
    for (int id : {1, 2})
      for (const Written& w : kWritten) EXPECT_EQ(stored(w.column, id), cc(w.kept)) << w.column << " of row " << id;
  }
}

// A row written at once (as the windows filling a list write theirs) keeps its code the same way.
TEST_F(CodeColumnsTest, ARowWrittenAtOnceKeepsItsCodeWithoutItsBlanks) {
  auto q = db.query(cc("select * from 收费"));
  q->Open();
  std::vector<std::pair<TField*, Variant>> values{{q->FieldByName(cc("id")), Variant(3)}};
  for (const Written& w : kWritten) values.emplace_back(q->FieldByName(cc(w.column)), Variant(cc(w.typed)));
  q->AppendWritten(values);
  for (const Written& w : kWritten) EXPECT_EQ(stored(w.column, 3), cc(w.kept)) << w.column;
}

// The blanks typed around a code do not count against its column's length; a column named as a
// code but of another type, and a value computed from a code, are no code.
TEST_F(CodeColumnsTest, OnlyATextColumnOfTheTableIsACode) {
  auto q = db.query(cc("select 房屋代码, 序号代码, 房屋代码 || '' as 副本 from 收费"));
  q->Open();
  EXPECT_EQ(q->FieldByName(cc("房屋代码"))->EnteredTextRefusal(cc(" A-1011 ")), QString());
  EXPECT_FALSE(q->FieldByName(cc("序号代码"))->IsCode());
  EXPECT_FALSE(q->FieldByName(cc("副本"))->IsCode());
}

// A code read from a record is written as that record keeps it, blanks another tool kept around
// it included: a detail table's link giving a new row its master's key, and the field's stored
// write. 'B ' beside 'B' are two buildings; a new house of 'B ' is never one of 'B'.
TEST_F(CodeColumnsTest, ADetailRowTakesItsMastersKeyAsKept) {
  db.conn.Execute(cc("create table 楼宇 (楼宇代码 TEXT(6) COLLATE NOCASE)"));
  db.conn.Execute(cc("create table 房屋 (楼宇代码 TEXT(6) COLLATE NOCASE, 房屋代码 TEXT(6) COLLATE NOCASE)"));
  db.conn.Execute(cc("insert into 楼宇 values ('B'), ('B ')"));
  TADOTable master, detail;
  master.SetConnection(&db.conn);
  master.TableName = cc("楼宇");
  master.IndexFieldNames = cc("楼宇代码");
  TDataSource source;
  source.SetDataSet(&master);
  detail.SetConnection(&db.conn);
  detail.TableName = cc("房屋");
  detail.SetMasterSource(&source);
  detail.MasterFields = cc("楼宇代码");
  master.Open();
  detail.Open();
  master.Last();
  ASSERT_EQ(master.FieldByName(cc("楼宇代码"))->AsString(), cc("B "));
  detail.Append();
  detail.FieldByName(cc("房屋代码"))->SetAsString(cc(" B-1 "));
  detail.Post();
  EXPECT_EQ(db.scalar(cc("select group_concat(quote(楼宇代码) || quote(房屋代码)) from 房屋")).toString(), cc("'B ''B-1'"));
}

TEST_F(CodeColumnsTest, AStoredWriteKeepsTheCodeAsReadBesideATypedOne) {
  auto q = db.query(cc("select * from 收费"));
  q->Open();
  q->Append();
  q->FieldByName(cc("id"))->SetAsInteger(4);
  q->FieldByName(cc("房屋代码"))->SetStoredValue(Variant(cc("A-101 ")));
  q->FieldByName(cc("收费名称"))->SetAsString(cc("水费 "));
  q->Post();
  EXPECT_EQ(stored("房屋代码", 4), cc("A-101 "));
  EXPECT_EQ(stored("收费名称", 4), cc("水费"));
}

}  // namespace codecolumns

// A window's handlers never reach it once its destruction has begun: its parts, deleted by
// QWidget after the window's own destructors have run, still speak while they go.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/data/ado.h"
#include "platform/data/datasource.h"
#include "platform/destruction.h"
#include "tests/platform/data_util.h"

namespace {

// A window whose parts reach its handlers: a dataset (made before its source, so it goes
// first and tells the source it closed), a source whose state handler counts, and a part
// whose `destroyed` the window watches. `calls` counts every handler that ran.
struct Window : QWidget {
  explicit Window(TADOConnection& conn, int& calls, bool rule) : rule_(rule) {
    auto* q = new TADOQuery(this);
    q->SetConnection(&conn);
    q->SQL.Add(QStringLiteral("select * from t"));
    auto* source = new TDataSource(this);
    source->SetDataSet(q);
    q->Open();
    source->OnStateChange = [&calls](QObject*) { ++calls; };
    source->OnDataChange = [&calls](TDataSource*, TField*) { ++calls; };
    connect(new QObject(this), &QObject::destroyed, this, [&calls] { ++calls; });
  }
  ~Window() override {
    if (rule_) BeginDestruction(this);
  }
  bool rule_;
};

TEST(WindowDestruction, NoHandlerRunsOnceItBegan) {
  SqliteFixtureDb db;
  db.conn.Execute(QStringLiteral("create table t (n INTEGER)"));
  db.conn.Execute(QStringLiteral("insert into t values (1)"));
  // Without the rule the parts reach the window's handlers while they go: the fixture shows
  // what the rule stops.
  int without = 0;
  delete new Window(db.conn, without, false);
  EXPECT_GT(without, 0);
  int with = 0;
  auto* w = new Window(db.conn, with, true);
  EXPECT_FALSE(IsBeingDestroyed(w));
  delete w;
  EXPECT_EQ(with, 0);
}

// A data source's own handlers do not run while it is destroyed (they belong to a window
// that may be half gone).
TEST(WindowDestruction, ADataSourceGoesWithoutCallingItsHandlers) {
  SqliteFixtureDb db;
  db.conn.Execute(QStringLiteral("create table t (n INTEGER)"));
  auto q = db.query(QStringLiteral("select * from t"));
  q->Open();
  int calls = 0;
  {
    TDataSource source;
    source.SetDataSet(q.get());
    source.OnStateChange = [&calls](QObject*) { ++calls; };
    source.OnDataChange = [&calls](TDataSource*, TField*) { ++calls; };
    calls = 0;
  }
  EXPECT_EQ(calls, 0);
}

}  // namespace

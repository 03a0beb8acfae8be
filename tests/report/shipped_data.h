#pragma once
// The print tables and record sources the six shipped templates print from, filled with a few
// rows as the windows fill them: used where the templates are built over data (their own tests
// and the damaged-copy runs).
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

#include "platform/data/ado.h"
#include "platform/sourcetree.h"
#include "platform/utf8.h"
#include "report/FR_DBSet.h"

namespace shippeddata {

inline QString sourceRoot() { return SourceTreeDir(); }

// The CREATE TABLE statements of a schema file (the tables a connection makes for itself too).
inline QStringList createStatements(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList out;
  static const QRegularExpression create(u(R"((CREATE\s+(?:TEMP\s+)?TABLE[^;]*\);))"), QRegularExpression::CaseInsensitiveOption);
  // Comments inside a statement end at the line's end.
  QString text = QString::fromUtf8(f.readAll());
  text.remove(QRegularExpression(u("--[^\n]*")));
  auto it = create.globalMatch(text);
  while (it.hasNext()) out << it.next().captured(1);
  return out;
}

// Opens a database in `folder` holding the print tables of the schema files.
inline void OpenPrintDatabase(TADOConnection& conn, const QString& folder) {
  conn.ConnectionString = u("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/print.mdb").arg(folder);
  conn.Open();
  for (const char* schema : {"schema/local.sql", "schema/main.sql"})
    for (const QString& sql : createStatements(sourceRoot() + u("/") + u(schema)))
      if (sql.contains(QRegularExpression(u(R"(TABLE\s+(表1|表2|收费明细表|澄川交费通知单|房屋资料|收据号码)\s)"))))
        if (!(QString(schema).contains(u("main")) && sql.contains(u("收费明细表")))) conn.Execute(sql);
}

// A query of `window` over `sql`, and a record source on it when `source` is given.
inline TADOQuery* OpenQuery(TADOConnection& conn, QObject& window, const char* name, const QString& sql,
                            const char* source = nullptr) {
  auto* q = new TADOQuery(&window);
  q->setObjectName(u(name));
  q->SetConnection(&conn);
  q->SQL.Add(sql);
  q->Open();
  if (source) {
    auto* s = new TfrDBDataSet(&window);
    s->setObjectName(u(source));
    s->SetDataSet(q);
  }
  return q;
}

// A remark long enough to wrap in the notices' remark column.
inline QString LongRemark() {
  return u("逾期加收滞纳金，本月起按日万分之五计收，请业主尽快到物业管理处办理缴费手续，谢谢合作");
}

// Fills the rows `file` (a shipped template's name) prints and opens its queries and record
// sources as children of `window`, under the names the printing window gives them. A non-empty
// `estate` is the name of the houses' estate in the rows that carry one.
inline void OpenSourcesFor(const QString& file, TADOConnection& conn, QObject& window, const QString& estate = QString()) {
  auto exec = [&conn](const QString& sql, const std::vector<Variant>& values = {}) { conn.Execute(sql, values); };
  auto nameEstate = [&](const char* table) {
    if (!estate.isEmpty()) exec(u("update %1 set 小区名称=?").arg(u(table)), {Variant(estate)});
  };
  if (file == u("缴费收据.frf")) {
    exec(u("insert into 表1 (收费项目, 单价, 上期表数, 本期表数, 行度面积, 应收金额, 实收金额, 计费期间, 业主名称) values "
           "('水费', 2.4, 1200, 1224, 24, 57.6, 57.6, '2005年3月-2005年5月', '张三'),"
           "('物业管理费', 1.5, 0, 0, 179, 268.5, 268.5, '-2005年5月', '张三')"));
    exec(u("insert into 表2 (c1, 大写金额, 小写金额, 业主名称, 房屋代码) values "
           "('张三', '叁佰贰拾陆元壹角整', 326.1, '张三', '10302')"));
    exec(u("insert into 收据号码 (年度, 收据号码) values ('2005', '200500017')"));
    nameEstate("表2");
    OpenQuery(conn, window, "q_biao1", u("select * from 表1 order by xh"), "frDBDataSet1");
    OpenQuery(conn, window, "q_biao2", u("select * from 表2 order by xh"), "frDS_biao2");
    OpenQuery(conn, window, "q_shoujuhao", u("select * from 收据号码 where 年度='2005'"));
  } else if (file == u("缴费通知单.frf") || file == u("缴费通知单一.frf")) {
    for (int i = 0; i < 40; ++i)
      exec(u("insert into 收费明细表 (房屋代码, 余额, 业主名称, 收费名称, 单价, 上月表数, 本月表数, 面积或数量, 开始日期, "
             "结束日期, 收费金额, 备注) values (?, 12.5, '欧阳明月', ?, 2.4, 1200, 1224, 24, '2005-05-01 00:00:00', "
             "'2005-05-31 00:00:00', 57.6, ?)"),
           {Variant(u("10302")), Variant(i % 2 ? u("水费") : u("电费")), Variant(i == 3 ? LongRemark() : u("逾期加收"))});
    exec(u("insert into 表2 (c1, 大写金额, 小写金额) values ('李收银', '贰仟叁佰零肆元整', 2304)"));
    nameEstate("收费明细表");
    OpenQuery(conn, window, "q_tongyong", u("select * from 收费明细表"), "frDS_HT");
    OpenQuery(conn, window, "q_biao2", u("select * from 表2 order by xh"), "frDS_biao2");
  } else if (file == u("收款收据.frf")) {
    exec(u("insert into 表1 (c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13) values "
           "('10302', '张三', '水费(2005年3月-2005年5月) (1224-1200)', '1203.5', '', '', '￥', '1', '2', '0', '3', "
           "'5', '0', '')"));
    exec(u("insert into 表2 (c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, c15, c16, c17, c18, "
           "c19, c20) values ('10302', '10302 张三  面积：85.5平方米', '', '', '币', '壹', '贰', '零', '叁', '伍', "
           "'零', '', '', '￥', '1', '2', '0', '3', '5', '0', '李收银')"));
    nameEstate("表2");
    OpenQuery(conn, window, "q_biao1", u("select * from 表1 order by xh"), "frDS_HT");
    OpenQuery(conn, window, "q_biao2", u("select * from 表2 order by xh"), "frDS_biao2");
  } else if (file == u("澄川收款收据.frf")) {
    exec(u("insert into 澄川交费通知单 (编号, 年, 月, 房屋代码, 业主姓名, 房费, 水表上期数, 水表本期数, 水表度数, "
           "水表单价, 水表金额, 计费日, 合计金额) values ('200500018', '2005', '5', '10302', '张三', 800, 100, 130, 30, "
           "2, 60, '2005-5-31', 860)"));
    nameEstate("澄川交费通知单");
    OpenQuery(conn, window, "q_biao2", u("select * from 澄川交费通知单"), "frDS_biao2");
  } else if (file == u("业主证明.frf")) {
    exec(u("insert into 房屋资料 (小区名称, 楼宇名称, 房屋代码, 房屋面积, 业主名称) values "
           "('澄川花园', '一栋', '10302', 85.5, '张三'), ('澄川花园', '二栋', '21101', 120, '李四')"));
    OpenQuery(conn, window, "q_houseinfo", u("select * from 房屋资料 order by 房屋代码"), "frDS_HT");
  }
}

}  // namespace shippeddata

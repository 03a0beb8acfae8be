#include "platform/data/rowchanged.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/format.h"
#include "platform/utf8.h"

namespace {

// How the rows of a table are named: parts joined by spaces, each with "{列}" where a value
// goes ("{小区}" is the estate: its name, else its code). A part whose value the row lacks is
// left out.
struct RowNaming {
  const char* table;  // null: every other table
  const char* parts[7];  // up to the first null
};

const RowNaming kRowNamings[] = {
    {"小区资料", {"小区 {小区}"}},
    {"楼宇资料", {"小区 {小区}", "楼宇 {楼宇代码}", "{楼宇名称}"}},
    {"房屋资料", {"小区 {小区}", "房屋 {房屋代码}", "{业主名称}"}},
    {"收费项目", {"小区 {小区}", "收费项目 {收费名称}"}},
    {"房屋收费项目", {"小区 {小区}", "房屋 {房屋代码}", "收费项目 {收费名称}"}},
    {"收费明细表", {"小区 {小区}", "房屋 {房屋代码}", "{收费名称}", "{年度}年{月份}月"}},
    // A payment: its house, item and months, when it was taken and how much.
    {"收费汇总表", {"小区 {小区}", "房屋 {房屋代码}", "{收费项目}", "{收费年月}", "{缴费时间} 缴费", "实收 {实收金额} 元"}},
    {"押金明细表", {"小区 {小区}", "房屋 {房屋代码}", "{日期}", "{操作类型}", "金额 {金额} 元"}},
    {"房屋租赁表", {"小区 {小区}", "房屋 {房屋代码}", "租户 {客户名称}"}},
    {"楼宇电表分摊", {"小区 {小区}", "楼宇 {楼宇代码}", "{收费名称}", "{收费日期}"}},
    {"楼宇水表分摊", {"小区 {小区}", "楼宇 {楼宇代码}", "{收费名称}", "{收费日期}"}},
    {"业主投诉表", {"投诉单号 {投诉单号}", "小区 {小区}", "房屋 {房屋代码}"}},
    {"员工工作日志", {"小区 {小区}", "{日期} 的工作日志"}},
    {"保洁明细表", {"小区 {小区}", "{保洁名称}", "{本次保洁日期}"}},
    {"设备维护明细表", {"小区 {小区}", "{设备名称}", "{本次维护日期}"}},
    {"客户资料", {"客户 {客户代码}", "{客户名称}"}},
    {"关联单位", {"小区 {小区}", "关联单位 {关联单位}"}},
    {"公司文件", {"发文号 {发文号}"}},
    {"阅览公司文件明细表", {"发文号 {发文号}", "阅览人 {代码}", "{姓名}"}},
    {"保洁项目", {"小区 {小区}", "保洁项目 {保洁代码}", "{保洁名称}"}},
    {"设备表", {"小区 {小区}", "设备 {设备代码}", "{设备名称}"}},
    {"权限表", {"操作员 {代码}", "{姓名}"}},
    {"权限小区表", {"小区 {小区}", "操作员 {代码}", "{姓名}"}},
    {"部门表", {"部门 {部门名称}"}},
    {"公司信息", {"公司 {公司名称}"}},
    {"收据号码", {"{年度}年的收据号码"}},
    {"数据变动", {"{数据}数据的变动次数"}},
    {"待告知", {"启动时待告知的事项：{内容}"}},
    // Any other table: the estate and the house when it has them, else its code and name.
    {nullptr, {"小区 {小区}", "楼宇 {楼宇代码}", "房屋 {房屋代码}", "代码 {代码}", "{名称}"}},
};

// A value as the office reads it: dates as short dates (with the time when it has one), money
// with its two decimals, texts trimmed.
QString valueText(const Variant& v) {
  if (v.isNullOrEmpty()) return QString();
  switch (v.type()) {
    case Variant::DateTime: {
      const TDateTime d = v.toDateTime();
      return d == double(int64_t(d)) ? DateToStr(d) : DateTimeToStr(d);
    }
    case Variant::Currency:
      return FormatFloat(u("0.00"), v.toMoney());
    case Variant::Double:
      return FloatToStr(v.toDouble());
    default:
      return v.toString().trimmed();
  }
}

}  // namespace

QString RowChangedMessage(const QString& row) {
  const QString sentence = u(kRowChangedMessage);
  return row.isEmpty() ? sentence : sentence + u("（") + row + u("）");
}

QString ShownRowRefusal(const QString& table, const std::function<Variant(const QString& column)>& readValue,
                        const QString& what) {
  const QString row = ChangedRowName(table, readValue);
  return (row.isEmpty() ? u("该记录") : row) + what;
}

QString ShownRowRefusal(const QString& table, TDataSet* rows, const QString& what) {
  return ShownRowRefusal(table, [rows](const QString& column) {
    TField* f = rows->FindField(column);
    if (!f) return Variant::null();
    return rows->State() == dsEdit ? f->OldValue() : f->Value();
  }, what);
}

QString ChangedRowName(const QString& table, const std::function<Variant(const QString& column)>& readValue) {
  const RowNaming* naming = nullptr;
  for (const RowNaming& n : kRowNamings) {
    if (!n.table || table.compare(u(n.table), Qt::CaseInsensitive) == 0) {
      naming = &n;
      break;
    }
  }
  auto value = [&](const QString& column) {
    if (column == u("小区")) {
      const QString name = valueText(readValue(u("小区名称")));
      return name.isEmpty() ? valueText(readValue(u("小区代码"))) : name;
    }
    return valueText(readValue(column));
  };
  static const QRegularExpression slot(QStringLiteral("\\{([^}]+)\\}"));
  QStringList parts;
  for (const char* part : naming->parts) {
    if (!part) break;
    QString text = u(part);
    bool whole = true;
    for (auto it = slot.globalMatch(u(part)); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString v = value(m.captured(1));
      if (v.isEmpty()) whole = false;
      text.replace(m.captured(0), v);
    }
    if (whole) parts << text;
  }
  return parts.join(QLatin1Char(' '));
}

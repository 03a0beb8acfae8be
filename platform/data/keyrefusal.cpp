#include "platform/data/keyrefusal.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "platform/utf8.h"

namespace {

// One unique key: its name, its table and the columns a failure over columns names, and the
// sentence with "{列}" where a value goes; `general` is the sentence when a value is not known.
struct UniqueKey {
  const char* name;
  const char* table;
  const char* columns;  // as SQLite lists them for a key over plain columns, comma-separated
  const char* sentence;
  const char* general;
};

// Every unique key of the main database (schema/main.sql and the upgrade steps), the local
// database (schema/local.sql) and the company database (schema/company_pg.sql).
const UniqueKey kUniqueKeys[] = {
    {"权限表_代码", "权限表", "代码", "已有代码为 {代码} 的操作员", "已有代码相同的操作员"},
    {"小区资料_小区代码", "小区资料", "小区代码", "已有小区代码为 {小区代码} 的小区", "已有小区代码相同的小区"},
    {"楼宇资料_小区代码_楼宇代码", "楼宇资料", "", "该小区已有楼宇代码 {楼宇代码}", "该小区已有这个楼宇代码"},
    {"房屋资料_小区代码_房屋代码", "房屋资料", "", "该小区已有房屋代码 {房屋代码}", "该小区已有这个房屋代码"},
    {"关联单位_关联单位", "关联单位", "关联单位", "已有关联单位 {关联单位}", "已有名称相同的关联单位"},
    {"客户资料_客户代码", "客户资料", "客户代码", "已有客户代码为 {客户代码} 的客户", "已有客户代码相同的客户"},
    {"客户资料_客户名称", "客户资料", "客户名称", "已有名称为 {客户名称} 的客户", "已有名称相同的客户"},
    {"楼层信息_代码", "楼层信息", "代码", "已有代码为 {代码} 的楼层类别", "已有代码相同的楼层类别"},
    {"房型信息_代码", "房型信息", "代码", "已有代码为 {代码} 的房型", "已有代码相同的房型"},
    {"产权状况_代码", "产权状况", "代码", "已有代码为 {代码} 的产权状况", "已有代码相同的产权状况"},
    {"客户类型_代码", "客户类型", "代码", "已有代码为 {代码} 的客户类型", "已有代码相同的客户类型"},
    {"押金类别_代码", "押金类别", "代码", "已有代码为 {代码} 的押金类别", "已有代码相同的押金类别"},
    {"员工工作日志_日期_小区", "员工工作日志", "", "本小区 {日期} 已有工作日志", "本小区这一天已有工作日志"},
    {"收费项目_小区代码_收费名称", "收费项目", "", "该小区已有收费项目 {收费名称}", "该小区已有名称相同的收费项目"},
    {"房屋收费项目_小区代码_房屋代码_收费名称", "房屋收费项目", "", "该小区的房屋 {房屋代码} 已有收费项目 {收费名称}",
     "这个房屋已有这个收费项目"},
    {"收费明细表_房屋_月份", "收费明细表", "", "该小区的房屋 {房屋代码} 已有 {年度}年{月份}月的{收费名称}收费记录",
     "这个房屋已有这个月份的这项收费记录"},
    {"楼宇电表分摊_楼宇_月份", "楼宇电表分摊", "", "楼宇 {楼宇代码} 在 {收费日期} 所在的月份已有电表分摊记录",
     "这个楼宇在这个月份已有电表分摊记录"},
    {"楼宇水表分摊_楼宇_月份", "楼宇水表分摊", "", "楼宇 {楼宇代码} 在 {收费日期} 所在的月份已有水表分摊记录",
     "这个楼宇在这个月份已有水表分摊记录"},
    {"收据号码_年度", "收据号码", "年度", "已有 {年度} 年的收据号码记录", "已有这一年的收据号码记录"},
    {"编号计数_名称", "编号计数", "名称", "已有名称为 {名称} 的编号计数", "已有名称相同的编号计数"},
    {"业主投诉表_投诉单号", "业主投诉表", "投诉单号", "已有投诉单号为 {投诉单号} 的投诉", "已有投诉单号相同的投诉"},
    {"保洁项目_保洁代码", "保洁项目", "保洁代码", "已有保洁代码为 {保洁代码} 的保洁项目", "已有代码相同的保洁项目"},
    {"保洁项目_保洁名称", "保洁项目", "保洁名称", "已有名称为 {保洁名称} 的保洁项目", "已有名称相同的保洁项目"},
    {"设备表_设备代码", "设备表", "设备代码", "已有设备代码为 {设备代码} 的设备", "已有代码相同的设备"},
    {"设备表_设备名称", "设备表", "设备名称", "已有名称为 {设备名称} 的设备", "已有名称相同的设备"},
    // The print tables of the local database number their lines by the row number.
    {"表1_xh", "表1", "xh", "打印记录的序号 {xh} 已被使用，请重新打印", "打印记录的序号已被使用，请重新打印"},
    {"表2_xh", "表2", "xh", "打印记录的序号 {xh} 已被使用，请重新打印", "打印记录的序号已被使用，请重新打印"},
    // The company database.
    {"公司文件_pkey", "公司文件", "发文号", "已有发文号为 {发文号} 的公司文件", "已有发文号相同的公司文件"},
};

QString sentenceFor(const UniqueKey& key, const std::function<QString(const QString&)>& valueOf,
                    const QHash<QString, QString>& detail) {
  static const QRegularExpression slot(QStringLiteral("\\{([^}]+)\\}"));
  QString text = u(key.sentence);
  for (auto it = slot.globalMatch(text); it.hasNext();) {
    const QString column = it.next().captured(1);
    QString value = valueOf ? valueOf(column) : QString();
    if (value.isEmpty()) value = detail.value(column.toLower());
    if (value.trimmed().isEmpty()) return u(key.general);
    text.replace(u("{") + column + u("}"), value);
  }
  return text;
}

// PostgreSQL's "Key (a, b)=(x, y) already exists.": the values by lower-case column.
QHash<QString, QString> detailValues(const QString& message) {
  static const QRegularExpression re(QStringLiteral("Key \\((.*)\\)=\\((.*)\\) already exists"));
  QHash<QString, QString> out;
  const QRegularExpressionMatch m = re.match(message);
  if (!m.hasMatch()) return out;
  const QStringList columns = m.captured(1).split(QStringLiteral(", "));
  const QStringList values = m.captured(2).split(QStringLiteral(", "));
  if (columns.size() != values.size()) return out;
  for (int i = 0; i < columns.size(); ++i) out.insert(columns[i].trimmed().remove(QLatin1Char('"')).toLower(), values[i]);
  return out;
}

}  // namespace

QString UniqueKeyRefusal(const QString& message, const std::function<QString(const QString& column)>& valueOf, bool* known) {
  if (known) *known = false;
  // SQLite: a key over expressions is named, one over columns is given by its columns.
  static const QRegularExpression byIndex(QStringLiteral("UNIQUE constraint failed: index '([^']+)'"));
  static const QRegularExpression byColumns(QStringLiteral("UNIQUE constraint failed: ([^\\s.,]+\\.[^\\s,]+(?:, [^\\s.,]+\\.[^\\s,]+)*)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
  // PostgreSQL, with its detail lines (DETAIL:  Key (...)=(...) already exists.) if any.
  static const QRegularExpression byConstraint(
      QStringLiteral("(?:ERROR:\\s*)?duplicate key value violates unique constraint \"([^\"]+)\"(?:\\s*DETAIL:\\s*Key \\([^\\n]*\\) already exists\\.)?"));
  const UniqueKey* found = nullptr;
  QRegularExpressionMatch m;
  if ((m = byIndex.match(message)).hasMatch() || (m = byConstraint.match(message)).hasMatch()) {
    for (const UniqueKey& k : kUniqueKeys)
      if (m.captured(1).compare(u(k.name), Qt::CaseInsensitive) == 0) found = &k;
  } else if ((m = byColumns.match(message)).hasMatch()) {
    QString table;
    QSet<QString> columns;
    for (const QString& part : m.captured(1).split(QStringLiteral(", "))) {
      table = part.section(QLatin1Char('.'), 0, 0);
      columns.insert(part.section(QLatin1Char('.'), 1).toLower());
    }
    for (const UniqueKey& k : kUniqueKeys) {
      if (table.compare(u(k.table), Qt::CaseInsensitive) != 0 || !*k.columns) continue;
      QSet<QString> keyColumns;
      for (const QString& c : u(k.columns).split(QLatin1Char(','))) keyColumns.insert(c.trimmed().toLower());
      if (keyColumns == columns) found = &k;
    }
  } else {
    return QString();
  }
  if (known) *known = found != nullptr;
  const QString sentence = found ? sentenceFor(*found, valueOf, detailValues(message)) : u("记录重复：已有相同的记录");
  QString text = message;
  text.replace(m.capturedStart(0), m.capturedLength(0), sentence);
  return text.trimmed();
}

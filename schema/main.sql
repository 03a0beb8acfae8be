-- Main database of the estate office (kelo.db).
--
-- Created by the program when the file is missing: all tables, their indexes and
-- the first rows a new office needs (one estate, one operator with every right,
-- the company information row).
--
-- Declared type words are read by the data layer to choose field types:
--   TEXT(n) COLLATE NOCASE   text of at most n characters (case-insensitive comparison, as
--                            the office's data expects); n is what the editors accept and
--                            what a list column's default width is made for
--   LONGTEXT COLLATE NOCASE  long free text (a word with TEXT in it, so that SQLite keeps
--                            every value as text: a remark "0012" stays "0012")
--   INTEGER                  whole numbers
--   FLOAT                    floating-point numbers (areas, meter readings)
--   MONEY                    amounts, exact to the ten-thousandth
--   BOOLEAN                  yes/no as 0/1, never null
--   DATETIME                 dates and date-times as 'YYYY-MM-DD HH:MM:SS'
--   BLOB                     pictures
-- Tables link by code text, never by numeric identifiers. SQLite does not enforce the
-- text lengths; the editors do.
--
-- The script holds no transaction statements; the caller runs it inside one
-- transaction so that a new file gets all of it or none.

------------------------------------------------------------------------------
-- Company and operators
------------------------------------------------------------------------------

-- The office's own data: one row, the first row is used. Window caption, the
-- scrolling text of the main window and the connection settings of the
-- company's document server.
CREATE TABLE 公司信息 (
    公司名称   TEXT(40) COLLATE NOCASE NOT NULL,
    公司地址   TEXT(60) COLLATE NOCASE,
    联系电话   TEXT(20) COLLATE NOCASE,
    联系人     TEXT(20) COLLATE NOCASE,
    邮政编码   TEXT(10) COLLATE NOCASE,
    系统标题   TEXT(60) COLLATE NOCASE NOT NULL,
    动态文字   LONGTEXT COLLATE NOCASE,
    服务器名   TEXT(40) COLLATE NOCASE,
    数据库名   TEXT(40) COLLATE NOCASE,
    登陆名     TEXT(20) COLLATE NOCASE,
    登陆口令   TEXT(20) COLLATE NOCASE
);

-- Operators, one row each: identity, plain-text password (compared in upper
-- case), input method, and the 41 rights. The first 36 rights gate the main
-- window's commands, the last five (打印权 … 查找权) the buttons of every window.
-- 小区代码 and 小区名称 follow an estate rename.
CREATE TABLE 权限表 (
    代码       TEXT(20) COLLATE NOCASE NOT NULL,
    姓名       TEXT(20) COLLATE NOCASE NOT NULL,
    身份证号   TEXT(20) COLLATE NOCASE,
    联系电话   TEXT(20) COLLATE NOCASE,
    输入法     TEXT(40) COLLATE NOCASE,
    备注       TEXT(60) COLLATE NOCASE,
    操作口令   TEXT(10) COLLATE NOCASE,           -- at most 10 characters
    小区代码   TEXT(10) COLLATE NOCASE,
    小区名称   TEXT(40) COLLATE NOCASE,
    操作员     TEXT(20) COLLATE NOCASE,
    操作日期   DATETIME,
    操作员设置             BOOLEAN NOT NULL DEFAULT 0,
    数据初始化             BOOLEAN NOT NULL DEFAULT 0,
    楼宇资料设置           BOOLEAN NOT NULL DEFAULT 0,
    业主资料设置           BOOLEAN NOT NULL DEFAULT 0,
    收费项目设置           BOOLEAN NOT NULL DEFAULT 0,
    房屋收费项目设置       BOOLEAN NOT NULL DEFAULT 0,
    到期报警               BOOLEAN NOT NULL DEFAULT 0,
    到期报警设置           BOOLEAN NOT NULL DEFAULT 0,
    楼宇电表分摊管理       BOOLEAN NOT NULL DEFAULT 0,
    楼宇水表分摊管理       BOOLEAN NOT NULL DEFAULT 0,
    业主投诉               BOOLEAN NOT NULL DEFAULT 0,
    业主投诉统计           BOOLEAN NOT NULL DEFAULT 0,
    物资库存管理           BOOLEAN NOT NULL DEFAULT 0,
    业主应缴费用管理       BOOLEAN NOT NULL DEFAULT 0,
    业主缴费管理           BOOLEAN NOT NULL DEFAULT 0,
    业主资料明细表         BOOLEAN NOT NULL DEFAULT 0,
    前台管理模式           BOOLEAN NOT NULL DEFAULT 0,
    实收费用明细表         BOOLEAN NOT NULL DEFAULT 0,
    业主缴费明细查询       BOOLEAN NOT NULL DEFAULT 0,
    业主押金管理           BOOLEAN NOT NULL DEFAULT 0,
    业主押金明细表         BOOLEAN NOT NULL DEFAULT 0,
    业主押金汇总表         BOOLEAN NOT NULL DEFAULT 0,
    业主缴费全况表         BOOLEAN NOT NULL DEFAULT 0,
    业主已缴费项目明细表   BOOLEAN NOT NULL DEFAULT 0,
    业主未缴费项目明细表   BOOLEAN NOT NULL DEFAULT 0,
    业主欠费总表           BOOLEAN NOT NULL DEFAULT 0,
    按月份统计缴费总金额   BOOLEAN NOT NULL DEFAULT 0,
    按收费项目统计缴费总金额 BOOLEAN NOT NULL DEFAULT 0,
    编辑工作日志           BOOLEAN NOT NULL DEFAULT 0,
    阅审工作日志           BOOLEAN NOT NULL DEFAULT 0,
    编辑公司文件           BOOLEAN NOT NULL DEFAULT 0,
    阅读公司文件           BOOLEAN NOT NULL DEFAULT 0,
    保洁项目设置           BOOLEAN NOT NULL DEFAULT 0,
    保洁明细表             BOOLEAN NOT NULL DEFAULT 0,
    设备资料设置           BOOLEAN NOT NULL DEFAULT 0,
    设备维护明细表         BOOLEAN NOT NULL DEFAULT 0,
    打印权                 BOOLEAN NOT NULL DEFAULT 0,
    删除权                 BOOLEAN NOT NULL DEFAULT 0,
    编辑权                 BOOLEAN NOT NULL DEFAULT 0,
    导出权                 BOOLEAN NOT NULL DEFAULT 0,
    查找权                 BOOLEAN NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX 权限表_代码 ON 权限表 (代码);
CREATE INDEX 权限表_姓名 ON 权限表 (姓名);

-- The estates each operator may work on (read by the estate-choosing log-in).
CREATE TABLE 权限小区表 (
    代码       TEXT(20) COLLATE NOCASE,
    姓名       TEXT(20) COLLATE NOCASE,
    小区代码   TEXT(10) COLLATE NOCASE,
    小区名称   TEXT(40) COLLATE NOCASE
);
CREATE INDEX 权限小区表_代码 ON 权限小区表 (代码);

-- Departments of the company, offered as the issuing department of documents.
CREATE TABLE 部门表 (
    部门名称   TEXT(40) COLLATE NOCASE
);

------------------------------------------------------------------------------
-- Estates, buildings, houses
------------------------------------------------------------------------------

-- Estates. The code (at least 4 bytes, upper case) is copied into every table
-- that belongs to an estate. The server fields name an estate's own database.
CREATE TABLE 小区资料 (
    小区代码     TEXT(10) COLLATE NOCASE NOT NULL,
    小区名称     TEXT(40) COLLATE NOCASE NOT NULL,
    小区地址     TEXT(60) COLLATE NOCASE,
    小区简介     LONGTEXT COLLATE NOCASE,
    楼宇数量     INTEGER,
    房屋数量     INTEGER,
    住户数量     INTEGER,
    住户房屋数量 INTEGER,
    备注         TEXT(60) COLLATE NOCASE,
    服务器名     TEXT(40) COLLATE NOCASE,
    数据库名     TEXT(40) COLLATE NOCASE,
    登陆名       TEXT(20) COLLATE NOCASE,
    登陆口令     TEXT(20) COLLATE NOCASE,
    操作人员     TEXT(20) COLLATE NOCASE,
    操作日期     DATETIME
);
CREATE UNIQUE INDEX 小区资料_小区代码 ON 小区资料 (小区代码);

-- Buildings of the estates; the building code is unique within its estate.
CREATE TABLE 楼宇资料 (
    小区代码     TEXT(10) COLLATE NOCASE,
    小区名称     TEXT(40) COLLATE NOCASE,
    楼宇代码     TEXT(16) COLLATE NOCASE NOT NULL,
    楼宇名称     TEXT(40) COLLATE NOCASE NOT NULL,
    建成日期     DATETIME,
    楼房结构     TEXT(20) COLLATE NOCASE,
    楼宇层数     INTEGER,
    单元数       INTEGER,
    房屋数量     INTEGER,
    住户数量     INTEGER,
    空置房数量   INTEGER,
    备注         TEXT(60) COLLATE NOCASE,
    操作人员     TEXT(20) COLLATE NOCASE,
    操作日期     DATETIME
);
CREATE UNIQUE INDEX 楼宇资料_小区代码_楼宇代码
    ON 楼宇资料 (ifnull(小区代码, '') COLLATE NOCASE, 楼宇代码);
CREATE INDEX 楼宇资料_楼宇名称 ON 楼宇资料 (楼宇名称);

-- Houses with their owner and current tenant; the house code is unique within
-- its estate and links every charging row to the house. 零头 is the carried
-- balance kept by the payments, 押金 the deposit total kept by the deposit
-- ledger. The areas are the bases a charge item may be charged on. A house that
-- kept no deposit total (押金 empty) gets one from its first movement: 押金原空 is
-- set and 押金起点 keeps that movement's ledger row (rowid), the point from which
-- the total counts. A movement taken back (deleted, moved to another house,
-- reversed with its payment) that brings such a total to 0 leaves the house
-- without one again when no movement of the house at or after that row is left.
CREATE TABLE 房屋资料 (
    小区代码       TEXT(10) COLLATE NOCASE,
    小区名称       TEXT(40) COLLATE NOCASE,
    楼宇代码       TEXT(16) COLLATE NOCASE,
    楼宇名称       TEXT(40) COLLATE NOCASE,
    房屋代码       TEXT(20) COLLATE NOCASE NOT NULL,
    楼宇单元       TEXT(10) COLLATE NOCASE,
    房号           TEXT(10) COLLATE NOCASE,
    楼层代码       TEXT(16) COLLATE NOCASE,
    楼层           TEXT(20) COLLATE NOCASE,
    房型代码       TEXT(16) COLLATE NOCASE,
    房型           TEXT(20) COLLATE NOCASE,
    产权状况代码   TEXT(16) COLLATE NOCASE,
    产权状况       TEXT(20) COLLATE NOCASE,
    房屋面积       FLOAT,
    使用面积       FLOAT,
    其它面积一     FLOAT,
    其它面积二     FLOAT,
    其它面积三     FLOAT,
    其它面积四     FLOAT,
    业主名称       TEXT(40) COLLATE NOCASE,
    身份证号       TEXT(20) COLLATE NOCASE,
    工作单位       TEXT(40) COLLATE NOCASE,
    联系电话       TEXT(20) COLLATE NOCASE,
    联系地址       TEXT(60) COLLATE NOCASE,
    房屋位置       TEXT(60) COLLATE NOCASE,
    开户银行       TEXT(40) COLLATE NOCASE,
    银行帐号       TEXT(30) COLLATE NOCASE,
    迁入日期       DATETIME,
    入伙日期       DATETIME,
    迁出日期       DATETIME,
    租赁           BOOLEAN NOT NULL DEFAULT 0,
    装修情况       LONGTEXT COLLATE NOCASE,
    车辆车位       TEXT(40) COLLATE NOCASE,
    关联单位       TEXT(40) COLLATE NOCASE,
    备注           LONGTEXT COLLATE NOCASE,
    零头           MONEY,
    押金           MONEY,
    使用状况       TEXT(10) COLLATE NOCASE,      -- "入住", "预定" or "空置"
    客户名称       TEXT(40) COLLATE NOCASE,
    商户类型       TEXT(20) COLLATE NOCASE,
    客户身份证号   TEXT(20) COLLATE NOCASE,
    客户工作单位   TEXT(40) COLLATE NOCASE,
    客户联系地址   TEXT(60) COLLATE NOCASE,
    客户联系电话   TEXT(20) COLLATE NOCASE,
    操作人员       TEXT(20) COLLATE NOCASE,
    操作日期       DATETIME,
    押金原空       BOOLEAN NOT NULL DEFAULT 0,
    押金起点       INTEGER
);
CREATE UNIQUE INDEX 房屋资料_小区代码_房屋代码
    ON 房屋资料 (ifnull(小区代码, '') COLLATE NOCASE, 房屋代码);
CREATE INDEX 房屋资料_房屋代码 ON 房屋资料 (房屋代码);
CREATE INDEX 房屋资料_楼宇 ON 房屋资料 (小区代码, 楼宇代码);

-- Associated units (a company renting several houses); the name is unique
-- over the whole table.
CREATE TABLE 关联单位 (
    关联单位   TEXT(40) COLLATE NOCASE NOT NULL,
    小区代码   TEXT(10) COLLATE NOCASE,
    小区名称   TEXT(40) COLLATE NOCASE,
    备注       LONGTEXT COLLATE NOCASE,
    操作人员   TEXT(20) COLLATE NOCASE,
    操作日期   DATETIME
);
CREATE UNIQUE INDEX 关联单位_关联单位 ON 关联单位 (关联单位);

-- Customers (tenants and buyers); code and name are each unique.
CREATE TABLE 客户资料 (
    客户代码   TEXT(20) COLLATE NOCASE NOT NULL,
    客户名称   TEXT(40) COLLATE NOCASE NOT NULL,
    身份证号   TEXT(20) COLLATE NOCASE,
    联系电话   TEXT(20) COLLATE NOCASE,
    工作单位   TEXT(40) COLLATE NOCASE,
    联系地址   TEXT(60) COLLATE NOCASE,
    开户银行   TEXT(40) COLLATE NOCASE,
    银行帐号   TEXT(30) COLLATE NOCASE,
    房屋代码   TEXT(20) COLLATE NOCASE,          -- the house rented now, empty when none
    停用       BOOLEAN NOT NULL DEFAULT 0,
    是否使用   TEXT(10) COLLATE NOCASE,          -- "否" once the customer's lease was deleted
    备注       TEXT(60) COLLATE NOCASE,
    操作人员   TEXT(20) COLLATE NOCASE,
    操作日期   DATETIME
);
CREATE UNIQUE INDEX 客户资料_客户代码 ON 客户资料 (客户代码);
CREATE UNIQUE INDEX 客户资料_客户名称 ON 客户资料 (客户名称);

-- Leases and sales of houses to customers, one row per lease; no key.
CREATE TABLE 房屋租赁表 (
    小区代码       TEXT(10) COLLATE NOCASE,
    小区名称       TEXT(40) COLLATE NOCASE,
    楼宇代码       TEXT(16) COLLATE NOCASE,
    楼宇名称       TEXT(40) COLLATE NOCASE,
    楼宇单元       TEXT(10) COLLATE NOCASE,
    房屋代码       TEXT(20) COLLATE NOCASE NOT NULL,
    房屋位置       TEXT(60) COLLATE NOCASE,
    客户代码       TEXT(20) COLLATE NOCASE,
    客户名称       TEXT(40) COLLATE NOCASE NOT NULL,
    身份证号       TEXT(20) COLLATE NOCASE,
    工作单位       TEXT(40) COLLATE NOCASE,
    联系地址       TEXT(60) COLLATE NOCASE,
    联系电话       TEXT(20) COLLATE NOCASE,
    客户类型代码   TEXT(16) COLLATE NOCASE,
    客户类型名称   TEXT(40) COLLATE NOCASE NOT NULL,
    商户类型       TEXT(20) COLLATE NOCASE,
    租售情况       TEXT(10) COLLATE NOCASE,      -- "租房" or "售房"
    迁入日期       DATETIME NOT NULL,
    已经迁入       BOOLEAN NOT NULL DEFAULT 0,
    预计迁出日期   DATETIME,
    实际迁出日期   DATETIME,
    已经迁出       BOOLEAN NOT NULL DEFAULT 0,
    备注           TEXT(60) COLLATE NOCASE,
    操作人员       TEXT(20) COLLATE NOCASE,
    操作日期       DATETIME
);
CREATE INDEX 房屋租赁表_房屋代码 ON 房屋租赁表 (房屋代码);

------------------------------------------------------------------------------
-- Coded type tables: a hierarchical code (one fixed-width segment of digits per
-- tree level) and a name. The tree editor draws a new code under the write lock
-- when it writes the row; the unique key on 代码 refuses a code taken meanwhile.
------------------------------------------------------------------------------

-- Floors of houses.
CREATE TABLE 楼层信息 (
    代码   TEXT(20) COLLATE NOCASE,
    名称   TEXT(40) COLLATE NOCASE
);
CREATE UNIQUE INDEX 楼层信息_代码 ON 楼层信息 (代码);
-- House types.
CREATE TABLE 房型信息 (
    代码   TEXT(20) COLLATE NOCASE,
    名称   TEXT(40) COLLATE NOCASE
);
CREATE UNIQUE INDEX 房型信息_代码 ON 房型信息 (代码);
-- Ownership statuses of houses.
CREATE TABLE 产权状况 (
    代码   TEXT(20) COLLATE NOCASE,
    名称   TEXT(40) COLLATE NOCASE
);
CREATE UNIQUE INDEX 产权状况_代码 ON 产权状况 (代码);
-- Customer types of leases.
CREATE TABLE 客户类型 (
    代码   TEXT(20) COLLATE NOCASE,
    名称   TEXT(40) COLLATE NOCASE
);
CREATE UNIQUE INDEX 客户类型_代码 ON 客户类型 (代码);
-- Deposit categories.
CREATE TABLE 押金类别 (
    代码   TEXT(20) COLLATE NOCASE,
    名称   TEXT(40) COLLATE NOCASE
);
CREATE UNIQUE INDEX 押金类别_代码 ON 押金类别 (代码);

------------------------------------------------------------------------------
-- Charging
------------------------------------------------------------------------------

-- Charge items of an estate; the item name is unique within the estate. An
-- item saved without an estate keeps 小区代码 as empty text (not null), so that
-- the uniqueness check "小区代码=''" finds it.
CREATE TABLE 收费项目 (
    小区代码   TEXT(10) COLLATE NOCASE DEFAULT '',
    小区名称   TEXT(40) COLLATE NOCASE DEFAULT '',
    收费名称   TEXT(40) COLLATE NOCASE NOT NULL,
    单价       MONEY,                        -- unit price, or the ratio of "比例*金额"
    计算公式   TEXT(20) COLLATE NOCASE NOT NULL,
    收费面积   TEXT(20) COLLATE NOCASE,          -- name of the house area charged on
    收费范围   TEXT(20) COLLATE NOCASE,
    停止收费   TEXT(10) COLLATE NOCASE,          -- "是" or "否"
    收费周期   TEXT(10) COLLATE NOCASE,
    收费说明   TEXT(60) COLLATE NOCASE,
    收费类别   TEXT(20) COLLATE NOCASE,
    金额       MONEY,                        -- fixed amount of "业主收费金额相同" items
    操作人员   TEXT(20) COLLATE NOCASE,
    操作日期   DATETIME
);
CREATE UNIQUE INDEX 收费项目_小区代码_收费名称
    ON 收费项目 (ifnull(小区代码, '') COLLATE NOCASE, 收费名称);
CREATE TRIGGER 收费项目_空小区代码 AFTER INSERT ON 收费项目
    WHEN new.小区代码 IS NULL OR new.小区名称 IS NULL
BEGIN
    UPDATE 收费项目 SET 小区代码 = ifnull(小区代码, ''), 小区名称 = ifnull(小区名称, '')
     WHERE rowid = new.rowid;
END;

-- Charge standards of each house: the items assigned to it with the basis of
-- the formula (预付金额) and the monthly amount 金额 = 单价 × 预付金额.
CREATE TABLE 房屋收费项目 (
    小区代码   TEXT(10) COLLATE NOCASE,
    小区名称   TEXT(40) COLLATE NOCASE,
    楼宇代码   TEXT(16) COLLATE NOCASE,
    楼宇名称   TEXT(40) COLLATE NOCASE,
    楼宇单元   TEXT(10) COLLATE NOCASE,
    房屋代码   TEXT(20) COLLATE NOCASE NOT NULL,
    业主名称   TEXT(40) COLLATE NOCASE,
    房屋面积   FLOAT,
    使用面积   FLOAT,
    其它面积一 FLOAT,
    收费名称   TEXT(40) COLLATE NOCASE NOT NULL,
    单价       MONEY,
    计算公式   TEXT(20) COLLATE NOCASE,
    收费面积   TEXT(20) COLLATE NOCASE,
    收费范围   TEXT(20) COLLATE NOCASE,
    收费说明   TEXT(60) COLLATE NOCASE,
    收费周期   TEXT(10) COLLATE NOCASE,
    收费类别   TEXT(20) COLLATE NOCASE,
    预付金额   MONEY,
    金额       MONEY,
    备注       TEXT(60) COLLATE NOCASE,
    操作人员   TEXT(20) COLLATE NOCASE,
    操作日期   DATETIME
);
CREATE UNIQUE INDEX 房屋收费项目_小区代码_房屋代码_收费名称
    ON 房屋收费项目 (ifnull(小区代码, '') COLLATE NOCASE, 房屋代码, 收费名称);
CREATE INDEX 房屋收费项目_房屋代码 ON 房屋收费项目 (房屋代码, 收费名称);

-- Bill rows: one per charge item, house and billing month (年度, 月份 as
-- unpadded decimal text; 开始日期/结束日期 the month's first and last day).
-- 缴费状态 is "未缴费" until paid, then the payment method. The writers look for
-- a row before appending one; the unique key makes sure no second row of an item,
-- house, month and estate lands even when two seats generate at the same time.
-- 缴费编号 is the rowid of the 收费汇总表 row whose payment took the bill (null while
-- unpaid): a reversal releases exactly those rows, whatever else the house paid that day.
-- A payment that takes a row holding more than an unpaid row's state (the stamps of a
-- "未缴费" saved in the single-month window) keeps those in 缴费前值 (JSON by column name)
-- for its reversal to put back. 保存编号 is the number of the "未缴费" save whose stamps the
-- row holds (null for any other state): that save's reversal knows its rows and the states
-- kept of them by it, whatever else was saved in the same second by the same cashier.
CREATE TABLE 收费明细表 (
    收费名称   TEXT(40) COLLATE NOCASE,
    单价       MONEY,
    收费金额   MONEY,
    计算公式   TEXT(20) COLLATE NOCASE,
    收费面积   TEXT(20) COLLATE NOCASE,
    本月表数   FLOAT,
    上月表数   FLOAT,
    面积或数量 FLOAT,
    开始日期   DATETIME,
    结束日期   DATETIME,
    年度       TEXT(6) COLLATE NOCASE,
    月份       TEXT(4) COLLATE NOCASE,
    关联单位   TEXT(40) COLLATE NOCASE,
    小区代码   TEXT(10) COLLATE NOCASE,
    小区名称   TEXT(40) COLLATE NOCASE,
    楼宇代码   TEXT(16) COLLATE NOCASE,
    楼宇名称   TEXT(40) COLLATE NOCASE,
    楼宇单元   TEXT(10) COLLATE NOCASE,
    房屋代码   TEXT(20) COLLATE NOCASE,
    业主名称   TEXT(40) COLLATE NOCASE,
    缴费状态   TEXT(20) COLLATE NOCASE,
    缴费时间   DATETIME,
    缴费人     TEXT(20) COLLATE NOCASE,
    收款人     TEXT(20) COLLATE NOCASE,
    单据号码   TEXT(16) COLLATE NOCASE,
    备注       LONGTEXT COLLATE NOCASE,
    操作人员   TEXT(20) COLLATE NOCASE,
    操作日期   DATETIME,
    缴费编号   INTEGER,
    缴费前值   LONGTEXT COLLATE NOCASE,
    保存编号   INTEGER
);
CREATE UNIQUE INDEX 收费明细表_房屋_月份 ON 收费明细表 (房屋代码, 年度, 月份, 收费名称, ifnull(小区代码, '') COLLATE NOCASE);
CREATE INDEX 收费明细表_开始日期 ON 收费明细表 (开始日期);
CREATE INDEX 收费明细表_缴费编号 ON 收费明细表 (缴费编号);
-- The statistics take a period's rows by 年度 and 月份 in one grouped pass, most often
-- only the unpaid ones: this index gives them the months in order and the unpaid rows
-- without reading the rest.
CREATE INDEX 收费明细表_年度_月份 ON 收费明细表 (年度, 月份, 缴费状态);
-- The bill lists are searched for a piece of the owner or the associated unit (and of the
-- house code, which the unique key above begins with). These texts repeat over the months,
-- so such a search walks the index from one distinct value to the next, keeps the values
-- holding the piece and reads only their rows. A building holds a tenth of the rows or
-- more: its rows are read faster through the table, and bill generation keeps no index of it.
CREATE INDEX 收费明细表_业主名称 ON 收费明细表 (业主名称);
CREATE INDEX 收费明细表_关联单位 ON 收费明细表 (关联单位);
-- The payment windows list every unpaid row in the order of house, item and start date, and
-- a payment reads such a list to its end before it writes. Walking the house key for that
-- order visits every row of every year; this index holds the unpaid rows alone, in that order.
CREATE INDEX 收费明细表_未缴费 ON 收费明细表 (房屋代码, 收费名称, 开始日期) WHERE 缴费状态 = '未缴费';
-- The statistics' building boxes offer the building names the bill rows write. This index
-- gives them one name after another, each by one seek, instead of a reading of every row. It
-- holds an expression, not the column: a statement choosing a building's rows by 楼宇名称
-- (a tenth of the rows or more) still reads the table through.
CREATE INDEX 收费明细表_楼宇名称 ON 收费明细表 (ifnull(楼宇名称, '') COLLATE NOCASE);
-- A "未缴费" save draws its number above every number the bill rows hold (DrawSaveNumber), under
-- the write lock: this index gives the highest by one seek instead of a reading of every row.
-- It holds the stamped rows alone (the saved ones, a few among the million a generation writes
-- with none), so a generation writes nothing into it.
CREATE INDEX 收费明细表_保存编号 ON 收费明细表 (保存编号) WHERE 保存编号 IS NOT NULL;

-- Payment journal, one row per payment: amount due, amounts received by
-- means, the carried balance before (上次零头) and after (零头), and the paid
-- months in 收费年月 ("2005年3月;2005年2月;" or "按单缴费"). A payment that wrote
-- the house's 零头 keeps what it replaced: 改写零头 = 1 and 原零头 the house's 零头 as it
-- stood (null when the house kept none), so that its reversal puts exactly that back.
-- When an earlier payment of the house is taken back while this one stands, the house's 零头
-- moves by that payment's change: 零头移动 adds up how far (null: never moved), and 原零头
-- becomes what the house would have held without the earlier payment.
-- A payment posted over a row saved before (the single-month window's "未缴费") keeps that
-- row as it was in 缴费前值 (each column by name, JSON), and its reversal puts it back.
-- 原押金空 is set on the payments from the deposit of a house that kept no deposit total
-- (押金 empty) by the builds before 房屋资料.押金原空: its reversal sets that.
-- Payments that left the house's 零头 alone, and those of earlier releases, hold 0 and null.
-- 保存编号: a "未缴费" save's own number, one more than any the journal holds, written into the
-- rows it stamps (收费明细表.保存编号); a payment taking the saved row up again keeps it, so no
-- later save is given a number a kept state still holds. Saves of earlier releases hold null.
CREATE TABLE 收费汇总表 (
    收费项目   TEXT(60) COLLATE NOCASE,
    收费年月   LONGTEXT COLLATE NOCASE,
    年度       TEXT(6) COLLATE NOCASE,
    月份       TEXT(4) COLLATE NOCASE,
    收费金额   MONEY,
    现金       MONEY,
    支票       MONEY,
    其它金额   MONEY,
    实收金额   MONEY,
    上次零头   MONEY,
    零头       MONEY,
    单价       MONEY,
    上期表数   FLOAT,
    本期表数   FLOAT,
    行度面积   FLOAT,
    缴费时间   DATETIME,
    缴费方式   TEXT(20) COLLATE NOCASE,
    缴费人     TEXT(20) COLLATE NOCASE,
    收款人     TEXT(20) COLLATE NOCASE,
    单据号码   TEXT(16) COLLATE NOCASE,
    打印       BOOLEAN NOT NULL DEFAULT 0,
    收据号码   TEXT(16) COLLATE NOCASE,
    备注       LONGTEXT COLLATE NOCASE,
    小区代码   TEXT(10) COLLATE NOCASE,
    小区名称   TEXT(40) COLLATE NOCASE,
    楼宇代码   TEXT(16) COLLATE NOCASE,
    楼宇名称   TEXT(40) COLLATE NOCASE,
    楼宇单元   TEXT(10) COLLATE NOCASE,
    房屋代码   TEXT(20) COLLATE NOCASE,
    业主名称   TEXT(40) COLLATE NOCASE,
    关联单位   TEXT(40) COLLATE NOCASE,
    操作人员   TEXT(20) COLLATE NOCASE,
    操作日期   DATETIME,
    原零头     MONEY,
    改写零头   BOOLEAN NOT NULL DEFAULT 0,
    零头移动   MONEY,
    缴费前值   LONGTEXT COLLATE NOCASE,
    原押金空   BOOLEAN NOT NULL DEFAULT 0,
    保存编号   INTEGER
);
CREATE INDEX 收费汇总表_房屋代码 ON 收费汇总表 (房屋代码, 缴费时间);
CREATE INDEX 收费汇总表_保存编号 ON 收费汇总表 (保存编号);
CREATE INDEX 收费汇总表_缴费时间 ON 收费汇总表 (缴费时间);
-- The journal lists its payments by time, house and item, and reads a long list on in parts,
-- each continuing after the last payment read: a day's payments written by one run share their
-- moment, so each part enters this index at its last payment instead of sorting the moment's
-- payments again.
CREATE INDEX 收费汇总表_缴费时间_房屋 ON 收费汇总表 (缴费时间, 房屋代码, 收费项目);
-- The takings by item are searched for a piece of the building name (distinct values walked
-- as for the bill rows).
CREATE INDEX 收费汇总表_楼宇名称 ON 收费汇总表 (楼宇名称);
-- The journal is searched for a piece of the house code, the owner, the remark or the
-- associated unit. This index holds every three-character piece of those texts (letter case
-- folded), so such a search reads the index instead of every payment; the triggers keep it
-- with the rows. The search still checks its LIKE on the rows the index gives, and a piece
-- shorter than three characters is searched over the rows alone.
CREATE VIRTUAL TABLE 收费汇总表_查找 USING fts5(房屋代码, 业主名称, 备注, 关联单位, content='收费汇总表', content_rowid='rowid', tokenize='trigram');
CREATE TRIGGER 收费汇总表_查找_增 AFTER INSERT ON 收费汇总表 BEGIN
    INSERT INTO 收费汇总表_查找 (rowid, 房屋代码, 业主名称, 备注, 关联单位)
    VALUES (new.rowid, new.房屋代码, new.业主名称, new.备注, new.关联单位);
END;
CREATE TRIGGER 收费汇总表_查找_删 AFTER DELETE ON 收费汇总表 BEGIN
    INSERT INTO 收费汇总表_查找 (收费汇总表_查找, rowid, 房屋代码, 业主名称, 备注, 关联单位)
    VALUES ('delete', old.rowid, old.房屋代码, old.业主名称, old.备注, old.关联单位);
END;
CREATE TRIGGER 收费汇总表_查找_改 AFTER UPDATE OF 房屋代码, 业主名称, 备注, 关联单位 ON 收费汇总表 BEGIN
    INSERT INTO 收费汇总表_查找 (收费汇总表_查找, rowid, 房屋代码, 业主名称, 备注, 关联单位)
    VALUES ('delete', old.rowid, old.房屋代码, old.业主名称, old.备注, old.关联单位);
    INSERT INTO 收费汇总表_查找 (rowid, 房屋代码, 业主名称, 备注, 关联单位)
    VALUES (new.rowid, new.房屋代码, new.业主名称, new.备注, new.关联单位);
END;

-- Receipt counter: one row per year; 收据号码 is the last number drawn, the
-- year followed by a five-digit serial.
CREATE TABLE 收据号码 (
    年度       TEXT(6) COLLATE NOCASE NOT NULL,
    收据号码   TEXT(16) COLLATE NOCASE
);
CREATE UNIQUE INDEX 收据号码_年度 ON 收据号码 (年度);

-- Number counters: one row per kind of number; 已用 is the last number drawn. A number is
-- drawn under the write lock, in the transaction that writes it, and the counter never goes
-- back: a number taken back with its row (a "未缴费" save reversed) is never drawn again, so
-- rows and kept states naming it never meet another save of that number.
CREATE TABLE 编号计数 (
    名称   TEXT(20) COLLATE NOCASE NOT NULL,
    已用   INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX 编号计数_名称 ON 编号计数 (名称);
INSERT INTO 编号计数 (名称, 已用) VALUES ('保存编号', 0);

-- Deposit ledger, one row per movement ("收取", "退还", "冲抵费用"); the amount
-- is entered positive and its sign comes from 操作类型. No key. A "冲抵费用" row a
-- payment wrote carries the payment's row (rowid of 收费汇总表) in 缴费编号: it goes
-- only with the payment's reversal.
CREATE TABLE 押金明细表 (
    日期         DATETIME NOT NULL,
    小区代码     TEXT(10) COLLATE NOCASE,
    小区名称     TEXT(40) COLLATE NOCASE,
    楼宇代码     TEXT(16) COLLATE NOCASE,
    楼宇名称     TEXT(40) COLLATE NOCASE,
    楼宇单元     TEXT(10) COLLATE NOCASE,
    房屋代码     TEXT(20) COLLATE NOCASE NOT NULL,
    业主名称     TEXT(40) COLLATE NOCASE,
    操作类型     TEXT(10) COLLATE NOCASE,
    金额         MONEY,
    缴费方式     TEXT(20) COLLATE NOCASE,
    单据号码     TEXT(16) COLLATE NOCASE,
    押金类别代码 TEXT(16) COLLATE NOCASE,
    押金类别     TEXT(20) COLLATE NOCASE,
    备注         TEXT(60) COLLATE NOCASE,
    操作人员     TEXT(20) COLLATE NOCASE,
    操作日期     DATETIME,
    缴费编号     INTEGER
);
CREATE INDEX 押金明细表_房屋代码 ON 押金明细表 (房屋代码, 日期);
CREATE INDEX 押金明细表_缴费编号 ON 押金明细表 (缴费编号);
-- The ledger in the order of its dates (业主押金管理) is read on in parts from the last date read.
CREATE INDEX 押金明细表_日期 ON 押金明细表 (日期);
-- The deposit ledger is searched for a piece of the voucher number, building, house code,
-- owner or remark: a text index of three-character pieces kept by triggers, as the journal's.
CREATE VIRTUAL TABLE 押金明细表_查找 USING fts5(单据号码, 楼宇名称, 房屋代码, 业主名称, 备注, content='押金明细表', content_rowid='rowid', tokenize='trigram');
CREATE TRIGGER 押金明细表_查找_增 AFTER INSERT ON 押金明细表 BEGIN
    INSERT INTO 押金明细表_查找 (rowid, 单据号码, 楼宇名称, 房屋代码, 业主名称, 备注)
    VALUES (new.rowid, new.单据号码, new.楼宇名称, new.房屋代码, new.业主名称, new.备注);
END;
CREATE TRIGGER 押金明细表_查找_删 AFTER DELETE ON 押金明细表 BEGIN
    INSERT INTO 押金明细表_查找 (押金明细表_查找, rowid, 单据号码, 楼宇名称, 房屋代码, 业主名称, 备注)
    VALUES ('delete', old.rowid, old.单据号码, old.楼宇名称, old.房屋代码, old.业主名称, old.备注);
END;
CREATE TRIGGER 押金明细表_查找_改 AFTER UPDATE OF 单据号码, 楼宇名称, 房屋代码, 业主名称, 备注 ON 押金明细表 BEGIN
    INSERT INTO 押金明细表_查找 (押金明细表_查找, rowid, 单据号码, 楼宇名称, 房屋代码, 业主名称, 备注)
    VALUES ('delete', old.rowid, old.单据号码, old.楼宇名称, old.房屋代码, old.业主名称, old.备注);
    INSERT INTO 押金明细表_查找 (rowid, 单据号码, 楼宇名称, 房屋代码, 业主名称, 备注)
    VALUES (new.rowid, new.单据号码, new.楼宇名称, new.房屋代码, new.业主名称, new.备注);
END;

-- Building electricity meter, one row per building and billing month (the
-- month of 收费日期), with the common consumption apportioned to the owners.
-- Readings and counts are whole numbers.
CREATE TABLE 楼宇电表分摊 (
    小区代码     TEXT(10) COLLATE NOCASE,
    小区名称     TEXT(40) COLLATE NOCASE,
    楼宇代码     TEXT(16) COLLATE NOCASE,
    楼宇名称     TEXT(40) COLLATE NOCASE,
    收费日期     DATETIME NOT NULL,
    上月止码     INTEGER,
    本月止码     INTEGER NOT NULL,
    本月表数     INTEGER,
    业主本月表数 INTEGER,
    分摊数量     INTEGER,
    楼宇业主数   INTEGER,
    业主分摊数量 INTEGER,
    收费名称     TEXT(40) COLLATE NOCASE NOT NULL,
    是否分摊     BOOLEAN NOT NULL DEFAULT 0,
    备注         TEXT(60) COLLATE NOCASE,
    操作人员     TEXT(20) COLLATE NOCASE,
    操作日期     DATETIME
);
CREATE INDEX 楼宇电表分摊_楼宇 ON 楼宇电表分摊 (小区代码, 楼宇代码);
-- One row per building and month (dates are ISO text: the first seven characters are the month).
CREATE UNIQUE INDEX 楼宇电表分摊_楼宇_月份
    ON 楼宇电表分摊 (ifnull(小区代码, '') COLLATE NOCASE, 楼宇代码, substr(收费日期, 1, 7));

-- Building water meter; the same fields as the electricity meter.
CREATE TABLE 楼宇水表分摊 (
    小区代码     TEXT(10) COLLATE NOCASE,
    小区名称     TEXT(40) COLLATE NOCASE,
    楼宇代码     TEXT(16) COLLATE NOCASE,
    楼宇名称     TEXT(40) COLLATE NOCASE,
    收费日期     DATETIME NOT NULL,
    上月止码     INTEGER,
    本月止码     INTEGER NOT NULL,
    本月表数     INTEGER,
    业主本月表数 INTEGER,
    分摊数量     INTEGER,
    楼宇业主数   INTEGER,
    业主分摊数量 INTEGER,
    收费名称     TEXT(40) COLLATE NOCASE NOT NULL,
    是否分摊     BOOLEAN NOT NULL DEFAULT 0,
    备注         TEXT(60) COLLATE NOCASE,
    操作人员     TEXT(20) COLLATE NOCASE,
    操作日期     DATETIME
);
CREATE INDEX 楼宇水表分摊_楼宇 ON 楼宇水表分摊 (小区代码, 楼宇代码);
CREATE UNIQUE INDEX 楼宇水表分摊_楼宇_月份
    ON 楼宇水表分摊 (ifnull(小区代码, '') COLLATE NOCASE, 楼宇代码, substr(收费日期, 1, 7));

------------------------------------------------------------------------------
-- Services: complaints, work log, cleaning, equipment
------------------------------------------------------------------------------

-- Owners' complaints, one row each; 投诉单号 (16 characters) is the key.
-- 处理结果 is "未完成" until handled, then "完成".
CREATE TABLE 业主投诉表 (
    投诉单号   TEXT(16) COLLATE NOCASE NOT NULL,
    投诉日期   DATETIME,
    小区代码   TEXT(10) COLLATE NOCASE,
    小区名称   TEXT(40) COLLATE NOCASE,
    楼宇代码   TEXT(16) COLLATE NOCASE,
    楼宇名称   TEXT(40) COLLATE NOCASE,
    楼宇单元   TEXT(10) COLLATE NOCASE,
    房屋代码   TEXT(20) COLLATE NOCASE,
    业主名称   TEXT(40) COLLATE NOCASE,
    联系电话   TEXT(20) COLLATE NOCASE,
    投诉形式   TEXT(20) COLLATE NOCASE,
    投诉内容   LONGTEXT COLLATE NOCASE,
    记录人     TEXT(20) COLLATE NOCASE,
    处理形式   TEXT(20) COLLATE NOCASE,
    处理结果   TEXT(10) COLLATE NOCASE,
    处理日期   DATETIME,
    处理人     TEXT(20) COLLATE NOCASE,
    回访情况   LONGTEXT COLLATE NOCASE,
    备注       LONGTEXT COLLATE NOCASE,
    操作人员   TEXT(20) COLLATE NOCASE,
    操作日期   DATETIME
);
CREATE UNIQUE INDEX 业主投诉表_投诉单号 ON 业主投诉表 (投诉单号);
CREATE INDEX 业主投诉表_房屋代码 ON 业主投诉表 (房屋代码);
CREATE INDEX 业主投诉表_投诉日期 ON 业主投诉表 (投诉日期);

-- Staff work log: one entry per day and estate, with the reviewer's opinion. The
-- editing dialog adds the day's entry (日期 at the day's start) only while the
-- day has none, asked under the write lock; the key refuses a second one.
CREATE TABLE 员工工作日志 (
    代码           TEXT(20) COLLATE NOCASE,
    姓名           TEXT(20) COLLATE NOCASE,
    小区代码       TEXT(10) COLLATE NOCASE,
    小区名称       TEXT(40) COLLATE NOCASE,
    日期           DATETIME,
    当日工作       LONGTEXT COLLATE NOCASE NOT NULL,
    当日重要事项   LONGTEXT COLLATE NOCASE,
    当日未完成工作 LONGTEXT COLLATE NOCASE,
    明日工作计划   LONGTEXT COLLATE NOCASE,
    阅审意见       LONGTEXT COLLATE NOCASE,
    阅审完毕       BOOLEAN NOT NULL DEFAULT 0,
    阅审人         TEXT(20) COLLATE NOCASE,
    阅审日期       DATETIME,
    周数           INTEGER,
    备注           TEXT(60) COLLATE NOCASE,
    操作员         TEXT(20) COLLATE NOCASE,
    操作日期       DATETIME
);
CREATE INDEX 员工工作日志_日期 ON 员工工作日志 (日期, 小区代码);
CREATE UNIQUE INDEX 员工工作日志_日期_小区
    ON 员工工作日志 (日期, ifnull(小区代码, '') COLLATE NOCASE);

-- Cleaning items; code and name are each unique. The dates are those of the
-- last and the next cleaning, written when a log entry is added.
CREATE TABLE 保洁项目 (
    保洁代码     TEXT(16) COLLATE NOCASE NOT NULL,
    保洁名称     TEXT(40) COLLATE NOCASE NOT NULL,
    责任人       TEXT(20) COLLATE NOCASE,
    保洁位置     TEXT(60) COLLATE NOCASE,
    本次保洁日期 DATETIME,
    下次保洁日期 DATETIME,
    小区代码     TEXT(10) COLLATE NOCASE,
    小区名称     TEXT(40) COLLATE NOCASE,
    操作员       TEXT(20) COLLATE NOCASE,
    操作日期     DATETIME
);
CREATE UNIQUE INDEX 保洁项目_保洁代码 ON 保洁项目 (保洁代码);
CREATE UNIQUE INDEX 保洁项目_保洁名称 ON 保洁项目 (保洁名称);

-- Cleaning log, one row per cleaning done, linked to its item by 保洁代码.
CREATE TABLE 保洁明细表 (
    保洁代码     TEXT(16) COLLATE NOCASE,
    保洁名称     TEXT(40) COLLATE NOCASE,
    小区代码     TEXT(10) COLLATE NOCASE,
    小区名称     TEXT(40) COLLATE NOCASE,
    本次保洁日期 DATETIME NOT NULL,
    下次保洁日期 DATETIME NOT NULL,
    保洁人员     TEXT(20) COLLATE NOCASE NOT NULL,
    保洁情况     TEXT(60) COLLATE NOCASE,
    备注         LONGTEXT COLLATE NOCASE,
    操作员       TEXT(20) COLLATE NOCASE,
    操作日期     DATETIME
);
CREATE INDEX 保洁明细表_保洁代码 ON 保洁明细表 (保洁代码);

-- Equipment register; code and name are each unique.
CREATE TABLE 设备表 (
    设备代码     TEXT(16) COLLATE NOCASE NOT NULL,
    设备名称     TEXT(40) COLLATE NOCASE NOT NULL,
    生产厂家     TEXT(40) COLLATE NOCASE,
    责任人       TEXT(20) COLLATE NOCASE,
    所在位置     TEXT(60) COLLATE NOCASE,
    本次维护日期 DATETIME,
    下次维护日期 DATETIME,
    报废         BOOLEAN NOT NULL DEFAULT 0,
    备注         TEXT(60) COLLATE NOCASE,
    小区代码     TEXT(10) COLLATE NOCASE,
    小区名称     TEXT(40) COLLATE NOCASE,
    操作员       TEXT(20) COLLATE NOCASE,
    操作日期     DATETIME
);
CREATE UNIQUE INDEX 设备表_设备代码 ON 设备表 (设备代码);
CREATE UNIQUE INDEX 设备表_设备名称 ON 设备表 (设备名称);

-- Equipment maintenance log, one row per maintenance done, linked by 设备代码.
CREATE TABLE 设备维护明细表 (
    设备代码     TEXT(16) COLLATE NOCASE,
    设备名称     TEXT(40) COLLATE NOCASE,
    小区代码     TEXT(10) COLLATE NOCASE,
    小区名称     TEXT(40) COLLATE NOCASE,
    本次维护日期 DATETIME NOT NULL,
    下次维护日期 DATETIME NOT NULL,
    维护人员     TEXT(20) COLLATE NOCASE NOT NULL,
    维护内容     TEXT(60) COLLATE NOCASE,
    备注         LONGTEXT COLLATE NOCASE,
    操作员       TEXT(20) COLLATE NOCASE,
    操作日期     DATETIME
);
CREATE INDEX 设备维护明细表_设备代码 ON 设备维护明细表 (设备代码);

------------------------------------------------------------------------------
-- First rows of a new database
------------------------------------------------------------------------------

-- The estate the office starts with; its code has the four characters an
-- estate code needs.
INSERT INTO 小区资料 (小区代码, 小区名称) VALUES ('0001', '默认小区');

-- The first operator: every right, an empty password so that the first
-- log-in works. The administrator sets a password at once.
INSERT INTO 权限表 (
    代码, 姓名, 操作口令,
    操作员设置, 数据初始化, 楼宇资料设置, 业主资料设置, 收费项目设置,
    房屋收费项目设置, 到期报警, 到期报警设置, 楼宇电表分摊管理, 楼宇水表分摊管理,
    业主投诉, 业主投诉统计, 物资库存管理, 业主应缴费用管理, 业主缴费管理,
    业主资料明细表, 前台管理模式, 实收费用明细表, 业主缴费明细查询, 业主押金管理,
    业主押金明细表, 业主押金汇总表, 业主缴费全况表, 业主已缴费项目明细表, 业主未缴费项目明细表,
    业主欠费总表, 按月份统计缴费总金额, 按收费项目统计缴费总金额, 编辑工作日志, 阅审工作日志,
    编辑公司文件, 阅读公司文件, 保洁项目设置, 保洁明细表, 设备资料设置,
    设备维护明细表, 打印权, 删除权, 编辑权, 导出权,
    查找权)
VALUES (
    '001', '系统管理员', '',
    1, 1, 1, 1, 1,
    1, 1, 1, 1, 1,
    1, 1, 1, 1, 1,
    1, 1, 1, 1, 1,
    1, 1, 1, 1, 1,
    1, 1, 1, 1, 1,
    1, 1, 1, 1, 1,
    1, 1, 1, 1, 1,
    1);

-- The company information row: window caption, scrolling text, and an empty
-- company-server setting until the administrator fills it in.
INSERT INTO 公司信息 (公司名称, 系统标题, 动态文字, 服务器名, 数据库名, 登陆名, 登陆口令)
VALUES ('物业管理公司', '物业管理系统', '欢迎使用物业管理系统', '', '', '', '');


------------------------------------------------------------------------------
-- What other seats changed
------------------------------------------------------------------------------

-- One row per kind of the office's data, its count of changed rows: the triggers below add
-- one for every row inserted, changed or deleted, whoever writes (any seat, any tool). A list
-- or statistic read in several short transactions compares the counts of the kinds it read:
-- another seat's commit that changed none of them leaves its rows of one moment. 收费 is the
-- bills, the payments, the receipt numbers and a house's carried balance; 押金 the deposit
-- ledger and a house's deposit total; 投诉 the complaints; 资料 every other table.
CREATE TABLE 数据变动 (
    数据   TEXT(10) COLLATE NOCASE NOT NULL,
    次数   INTEGER NOT NULL DEFAULT 0
);
INSERT INTO 数据变动 (数据, 次数) VALUES ('收费', 0), ('押金', 0), ('投诉', 0), ('资料', 0);

CREATE TRIGGER 公司信息_变动_增 AFTER INSERT ON 公司信息 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 公司信息_变动_删 AFTER DELETE ON 公司信息 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 公司信息_变动_改 AFTER UPDATE ON 公司信息 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 权限表_变动_增 AFTER INSERT ON 权限表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 权限表_变动_删 AFTER DELETE ON 权限表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 权限表_变动_改 AFTER UPDATE ON 权限表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 权限小区表_变动_增 AFTER INSERT ON 权限小区表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 权限小区表_变动_删 AFTER DELETE ON 权限小区表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 权限小区表_变动_改 AFTER UPDATE ON 权限小区表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 部门表_变动_增 AFTER INSERT ON 部门表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 部门表_变动_删 AFTER DELETE ON 部门表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 部门表_变动_改 AFTER UPDATE ON 部门表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 小区资料_变动_增 AFTER INSERT ON 小区资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 小区资料_变动_删 AFTER DELETE ON 小区资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 小区资料_变动_改 AFTER UPDATE ON 小区资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 楼宇资料_变动_增 AFTER INSERT ON 楼宇资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 楼宇资料_变动_删 AFTER DELETE ON 楼宇资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 楼宇资料_变动_改 AFTER UPDATE ON 楼宇资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 房屋资料_变动_增 AFTER INSERT ON 房屋资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 房屋资料_变动_删 AFTER DELETE ON 房屋资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 房屋资料_变动_改 AFTER UPDATE ON 房屋资料 BEGIN
    UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费' AND old.零头 IS NOT new.零头;
    UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '押金' AND old.押金 IS NOT new.押金;
    UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料' AND (
        old.小区代码 IS NOT new.小区代码 OR old.小区名称 IS NOT new.小区名称 OR old.楼宇代码 IS NOT new.楼宇代码 OR
        old.楼宇名称 IS NOT new.楼宇名称 OR old.房屋代码 IS NOT new.房屋代码 OR old.楼宇单元 IS NOT new.楼宇单元 OR
        old.房号 IS NOT new.房号 OR old.楼层代码 IS NOT new.楼层代码 OR old.楼层 IS NOT new.楼层 OR
        old.房型代码 IS NOT new.房型代码 OR old.房型 IS NOT new.房型 OR old.产权状况代码 IS NOT new.产权状况代码 OR
        old.产权状况 IS NOT new.产权状况 OR old.房屋面积 IS NOT new.房屋面积 OR old.使用面积 IS NOT new.使用面积 OR
        old.其它面积一 IS NOT new.其它面积一 OR old.其它面积二 IS NOT new.其它面积二 OR old.其它面积三 IS NOT new.其它面积三 OR
        old.其它面积四 IS NOT new.其它面积四 OR old.业主名称 IS NOT new.业主名称 OR old.身份证号 IS NOT new.身份证号 OR
        old.工作单位 IS NOT new.工作单位 OR old.联系电话 IS NOT new.联系电话 OR old.联系地址 IS NOT new.联系地址 OR
        old.房屋位置 IS NOT new.房屋位置 OR old.开户银行 IS NOT new.开户银行 OR old.银行帐号 IS NOT new.银行帐号 OR
        old.迁入日期 IS NOT new.迁入日期 OR old.入伙日期 IS NOT new.入伙日期 OR old.迁出日期 IS NOT new.迁出日期 OR
        old.租赁 IS NOT new.租赁 OR old.装修情况 IS NOT new.装修情况 OR old.车辆车位 IS NOT new.车辆车位 OR
        old.关联单位 IS NOT new.关联单位 OR old.备注 IS NOT new.备注 OR old.使用状况 IS NOT new.使用状况 OR
        old.客户名称 IS NOT new.客户名称 OR old.商户类型 IS NOT new.商户类型 OR old.客户身份证号 IS NOT new.客户身份证号 OR
        old.客户工作单位 IS NOT new.客户工作单位 OR old.客户联系地址 IS NOT new.客户联系地址 OR
        old.客户联系电话 IS NOT new.客户联系电话 OR old.操作人员 IS NOT new.操作人员 OR old.操作日期 IS NOT new.操作日期);
END;
CREATE TRIGGER 关联单位_变动_增 AFTER INSERT ON 关联单位 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 关联单位_变动_删 AFTER DELETE ON 关联单位 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 关联单位_变动_改 AFTER UPDATE ON 关联单位 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 客户资料_变动_增 AFTER INSERT ON 客户资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 客户资料_变动_删 AFTER DELETE ON 客户资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 客户资料_变动_改 AFTER UPDATE ON 客户资料 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 房屋租赁表_变动_增 AFTER INSERT ON 房屋租赁表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 房屋租赁表_变动_删 AFTER DELETE ON 房屋租赁表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 房屋租赁表_变动_改 AFTER UPDATE ON 房屋租赁表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 楼层信息_变动_增 AFTER INSERT ON 楼层信息 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 楼层信息_变动_删 AFTER DELETE ON 楼层信息 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 楼层信息_变动_改 AFTER UPDATE ON 楼层信息 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 房型信息_变动_增 AFTER INSERT ON 房型信息 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 房型信息_变动_删 AFTER DELETE ON 房型信息 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 房型信息_变动_改 AFTER UPDATE ON 房型信息 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 产权状况_变动_增 AFTER INSERT ON 产权状况 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 产权状况_变动_删 AFTER DELETE ON 产权状况 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 产权状况_变动_改 AFTER UPDATE ON 产权状况 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 客户类型_变动_增 AFTER INSERT ON 客户类型 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 客户类型_变动_删 AFTER DELETE ON 客户类型 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 客户类型_变动_改 AFTER UPDATE ON 客户类型 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 押金类别_变动_增 AFTER INSERT ON 押金类别 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 押金类别_变动_删 AFTER DELETE ON 押金类别 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 押金类别_变动_改 AFTER UPDATE ON 押金类别 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 收费项目_变动_增 AFTER INSERT ON 收费项目 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 收费项目_变动_删 AFTER DELETE ON 收费项目 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 收费项目_变动_改 AFTER UPDATE ON 收费项目 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 房屋收费项目_变动_增 AFTER INSERT ON 房屋收费项目 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 房屋收费项目_变动_删 AFTER DELETE ON 房屋收费项目 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 房屋收费项目_变动_改 AFTER UPDATE ON 房屋收费项目 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 收费明细表_变动_增 AFTER INSERT ON 收费明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费'; END;
CREATE TRIGGER 收费明细表_变动_删 AFTER DELETE ON 收费明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费'; END;
CREATE TRIGGER 收费明细表_变动_改 AFTER UPDATE ON 收费明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费'; END;
CREATE TRIGGER 收费汇总表_变动_增 AFTER INSERT ON 收费汇总表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费'; END;
CREATE TRIGGER 收费汇总表_变动_删 AFTER DELETE ON 收费汇总表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费'; END;
CREATE TRIGGER 收费汇总表_变动_改 AFTER UPDATE ON 收费汇总表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费'; END;
CREATE TRIGGER 收据号码_变动_增 AFTER INSERT ON 收据号码 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费'; END;
CREATE TRIGGER 收据号码_变动_删 AFTER DELETE ON 收据号码 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费'; END;
CREATE TRIGGER 收据号码_变动_改 AFTER UPDATE ON 收据号码 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '收费'; END;
CREATE TRIGGER 押金明细表_变动_增 AFTER INSERT ON 押金明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '押金'; END;
CREATE TRIGGER 押金明细表_变动_删 AFTER DELETE ON 押金明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '押金'; END;
CREATE TRIGGER 押金明细表_变动_改 AFTER UPDATE ON 押金明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '押金'; END;
CREATE TRIGGER 楼宇电表分摊_变动_增 AFTER INSERT ON 楼宇电表分摊 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 楼宇电表分摊_变动_删 AFTER DELETE ON 楼宇电表分摊 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 楼宇电表分摊_变动_改 AFTER UPDATE ON 楼宇电表分摊 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 楼宇水表分摊_变动_增 AFTER INSERT ON 楼宇水表分摊 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 楼宇水表分摊_变动_删 AFTER DELETE ON 楼宇水表分摊 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 楼宇水表分摊_变动_改 AFTER UPDATE ON 楼宇水表分摊 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 业主投诉表_变动_增 AFTER INSERT ON 业主投诉表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '投诉'; END;
CREATE TRIGGER 业主投诉表_变动_删 AFTER DELETE ON 业主投诉表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '投诉'; END;
CREATE TRIGGER 业主投诉表_变动_改 AFTER UPDATE ON 业主投诉表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '投诉'; END;
CREATE TRIGGER 员工工作日志_变动_增 AFTER INSERT ON 员工工作日志 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 员工工作日志_变动_删 AFTER DELETE ON 员工工作日志 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 员工工作日志_变动_改 AFTER UPDATE ON 员工工作日志 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 保洁项目_变动_增 AFTER INSERT ON 保洁项目 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 保洁项目_变动_删 AFTER DELETE ON 保洁项目 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 保洁项目_变动_改 AFTER UPDATE ON 保洁项目 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 保洁明细表_变动_增 AFTER INSERT ON 保洁明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 保洁明细表_变动_删 AFTER DELETE ON 保洁明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 保洁明细表_变动_改 AFTER UPDATE ON 保洁明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 设备表_变动_增 AFTER INSERT ON 设备表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 设备表_变动_删 AFTER DELETE ON 设备表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 设备表_变动_改 AFTER UPDATE ON 设备表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 设备维护明细表_变动_增 AFTER INSERT ON 设备维护明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 设备维护明细表_变动_删 AFTER DELETE ON 设备维护明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;
CREATE TRIGGER 设备维护明细表_变动_改 AFTER UPDATE ON 设备维护明细表 BEGIN UPDATE 数据变动 SET 次数 = 次数 + 1 WHERE 数据 = '资料'; END;


------------------------------------------------------------------------------
-- One stored form per value
------------------------------------------------------------------------------

-- Whoever writes a row (this program, another seat, the sqlite3 shell, an import), the file
-- keeps each value in the one form every reader compares directly: a DATETIME column holds
-- zero-padded 'YYYY-MM-DD HH:MM:SS' text of a real day and time (the text datetime() gives
-- back for it), or null; a MONEY column a number the money type keeps as it is (an integer,
-- or the double nearest an amount of at most four decimals: the ten-thousandths rounded back
-- give the same double) below 100,000,000,000 either way, or null; a code or name that links
-- rows (小区代码, 房屋代码, 收费名称 ...), a bill's 缴费状态 and a payment's 缴费方式 no blanks around it (the blanks the
-- windows trim, those that break a line or show nothing written by char()); a bill's or a payment's 年度 four
-- digits and 月份 the month's number without a leading nought ('2015', '3': the bills' unique key
-- and every lookup of a month compare this text, so '03' would be a second bill of March), or
-- null. A code, a year or a month holds no nought byte: length(), trim() and GLOB stop reading
-- at one, a comparison does not, so '2015' followed by one and a blank would be a second year.
-- Nor does a name a unique key compares (客户名称, 保洁名称, 设备名称, wherever it is kept): the
-- key's NOCASE stops at the byte, so it would take 'A' and the byte and 'B' for 'A' and the byte
-- and 'C', two names the program tells apart. A row in another form is refused with the table, the
-- column and the form. An update is checked only in the columns it changes (compared byte for
-- byte: the column's NOCASE takes a value changed after a nought byte for the same), so a row that an
-- older release left in another form (kept and listed to the administrator at the start)
-- still takes every other change. Only SQLite's own functions are used, so the checks hold in
-- any tool that opens the file. Each check runs after its row is written and aborts the
-- statement, which takes the row back with everything the statement wrote: a check run before
-- the row costs a bill row about a fifth more (SQLite keeps the row's values apart for it and
-- converts them twice).
CREATE TRIGGER 权限表_形式_增 AFTER INSERT ON 权限表 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 权限表_形式_改 AFTER UPDATE OF 操作日期, 代码, 小区代码 ON 权限表 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 权限小区表_形式_增 AFTER INSERT ON 权限小区表 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 权限小区表_形式_改 AFTER UPDATE OF 代码, 小区代码 ON 权限小区表 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 小区资料_形式_增 AFTER INSERT ON 小区资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '小区资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 小区资料_形式_改 AFTER UPDATE OF 操作日期, 小区代码 ON 小区资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '小区资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇资料_形式_增 AFTER INSERT ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 楼宇资料_形式_改 AFTER UPDATE OF 建成日期, 操作日期, 小区代码, 楼宇代码 ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN new.建成日期 IS NOT old.建成日期 COLLATE BINARY AND NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 房屋资料_形式_增 AFTER INSERT ON 房屋资料 BEGIN
    SELECT CASE
        WHEN NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.入伙日期 IS NULL OR (datetime(new.入伙日期, '+0 days') IS new.入伙日期 AND new.入伙日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.入伙日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.迁出日期 IS NULL OR (datetime(new.迁出日期, '+0 days') IS new.迁出日期 AND new.迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.零头 IS NULL OR ((typeof(new.零头) = 'real' OR typeof(new.零头) = 'integer') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '房屋资料.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.押金 IS NULL OR ((typeof(new.押金) = 'real' OR typeof(new.押金) = 'integer') AND new.押金 > -100000000000 AND new.押金 < 100000000000 AND CAST(new.押金 * 10000 + ((new.押金 > 0) - (new.押金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.押金))
            THEN RAISE(ABORT, '房屋资料.押金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼层代码 IS NULL OR new.楼层代码 COLLATE BINARY = '' OR ((new.楼层代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼层代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼层代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼层代码 AS BLOB), x'00') = 0 AND typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼层代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房型代码 IS NULL OR new.房型代码 COLLATE BINARY = '' OR ((new.房型代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房型代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房型代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房型代码 AS BLOB), x'00') = 0 AND typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房型代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.产权状况代码 IS NULL OR new.产权状况代码 COLLATE BINARY = '' OR ((new.产权状况代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.产权状况代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.产权状况代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.产权状况代码 AS BLOB), x'00') = 0 AND typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.产权状况代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR new.关联单位 COLLATE BINARY = '' OR ((new.关联单位 COLLATE BINARY BETWEEN '!' AND '~' OR new.关联单位 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.关联单位 AS BLOB), x'00') = 0) OR (instr(CAST(new.关联单位 AS BLOB), x'00') = 0 AND typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '房屋资料.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户名称 IS NULL OR instr(CAST(new.客户名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '房屋资料.客户名称 只能保存不含零字节（U+0000）的名称')
        WHEN NOT (new.使用状况 IS NULL OR new.使用状况 COLLATE BINARY = '' OR ((new.使用状况 COLLATE BINARY BETWEEN '!' AND '~' OR new.使用状况 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.使用状况, -1) BETWEEN '!' AND '~' OR substr(new.使用状况, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.使用状况 AS BLOB), x'00') = 0) OR (instr(CAST(new.使用状况 AS BLOB), x'00') = 0 AND typeof(new.使用状况) <> 'blob' AND length(new.使用状况) = length(trim(new.使用状况, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.使用状况, x'00') > 0 THEN RAISE(ABORT, '房屋资料.使用状况 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.使用状况 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 房屋资料_形式_改 AFTER UPDATE OF 迁入日期, 入伙日期, 迁出日期, 操作日期, 零头, 押金, 小区代码, 楼宇代码, 房屋代码, 楼层代码, 房型代码, 产权状况代码, 关联单位, 客户名称, 使用状况 ON 房屋资料 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 COLLATE BINARY AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.入伙日期 IS NOT old.入伙日期 COLLATE BINARY AND NOT (new.入伙日期 IS NULL OR (datetime(new.入伙日期, '+0 days') IS new.入伙日期 AND new.入伙日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.入伙日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.迁出日期 IS NOT old.迁出日期 COLLATE BINARY AND NOT (new.迁出日期 IS NULL OR (datetime(new.迁出日期, '+0 days') IS new.迁出日期 AND new.迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.零头 IS NOT old.零头 COLLATE BINARY AND NOT (new.零头 IS NULL OR ((typeof(new.零头) = 'real' OR typeof(new.零头) = 'integer') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '房屋资料.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.押金 IS NOT old.押金 COLLATE BINARY AND NOT (new.押金 IS NULL OR ((typeof(new.押金) = 'real' OR typeof(new.押金) = 'integer') AND new.押金 > -100000000000 AND new.押金 < 100000000000 AND CAST(new.押金 * 10000 + ((new.押金 > 0) - (new.押金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.押金))
            THEN RAISE(ABORT, '房屋资料.押金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼层代码 IS NOT old.楼层代码 COLLATE BINARY AND NOT (new.楼层代码 IS NULL OR new.楼层代码 COLLATE BINARY = '' OR ((new.楼层代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼层代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼层代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼层代码 AS BLOB), x'00') = 0 AND typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼层代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房型代码 IS NOT old.房型代码 COLLATE BINARY AND NOT (new.房型代码 IS NULL OR new.房型代码 COLLATE BINARY = '' OR ((new.房型代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房型代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房型代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房型代码 AS BLOB), x'00') = 0 AND typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房型代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称') END
        WHEN new.产权状况代码 IS NOT old.产权状况代码 COLLATE BINARY AND NOT (new.产权状况代码 IS NULL OR new.产权状况代码 COLLATE BINARY = '' OR ((new.产权状况代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.产权状况代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.产权状况代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.产权状况代码 AS BLOB), x'00') = 0 AND typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.产权状况代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR new.关联单位 COLLATE BINARY = '' OR ((new.关联单位 COLLATE BINARY BETWEEN '!' AND '~' OR new.关联单位 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.关联单位 AS BLOB), x'00') = 0) OR (instr(CAST(new.关联单位 AS BLOB), x'00') = 0 AND typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '房屋资料.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.客户名称 IS NOT old.客户名称 COLLATE BINARY AND NOT (new.客户名称 IS NULL OR instr(CAST(new.客户名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '房屋资料.客户名称 只能保存不含零字节（U+0000）的名称')
        WHEN new.使用状况 IS NOT old.使用状况 COLLATE BINARY AND NOT (new.使用状况 IS NULL OR new.使用状况 COLLATE BINARY = '' OR ((new.使用状况 COLLATE BINARY BETWEEN '!' AND '~' OR new.使用状况 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.使用状况, -1) BETWEEN '!' AND '~' OR substr(new.使用状况, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.使用状况 AS BLOB), x'00') = 0) OR (instr(CAST(new.使用状况 AS BLOB), x'00') = 0 AND typeof(new.使用状况) <> 'blob' AND length(new.使用状况) = length(trim(new.使用状况, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.使用状况, x'00') > 0 THEN RAISE(ABORT, '房屋资料.使用状况 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.使用状况 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 关联单位_形式_增 AFTER INSERT ON 关联单位 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.关联单位 IS NULL OR new.关联单位 COLLATE BINARY = '' OR ((new.关联单位 COLLATE BINARY BETWEEN '!' AND '~' OR new.关联单位 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.关联单位 AS BLOB), x'00') = 0) OR (instr(CAST(new.关联单位 AS BLOB), x'00') = 0 AND typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '关联单位.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '关联单位.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 关联单位_形式_改 AFTER UPDATE OF 操作日期, 关联单位, 小区代码 ON 关联单位 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR new.关联单位 COLLATE BINARY = '' OR ((new.关联单位 COLLATE BINARY BETWEEN '!' AND '~' OR new.关联单位 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.关联单位 AS BLOB), x'00') = 0) OR (instr(CAST(new.关联单位 AS BLOB), x'00') = 0 AND typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '关联单位.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '关联单位.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 客户资料_形式_增 AFTER INSERT ON 客户资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.客户代码 IS NULL OR new.客户代码 COLLATE BINARY = '' OR ((new.客户代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.客户代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.客户代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.客户代码 AS BLOB), x'00') = 0 AND typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户名称 IS NULL OR instr(CAST(new.客户名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '客户资料.客户名称 只能保存不含零字节（U+0000）的名称')
    END;
END;
CREATE TRIGGER 客户资料_形式_改 AFTER UPDATE OF 操作日期, 客户代码, 房屋代码, 客户名称 ON 客户资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.客户代码 IS NOT old.客户代码 COLLATE BINARY AND NOT (new.客户代码 IS NULL OR new.客户代码 COLLATE BINARY = '' OR ((new.客户代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.客户代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.客户代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.客户代码 AS BLOB), x'00') = 0 AND typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户名称 IS NOT old.客户名称 COLLATE BINARY AND NOT (new.客户名称 IS NULL OR instr(CAST(new.客户名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '客户资料.客户名称 只能保存不含零字节（U+0000）的名称')
    END;
END;

CREATE TRIGGER 房屋租赁表_形式_增 AFTER INSERT ON 房屋租赁表 BEGIN
    SELECT CASE
        WHEN NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.预计迁出日期 IS NULL OR (datetime(new.预计迁出日期, '+0 days') IS new.预计迁出日期 AND new.预计迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.预计迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.实际迁出日期 IS NULL OR (datetime(new.实际迁出日期, '+0 days') IS new.实际迁出日期 AND new.实际迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.实际迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户代码 IS NULL OR new.客户代码 COLLATE BINARY = '' OR ((new.客户代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.客户代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.客户代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.客户代码 AS BLOB), x'00') = 0 AND typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户类型代码 IS NULL OR new.客户类型代码 COLLATE BINARY = '' OR ((new.客户类型代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.客户类型代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.客户类型代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.客户类型代码 AS BLOB), x'00') = 0 AND typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.客户类型代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户名称 IS NULL OR instr(CAST(new.客户名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '房屋租赁表.客户名称 只能保存不含零字节（U+0000）的名称')
    END;
END;
CREATE TRIGGER 房屋租赁表_形式_改 AFTER UPDATE OF 迁入日期, 预计迁出日期, 实际迁出日期, 操作日期, 小区代码, 楼宇代码, 房屋代码, 客户代码, 客户类型代码, 客户名称 ON 房屋租赁表 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 COLLATE BINARY AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.预计迁出日期 IS NOT old.预计迁出日期 COLLATE BINARY AND NOT (new.预计迁出日期 IS NULL OR (datetime(new.预计迁出日期, '+0 days') IS new.预计迁出日期 AND new.预计迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.预计迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.实际迁出日期 IS NOT old.实际迁出日期 COLLATE BINARY AND NOT (new.实际迁出日期 IS NULL OR (datetime(new.实际迁出日期, '+0 days') IS new.实际迁出日期 AND new.实际迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.实际迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户代码 IS NOT old.客户代码 COLLATE BINARY AND NOT (new.客户代码 IS NULL OR new.客户代码 COLLATE BINARY = '' OR ((new.客户代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.客户代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.客户代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.客户代码 AS BLOB), x'00') = 0 AND typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户类型代码 IS NOT old.客户类型代码 COLLATE BINARY AND NOT (new.客户类型代码 IS NULL OR new.客户类型代码 COLLATE BINARY = '' OR ((new.客户类型代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.客户类型代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.客户类型代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.客户类型代码 AS BLOB), x'00') = 0 AND typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.客户类型代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户名称 IS NOT old.客户名称 COLLATE BINARY AND NOT (new.客户名称 IS NULL OR instr(CAST(new.客户名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '房屋租赁表.客户名称 只能保存不含零字节（U+0000）的名称')
    END;
END;

CREATE TRIGGER 楼层信息_形式_增 AFTER INSERT ON 楼层信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '楼层信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 楼层信息_形式_改 AFTER UPDATE OF 代码 ON 楼层信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '楼层信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 房型信息_形式_增 AFTER INSERT ON 房型信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '房型信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 房型信息_形式_改 AFTER UPDATE OF 代码 ON 房型信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '房型信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 产权状况_形式_增 AFTER INSERT ON 产权状况 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '产权状况.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 产权状况_形式_改 AFTER UPDATE OF 代码 ON 产权状况 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '产权状况.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 客户类型_形式_增 AFTER INSERT ON 客户类型 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '客户类型.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 客户类型_形式_改 AFTER UPDATE OF 代码 ON 客户类型 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '客户类型.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 押金类别_形式_增 AFTER INSERT ON 押金类别 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '押金类别.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 押金类别_形式_改 AFTER UPDATE OF 代码 ON 押金类别 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '押金类别.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 收费项目_形式_增 AFTER INSERT ON 收费项目 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR new.收费名称 COLLATE BINARY = '' OR ((new.收费名称 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费名称 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费名称 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费名称 AS BLOB), x'00') = 0 AND typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.停止收费 IS NULL OR new.停止收费 COLLATE BINARY IN ('是', '否'))
            THEN RAISE(ABORT, '收费项目.停止收费 只能保存“是”、“否”或空值')
        WHEN NOT (new.计算公式 IS NULL OR new.计算公式 COLLATE BINARY = '' OR ((new.计算公式 COLLATE BINARY BETWEEN '!' AND '~' OR new.计算公式 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.计算公式 AS BLOB), x'00') = 0) OR (instr(CAST(new.计算公式 AS BLOB), x'00') = 0 AND typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '收费项目.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费面积 IS NULL OR new.收费面积 COLLATE BINARY = '' OR ((new.收费面积 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费面积 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费面积 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费面积 AS BLOB), x'00') = 0 AND typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费周期 IS NULL OR new.收费周期 COLLATE BINARY = '' OR ((new.收费周期 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费周期 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费周期, -1) BETWEEN '!' AND '~' OR substr(new.收费周期, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费周期 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费周期 AS BLOB), x'00') = 0 AND typeof(new.收费周期) <> 'blob' AND length(new.收费周期) = length(trim(new.收费周期, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费周期, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费周期 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费周期 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费类别 IS NULL OR new.收费类别 COLLATE BINARY = '' OR ((new.收费类别 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费类别 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费类别, -1) BETWEEN '!' AND '~' OR substr(new.收费类别, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费类别 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费类别 AS BLOB), x'00') = 0 AND typeof(new.收费类别) <> 'blob' AND length(new.收费类别) = length(trim(new.收费类别, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费类别, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费类别 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费类别 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 收费项目_形式_改 AFTER UPDATE OF 操作日期, 单价, 金额, 小区代码, 收费名称, 停止收费, 计算公式, 收费面积, 收费周期, 收费类别 ON 收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 COLLATE BINARY AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 COLLATE BINARY AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR new.收费名称 COLLATE BINARY = '' OR ((new.收费名称 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费名称 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费名称 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费名称 AS BLOB), x'00') = 0 AND typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN new.停止收费 IS NOT old.停止收费 COLLATE BINARY AND NOT (new.停止收费 IS NULL OR new.停止收费 COLLATE BINARY IN ('是', '否'))
            THEN RAISE(ABORT, '收费项目.停止收费 只能保存“是”、“否”或空值')
        WHEN new.计算公式 IS NOT old.计算公式 COLLATE BINARY AND NOT (new.计算公式 IS NULL OR new.计算公式 COLLATE BINARY = '' OR ((new.计算公式 COLLATE BINARY BETWEEN '!' AND '~' OR new.计算公式 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.计算公式 AS BLOB), x'00') = 0) OR (instr(CAST(new.计算公式 AS BLOB), x'00') = 0 AND typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '收费项目.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN new.收费面积 IS NOT old.收费面积 COLLATE BINARY AND NOT (new.收费面积 IS NULL OR new.收费面积 COLLATE BINARY = '' OR ((new.收费面积 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费面积 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费面积 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费面积 AS BLOB), x'00') = 0 AND typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN new.收费周期 IS NOT old.收费周期 COLLATE BINARY AND NOT (new.收费周期 IS NULL OR new.收费周期 COLLATE BINARY = '' OR ((new.收费周期 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费周期 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费周期, -1) BETWEEN '!' AND '~' OR substr(new.收费周期, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费周期 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费周期 AS BLOB), x'00') = 0 AND typeof(new.收费周期) <> 'blob' AND length(new.收费周期) = length(trim(new.收费周期, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费周期, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费周期 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费周期 只能保存前后没有空格的代码或名称') END
        WHEN new.收费类别 IS NOT old.收费类别 COLLATE BINARY AND NOT (new.收费类别 IS NULL OR new.收费类别 COLLATE BINARY = '' OR ((new.收费类别 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费类别 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费类别, -1) BETWEEN '!' AND '~' OR substr(new.收费类别, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费类别 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费类别 AS BLOB), x'00') = 0 AND typeof(new.收费类别) <> 'blob' AND length(new.收费类别) = length(trim(new.收费类别, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费类别, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费类别 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费类别 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 房屋收费项目_形式_增 AFTER INSERT ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.预付金额 IS NULL OR ((typeof(new.预付金额) = 'real' OR typeof(new.预付金额) = 'integer') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND CAST(new.预付金额 * 10000 + ((new.预付金额 > 0) - (new.预付金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.预付金额))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR new.收费名称 COLLATE BINARY = '' OR ((new.收费名称 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费名称 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费名称 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费名称 AS BLOB), x'00') = 0 AND typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.计算公式 IS NULL OR new.计算公式 COLLATE BINARY = '' OR ((new.计算公式 COLLATE BINARY BETWEEN '!' AND '~' OR new.计算公式 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.计算公式 AS BLOB), x'00') = 0) OR (instr(CAST(new.计算公式 AS BLOB), x'00') = 0 AND typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费面积 IS NULL OR new.收费面积 COLLATE BINARY = '' OR ((new.收费面积 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费面积 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费面积 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费面积 AS BLOB), x'00') = 0 AND typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费周期 IS NULL OR new.收费周期 COLLATE BINARY = '' OR ((new.收费周期 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费周期 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费周期, -1) BETWEEN '!' AND '~' OR substr(new.收费周期, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费周期 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费周期 AS BLOB), x'00') = 0 AND typeof(new.收费周期) <> 'blob' AND length(new.收费周期) = length(trim(new.收费周期, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费周期, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费周期 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费周期 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费类别 IS NULL OR new.收费类别 COLLATE BINARY = '' OR ((new.收费类别 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费类别 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费类别, -1) BETWEEN '!' AND '~' OR substr(new.收费类别, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费类别 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费类别 AS BLOB), x'00') = 0 AND typeof(new.收费类别) <> 'blob' AND length(new.收费类别) = length(trim(new.收费类别, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费类别, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费类别 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费类别 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 房屋收费项目_形式_改 AFTER UPDATE OF 操作日期, 单价, 预付金额, 金额, 小区代码, 楼宇代码, 房屋代码, 收费名称, 计算公式, 收费面积, 收费周期, 收费类别 ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 COLLATE BINARY AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.预付金额 IS NOT old.预付金额 COLLATE BINARY AND NOT (new.预付金额 IS NULL OR ((typeof(new.预付金额) = 'real' OR typeof(new.预付金额) = 'integer') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND CAST(new.预付金额 * 10000 + ((new.预付金额 > 0) - (new.预付金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.预付金额))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 COLLATE BINARY AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR new.收费名称 COLLATE BINARY = '' OR ((new.收费名称 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费名称 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费名称 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费名称 AS BLOB), x'00') = 0 AND typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN new.计算公式 IS NOT old.计算公式 COLLATE BINARY AND NOT (new.计算公式 IS NULL OR new.计算公式 COLLATE BINARY = '' OR ((new.计算公式 COLLATE BINARY BETWEEN '!' AND '~' OR new.计算公式 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.计算公式 AS BLOB), x'00') = 0) OR (instr(CAST(new.计算公式 AS BLOB), x'00') = 0 AND typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN new.收费面积 IS NOT old.收费面积 COLLATE BINARY AND NOT (new.收费面积 IS NULL OR new.收费面积 COLLATE BINARY = '' OR ((new.收费面积 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费面积 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费面积 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费面积 AS BLOB), x'00') = 0 AND typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN new.收费周期 IS NOT old.收费周期 COLLATE BINARY AND NOT (new.收费周期 IS NULL OR new.收费周期 COLLATE BINARY = '' OR ((new.收费周期 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费周期 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费周期, -1) BETWEEN '!' AND '~' OR substr(new.收费周期, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费周期 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费周期 AS BLOB), x'00') = 0 AND typeof(new.收费周期) <> 'blob' AND length(new.收费周期) = length(trim(new.收费周期, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费周期, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费周期 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费周期 只能保存前后没有空格的代码或名称') END
        WHEN new.收费类别 IS NOT old.收费类别 COLLATE BINARY AND NOT (new.收费类别 IS NULL OR new.收费类别 COLLATE BINARY = '' OR ((new.收费类别 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费类别 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费类别, -1) BETWEEN '!' AND '~' OR substr(new.收费类别, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费类别 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费类别 AS BLOB), x'00') = 0 AND typeof(new.收费类别) <> 'blob' AND length(new.收费类别) = length(trim(new.收费类别, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费类别, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费类别 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费类别 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 收费明细表_形式_增 AFTER INSERT ON 收费明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.开始日期 IS NULL OR (datetime(new.开始日期, '+0 days') IS new.开始日期 AND new.开始日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.结束日期 IS NULL OR (datetime(new.结束日期, '+0 days') IS new.结束日期 AND new.结束日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.收费金额 IS NULL OR ((typeof(new.收费金额) = 'real' OR typeof(new.收费金额) = 'integer') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.收费名称 IS NULL OR new.收费名称 COLLATE BINARY = '' OR ((new.收费名称 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费名称 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费名称 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费名称 AS BLOB), x'00') = 0 AND typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费明细表.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR new.关联单位 COLLATE BINARY = '' OR ((new.关联单位 COLLATE BINARY BETWEEN '!' AND '~' OR new.关联单位 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.关联单位 AS BLOB), x'00') = 0) OR (instr(CAST(new.关联单位 AS BLOB), x'00') = 0 AND typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费明细表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(CAST(new.年度 AS BLOB), x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(CAST(new.月份 AS BLOB), x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN NOT (new.缴费状态 IS NULL OR new.缴费状态 COLLATE BINARY = '' OR ((new.缴费状态 COLLATE BINARY BETWEEN '!' AND '~' OR new.缴费状态 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.缴费状态 AS BLOB), x'00') = 0) OR (instr(CAST(new.缴费状态 AS BLOB), x'00') = 0 AND typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.缴费状态, x'00') > 0 THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.计算公式 IS NULL OR new.计算公式 COLLATE BINARY = '' OR ((new.计算公式 COLLATE BINARY BETWEEN '!' AND '~' OR new.计算公式 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.计算公式 AS BLOB), x'00') = 0) OR (instr(CAST(new.计算公式 AS BLOB), x'00') = 0 AND typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '收费明细表.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费面积 IS NULL OR new.收费面积 COLLATE BINARY = '' OR ((new.收费面积 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费面积 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费面积 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费面积 AS BLOB), x'00') = 0 AND typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '收费明细表.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.保存编号 IS NULL OR typeof(new.保存编号) = 'integer')
            THEN RAISE(ABORT, '收费明细表.保存编号 只能保存整数（如 12）或空值')
    END;
END;
CREATE TRIGGER 收费明细表_形式_改 AFTER UPDATE OF 开始日期, 结束日期, 缴费时间, 操作日期, 单价, 收费金额, 收费名称, 关联单位, 小区代码, 楼宇代码, 房屋代码, 年度, 月份, 缴费状态, 计算公式, 收费面积, 保存编号 ON 收费明细表 BEGIN
    SELECT CASE
        WHEN new.开始日期 IS NOT old.开始日期 COLLATE BINARY AND NOT (new.开始日期 IS NULL OR (datetime(new.开始日期, '+0 days') IS new.开始日期 AND new.开始日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.结束日期 IS NOT old.结束日期 COLLATE BINARY AND NOT (new.结束日期 IS NULL OR (datetime(new.结束日期, '+0 days') IS new.结束日期 AND new.结束日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.缴费时间 IS NOT old.缴费时间 COLLATE BINARY AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 COLLATE BINARY AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 COLLATE BINARY AND NOT (new.收费金额 IS NULL OR ((typeof(new.收费金额) = 'real' OR typeof(new.收费金额) = 'integer') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR new.收费名称 COLLATE BINARY = '' OR ((new.收费名称 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费名称 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费名称 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费名称 AS BLOB), x'00') = 0 AND typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费明细表.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR new.关联单位 COLLATE BINARY = '' OR ((new.关联单位 COLLATE BINARY BETWEEN '!' AND '~' OR new.关联单位 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.关联单位 AS BLOB), x'00') = 0) OR (instr(CAST(new.关联单位 AS BLOB), x'00') = 0 AND typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费明细表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.年度 IS NOT old.年度 COLLATE BINARY AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(CAST(new.年度 AS BLOB), x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 COLLATE BINARY AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(CAST(new.月份 AS BLOB), x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN new.缴费状态 IS NOT old.缴费状态 COLLATE BINARY AND NOT (new.缴费状态 IS NULL OR new.缴费状态 COLLATE BINARY = '' OR ((new.缴费状态 COLLATE BINARY BETWEEN '!' AND '~' OR new.缴费状态 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.缴费状态 AS BLOB), x'00') = 0) OR (instr(CAST(new.缴费状态 AS BLOB), x'00') = 0 AND typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.缴费状态, x'00') > 0 THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称') END
        WHEN new.计算公式 IS NOT old.计算公式 COLLATE BINARY AND NOT (new.计算公式 IS NULL OR new.计算公式 COLLATE BINARY = '' OR ((new.计算公式 COLLATE BINARY BETWEEN '!' AND '~' OR new.计算公式 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.计算公式 AS BLOB), x'00') = 0) OR (instr(CAST(new.计算公式 AS BLOB), x'00') = 0 AND typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '收费明细表.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN new.收费面积 IS NOT old.收费面积 COLLATE BINARY AND NOT (new.收费面积 IS NULL OR new.收费面积 COLLATE BINARY = '' OR ((new.收费面积 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费面积 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费面积 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费面积 AS BLOB), x'00') = 0 AND typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '收费明细表.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN new.保存编号 IS NOT old.保存编号 COLLATE BINARY AND NOT (new.保存编号 IS NULL OR typeof(new.保存编号) = 'integer')
            THEN RAISE(ABORT, '收费明细表.保存编号 只能保存整数（如 12）或空值')
    END;
END;

CREATE TRIGGER 收费汇总表_形式_增 AFTER INSERT ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.收费金额 IS NULL OR ((typeof(new.收费金额) = 'real' OR typeof(new.收费金额) = 'integer') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.现金 IS NULL OR ((typeof(new.现金) = 'real' OR typeof(new.现金) = 'integer') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND CAST(new.现金 * 10000 + ((new.现金 > 0) - (new.现金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.现金))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.支票 IS NULL OR ((typeof(new.支票) = 'real' OR typeof(new.支票) = 'integer') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND CAST(new.支票 * 10000 + ((new.支票 > 0) - (new.支票 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.支票))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.其它金额 IS NULL OR ((typeof(new.其它金额) = 'real' OR typeof(new.其它金额) = 'integer') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND CAST(new.其它金额 * 10000 + ((new.其它金额 > 0) - (new.其它金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.其它金额))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.实收金额 IS NULL OR ((typeof(new.实收金额) = 'real' OR typeof(new.实收金额) = 'integer') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND CAST(new.实收金额 * 10000 + ((new.实收金额 > 0) - (new.实收金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.实收金额))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.上次零头 IS NULL OR ((typeof(new.上次零头) = 'real' OR typeof(new.上次零头) = 'integer') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND CAST(new.上次零头 * 10000 + ((new.上次零头 > 0) - (new.上次零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.上次零头))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.零头 IS NULL OR ((typeof(new.零头) = 'real' OR typeof(new.零头) = 'integer') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.原零头 IS NULL OR ((typeof(new.原零头) = 'real' OR typeof(new.原零头) = 'integer') AND new.原零头 > -100000000000 AND new.原零头 < 100000000000 AND CAST(new.原零头 * 10000 + ((new.原零头 > 0) - (new.原零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.原零头))
            THEN RAISE(ABORT, '收费汇总表.原零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.零头移动 IS NULL OR ((typeof(new.零头移动) = 'real' OR typeof(new.零头移动) = 'integer') AND new.零头移动 > -100000000000 AND new.零头移动 < 100000000000 AND CAST(new.零头移动 * 10000 + ((new.零头移动 > 0) - (new.零头移动 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头移动))
            THEN RAISE(ABORT, '收费汇总表.零头移动 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR new.关联单位 COLLATE BINARY = '' OR ((new.关联单位 COLLATE BINARY BETWEEN '!' AND '~' OR new.关联单位 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.关联单位 AS BLOB), x'00') = 0) OR (instr(CAST(new.关联单位 AS BLOB), x'00') = 0 AND typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.缴费方式 IS NULL OR new.缴费方式 COLLATE BINARY = '' OR ((new.缴费方式 COLLATE BINARY BETWEEN '!' AND '~' OR new.缴费方式 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.缴费方式 AS BLOB), x'00') = 0) OR (instr(CAST(new.缴费方式 AS BLOB), x'00') = 0 AND typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(CAST(new.年度 AS BLOB), x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(CAST(new.月份 AS BLOB), x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN NOT (new.收费项目 IS NULL OR new.收费项目 COLLATE BINARY = '' OR ((new.收费项目 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费项目 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费项目, -1) BETWEEN '!' AND '~' OR substr(new.收费项目, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费项目 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费项目 AS BLOB), x'00') = 0 AND typeof(new.收费项目) <> 'blob' AND length(new.收费项目) = length(trim(new.收费项目, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费项目, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.收费项目 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.收费项目 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.保存编号 IS NULL OR typeof(new.保存编号) = 'integer')
            THEN RAISE(ABORT, '收费汇总表.保存编号 只能保存整数（如 12）或空值')
    END;
END;
CREATE TRIGGER 收费汇总表_形式_改 AFTER UPDATE OF 缴费时间, 操作日期, 收费金额, 现金, 支票, 其它金额, 实收金额, 上次零头, 零头, 原零头, 零头移动, 单价, 小区代码, 楼宇代码, 房屋代码, 关联单位, 缴费方式, 年度, 月份, 收费项目, 保存编号 ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN new.缴费时间 IS NOT old.缴费时间 COLLATE BINARY AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 COLLATE BINARY AND NOT (new.收费金额 IS NULL OR ((typeof(new.收费金额) = 'real' OR typeof(new.收费金额) = 'integer') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.现金 IS NOT old.现金 COLLATE BINARY AND NOT (new.现金 IS NULL OR ((typeof(new.现金) = 'real' OR typeof(new.现金) = 'integer') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND CAST(new.现金 * 10000 + ((new.现金 > 0) - (new.现金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.现金))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.支票 IS NOT old.支票 COLLATE BINARY AND NOT (new.支票 IS NULL OR ((typeof(new.支票) = 'real' OR typeof(new.支票) = 'integer') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND CAST(new.支票 * 10000 + ((new.支票 > 0) - (new.支票 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.支票))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.其它金额 IS NOT old.其它金额 COLLATE BINARY AND NOT (new.其它金额 IS NULL OR ((typeof(new.其它金额) = 'real' OR typeof(new.其它金额) = 'integer') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND CAST(new.其它金额 * 10000 + ((new.其它金额 > 0) - (new.其它金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.其它金额))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.实收金额 IS NOT old.实收金额 COLLATE BINARY AND NOT (new.实收金额 IS NULL OR ((typeof(new.实收金额) = 'real' OR typeof(new.实收金额) = 'integer') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND CAST(new.实收金额 * 10000 + ((new.实收金额 > 0) - (new.实收金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.实收金额))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.上次零头 IS NOT old.上次零头 COLLATE BINARY AND NOT (new.上次零头 IS NULL OR ((typeof(new.上次零头) = 'real' OR typeof(new.上次零头) = 'integer') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND CAST(new.上次零头 * 10000 + ((new.上次零头 > 0) - (new.上次零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.上次零头))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.零头 IS NOT old.零头 COLLATE BINARY AND NOT (new.零头 IS NULL OR ((typeof(new.零头) = 'real' OR typeof(new.零头) = 'integer') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.原零头 IS NOT old.原零头 COLLATE BINARY AND NOT (new.原零头 IS NULL OR ((typeof(new.原零头) = 'real' OR typeof(new.原零头) = 'integer') AND new.原零头 > -100000000000 AND new.原零头 < 100000000000 AND CAST(new.原零头 * 10000 + ((new.原零头 > 0) - (new.原零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.原零头))
            THEN RAISE(ABORT, '收费汇总表.原零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.零头移动 IS NOT old.零头移动 COLLATE BINARY AND NOT (new.零头移动 IS NULL OR ((typeof(new.零头移动) = 'real' OR typeof(new.零头移动) = 'integer') AND new.零头移动 > -100000000000 AND new.零头移动 < 100000000000 AND CAST(new.零头移动 * 10000 + ((new.零头移动 > 0) - (new.零头移动 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头移动))
            THEN RAISE(ABORT, '收费汇总表.零头移动 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.单价 IS NOT old.单价 COLLATE BINARY AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR new.关联单位 COLLATE BINARY = '' OR ((new.关联单位 COLLATE BINARY BETWEEN '!' AND '~' OR new.关联单位 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.关联单位 AS BLOB), x'00') = 0) OR (instr(CAST(new.关联单位 AS BLOB), x'00') = 0 AND typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.缴费方式 IS NOT old.缴费方式 COLLATE BINARY AND NOT (new.缴费方式 IS NULL OR new.缴费方式 COLLATE BINARY = '' OR ((new.缴费方式 COLLATE BINARY BETWEEN '!' AND '~' OR new.缴费方式 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.缴费方式 AS BLOB), x'00') = 0) OR (instr(CAST(new.缴费方式 AS BLOB), x'00') = 0 AND typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN new.年度 IS NOT old.年度 COLLATE BINARY AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(CAST(new.年度 AS BLOB), x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 COLLATE BINARY AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(CAST(new.月份 AS BLOB), x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN new.收费项目 IS NOT old.收费项目 COLLATE BINARY AND NOT (new.收费项目 IS NULL OR new.收费项目 COLLATE BINARY = '' OR ((new.收费项目 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费项目 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费项目, -1) BETWEEN '!' AND '~' OR substr(new.收费项目, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费项目 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费项目 AS BLOB), x'00') = 0 AND typeof(new.收费项目) <> 'blob' AND length(new.收费项目) = length(trim(new.收费项目, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费项目, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.收费项目 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.收费项目 只能保存前后没有空格的代码或名称') END
        WHEN new.保存编号 IS NOT old.保存编号 COLLATE BINARY AND NOT (new.保存编号 IS NULL OR typeof(new.保存编号) = 'integer')
            THEN RAISE(ABORT, '收费汇总表.保存编号 只能保存整数（如 12）或空值')
    END;
END;

CREATE TRIGGER 收据号码_形式_增 AFTER INSERT ON 收据号码 BEGIN
    SELECT CASE
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(CAST(new.年度 AS BLOB), x'00') = 0))
            THEN RAISE(ABORT, '收据号码.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
    END;
END;
CREATE TRIGGER 收据号码_形式_改 AFTER UPDATE OF 年度 ON 收据号码 BEGIN
    SELECT CASE
        WHEN new.年度 IS NOT old.年度 COLLATE BINARY AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(CAST(new.年度 AS BLOB), x'00') = 0))
            THEN RAISE(ABORT, '收据号码.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 押金明细表_形式_增 AFTER INSERT ON 押金明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.押金类别代码 IS NULL OR new.押金类别代码 COLLATE BINARY = '' OR ((new.押金类别代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.押金类别代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.押金类别代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.押金类别代码 AS BLOB), x'00') = 0 AND typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.押金类别代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.缴费方式 IS NULL OR new.缴费方式 COLLATE BINARY = '' OR ((new.缴费方式 COLLATE BINARY BETWEEN '!' AND '~' OR new.缴费方式 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.缴费方式 AS BLOB), x'00') = 0) OR (instr(CAST(new.缴费方式 AS BLOB), x'00') = 0 AND typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '押金明细表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.操作类型 IS NULL OR new.操作类型 COLLATE BINARY = '' OR ((new.操作类型 COLLATE BINARY BETWEEN '!' AND '~' OR new.操作类型 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.操作类型, -1) BETWEEN '!' AND '~' OR substr(new.操作类型, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.操作类型 AS BLOB), x'00') = 0) OR (instr(CAST(new.操作类型 AS BLOB), x'00') = 0 AND typeof(new.操作类型) <> 'blob' AND length(new.操作类型) = length(trim(new.操作类型, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.操作类型, x'00') > 0 THEN RAISE(ABORT, '押金明细表.操作类型 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.操作类型 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 押金明细表_形式_改 AFTER UPDATE OF 日期, 操作日期, 金额, 小区代码, 楼宇代码, 房屋代码, 押金类别代码, 缴费方式, 操作类型 ON 押金明细表 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 COLLATE BINARY AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.金额 IS NOT old.金额 COLLATE BINARY AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.押金类别代码 IS NOT old.押金类别代码 COLLATE BINARY AND NOT (new.押金类别代码 IS NULL OR new.押金类别代码 COLLATE BINARY = '' OR ((new.押金类别代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.押金类别代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.押金类别代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.押金类别代码 AS BLOB), x'00') = 0 AND typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.押金类别代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称') END
        WHEN new.缴费方式 IS NOT old.缴费方式 COLLATE BINARY AND NOT (new.缴费方式 IS NULL OR new.缴费方式 COLLATE BINARY = '' OR ((new.缴费方式 COLLATE BINARY BETWEEN '!' AND '~' OR new.缴费方式 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.缴费方式 AS BLOB), x'00') = 0) OR (instr(CAST(new.缴费方式 AS BLOB), x'00') = 0 AND typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '押金明细表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN new.操作类型 IS NOT old.操作类型 COLLATE BINARY AND NOT (new.操作类型 IS NULL OR new.操作类型 COLLATE BINARY = '' OR ((new.操作类型 COLLATE BINARY BETWEEN '!' AND '~' OR new.操作类型 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.操作类型, -1) BETWEEN '!' AND '~' OR substr(new.操作类型, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.操作类型 AS BLOB), x'00') = 0) OR (instr(CAST(new.操作类型 AS BLOB), x'00') = 0 AND typeof(new.操作类型) <> 'blob' AND length(new.操作类型) = length(trim(new.操作类型, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.操作类型, x'00') > 0 THEN RAISE(ABORT, '押金明细表.操作类型 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.操作类型 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_增 AFTER INSERT ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR new.收费名称 COLLATE BINARY = '' OR ((new.收费名称 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费名称 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费名称 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费名称 AS BLOB), x'00') = 0 AND typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 楼宇电表分摊_形式_改 AFTER UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 COLLATE BINARY AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR new.收费名称 COLLATE BINARY = '' OR ((new.收费名称 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费名称 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费名称 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费名称 AS BLOB), x'00') = 0 AND typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_增 AFTER INSERT ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR new.收费名称 COLLATE BINARY = '' OR ((new.收费名称 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费名称 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费名称 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费名称 AS BLOB), x'00') = 0 AND typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 楼宇水表分摊_形式_改 AFTER UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 COLLATE BINARY AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR new.收费名称 COLLATE BINARY = '' OR ((new.收费名称 COLLATE BINARY BETWEEN '!' AND '~' OR new.收费名称 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.收费名称 AS BLOB), x'00') = 0) OR (instr(CAST(new.收费名称 AS BLOB), x'00') = 0 AND typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 业主投诉表_形式_增 AFTER INSERT ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN NOT (new.投诉日期 IS NULL OR (datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND new.投诉日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.处理日期 IS NULL OR (datetime(new.处理日期, '+0 days') IS new.处理日期 AND new.处理日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.投诉单号 IS NULL OR new.投诉单号 COLLATE BINARY = '' OR ((new.投诉单号 COLLATE BINARY BETWEEN '!' AND '~' OR new.投诉单号 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.投诉单号 AS BLOB), x'00') = 0) OR (instr(CAST(new.投诉单号 AS BLOB), x'00') = 0 AND typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.投诉单号, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.处理结果 IS NULL OR new.处理结果 COLLATE BINARY = '' OR ((new.处理结果 COLLATE BINARY BETWEEN '!' AND '~' OR new.处理结果 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.处理结果, -1) BETWEEN '!' AND '~' OR substr(new.处理结果, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.处理结果 AS BLOB), x'00') = 0) OR (instr(CAST(new.处理结果 AS BLOB), x'00') = 0 AND typeof(new.处理结果) <> 'blob' AND length(new.处理结果) = length(trim(new.处理结果, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.处理结果, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.处理结果 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.处理结果 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 业主投诉表_形式_改 AFTER UPDATE OF 投诉日期, 处理日期, 操作日期, 投诉单号, 小区代码, 楼宇代码, 房屋代码, 处理结果 ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN new.投诉日期 IS NOT old.投诉日期 COLLATE BINARY AND NOT (new.投诉日期 IS NULL OR (datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND new.投诉日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.处理日期 IS NOT old.处理日期 COLLATE BINARY AND NOT (new.处理日期 IS NULL OR (datetime(new.处理日期, '+0 days') IS new.处理日期 AND new.处理日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.投诉单号 IS NOT old.投诉单号 COLLATE BINARY AND NOT (new.投诉单号 IS NULL OR new.投诉单号 COLLATE BINARY = '' OR ((new.投诉单号 COLLATE BINARY BETWEEN '!' AND '~' OR new.投诉单号 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.投诉单号 AS BLOB), x'00') = 0) OR (instr(CAST(new.投诉单号 AS BLOB), x'00') = 0 AND typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.投诉单号, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR new.楼宇代码 COLLATE BINARY = '' OR ((new.楼宇代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.楼宇代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.楼宇代码 AS BLOB), x'00') = 0 AND typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR new.房屋代码 COLLATE BINARY = '' OR ((new.房屋代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.房屋代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.房屋代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.房屋代码 AS BLOB), x'00') = 0 AND typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.处理结果 IS NOT old.处理结果 COLLATE BINARY AND NOT (new.处理结果 IS NULL OR new.处理结果 COLLATE BINARY = '' OR ((new.处理结果 COLLATE BINARY BETWEEN '!' AND '~' OR new.处理结果 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.处理结果, -1) BETWEEN '!' AND '~' OR substr(new.处理结果, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.处理结果 AS BLOB), x'00') = 0) OR (instr(CAST(new.处理结果 AS BLOB), x'00') = 0 AND typeof(new.处理结果) <> 'blob' AND length(new.处理结果) = length(trim(new.处理结果, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.处理结果, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.处理结果 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.处理结果 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 员工工作日志_形式_增 AFTER INSERT ON 员工工作日志 BEGIN
    SELECT CASE
        WHEN NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.阅审日期 IS NULL OR (datetime(new.阅审日期, '+0 days') IS new.阅审日期 AND new.阅审日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.阅审日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '员工工作日志.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 员工工作日志_形式_改 AFTER UPDATE OF 日期, 阅审日期, 操作日期, 代码, 小区代码 ON 员工工作日志 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 COLLATE BINARY AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.阅审日期 IS NOT old.阅审日期 COLLATE BINARY AND NOT (new.阅审日期 IS NULL OR (datetime(new.阅审日期, '+0 days') IS new.阅审日期 AND new.阅审日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.阅审日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR new.代码 COLLATE BINARY = '' OR ((new.代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.代码 AS BLOB), x'00') = 0 AND typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '员工工作日志.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 保洁项目_形式_增 AFTER INSERT ON 保洁项目 BEGIN
    SELECT CASE
        WHEN NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.保洁代码 IS NULL OR new.保洁代码 COLLATE BINARY = '' OR ((new.保洁代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.保洁代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.保洁代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.保洁代码 AS BLOB), x'00') = 0 AND typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.保洁名称 IS NULL OR instr(CAST(new.保洁名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '保洁项目.保洁名称 只能保存不含零字节（U+0000）的名称')
    END;
END;
CREATE TRIGGER 保洁项目_形式_改 AFTER UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码, 保洁名称 ON 保洁项目 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 COLLATE BINARY AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 COLLATE BINARY AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 COLLATE BINARY AND NOT (new.保洁代码 IS NULL OR new.保洁代码 COLLATE BINARY = '' OR ((new.保洁代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.保洁代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.保洁代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.保洁代码 AS BLOB), x'00') = 0 AND typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.保洁名称 IS NOT old.保洁名称 COLLATE BINARY AND NOT (new.保洁名称 IS NULL OR instr(CAST(new.保洁名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '保洁项目.保洁名称 只能保存不含零字节（U+0000）的名称')
    END;
END;

CREATE TRIGGER 保洁明细表_形式_增 AFTER INSERT ON 保洁明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.保洁代码 IS NULL OR new.保洁代码 COLLATE BINARY = '' OR ((new.保洁代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.保洁代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.保洁代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.保洁代码 AS BLOB), x'00') = 0 AND typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.保洁名称 IS NULL OR instr(CAST(new.保洁名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '保洁明细表.保洁名称 只能保存不含零字节（U+0000）的名称')
    END;
END;
CREATE TRIGGER 保洁明细表_形式_改 AFTER UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码, 保洁名称 ON 保洁明细表 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 COLLATE BINARY AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 COLLATE BINARY AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 COLLATE BINARY AND NOT (new.保洁代码 IS NULL OR new.保洁代码 COLLATE BINARY = '' OR ((new.保洁代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.保洁代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.保洁代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.保洁代码 AS BLOB), x'00') = 0 AND typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.保洁名称 IS NOT old.保洁名称 COLLATE BINARY AND NOT (new.保洁名称 IS NULL OR instr(CAST(new.保洁名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '保洁明细表.保洁名称 只能保存不含零字节（U+0000）的名称')
    END;
END;

CREATE TRIGGER 设备表_形式_增 AFTER INSERT ON 设备表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.设备代码 IS NULL OR new.设备代码 COLLATE BINARY = '' OR ((new.设备代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.设备代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.设备代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.设备代码 AS BLOB), x'00') = 0 AND typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.设备名称 IS NULL OR instr(CAST(new.设备名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '设备表.设备名称 只能保存不含零字节（U+0000）的名称')
    END;
END;
CREATE TRIGGER 设备表_形式_改 AFTER UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码, 设备名称 ON 设备表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 COLLATE BINARY AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 COLLATE BINARY AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 COLLATE BINARY AND NOT (new.设备代码 IS NULL OR new.设备代码 COLLATE BINARY = '' OR ((new.设备代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.设备代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.设备代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.设备代码 AS BLOB), x'00') = 0 AND typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.设备名称 IS NOT old.设备名称 COLLATE BINARY AND NOT (new.设备名称 IS NULL OR instr(CAST(new.设备名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '设备表.设备名称 只能保存不含零字节（U+0000）的名称')
    END;
END;

CREATE TRIGGER 设备维护明细表_形式_增 AFTER INSERT ON 设备维护明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.设备代码 IS NULL OR new.设备代码 COLLATE BINARY = '' OR ((new.设备代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.设备代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.设备代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.设备代码 AS BLOB), x'00') = 0 AND typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.设备名称 IS NULL OR instr(CAST(new.设备名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '设备维护明细表.设备名称 只能保存不含零字节（U+0000）的名称')
    END;
END;
CREATE TRIGGER 设备维护明细表_形式_改 AFTER UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码, 设备名称 ON 设备维护明细表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 COLLATE BINARY AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 COLLATE BINARY AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 COLLATE BINARY AND NOT (new.设备代码 IS NULL OR new.设备代码 COLLATE BINARY = '' OR ((new.设备代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.设备代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.设备代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.设备代码 AS BLOB), x'00') = 0 AND typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR new.小区代码 COLLATE BINARY = '' OR ((new.小区代码 COLLATE BINARY BETWEEN '!' AND '~' OR new.小区代码 COLLATE BINARY BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿') AND instr(CAST(new.小区代码 AS BLOB), x'00') = 0) OR (instr(CAST(new.小区代码 AS BLOB), x'00') = 0 AND typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8203, 8232, 8233, 8288, 65279) || '                　'))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.设备名称 IS NOT old.设备名称 COLLATE BINARY AND NOT (new.设备名称 IS NULL OR instr(CAST(new.设备名称 AS BLOB), x'00') = 0)
            THEN RAISE(ABORT, '设备维护明细表.设备名称 只能保存不含零字节（U+0000）的名称')
    END;
END;


------------------------------------------------------------------------------
-- What a start or a restore has yet to tell the administrator
------------------------------------------------------------------------------

-- One row per notice of what the check of the file's own objects changed or left (objects put
-- back, values rewritten into their stored forms, values left as stored), written in the same
-- transaction as the change it tells of, so that a program stopped before the notice reached
-- the screen leaves it for the next start; a row goes once its notice was shown.
CREATE TABLE 待告知 (
    内容   LONGTEXT COLLATE NOCASE NOT NULL
);

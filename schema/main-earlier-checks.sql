-- The checks of the stored forms as an earlier release of the program made them, word for word.
-- A file holding one of these under its name is the program's own: the start and the restore
-- replace it with the check the main schema makes today and tell the administrator.

CREATE TRIGGER 权限表_形式_增 BEFORE INSERT ON 权限表 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限表_形式_改 BEFORE UPDATE OF 操作日期, 代码, 小区代码 ON 权限表 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限小区表_形式_增 BEFORE INSERT ON 权限小区表 BEGIN
    SELECT CASE
        WHEN length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限小区表_形式_改 BEFORE UPDATE OF 代码, 小区代码 ON 权限小区表 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 小区资料_形式_增 BEFORE INSERT ON 小区资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 小区资料_形式_改 BEFORE UPDATE OF 操作日期, 小区代码 ON 小区资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇资料_形式_增 BEFORE INSERT ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN NOT (new.建成日期 IS NULL OR (new.建成日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇资料_形式_改 BEFORE UPDATE OF 建成日期, 操作日期, 小区代码, 楼宇代码 ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN new.建成日期 IS NOT old.建成日期 AND NOT (new.建成日期 IS NULL OR (new.建成日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋资料_形式_增 BEFORE INSERT ON 房屋资料 BEGIN
    SELECT CASE
        WHEN NOT (new.迁入日期 IS NULL OR (new.迁入日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001'))
            THEN RAISE(ABORT, '房屋资料.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.入伙日期 IS NULL OR (new.入伙日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.入伙日期, '+0 days') IS new.入伙日期 AND new.入伙日期 >= '0001'))
            THEN RAISE(ABORT, '房屋资料.入伙日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.迁出日期 IS NULL OR (new.迁出日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.迁出日期, '+0 days') IS new.迁出日期 AND new.迁出日期 >= '0001'))
            THEN RAISE(ABORT, '房屋资料.迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '房屋资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND (typeof(new.零头) = 'integer' OR CAST(new.零头 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.零头 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '房屋资料.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.押金 IS NULL OR (typeof(new.押金) IN ('integer', 'real') AND new.押金 > -100000000000 AND new.押金 < 100000000000 AND (typeof(new.押金) = 'integer' OR CAST(new.押金 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.押金 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '房屋资料.押金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.楼层代码) <> length(trim(new.楼层代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.房型代码) <> length(trim(new.房型代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.产权状况代码) <> length(trim(new.产权状况代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.关联单位) <> length(trim(new.关联单位, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋资料_形式_改 BEFORE UPDATE OF 迁入日期, 入伙日期, 迁出日期, 操作日期, 零头, 押金, 小区代码, 楼宇代码, 房屋代码, 楼层代码, 房型代码, 产权状况代码, 关联单位 ON 房屋资料 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (new.迁入日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001'))
            THEN RAISE(ABORT, '房屋资料.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.入伙日期 IS NOT old.入伙日期 AND NOT (new.入伙日期 IS NULL OR (new.入伙日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.入伙日期, '+0 days') IS new.入伙日期 AND new.入伙日期 >= '0001'))
            THEN RAISE(ABORT, '房屋资料.入伙日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.迁出日期 IS NOT old.迁出日期 AND NOT (new.迁出日期 IS NULL OR (new.迁出日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.迁出日期, '+0 days') IS new.迁出日期 AND new.迁出日期 >= '0001'))
            THEN RAISE(ABORT, '房屋资料.迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '房屋资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND (typeof(new.零头) = 'integer' OR CAST(new.零头 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.零头 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '房屋资料.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.押金 IS NOT old.押金 AND NOT (new.押金 IS NULL OR (typeof(new.押金) IN ('integer', 'real') AND new.押金 > -100000000000 AND new.押金 < 100000000000 AND (typeof(new.押金) = 'integer' OR CAST(new.押金 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.押金 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '房屋资料.押金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼层代码 IS NOT old.楼层代码 AND length(new.楼层代码) <> length(trim(new.楼层代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称')
        WHEN new.房型代码 IS NOT old.房型代码 AND length(new.房型代码) <> length(trim(new.房型代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称')
        WHEN new.产权状况代码 IS NOT old.产权状况代码 AND length(new.产权状况代码) <> length(trim(new.产权状况代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND length(new.关联单位) <> length(trim(new.关联单位, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 关联单位_形式_增 BEFORE INSERT ON 关联单位 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.关联单位) <> length(trim(new.关联单位, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 关联单位_形式_改 BEFORE UPDATE OF 操作日期, 关联单位, 小区代码 ON 关联单位 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.关联单位 IS NOT old.关联单位 AND length(new.关联单位) <> length(trim(new.关联单位, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户资料_形式_增 BEFORE INSERT ON 客户资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.客户代码) <> length(trim(new.客户代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户资料_形式_改 BEFORE UPDATE OF 操作日期, 客户代码, 房屋代码 ON 客户资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.客户代码 IS NOT old.客户代码 AND length(new.客户代码) <> length(trim(new.客户代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋租赁表_形式_增 BEFORE INSERT ON 房屋租赁表 BEGIN
    SELECT CASE
        WHEN NOT (new.迁入日期 IS NULL OR (new.迁入日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001'))
            THEN RAISE(ABORT, '房屋租赁表.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.预计迁出日期 IS NULL OR (new.预计迁出日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.预计迁出日期, '+0 days') IS new.预计迁出日期 AND new.预计迁出日期 >= '0001'))
            THEN RAISE(ABORT, '房屋租赁表.预计迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.实际迁出日期 IS NULL OR (new.实际迁出日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.实际迁出日期, '+0 days') IS new.实际迁出日期 AND new.实际迁出日期 >= '0001'))
            THEN RAISE(ABORT, '房屋租赁表.实际迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '房屋租赁表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.客户代码) <> length(trim(new.客户代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.客户类型代码) <> length(trim(new.客户类型代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋租赁表_形式_改 BEFORE UPDATE OF 迁入日期, 预计迁出日期, 实际迁出日期, 操作日期, 小区代码, 楼宇代码, 房屋代码, 客户代码, 客户类型代码 ON 房屋租赁表 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (new.迁入日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001'))
            THEN RAISE(ABORT, '房屋租赁表.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.预计迁出日期 IS NOT old.预计迁出日期 AND NOT (new.预计迁出日期 IS NULL OR (new.预计迁出日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.预计迁出日期, '+0 days') IS new.预计迁出日期 AND new.预计迁出日期 >= '0001'))
            THEN RAISE(ABORT, '房屋租赁表.预计迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.实际迁出日期 IS NOT old.实际迁出日期 AND NOT (new.实际迁出日期 IS NULL OR (new.实际迁出日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.实际迁出日期, '+0 days') IS new.实际迁出日期 AND new.实际迁出日期 >= '0001'))
            THEN RAISE(ABORT, '房屋租赁表.实际迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '房屋租赁表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.客户代码 IS NOT old.客户代码 AND length(new.客户代码) <> length(trim(new.客户代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称')
        WHEN new.客户类型代码 IS NOT old.客户类型代码 AND length(new.客户类型代码) <> length(trim(new.客户类型代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼层信息_形式_增 BEFORE INSERT ON 楼层信息 BEGIN
    SELECT CASE
        WHEN length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼层信息_形式_改 BEFORE UPDATE OF 代码 ON 楼层信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房型信息_形式_增 BEFORE INSERT ON 房型信息 BEGIN
    SELECT CASE
        WHEN length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房型信息_形式_改 BEFORE UPDATE OF 代码 ON 房型信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 产权状况_形式_增 BEFORE INSERT ON 产权状况 BEGIN
    SELECT CASE
        WHEN length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 产权状况_形式_改 BEFORE UPDATE OF 代码 ON 产权状况 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户类型_形式_增 BEFORE INSERT ON 客户类型 BEGIN
    SELECT CASE
        WHEN length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户类型_形式_改 BEFORE UPDATE OF 代码 ON 客户类型 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金类别_形式_增 BEFORE INSERT ON 押金类别 BEGIN
    SELECT CASE
        WHEN length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金类别_形式_改 BEFORE UPDATE OF 代码 ON 押金类别 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费项目_形式_增 BEFORE INSERT ON 收费项目 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND (typeof(new.单价) = 'integer' OR CAST(new.单价 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.单价 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND (typeof(new.金额) = 'integer' OR CAST(new.金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.收费名称) <> length(trim(new.收费名称, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费项目_形式_改 BEFORE UPDATE OF 操作日期, 单价, 金额, 小区代码, 收费名称 ON 收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND (typeof(new.单价) = 'integer' OR CAST(new.单价 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.单价 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND (typeof(new.金额) = 'integer' OR CAST(new.金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND length(new.收费名称) <> length(trim(new.收费名称, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋收费项目_形式_增 BEFORE INSERT ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND (typeof(new.单价) = 'integer' OR CAST(new.单价 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.单价 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.预付金额 IS NULL OR (typeof(new.预付金额) IN ('integer', 'real') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND (typeof(new.预付金额) = 'integer' OR CAST(new.预付金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.预付金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND (typeof(new.金额) = 'integer' OR CAST(new.金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.收费名称) <> length(trim(new.收费名称, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋收费项目_形式_改 BEFORE UPDATE OF 操作日期, 单价, 预付金额, 金额, 小区代码, 楼宇代码, 房屋代码, 收费名称 ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND (typeof(new.单价) = 'integer' OR CAST(new.单价 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.单价 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.预付金额 IS NOT old.预付金额 AND NOT (new.预付金额 IS NULL OR (typeof(new.预付金额) IN ('integer', 'real') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND (typeof(new.预付金额) = 'integer' OR CAST(new.预付金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.预付金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND (typeof(new.金额) = 'integer' OR CAST(new.金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND length(new.收费名称) <> length(trim(new.收费名称, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费明细表_形式_增 BEFORE INSERT ON 收费明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.开始日期 IS NULL OR (new.开始日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.开始日期, '+0 days') IS new.开始日期 AND new.开始日期 >= '0001'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.结束日期 IS NULL OR (new.结束日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.结束日期, '+0 days') IS new.结束日期 AND new.结束日期 >= '0001'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.缴费时间 IS NULL OR (new.缴费时间 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND (typeof(new.单价) = 'integer' OR CAST(new.单价 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.单价 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND (typeof(new.收费金额) = 'integer' OR CAST(new.收费金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.收费金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN length(new.收费名称) <> length(trim(new.收费名称, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN length(new.关联单位) <> length(trim(new.关联单位, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费明细表_形式_改 BEFORE UPDATE OF 开始日期, 结束日期, 缴费时间, 操作日期, 单价, 收费金额, 收费名称, 关联单位, 小区代码, 楼宇代码, 房屋代码 ON 收费明细表 BEGIN
    SELECT CASE
        WHEN new.开始日期 IS NOT old.开始日期 AND NOT (new.开始日期 IS NULL OR (new.开始日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.开始日期, '+0 days') IS new.开始日期 AND new.开始日期 >= '0001'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.结束日期 IS NOT old.结束日期 AND NOT (new.结束日期 IS NULL OR (new.结束日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.结束日期, '+0 days') IS new.结束日期 AND new.结束日期 >= '0001'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (new.缴费时间 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND (typeof(new.单价) = 'integer' OR CAST(new.单价 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.单价 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND (typeof(new.收费金额) = 'integer' OR CAST(new.收费金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.收费金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费名称 IS NOT old.收费名称 AND length(new.收费名称) <> length(trim(new.收费名称, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND length(new.关联单位) <> length(trim(new.关联单位, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费汇总表_形式_增 BEFORE INSERT ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN NOT (new.缴费时间 IS NULL OR (new.缴费时间 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND (typeof(new.收费金额) = 'integer' OR CAST(new.收费金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.收费金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.现金 IS NULL OR (typeof(new.现金) IN ('integer', 'real') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND (typeof(new.现金) = 'integer' OR CAST(new.现金 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.现金 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.支票 IS NULL OR (typeof(new.支票) IN ('integer', 'real') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND (typeof(new.支票) = 'integer' OR CAST(new.支票 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.支票 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.其它金额 IS NULL OR (typeof(new.其它金额) IN ('integer', 'real') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND (typeof(new.其它金额) = 'integer' OR CAST(new.其它金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.其它金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.实收金额 IS NULL OR (typeof(new.实收金额) IN ('integer', 'real') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND (typeof(new.实收金额) = 'integer' OR CAST(new.实收金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.实收金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.上次零头 IS NULL OR (typeof(new.上次零头) IN ('integer', 'real') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND (typeof(new.上次零头) = 'integer' OR CAST(new.上次零头 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.上次零头 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND (typeof(new.零头) = 'integer' OR CAST(new.零头 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.零头 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND (typeof(new.单价) = 'integer' OR CAST(new.单价 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.单价 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.关联单位) <> length(trim(new.关联单位, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费汇总表_形式_改 BEFORE UPDATE OF 缴费时间, 操作日期, 收费金额, 现金, 支票, 其它金额, 实收金额, 上次零头, 零头, 单价, 小区代码, 楼宇代码, 房屋代码, 关联单位 ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (new.缴费时间 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND (typeof(new.收费金额) = 'integer' OR CAST(new.收费金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.收费金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.现金 IS NOT old.现金 AND NOT (new.现金 IS NULL OR (typeof(new.现金) IN ('integer', 'real') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND (typeof(new.现金) = 'integer' OR CAST(new.现金 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.现金 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.支票 IS NOT old.支票 AND NOT (new.支票 IS NULL OR (typeof(new.支票) IN ('integer', 'real') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND (typeof(new.支票) = 'integer' OR CAST(new.支票 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.支票 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.其它金额 IS NOT old.其它金额 AND NOT (new.其它金额 IS NULL OR (typeof(new.其它金额) IN ('integer', 'real') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND (typeof(new.其它金额) = 'integer' OR CAST(new.其它金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.其它金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.实收金额 IS NOT old.实收金额 AND NOT (new.实收金额 IS NULL OR (typeof(new.实收金额) IN ('integer', 'real') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND (typeof(new.实收金额) = 'integer' OR CAST(new.实收金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.实收金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.上次零头 IS NOT old.上次零头 AND NOT (new.上次零头 IS NULL OR (typeof(new.上次零头) IN ('integer', 'real') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND (typeof(new.上次零头) = 'integer' OR CAST(new.上次零头 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.上次零头 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND (typeof(new.零头) = 'integer' OR CAST(new.零头 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.零头 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND (typeof(new.单价) = 'integer' OR CAST(new.单价 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.单价 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND length(new.关联单位) <> length(trim(new.关联单位, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金明细表_形式_增 BEFORE INSERT ON 押金明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.日期 IS NULL OR (new.日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND (typeof(new.金额) = 'integer' OR CAST(new.金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.押金类别代码) <> length(trim(new.押金类别代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金明细表_形式_改 BEFORE UPDATE OF 日期, 操作日期, 金额, 小区代码, 楼宇代码, 房屋代码, 押金类别代码 ON 押金明细表 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (new.日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND (typeof(new.金额) = 'integer' OR CAST(new.金额 AS TEXT) NOT GLOB '*[eE.][0-9][0-9][0-9][0-9][0-9]*' AND CAST(new.金额 AS TEXT) NOT GLOB '*[eE]*')))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.押金类别代码 IS NOT old.押金类别代码 AND length(new.押金类别代码) <> length(trim(new.押金类别代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_增 BEFORE INSERT ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (new.收费日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.收费名称) <> length(trim(new.收费名称, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_改 BEFORE UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (new.收费日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND length(new.收费名称) <> length(trim(new.收费名称, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_增 BEFORE INSERT ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (new.收费日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.收费名称) <> length(trim(new.收费名称, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_改 BEFORE UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (new.收费日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND length(new.收费名称) <> length(trim(new.收费名称, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 业主投诉表_形式_增 BEFORE INSERT ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN NOT (new.投诉日期 IS NULL OR (new.投诉日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND new.投诉日期 >= '0001'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.处理日期 IS NULL OR (new.处理日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.处理日期, '+0 days') IS new.处理日期 AND new.处理日期 >= '0001'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.投诉单号) <> length(trim(new.投诉单号, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 业主投诉表_形式_改 BEFORE UPDATE OF 投诉日期, 处理日期, 操作日期, 投诉单号, 小区代码, 楼宇代码, 房屋代码 ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN new.投诉日期 IS NOT old.投诉日期 AND NOT (new.投诉日期 IS NULL OR (new.投诉日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND new.投诉日期 >= '0001'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.处理日期 IS NOT old.处理日期 AND NOT (new.处理日期 IS NULL OR (new.处理日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.处理日期, '+0 days') IS new.处理日期 AND new.处理日期 >= '0001'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.投诉单号 IS NOT old.投诉单号 AND length(new.投诉单号) <> length(trim(new.投诉单号, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND length(new.楼宇代码) <> length(trim(new.楼宇代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND length(new.房屋代码) <> length(trim(new.房屋代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 员工工作日志_形式_增 BEFORE INSERT ON 员工工作日志 BEGIN
    SELECT CASE
        WHEN NOT (new.日期 IS NULL OR (new.日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001'))
            THEN RAISE(ABORT, '员工工作日志.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.阅审日期 IS NULL OR (new.阅审日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.阅审日期, '+0 days') IS new.阅审日期 AND new.阅审日期 >= '0001'))
            THEN RAISE(ABORT, '员工工作日志.阅审日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '员工工作日志.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 员工工作日志_形式_改 BEFORE UPDATE OF 日期, 阅审日期, 操作日期, 代码, 小区代码 ON 员工工作日志 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (new.日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001'))
            THEN RAISE(ABORT, '员工工作日志.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.阅审日期 IS NOT old.阅审日期 AND NOT (new.阅审日期 IS NULL OR (new.阅审日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.阅审日期, '+0 days') IS new.阅审日期 AND new.阅审日期 >= '0001'))
            THEN RAISE(ABORT, '员工工作日志.阅审日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '员工工作日志.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND length(new.代码) <> length(trim(new.代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁项目_形式_增 BEFORE INSERT ON 保洁项目 BEGIN
    SELECT CASE
        WHEN NOT (new.本次保洁日期 IS NULL OR (new.本次保洁日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001'))
            THEN RAISE(ABORT, '保洁项目.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次保洁日期 IS NULL OR (new.下次保洁日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001'))
            THEN RAISE(ABORT, '保洁项目.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '保洁项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.保洁代码) <> length(trim(new.保洁代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁项目_形式_改 BEFORE UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁项目 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (new.本次保洁日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001'))
            THEN RAISE(ABORT, '保洁项目.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (new.下次保洁日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001'))
            THEN RAISE(ABORT, '保洁项目.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '保洁项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND length(new.保洁代码) <> length(trim(new.保洁代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁明细表_形式_增 BEFORE INSERT ON 保洁明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次保洁日期 IS NULL OR (new.本次保洁日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001'))
            THEN RAISE(ABORT, '保洁明细表.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次保洁日期 IS NULL OR (new.下次保洁日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001'))
            THEN RAISE(ABORT, '保洁明细表.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '保洁明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.保洁代码) <> length(trim(new.保洁代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁明细表_形式_改 BEFORE UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁明细表 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (new.本次保洁日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001'))
            THEN RAISE(ABORT, '保洁明细表.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (new.下次保洁日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001'))
            THEN RAISE(ABORT, '保洁明细表.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '保洁明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND length(new.保洁代码) <> length(trim(new.保洁代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备表_形式_增 BEFORE INSERT ON 设备表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次维护日期 IS NULL OR (new.本次维护日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001'))
            THEN RAISE(ABORT, '设备表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次维护日期 IS NULL OR (new.下次维护日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001'))
            THEN RAISE(ABORT, '设备表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '设备表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.设备代码) <> length(trim(new.设备代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备表_形式_改 BEFORE UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (new.本次维护日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001'))
            THEN RAISE(ABORT, '设备表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (new.下次维护日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001'))
            THEN RAISE(ABORT, '设备表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '设备表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND length(new.设备代码) <> length(trim(new.设备代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备维护明细表_形式_增 BEFORE INSERT ON 设备维护明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次维护日期 IS NULL OR (new.本次维护日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001'))
            THEN RAISE(ABORT, '设备维护明细表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次维护日期 IS NULL OR (new.下次维护日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001'))
            THEN RAISE(ABORT, '设备维护明细表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '设备维护明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN length(new.设备代码) <> length(trim(new.设备代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备维护明细表_形式_改 BEFORE UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备维护明细表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (new.本次维护日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001'))
            THEN RAISE(ABORT, '设备维护明细表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (new.下次维护日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001'))
            THEN RAISE(ABORT, '设备维护明细表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (new.操作日期 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' AND datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001'))
            THEN RAISE(ABORT, '设备维护明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND length(new.设备代码) <> length(trim(new.设备代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND length(new.小区代码) <> length(trim(new.小区代码, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)))
            THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

-- The checks of the bills and the payments before they held the year, the month and the state.

CREATE TRIGGER 收费明细表_形式_增 BEFORE INSERT ON 收费明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.开始日期 IS NULL OR (datetime(new.开始日期, '+0 days') IS new.开始日期 AND substr(new.开始日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.结束日期 IS NULL OR (datetime(new.结束日期, '+0 days') IS new.结束日期 AND substr(new.结束日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND substr(new.缴费时间, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.收费名称 IS NULL OR length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费明细表_形式_改 BEFORE UPDATE OF 开始日期, 结束日期, 缴费时间, 操作日期, 单价, 收费金额, 收费名称, 关联单位, 小区代码, 楼宇代码, 房屋代码 ON 收费明细表 BEGIN
    SELECT CASE
        WHEN new.开始日期 IS NOT old.开始日期 AND NOT (new.开始日期 IS NULL OR (datetime(new.开始日期, '+0 days') IS new.开始日期 AND substr(new.开始日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.结束日期 IS NOT old.结束日期 AND NOT (new.结束日期 IS NULL OR (datetime(new.结束日期, '+0 days') IS new.结束日期 AND substr(new.结束日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND substr(new.缴费时间, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费汇总表_形式_增 BEFORE INSERT ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND substr(new.缴费时间, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.现金 IS NULL OR (typeof(new.现金) IN ('integer', 'real') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND CAST(new.现金 * 10000 + ((new.现金 > 0) - (new.现金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.现金))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.支票 IS NULL OR (typeof(new.支票) IN ('integer', 'real') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND CAST(new.支票 * 10000 + ((new.支票 > 0) - (new.支票 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.支票))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.其它金额 IS NULL OR (typeof(new.其它金额) IN ('integer', 'real') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND CAST(new.其它金额 * 10000 + ((new.其它金额 > 0) - (new.其它金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.其它金额))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.实收金额 IS NULL OR (typeof(new.实收金额) IN ('integer', 'real') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND CAST(new.实收金额 * 10000 + ((new.实收金额 > 0) - (new.实收金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.实收金额))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.上次零头 IS NULL OR (typeof(new.上次零头) IN ('integer', 'real') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND CAST(new.上次零头 * 10000 + ((new.上次零头 > 0) - (new.上次零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.上次零头))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费汇总表_形式_改 BEFORE UPDATE OF 缴费时间, 操作日期, 收费金额, 现金, 支票, 其它金额, 实收金额, 上次零头, 零头, 单价, 小区代码, 楼宇代码, 房屋代码, 关联单位 ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND substr(new.缴费时间, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.现金 IS NOT old.现金 AND NOT (new.现金 IS NULL OR (typeof(new.现金) IN ('integer', 'real') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND CAST(new.现金 * 10000 + ((new.现金 > 0) - (new.现金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.现金))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.支票 IS NOT old.支票 AND NOT (new.支票 IS NULL OR (typeof(new.支票) IN ('integer', 'real') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND CAST(new.支票 * 10000 + ((new.支票 > 0) - (new.支票 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.支票))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.其它金额 IS NOT old.其它金额 AND NOT (new.其它金额 IS NULL OR (typeof(new.其它金额) IN ('integer', 'real') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND CAST(new.其它金额 * 10000 + ((new.其它金额 > 0) - (new.其它金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.其它金额))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.实收金额 IS NOT old.实收金额 AND NOT (new.实收金额 IS NULL OR (typeof(new.实收金额) IN ('integer', 'real') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND CAST(new.实收金额 * 10000 + ((new.实收金额 > 0) - (new.实收金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.实收金额))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.上次零头 IS NOT old.上次零头 AND NOT (new.上次零头 IS NULL OR (typeof(new.上次零头) IN ('integer', 'real') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND CAST(new.上次零头 * 10000 + ((new.上次零头 > 0) - (new.上次零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.上次零头))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

-- The checks before they refused a code or a name written as bytes (a blob), which no statement
-- comparing it with a text finds.

CREATE TRIGGER 权限表_形式_增 BEFORE INSERT ON 权限表 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限表_形式_改 BEFORE UPDATE OF 操作日期, 代码, 小区代码 ON 权限表 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限小区表_形式_增 BEFORE INSERT ON 权限小区表 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限小区表_形式_改 BEFORE UPDATE OF 代码, 小区代码 ON 权限小区表 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 小区资料_形式_增 BEFORE INSERT ON 小区资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 小区资料_形式_改 BEFORE UPDATE OF 操作日期, 小区代码 ON 小区资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇资料_形式_增 BEFORE INSERT ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND substr(new.建成日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇资料_形式_改 BEFORE UPDATE OF 建成日期, 操作日期, 小区代码, 楼宇代码 ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN new.建成日期 IS NOT old.建成日期 AND NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND substr(new.建成日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋资料_形式_增 BEFORE INSERT ON 房屋资料 BEGIN
    SELECT CASE
        WHEN NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND substr(new.迁入日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.入伙日期 IS NULL OR (datetime(new.入伙日期, '+0 days') IS new.入伙日期 AND substr(new.入伙日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.入伙日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.迁出日期 IS NULL OR (datetime(new.迁出日期, '+0 days') IS new.迁出日期 AND substr(new.迁出日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '房屋资料.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.押金 IS NULL OR (typeof(new.押金) IN ('integer', 'real') AND new.押金 > -100000000000 AND new.押金 < 100000000000 AND CAST(new.押金 * 10000 + ((new.押金 > 0) - (new.押金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.押金))
            THEN RAISE(ABORT, '房屋资料.押金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼层代码 IS NULL OR length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房型代码 IS NULL OR length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.产权状况代码 IS NULL OR length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋资料_形式_改 BEFORE UPDATE OF 迁入日期, 入伙日期, 迁出日期, 操作日期, 零头, 押金, 小区代码, 楼宇代码, 房屋代码, 楼层代码, 房型代码, 产权状况代码, 关联单位 ON 房屋资料 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND substr(new.迁入日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.入伙日期 IS NOT old.入伙日期 AND NOT (new.入伙日期 IS NULL OR (datetime(new.入伙日期, '+0 days') IS new.入伙日期 AND substr(new.入伙日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.入伙日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.迁出日期 IS NOT old.迁出日期 AND NOT (new.迁出日期 IS NULL OR (datetime(new.迁出日期, '+0 days') IS new.迁出日期 AND substr(new.迁出日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '房屋资料.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.押金 IS NOT old.押金 AND NOT (new.押金 IS NULL OR (typeof(new.押金) IN ('integer', 'real') AND new.押金 > -100000000000 AND new.押金 < 100000000000 AND CAST(new.押金 * 10000 + ((new.押金 > 0) - (new.押金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.押金))
            THEN RAISE(ABORT, '房屋资料.押金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼层代码 IS NOT old.楼层代码 AND NOT (new.楼层代码 IS NULL OR length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称')
        WHEN new.房型代码 IS NOT old.房型代码 AND NOT (new.房型代码 IS NULL OR length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称')
        WHEN new.产权状况代码 IS NOT old.产权状况代码 AND NOT (new.产权状况代码 IS NULL OR length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 关联单位_形式_增 BEFORE INSERT ON 关联单位 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.关联单位 IS NULL OR length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 关联单位_形式_改 BEFORE UPDATE OF 操作日期, 关联单位, 小区代码 ON 关联单位 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户资料_形式_增 BEFORE INSERT ON 客户资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.客户代码 IS NULL OR length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户资料_形式_改 BEFORE UPDATE OF 操作日期, 客户代码, 房屋代码 ON 客户资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.客户代码 IS NOT old.客户代码 AND NOT (new.客户代码 IS NULL OR length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋租赁表_形式_增 BEFORE INSERT ON 房屋租赁表 BEGIN
    SELECT CASE
        WHEN NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND substr(new.迁入日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.预计迁出日期 IS NULL OR (datetime(new.预计迁出日期, '+0 days') IS new.预计迁出日期 AND substr(new.预计迁出日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.预计迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.实际迁出日期 IS NULL OR (datetime(new.实际迁出日期, '+0 days') IS new.实际迁出日期 AND substr(new.实际迁出日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.实际迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.客户代码 IS NULL OR length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.客户类型代码 IS NULL OR length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋租赁表_形式_改 BEFORE UPDATE OF 迁入日期, 预计迁出日期, 实际迁出日期, 操作日期, 小区代码, 楼宇代码, 房屋代码, 客户代码, 客户类型代码 ON 房屋租赁表 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND substr(new.迁入日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.预计迁出日期 IS NOT old.预计迁出日期 AND NOT (new.预计迁出日期 IS NULL OR (datetime(new.预计迁出日期, '+0 days') IS new.预计迁出日期 AND substr(new.预计迁出日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.预计迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.实际迁出日期 IS NOT old.实际迁出日期 AND NOT (new.实际迁出日期 IS NULL OR (datetime(new.实际迁出日期, '+0 days') IS new.实际迁出日期 AND substr(new.实际迁出日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.实际迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.客户代码 IS NOT old.客户代码 AND NOT (new.客户代码 IS NULL OR length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称')
        WHEN new.客户类型代码 IS NOT old.客户类型代码 AND NOT (new.客户类型代码 IS NULL OR length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼层信息_形式_增 BEFORE INSERT ON 楼层信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼层信息_形式_改 BEFORE UPDATE OF 代码 ON 楼层信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房型信息_形式_增 BEFORE INSERT ON 房型信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房型信息_形式_改 BEFORE UPDATE OF 代码 ON 房型信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 产权状况_形式_增 BEFORE INSERT ON 产权状况 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 产权状况_形式_改 BEFORE UPDATE OF 代码 ON 产权状况 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户类型_形式_增 BEFORE INSERT ON 客户类型 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户类型_形式_改 BEFORE UPDATE OF 代码 ON 客户类型 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金类别_形式_增 BEFORE INSERT ON 押金类别 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金类别_形式_改 BEFORE UPDATE OF 代码 ON 押金类别 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费项目_形式_增 BEFORE INSERT ON 收费项目 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费项目_形式_改 BEFORE UPDATE OF 操作日期, 单价, 金额, 小区代码, 收费名称 ON 收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋收费项目_形式_增 BEFORE INSERT ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.预付金额 IS NULL OR (typeof(new.预付金额) IN ('integer', 'real') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND CAST(new.预付金额 * 10000 + ((new.预付金额 > 0) - (new.预付金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.预付金额))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋收费项目_形式_改 BEFORE UPDATE OF 操作日期, 单价, 预付金额, 金额, 小区代码, 楼宇代码, 房屋代码, 收费名称 ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.预付金额 IS NOT old.预付金额 AND NOT (new.预付金额 IS NULL OR (typeof(new.预付金额) IN ('integer', 'real') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND CAST(new.预付金额 * 10000 + ((new.预付金额 > 0) - (new.预付金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.预付金额))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费明细表_形式_增 BEFORE INSERT ON 收费明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.开始日期 IS NULL OR (datetime(new.开始日期, '+0 days') IS new.开始日期 AND substr(new.开始日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.结束日期 IS NULL OR (datetime(new.结束日期, '+0 days') IS new.结束日期 AND substr(new.结束日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND substr(new.缴费时间, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.收费名称 IS NULL OR length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN NOT (new.缴费状态 IS NULL OR length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费明细表_形式_改 BEFORE UPDATE OF 开始日期, 结束日期, 缴费时间, 操作日期, 单价, 收费金额, 收费名称, 关联单位, 小区代码, 楼宇代码, 房屋代码, 年度, 月份, 缴费状态 ON 收费明细表 BEGIN
    SELECT CASE
        WHEN new.开始日期 IS NOT old.开始日期 AND NOT (new.开始日期 IS NULL OR (datetime(new.开始日期, '+0 days') IS new.开始日期 AND substr(new.开始日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.结束日期 IS NOT old.结束日期 AND NOT (new.结束日期 IS NULL OR (datetime(new.结束日期, '+0 days') IS new.结束日期 AND substr(new.结束日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND substr(new.缴费时间, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN new.缴费状态 IS NOT old.缴费状态 AND NOT (new.缴费状态 IS NULL OR length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费汇总表_形式_增 BEFORE INSERT ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND substr(new.缴费时间, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.现金 IS NULL OR (typeof(new.现金) IN ('integer', 'real') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND CAST(new.现金 * 10000 + ((new.现金 > 0) - (new.现金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.现金))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.支票 IS NULL OR (typeof(new.支票) IN ('integer', 'real') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND CAST(new.支票 * 10000 + ((new.支票 > 0) - (new.支票 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.支票))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.其它金额 IS NULL OR (typeof(new.其它金额) IN ('integer', 'real') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND CAST(new.其它金额 * 10000 + ((new.其它金额 > 0) - (new.其它金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.其它金额))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.实收金额 IS NULL OR (typeof(new.实收金额) IN ('integer', 'real') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND CAST(new.实收金额 * 10000 + ((new.实收金额 > 0) - (new.实收金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.实收金额))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.上次零头 IS NULL OR (typeof(new.上次零头) IN ('integer', 'real') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND CAST(new.上次零头 * 10000 + ((new.上次零头 > 0) - (new.上次零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.上次零头))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 收费汇总表_形式_改 BEFORE UPDATE OF 缴费时间, 操作日期, 收费金额, 现金, 支票, 其它金额, 实收金额, 上次零头, 零头, 单价, 小区代码, 楼宇代码, 房屋代码, 关联单位, 年度, 月份 ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND substr(new.缴费时间, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.现金 IS NOT old.现金 AND NOT (new.现金 IS NULL OR (typeof(new.现金) IN ('integer', 'real') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND CAST(new.现金 * 10000 + ((new.现金 > 0) - (new.现金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.现金))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.支票 IS NOT old.支票 AND NOT (new.支票 IS NULL OR (typeof(new.支票) IN ('integer', 'real') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND CAST(new.支票 * 10000 + ((new.支票 > 0) - (new.支票 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.支票))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.其它金额 IS NOT old.其它金额 AND NOT (new.其它金额 IS NULL OR (typeof(new.其它金额) IN ('integer', 'real') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND CAST(new.其它金额 * 10000 + ((new.其它金额 > 0) - (new.其它金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.其它金额))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.实收金额 IS NOT old.实收金额 AND NOT (new.实收金额 IS NULL OR (typeof(new.实收金额) IN ('integer', 'real') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND CAST(new.实收金额 * 10000 + ((new.实收金额 > 0) - (new.实收金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.实收金额))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.上次零头 IS NOT old.上次零头 AND NOT (new.上次零头 IS NULL OR (typeof(new.上次零头) IN ('integer', 'real') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND CAST(new.上次零头 * 10000 + ((new.上次零头 > 0) - (new.上次零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.上次零头))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 押金明细表_形式_增 BEFORE INSERT ON 押金明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND substr(new.日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.押金类别代码 IS NULL OR length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金明细表_形式_改 BEFORE UPDATE OF 日期, 操作日期, 金额, 小区代码, 楼宇代码, 房屋代码, 押金类别代码 ON 押金明细表 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND substr(new.日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.押金类别代码 IS NOT old.押金类别代码 AND NOT (new.押金类别代码 IS NULL OR length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_增 BEFORE INSERT ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND substr(new.收费日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_改 BEFORE UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND substr(new.收费日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_增 BEFORE INSERT ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND substr(new.收费日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_改 BEFORE UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND substr(new.收费日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 业主投诉表_形式_增 BEFORE INSERT ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN NOT (new.投诉日期 IS NULL OR (datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND substr(new.投诉日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.处理日期 IS NULL OR (datetime(new.处理日期, '+0 days') IS new.处理日期 AND substr(new.处理日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.投诉单号 IS NULL OR length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 业主投诉表_形式_改 BEFORE UPDATE OF 投诉日期, 处理日期, 操作日期, 投诉单号, 小区代码, 楼宇代码, 房屋代码 ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN new.投诉日期 IS NOT old.投诉日期 AND NOT (new.投诉日期 IS NULL OR (datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND substr(new.投诉日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.处理日期 IS NOT old.处理日期 AND NOT (new.处理日期 IS NULL OR (datetime(new.处理日期, '+0 days') IS new.处理日期 AND substr(new.处理日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.投诉单号 IS NOT old.投诉单号 AND NOT (new.投诉单号 IS NULL OR length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 员工工作日志_形式_增 BEFORE INSERT ON 员工工作日志 BEGIN
    SELECT CASE
        WHEN NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND substr(new.日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '员工工作日志.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.阅审日期 IS NULL OR (datetime(new.阅审日期, '+0 days') IS new.阅审日期 AND substr(new.阅审日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '员工工作日志.阅审日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '员工工作日志.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 员工工作日志_形式_改 BEFORE UPDATE OF 日期, 阅审日期, 操作日期, 代码, 小区代码 ON 员工工作日志 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND substr(new.日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '员工工作日志.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.阅审日期 IS NOT old.阅审日期 AND NOT (new.阅审日期 IS NULL OR (datetime(new.阅审日期, '+0 days') IS new.阅审日期 AND substr(new.阅审日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '员工工作日志.阅审日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '员工工作日志.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁项目_形式_增 BEFORE INSERT ON 保洁项目 BEGIN
    SELECT CASE
        WHEN NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND substr(new.本次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁项目.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND substr(new.下次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁项目.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.保洁代码 IS NULL OR length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁项目_形式_改 BEFORE UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁项目 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND substr(new.本次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁项目.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND substr(new.下次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁项目.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND NOT (new.保洁代码 IS NULL OR length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁明细表_形式_增 BEFORE INSERT ON 保洁明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND substr(new.本次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁明细表.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND substr(new.下次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁明细表.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.保洁代码 IS NULL OR length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁明细表_形式_改 BEFORE UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁明细表 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND substr(new.本次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁明细表.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND substr(new.下次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁明细表.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND NOT (new.保洁代码 IS NULL OR length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备表_形式_增 BEFORE INSERT ON 设备表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND substr(new.本次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND substr(new.下次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.设备代码 IS NULL OR length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备表_形式_改 BEFORE UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND substr(new.本次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND substr(new.下次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND NOT (new.设备代码 IS NULL OR length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备维护明细表_形式_增 BEFORE INSERT ON 设备维护明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND substr(new.本次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备维护明细表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND substr(new.下次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备维护明细表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备维护明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.设备代码 IS NULL OR length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备维护明细表_形式_改 BEFORE UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备维护明细表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND substr(new.本次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备维护明细表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND substr(new.下次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备维护明细表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备维护明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND NOT (new.设备代码 IS NULL OR length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　')))
            THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

-- The checks before they took nearly every date and code by what costs a row little: the year
-- cut out of each date, and each code trimmed of every blank.

CREATE TRIGGER 权限表_形式_增 BEFORE INSERT ON 权限表 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限表_形式_改 BEFORE UPDATE OF 操作日期, 代码, 小区代码 ON 权限表 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限小区表_形式_增 BEFORE INSERT ON 权限小区表 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限小区表_形式_改 BEFORE UPDATE OF 代码, 小区代码 ON 权限小区表 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 小区资料_形式_增 BEFORE INSERT ON 小区资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 小区资料_形式_改 BEFORE UPDATE OF 操作日期, 小区代码 ON 小区资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇资料_形式_增 BEFORE INSERT ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND substr(new.建成日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇资料_形式_改 BEFORE UPDATE OF 建成日期, 操作日期, 小区代码, 楼宇代码 ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN new.建成日期 IS NOT old.建成日期 AND NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND substr(new.建成日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋资料_形式_增 BEFORE INSERT ON 房屋资料 BEGIN
    SELECT CASE
        WHEN NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND substr(new.迁入日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.入伙日期 IS NULL OR (datetime(new.入伙日期, '+0 days') IS new.入伙日期 AND substr(new.入伙日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.入伙日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.迁出日期 IS NULL OR (datetime(new.迁出日期, '+0 days') IS new.迁出日期 AND substr(new.迁出日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '房屋资料.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.押金 IS NULL OR (typeof(new.押金) IN ('integer', 'real') AND new.押金 > -100000000000 AND new.押金 < 100000000000 AND CAST(new.押金 * 10000 + ((new.押金 > 0) - (new.押金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.押金))
            THEN RAISE(ABORT, '房屋资料.押金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼层代码 IS NULL OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房型代码 IS NULL OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.产权状况代码 IS NULL OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋资料_形式_改 BEFORE UPDATE OF 迁入日期, 入伙日期, 迁出日期, 操作日期, 零头, 押金, 小区代码, 楼宇代码, 房屋代码, 楼层代码, 房型代码, 产权状况代码, 关联单位 ON 房屋资料 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND substr(new.迁入日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.入伙日期 IS NOT old.入伙日期 AND NOT (new.入伙日期 IS NULL OR (datetime(new.入伙日期, '+0 days') IS new.入伙日期 AND substr(new.入伙日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.入伙日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.迁出日期 IS NOT old.迁出日期 AND NOT (new.迁出日期 IS NULL OR (datetime(new.迁出日期, '+0 days') IS new.迁出日期 AND substr(new.迁出日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '房屋资料.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.押金 IS NOT old.押金 AND NOT (new.押金 IS NULL OR (typeof(new.押金) IN ('integer', 'real') AND new.押金 > -100000000000 AND new.押金 < 100000000000 AND CAST(new.押金 * 10000 + ((new.押金 > 0) - (new.押金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.押金))
            THEN RAISE(ABORT, '房屋资料.押金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼层代码 IS NOT old.楼层代码 AND NOT (new.楼层代码 IS NULL OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称')
        WHEN new.房型代码 IS NOT old.房型代码 AND NOT (new.房型代码 IS NULL OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称')
        WHEN new.产权状况代码 IS NOT old.产权状况代码 AND NOT (new.产权状况代码 IS NULL OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 关联单位_形式_增 BEFORE INSERT ON 关联单位 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.关联单位 IS NULL OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 关联单位_形式_改 BEFORE UPDATE OF 操作日期, 关联单位, 小区代码 ON 关联单位 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户资料_形式_增 BEFORE INSERT ON 客户资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.客户代码 IS NULL OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户资料_形式_改 BEFORE UPDATE OF 操作日期, 客户代码, 房屋代码 ON 客户资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.客户代码 IS NOT old.客户代码 AND NOT (new.客户代码 IS NULL OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋租赁表_形式_增 BEFORE INSERT ON 房屋租赁表 BEGIN
    SELECT CASE
        WHEN NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND substr(new.迁入日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.预计迁出日期 IS NULL OR (datetime(new.预计迁出日期, '+0 days') IS new.预计迁出日期 AND substr(new.预计迁出日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.预计迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.实际迁出日期 IS NULL OR (datetime(new.实际迁出日期, '+0 days') IS new.实际迁出日期 AND substr(new.实际迁出日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.实际迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.客户代码 IS NULL OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.客户类型代码 IS NULL OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋租赁表_形式_改 BEFORE UPDATE OF 迁入日期, 预计迁出日期, 实际迁出日期, 操作日期, 小区代码, 楼宇代码, 房屋代码, 客户代码, 客户类型代码 ON 房屋租赁表 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND substr(new.迁入日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.预计迁出日期 IS NOT old.预计迁出日期 AND NOT (new.预计迁出日期 IS NULL OR (datetime(new.预计迁出日期, '+0 days') IS new.预计迁出日期 AND substr(new.预计迁出日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.预计迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.实际迁出日期 IS NOT old.实际迁出日期 AND NOT (new.实际迁出日期 IS NULL OR (datetime(new.实际迁出日期, '+0 days') IS new.实际迁出日期 AND substr(new.实际迁出日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.实际迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋租赁表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.客户代码 IS NOT old.客户代码 AND NOT (new.客户代码 IS NULL OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称')
        WHEN new.客户类型代码 IS NOT old.客户类型代码 AND NOT (new.客户类型代码 IS NULL OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼层信息_形式_增 BEFORE INSERT ON 楼层信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼层信息_形式_改 BEFORE UPDATE OF 代码 ON 楼层信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房型信息_形式_增 BEFORE INSERT ON 房型信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房型信息_形式_改 BEFORE UPDATE OF 代码 ON 房型信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 产权状况_形式_增 BEFORE INSERT ON 产权状况 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 产权状况_形式_改 BEFORE UPDATE OF 代码 ON 产权状况 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户类型_形式_增 BEFORE INSERT ON 客户类型 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户类型_形式_改 BEFORE UPDATE OF 代码 ON 客户类型 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金类别_形式_增 BEFORE INSERT ON 押金类别 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金类别_形式_改 BEFORE UPDATE OF 代码 ON 押金类别 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费项目_形式_增 BEFORE INSERT ON 收费项目 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费项目_形式_改 BEFORE UPDATE OF 操作日期, 单价, 金额, 小区代码, 收费名称 ON 收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋收费项目_形式_增 BEFORE INSERT ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.预付金额 IS NULL OR (typeof(new.预付金额) IN ('integer', 'real') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND CAST(new.预付金额 * 10000 + ((new.预付金额 > 0) - (new.预付金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.预付金额))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋收费项目_形式_改 BEFORE UPDATE OF 操作日期, 单价, 预付金额, 金额, 小区代码, 楼宇代码, 房屋代码, 收费名称 ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.预付金额 IS NOT old.预付金额 AND NOT (new.预付金额 IS NULL OR (typeof(new.预付金额) IN ('integer', 'real') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND CAST(new.预付金额 * 10000 + ((new.预付金额 > 0) - (new.预付金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.预付金额))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费明细表_形式_增 BEFORE INSERT ON 收费明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.开始日期 IS NULL OR (datetime(new.开始日期, '+0 days') IS new.开始日期 AND substr(new.开始日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.结束日期 IS NULL OR (datetime(new.结束日期, '+0 days') IS new.结束日期 AND substr(new.结束日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND substr(new.缴费时间, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.收费名称 IS NULL OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN NOT (new.缴费状态 IS NULL OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费明细表_形式_改 BEFORE UPDATE OF 开始日期, 结束日期, 缴费时间, 操作日期, 单价, 收费金额, 收费名称, 关联单位, 小区代码, 楼宇代码, 房屋代码, 年度, 月份, 缴费状态 ON 收费明细表 BEGIN
    SELECT CASE
        WHEN new.开始日期 IS NOT old.开始日期 AND NOT (new.开始日期 IS NULL OR (datetime(new.开始日期, '+0 days') IS new.开始日期 AND substr(new.开始日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.结束日期 IS NOT old.结束日期 AND NOT (new.结束日期 IS NULL OR (datetime(new.结束日期, '+0 days') IS new.结束日期 AND substr(new.结束日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND substr(new.缴费时间, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN new.缴费状态 IS NOT old.缴费状态 AND NOT (new.缴费状态 IS NULL OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费汇总表_形式_增 BEFORE INSERT ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND substr(new.缴费时间, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.现金 IS NULL OR (typeof(new.现金) IN ('integer', 'real') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND CAST(new.现金 * 10000 + ((new.现金 > 0) - (new.现金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.现金))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.支票 IS NULL OR (typeof(new.支票) IN ('integer', 'real') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND CAST(new.支票 * 10000 + ((new.支票 > 0) - (new.支票 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.支票))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.其它金额 IS NULL OR (typeof(new.其它金额) IN ('integer', 'real') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND CAST(new.其它金额 * 10000 + ((new.其它金额 > 0) - (new.其它金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.其它金额))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.实收金额 IS NULL OR (typeof(new.实收金额) IN ('integer', 'real') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND CAST(new.实收金额 * 10000 + ((new.实收金额 > 0) - (new.实收金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.实收金额))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.上次零头 IS NULL OR (typeof(new.上次零头) IN ('integer', 'real') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND CAST(new.上次零头 * 10000 + ((new.上次零头 > 0) - (new.上次零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.上次零头))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 收费汇总表_形式_改 BEFORE UPDATE OF 缴费时间, 操作日期, 收费金额, 现金, 支票, 其它金额, 实收金额, 上次零头, 零头, 单价, 小区代码, 楼宇代码, 房屋代码, 关联单位, 年度, 月份 ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND substr(new.缴费时间, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR (typeof(new.收费金额) IN ('integer', 'real') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.现金 IS NOT old.现金 AND NOT (new.现金 IS NULL OR (typeof(new.现金) IN ('integer', 'real') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND CAST(new.现金 * 10000 + ((new.现金 > 0) - (new.现金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.现金))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.支票 IS NOT old.支票 AND NOT (new.支票 IS NULL OR (typeof(new.支票) IN ('integer', 'real') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND CAST(new.支票 * 10000 + ((new.支票 > 0) - (new.支票 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.支票))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.其它金额 IS NOT old.其它金额 AND NOT (new.其它金额 IS NULL OR (typeof(new.其它金额) IN ('integer', 'real') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND CAST(new.其它金额 * 10000 + ((new.其它金额 > 0) - (new.其它金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.其它金额))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.实收金额 IS NOT old.实收金额 AND NOT (new.实收金额 IS NULL OR (typeof(new.实收金额) IN ('integer', 'real') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND CAST(new.实收金额 * 10000 + ((new.实收金额 > 0) - (new.实收金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.实收金额))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.上次零头 IS NOT old.上次零头 AND NOT (new.上次零头 IS NULL OR (typeof(new.上次零头) IN ('integer', 'real') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND CAST(new.上次零头 * 10000 + ((new.上次零头 > 0) - (new.上次零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.上次零头))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR (typeof(new.零头) IN ('integer', 'real') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR (typeof(new.单价) IN ('integer', 'real') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 收据号码_形式_增 BEFORE INSERT ON 收据号码 BEGIN
    SELECT CASE
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收据号码.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 收据号码_形式_改 BEFORE UPDATE OF 年度 ON 收据号码 BEGIN
    SELECT CASE
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收据号码.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 押金明细表_形式_增 BEFORE INSERT ON 押金明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND substr(new.日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.押金类别代码 IS NULL OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金明细表_形式_改 BEFORE UPDATE OF 日期, 操作日期, 金额, 小区代码, 楼宇代码, 房屋代码, 押金类别代码 ON 押金明细表 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND substr(new.日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR (typeof(new.金额) IN ('integer', 'real') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.押金类别代码 IS NOT old.押金类别代码 AND NOT (new.押金类别代码 IS NULL OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_增 BEFORE INSERT ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND substr(new.收费日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_改 BEFORE UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND substr(new.收费日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_增 BEFORE INSERT ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND substr(new.收费日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_改 BEFORE UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND substr(new.收费日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 业主投诉表_形式_增 BEFORE INSERT ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN NOT (new.投诉日期 IS NULL OR (datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND substr(new.投诉日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.处理日期 IS NULL OR (datetime(new.处理日期, '+0 days') IS new.处理日期 AND substr(new.处理日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.投诉单号 IS NULL OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 业主投诉表_形式_改 BEFORE UPDATE OF 投诉日期, 处理日期, 操作日期, 投诉单号, 小区代码, 楼宇代码, 房屋代码 ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN new.投诉日期 IS NOT old.投诉日期 AND NOT (new.投诉日期 IS NULL OR (datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND substr(new.投诉日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.处理日期 IS NOT old.处理日期 AND NOT (new.处理日期 IS NULL OR (datetime(new.处理日期, '+0 days') IS new.处理日期 AND substr(new.处理日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.投诉单号 IS NOT old.投诉单号 AND NOT (new.投诉单号 IS NULL OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 员工工作日志_形式_增 BEFORE INSERT ON 员工工作日志 BEGIN
    SELECT CASE
        WHEN NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND substr(new.日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '员工工作日志.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.阅审日期 IS NULL OR (datetime(new.阅审日期, '+0 days') IS new.阅审日期 AND substr(new.阅审日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '员工工作日志.阅审日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '员工工作日志.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 员工工作日志_形式_改 BEFORE UPDATE OF 日期, 阅审日期, 操作日期, 代码, 小区代码 ON 员工工作日志 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND substr(new.日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '员工工作日志.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.阅审日期 IS NOT old.阅审日期 AND NOT (new.阅审日期 IS NULL OR (datetime(new.阅审日期, '+0 days') IS new.阅审日期 AND substr(new.阅审日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '员工工作日志.阅审日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '员工工作日志.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁项目_形式_增 BEFORE INSERT ON 保洁项目 BEGIN
    SELECT CASE
        WHEN NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND substr(new.本次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁项目.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND substr(new.下次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁项目.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.保洁代码 IS NULL OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁项目_形式_改 BEFORE UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁项目 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND substr(new.本次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁项目.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND substr(new.下次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁项目.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND NOT (new.保洁代码 IS NULL OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁明细表_形式_增 BEFORE INSERT ON 保洁明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND substr(new.本次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁明细表.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND substr(new.下次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁明细表.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.保洁代码 IS NULL OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁明细表_形式_改 BEFORE UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁明细表 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND substr(new.本次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁明细表.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND substr(new.下次保洁日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁明细表.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '保洁明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND NOT (new.保洁代码 IS NULL OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备表_形式_增 BEFORE INSERT ON 设备表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND substr(new.本次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND substr(new.下次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.设备代码 IS NULL OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备表_形式_改 BEFORE UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND substr(new.本次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND substr(new.下次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND NOT (new.设备代码 IS NULL OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备维护明细表_形式_增 BEFORE INSERT ON 设备维护明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND substr(new.本次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备维护明细表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND substr(new.下次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备维护明细表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备维护明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.设备代码 IS NULL OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备维护明细表_形式_改 BEFORE UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备维护明细表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND substr(new.本次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备维护明细表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND substr(new.下次维护日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备维护明细表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND substr(new.操作日期, 1, 4) <> '0000'))
            THEN RAISE(ABORT, '设备维护明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND NOT (new.设备代码 IS NULL OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

-- The checks before they ran after the row was written: each ran before it.

CREATE TRIGGER 权限表_形式_增 BEFORE INSERT ON 权限表 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限表_形式_改 BEFORE UPDATE OF 操作日期, 代码, 小区代码 ON 权限表 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限小区表_形式_增 BEFORE INSERT ON 权限小区表 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限小区表_形式_改 BEFORE UPDATE OF 代码, 小区代码 ON 权限小区表 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 小区资料_形式_增 BEFORE INSERT ON 小区资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 小区资料_形式_改 BEFORE UPDATE OF 操作日期, 小区代码 ON 小区资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇资料_形式_增 BEFORE INSERT ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇资料_形式_改 BEFORE UPDATE OF 建成日期, 操作日期, 小区代码, 楼宇代码 ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN new.建成日期 IS NOT old.建成日期 AND NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋资料_形式_增 BEFORE INSERT ON 房屋资料 BEGIN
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
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼层代码 IS NULL OR ((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房型代码 IS NULL OR ((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.产权状况代码 IS NULL OR ((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋资料_形式_改 BEFORE UPDATE OF 迁入日期, 入伙日期, 迁出日期, 操作日期, 零头, 押金, 小区代码, 楼宇代码, 房屋代码, 楼层代码, 房型代码, 产权状况代码, 关联单位 ON 房屋资料 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.入伙日期 IS NOT old.入伙日期 AND NOT (new.入伙日期 IS NULL OR (datetime(new.入伙日期, '+0 days') IS new.入伙日期 AND new.入伙日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.入伙日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.迁出日期 IS NOT old.迁出日期 AND NOT (new.迁出日期 IS NULL OR (datetime(new.迁出日期, '+0 days') IS new.迁出日期 AND new.迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR ((typeof(new.零头) = 'real' OR typeof(new.零头) = 'integer') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '房屋资料.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.押金 IS NOT old.押金 AND NOT (new.押金 IS NULL OR ((typeof(new.押金) = 'real' OR typeof(new.押金) = 'integer') AND new.押金 > -100000000000 AND new.押金 < 100000000000 AND CAST(new.押金 * 10000 + ((new.押金 > 0) - (new.押金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.押金))
            THEN RAISE(ABORT, '房屋资料.押金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼层代码 IS NOT old.楼层代码 AND NOT (new.楼层代码 IS NULL OR ((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称')
        WHEN new.房型代码 IS NOT old.房型代码 AND NOT (new.房型代码 IS NULL OR ((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称')
        WHEN new.产权状况代码 IS NOT old.产权状况代码 AND NOT (new.产权状况代码 IS NULL OR ((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 关联单位_形式_增 BEFORE INSERT ON 关联单位 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 关联单位_形式_改 BEFORE UPDATE OF 操作日期, 关联单位, 小区代码 ON 关联单位 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户资料_形式_增 BEFORE INSERT ON 客户资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.客户代码 IS NULL OR ((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户资料_形式_改 BEFORE UPDATE OF 操作日期, 客户代码, 房屋代码 ON 客户资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.客户代码 IS NOT old.客户代码 AND NOT (new.客户代码 IS NULL OR ((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋租赁表_形式_增 BEFORE INSERT ON 房屋租赁表 BEGIN
    SELECT CASE
        WHEN NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.预计迁出日期 IS NULL OR (datetime(new.预计迁出日期, '+0 days') IS new.预计迁出日期 AND new.预计迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.预计迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.实际迁出日期 IS NULL OR (datetime(new.实际迁出日期, '+0 days') IS new.实际迁出日期 AND new.实际迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.实际迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.客户代码 IS NULL OR ((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.客户类型代码 IS NULL OR ((new.客户类型代码 BETWEEN '!' AND '~' OR new.客户类型代码 BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋租赁表_形式_改 BEFORE UPDATE OF 迁入日期, 预计迁出日期, 实际迁出日期, 操作日期, 小区代码, 楼宇代码, 房屋代码, 客户代码, 客户类型代码 ON 房屋租赁表 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.预计迁出日期 IS NOT old.预计迁出日期 AND NOT (new.预计迁出日期 IS NULL OR (datetime(new.预计迁出日期, '+0 days') IS new.预计迁出日期 AND new.预计迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.预计迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.实际迁出日期 IS NOT old.实际迁出日期 AND NOT (new.实际迁出日期 IS NULL OR (datetime(new.实际迁出日期, '+0 days') IS new.实际迁出日期 AND new.实际迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.实际迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.客户代码 IS NOT old.客户代码 AND NOT (new.客户代码 IS NULL OR ((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称')
        WHEN new.客户类型代码 IS NOT old.客户类型代码 AND NOT (new.客户类型代码 IS NULL OR ((new.客户类型代码 BETWEEN '!' AND '~' OR new.客户类型代码 BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼层信息_形式_增 BEFORE INSERT ON 楼层信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼层信息_形式_改 BEFORE UPDATE OF 代码 ON 楼层信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房型信息_形式_增 BEFORE INSERT ON 房型信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房型信息_形式_改 BEFORE UPDATE OF 代码 ON 房型信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 产权状况_形式_增 BEFORE INSERT ON 产权状况 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 产权状况_形式_改 BEFORE UPDATE OF 代码 ON 产权状况 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户类型_形式_增 BEFORE INSERT ON 客户类型 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户类型_形式_改 BEFORE UPDATE OF 代码 ON 客户类型 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金类别_形式_增 BEFORE INSERT ON 押金类别 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金类别_形式_改 BEFORE UPDATE OF 代码 ON 押金类别 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费项目_形式_增 BEFORE INSERT ON 收费项目 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费项目_形式_改 BEFORE UPDATE OF 操作日期, 单价, 金额, 小区代码, 收费名称 ON 收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋收费项目_形式_增 BEFORE INSERT ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.预付金额 IS NULL OR ((typeof(new.预付金额) = 'real' OR typeof(new.预付金额) = 'integer') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND CAST(new.预付金额 * 10000 + ((new.预付金额 > 0) - (new.预付金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.预付金额))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋收费项目_形式_改 BEFORE UPDATE OF 操作日期, 单价, 预付金额, 金额, 小区代码, 楼宇代码, 房屋代码, 收费名称 ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.预付金额 IS NOT old.预付金额 AND NOT (new.预付金额 IS NULL OR ((typeof(new.预付金额) = 'real' OR typeof(new.预付金额) = 'integer') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND CAST(new.预付金额 * 10000 + ((new.预付金额 > 0) - (new.预付金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.预付金额))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费明细表_形式_增 BEFORE INSERT ON 收费明细表 BEGIN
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
        WHEN NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN NOT (new.缴费状态 IS NULL OR ((new.缴费状态 BETWEEN '!' AND '~' OR new.缴费状态 BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费明细表_形式_改 BEFORE UPDATE OF 开始日期, 结束日期, 缴费时间, 操作日期, 单价, 收费金额, 收费名称, 关联单位, 小区代码, 楼宇代码, 房屋代码, 年度, 月份, 缴费状态 ON 收费明细表 BEGIN
    SELECT CASE
        WHEN new.开始日期 IS NOT old.开始日期 AND NOT (new.开始日期 IS NULL OR (datetime(new.开始日期, '+0 days') IS new.开始日期 AND new.开始日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.结束日期 IS NOT old.结束日期 AND NOT (new.结束日期 IS NULL OR (datetime(new.结束日期, '+0 days') IS new.结束日期 AND new.结束日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR ((typeof(new.收费金额) = 'real' OR typeof(new.收费金额) = 'integer') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN new.缴费状态 IS NOT old.缴费状态 AND NOT (new.缴费状态 IS NULL OR ((new.缴费状态 BETWEEN '!' AND '~' OR new.缴费状态 BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费汇总表_形式_增 BEFORE INSERT ON 收费汇总表 BEGIN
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
        WHEN NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 收费汇总表_形式_改 BEFORE UPDATE OF 缴费时间, 操作日期, 收费金额, 现金, 支票, 其它金额, 实收金额, 上次零头, 零头, 单价, 小区代码, 楼宇代码, 房屋代码, 关联单位, 年度, 月份 ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR ((typeof(new.收费金额) = 'real' OR typeof(new.收费金额) = 'integer') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.现金 IS NOT old.现金 AND NOT (new.现金 IS NULL OR ((typeof(new.现金) = 'real' OR typeof(new.现金) = 'integer') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND CAST(new.现金 * 10000 + ((new.现金 > 0) - (new.现金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.现金))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.支票 IS NOT old.支票 AND NOT (new.支票 IS NULL OR ((typeof(new.支票) = 'real' OR typeof(new.支票) = 'integer') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND CAST(new.支票 * 10000 + ((new.支票 > 0) - (new.支票 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.支票))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.其它金额 IS NOT old.其它金额 AND NOT (new.其它金额 IS NULL OR ((typeof(new.其它金额) = 'real' OR typeof(new.其它金额) = 'integer') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND CAST(new.其它金额 * 10000 + ((new.其它金额 > 0) - (new.其它金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.其它金额))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.实收金额 IS NOT old.实收金额 AND NOT (new.实收金额 IS NULL OR ((typeof(new.实收金额) = 'real' OR typeof(new.实收金额) = 'integer') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND CAST(new.实收金额 * 10000 + ((new.实收金额 > 0) - (new.实收金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.实收金额))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.上次零头 IS NOT old.上次零头 AND NOT (new.上次零头 IS NULL OR ((typeof(new.上次零头) = 'real' OR typeof(new.上次零头) = 'integer') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND CAST(new.上次零头 * 10000 + ((new.上次零头 > 0) - (new.上次零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.上次零头))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR ((typeof(new.零头) = 'real' OR typeof(new.零头) = 'integer') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 收据号码_形式_增 BEFORE INSERT ON 收据号码 BEGIN
    SELECT CASE
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收据号码.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 收据号码_形式_改 BEFORE UPDATE OF 年度 ON 收据号码 BEGIN
    SELECT CASE
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收据号码.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 押金明细表_形式_增 BEFORE INSERT ON 押金明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.押金类别代码 IS NULL OR ((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金明细表_形式_改 BEFORE UPDATE OF 日期, 操作日期, 金额, 小区代码, 楼宇代码, 房屋代码, 押金类别代码 ON 押金明细表 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.押金类别代码 IS NOT old.押金类别代码 AND NOT (new.押金类别代码 IS NULL OR ((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_增 BEFORE INSERT ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_改 BEFORE UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_增 BEFORE INSERT ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_改 BEFORE UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 业主投诉表_形式_增 BEFORE INSERT ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN NOT (new.投诉日期 IS NULL OR (datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND new.投诉日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.处理日期 IS NULL OR (datetime(new.处理日期, '+0 days') IS new.处理日期 AND new.处理日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.投诉单号 IS NULL OR ((new.投诉单号 BETWEEN '!' AND '~' OR new.投诉单号 BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 业主投诉表_形式_改 BEFORE UPDATE OF 投诉日期, 处理日期, 操作日期, 投诉单号, 小区代码, 楼宇代码, 房屋代码 ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN new.投诉日期 IS NOT old.投诉日期 AND NOT (new.投诉日期 IS NULL OR (datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND new.投诉日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.处理日期 IS NOT old.处理日期 AND NOT (new.处理日期 IS NULL OR (datetime(new.处理日期, '+0 days') IS new.处理日期 AND new.处理日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.投诉单号 IS NOT old.投诉单号 AND NOT (new.投诉单号 IS NULL OR ((new.投诉单号 BETWEEN '!' AND '~' OR new.投诉单号 BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 员工工作日志_形式_增 BEFORE INSERT ON 员工工作日志 BEGIN
    SELECT CASE
        WHEN NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.阅审日期 IS NULL OR (datetime(new.阅审日期, '+0 days') IS new.阅审日期 AND new.阅审日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.阅审日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 员工工作日志_形式_改 BEFORE UPDATE OF 日期, 阅审日期, 操作日期, 代码, 小区代码 ON 员工工作日志 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.阅审日期 IS NOT old.阅审日期 AND NOT (new.阅审日期 IS NULL OR (datetime(new.阅审日期, '+0 days') IS new.阅审日期 AND new.阅审日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.阅审日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁项目_形式_增 BEFORE INSERT ON 保洁项目 BEGIN
    SELECT CASE
        WHEN NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.保洁代码 IS NULL OR ((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁项目_形式_改 BEFORE UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁项目 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND NOT (new.保洁代码 IS NULL OR ((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁明细表_形式_增 BEFORE INSERT ON 保洁明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.保洁代码 IS NULL OR ((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁明细表_形式_改 BEFORE UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁明细表 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND NOT (new.保洁代码 IS NULL OR ((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备表_形式_增 BEFORE INSERT ON 设备表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.设备代码 IS NULL OR ((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备表_形式_改 BEFORE UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND NOT (new.设备代码 IS NULL OR ((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备维护明细表_形式_增 BEFORE INSERT ON 设备维护明细表 BEGIN
    SELECT CASE
        WHEN NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.设备代码 IS NULL OR ((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备维护明细表_形式_改 BEFORE UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备维护明细表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND NOT (new.设备代码 IS NULL OR ((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

-- The checks before they refused a nought byte in a code, a year or a month, which length(),
-- trim() and GLOB stop reading at while a comparison reads on.

CREATE TRIGGER 权限表_形式_增 AFTER INSERT ON 权限表 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限表_形式_改 AFTER UPDATE OF 操作日期, 代码, 小区代码 ON 权限表 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限小区表_形式_增 AFTER INSERT ON 权限小区表 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 权限小区表_形式_改 AFTER UPDATE OF 代码, 小区代码 ON 权限小区表 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 小区资料_形式_增 AFTER INSERT ON 小区资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 小区资料_形式_改 AFTER UPDATE OF 操作日期, 小区代码 ON 小区资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇资料_形式_增 AFTER INSERT ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇资料_形式_改 AFTER UPDATE OF 建成日期, 操作日期, 小区代码, 楼宇代码 ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN new.建成日期 IS NOT old.建成日期 AND NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼层代码 IS NULL OR ((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房型代码 IS NULL OR ((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.产权状况代码 IS NULL OR ((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋资料_形式_改 AFTER UPDATE OF 迁入日期, 入伙日期, 迁出日期, 操作日期, 零头, 押金, 小区代码, 楼宇代码, 房屋代码, 楼层代码, 房型代码, 产权状况代码, 关联单位 ON 房屋资料 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.入伙日期 IS NOT old.入伙日期 AND NOT (new.入伙日期 IS NULL OR (datetime(new.入伙日期, '+0 days') IS new.入伙日期 AND new.入伙日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.入伙日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.迁出日期 IS NOT old.迁出日期 AND NOT (new.迁出日期 IS NULL OR (datetime(new.迁出日期, '+0 days') IS new.迁出日期 AND new.迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR ((typeof(new.零头) = 'real' OR typeof(new.零头) = 'integer') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '房屋资料.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.押金 IS NOT old.押金 AND NOT (new.押金 IS NULL OR ((typeof(new.押金) = 'real' OR typeof(new.押金) = 'integer') AND new.押金 > -100000000000 AND new.押金 < 100000000000 AND CAST(new.押金 * 10000 + ((new.押金 > 0) - (new.押金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.押金))
            THEN RAISE(ABORT, '房屋资料.押金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼层代码 IS NOT old.楼层代码 AND NOT (new.楼层代码 IS NULL OR ((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称')
        WHEN new.房型代码 IS NOT old.房型代码 AND NOT (new.房型代码 IS NULL OR ((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称')
        WHEN new.产权状况代码 IS NOT old.产权状况代码 AND NOT (new.产权状况代码 IS NULL OR ((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 关联单位_形式_增 AFTER INSERT ON 关联单位 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 关联单位_形式_改 AFTER UPDATE OF 操作日期, 关联单位, 小区代码 ON 关联单位 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户资料_形式_增 AFTER INSERT ON 客户资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.客户代码 IS NULL OR ((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户资料_形式_改 AFTER UPDATE OF 操作日期, 客户代码, 房屋代码 ON 客户资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.客户代码 IS NOT old.客户代码 AND NOT (new.客户代码 IS NULL OR ((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.客户代码 IS NULL OR ((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.客户类型代码 IS NULL OR ((new.客户类型代码 BETWEEN '!' AND '~' OR new.客户类型代码 BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋租赁表_形式_改 AFTER UPDATE OF 迁入日期, 预计迁出日期, 实际迁出日期, 操作日期, 小区代码, 楼宇代码, 房屋代码, 客户代码, 客户类型代码 ON 房屋租赁表 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.预计迁出日期 IS NOT old.预计迁出日期 AND NOT (new.预计迁出日期 IS NULL OR (datetime(new.预计迁出日期, '+0 days') IS new.预计迁出日期 AND new.预计迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.预计迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.实际迁出日期 IS NOT old.实际迁出日期 AND NOT (new.实际迁出日期 IS NULL OR (datetime(new.实际迁出日期, '+0 days') IS new.实际迁出日期 AND new.实际迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.实际迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.客户代码 IS NOT old.客户代码 AND NOT (new.客户代码 IS NULL OR ((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称')
        WHEN new.客户类型代码 IS NOT old.客户类型代码 AND NOT (new.客户类型代码 IS NULL OR ((new.客户类型代码 BETWEEN '!' AND '~' OR new.客户类型代码 BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼层信息_形式_增 AFTER INSERT ON 楼层信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼层信息_形式_改 AFTER UPDATE OF 代码 ON 楼层信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房型信息_形式_增 AFTER INSERT ON 房型信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房型信息_形式_改 AFTER UPDATE OF 代码 ON 房型信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 产权状况_形式_增 AFTER INSERT ON 产权状况 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 产权状况_形式_改 AFTER UPDATE OF 代码 ON 产权状况 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户类型_形式_增 AFTER INSERT ON 客户类型 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 客户类型_形式_改 AFTER UPDATE OF 代码 ON 客户类型 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金类别_形式_增 AFTER INSERT ON 押金类别 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金类别_形式_改 AFTER UPDATE OF 代码 ON 押金类别 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费项目_形式_改 AFTER UPDATE OF 操作日期, 单价, 金额, 小区代码, 收费名称 ON 收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 房屋收费项目_形式_改 AFTER UPDATE OF 操作日期, 单价, 预付金额, 金额, 小区代码, 楼宇代码, 房屋代码, 收费名称 ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.预付金额 IS NOT old.预付金额 AND NOT (new.预付金额 IS NULL OR ((typeof(new.预付金额) = 'real' OR typeof(new.预付金额) = 'integer') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND CAST(new.预付金额 * 10000 + ((new.预付金额 > 0) - (new.预付金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.预付金额))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN NOT (new.缴费状态 IS NULL OR ((new.缴费状态 BETWEEN '!' AND '~' OR new.缴费状态 BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 收费明细表_形式_改 AFTER UPDATE OF 开始日期, 结束日期, 缴费时间, 操作日期, 单价, 收费金额, 收费名称, 关联单位, 小区代码, 楼宇代码, 房屋代码, 年度, 月份, 缴费状态 ON 收费明细表 BEGIN
    SELECT CASE
        WHEN new.开始日期 IS NOT old.开始日期 AND NOT (new.开始日期 IS NULL OR (datetime(new.开始日期, '+0 days') IS new.开始日期 AND new.开始日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.结束日期 IS NOT old.结束日期 AND NOT (new.结束日期 IS NULL OR (datetime(new.结束日期, '+0 days') IS new.结束日期 AND new.结束日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR ((typeof(new.收费金额) = 'real' OR typeof(new.收费金额) = 'integer') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN new.缴费状态 IS NOT old.缴费状态 AND NOT (new.缴费状态 IS NULL OR ((new.缴费状态 BETWEEN '!' AND '~' OR new.缴费状态 BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 收费汇总表_形式_改 AFTER UPDATE OF 缴费时间, 操作日期, 收费金额, 现金, 支票, 其它金额, 实收金额, 上次零头, 零头, 原零头, 单价, 小区代码, 楼宇代码, 房屋代码, 关联单位, 年度, 月份 ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR ((typeof(new.收费金额) = 'real' OR typeof(new.收费金额) = 'integer') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.现金 IS NOT old.现金 AND NOT (new.现金 IS NULL OR ((typeof(new.现金) = 'real' OR typeof(new.现金) = 'integer') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND CAST(new.现金 * 10000 + ((new.现金 > 0) - (new.现金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.现金))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.支票 IS NOT old.支票 AND NOT (new.支票 IS NULL OR ((typeof(new.支票) = 'real' OR typeof(new.支票) = 'integer') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND CAST(new.支票 * 10000 + ((new.支票 > 0) - (new.支票 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.支票))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.其它金额 IS NOT old.其它金额 AND NOT (new.其它金额 IS NULL OR ((typeof(new.其它金额) = 'real' OR typeof(new.其它金额) = 'integer') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND CAST(new.其它金额 * 10000 + ((new.其它金额 > 0) - (new.其它金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.其它金额))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.实收金额 IS NOT old.实收金额 AND NOT (new.实收金额 IS NULL OR ((typeof(new.实收金额) = 'real' OR typeof(new.实收金额) = 'integer') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND CAST(new.实收金额 * 10000 + ((new.实收金额 > 0) - (new.实收金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.实收金额))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.上次零头 IS NOT old.上次零头 AND NOT (new.上次零头 IS NULL OR ((typeof(new.上次零头) = 'real' OR typeof(new.上次零头) = 'integer') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND CAST(new.上次零头 * 10000 + ((new.上次零头 > 0) - (new.上次零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.上次零头))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR ((typeof(new.零头) = 'real' OR typeof(new.零头) = 'integer') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.原零头 IS NOT old.原零头 AND NOT (new.原零头 IS NULL OR ((typeof(new.原零头) = 'real' OR typeof(new.原零头) = 'integer') AND new.原零头 > -100000000000 AND new.原零头 < 100000000000 AND CAST(new.原零头 * 10000 + ((new.原零头 > 0) - (new.原零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.原零头))
            THEN RAISE(ABORT, '收费汇总表.原零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR ((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]')))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 收据号码_形式_增 AFTER INSERT ON 收据号码 BEGIN
    SELECT CASE
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
            THEN RAISE(ABORT, '收据号码.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 收据号码_形式_改 AFTER UPDATE OF 年度 ON 收据号码 BEGIN
    SELECT CASE
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]'))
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
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.押金类别代码 IS NULL OR ((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 押金明细表_形式_改 AFTER UPDATE OF 日期, 操作日期, 金额, 小区代码, 楼宇代码, 房屋代码, 押金类别代码 ON 押金明细表 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.押金类别代码 IS NOT old.押金类别代码 AND NOT (new.押金类别代码 IS NULL OR ((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_增 AFTER INSERT ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_改 AFTER UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_增 AFTER INSERT ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_改 AFTER UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR ((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.投诉单号 IS NULL OR ((new.投诉单号 BETWEEN '!' AND '~' OR new.投诉单号 BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 业主投诉表_形式_改 AFTER UPDATE OF 投诉日期, 处理日期, 操作日期, 投诉单号, 小区代码, 楼宇代码, 房屋代码 ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN new.投诉日期 IS NOT old.投诉日期 AND NOT (new.投诉日期 IS NULL OR (datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND new.投诉日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.处理日期 IS NOT old.处理日期 AND NOT (new.处理日期 IS NULL OR (datetime(new.处理日期, '+0 days') IS new.处理日期 AND new.处理日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.投诉单号 IS NOT old.投诉单号 AND NOT (new.投诉单号 IS NULL OR ((new.投诉单号 BETWEEN '!' AND '~' OR new.投诉单号 BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR ((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR ((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 员工工作日志_形式_改 AFTER UPDATE OF 日期, 阅审日期, 操作日期, 代码, 小区代码 ON 员工工作日志 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.阅审日期 IS NOT old.阅审日期 AND NOT (new.阅审日期 IS NULL OR (datetime(new.阅审日期, '+0 days') IS new.阅审日期 AND new.阅审日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.阅审日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR ((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.保洁代码 IS NULL OR ((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁项目_形式_改 AFTER UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁项目 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND NOT (new.保洁代码 IS NULL OR ((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.保洁代码 IS NULL OR ((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 保洁明细表_形式_改 AFTER UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁明细表 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND NOT (new.保洁代码 IS NULL OR ((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.设备代码 IS NULL OR ((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备表_形式_改 AFTER UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND NOT (new.设备代码 IS NULL OR ((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.设备代码 IS NULL OR ((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

CREATE TRIGGER 设备维护明细表_形式_改 AFTER UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备维护明细表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND NOT (new.设备代码 IS NULL OR ((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR ((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))
            THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

-- The checks of the release that refused a nought byte in a code as it refused blanks around one.

CREATE TRIGGER 权限表_形式_增 AFTER INSERT ON 权限表 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 权限表_形式_改 AFTER UPDATE OF 操作日期, 代码, 小区代码 ON 权限表 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 权限小区表_形式_增 AFTER INSERT ON 权限小区表 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 权限小区表_形式_改 AFTER UPDATE OF 代码, 小区代码 ON 权限小区表 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 小区资料_形式_增 AFTER INSERT ON 小区资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 小区资料_形式_改 AFTER UPDATE OF 操作日期, 小区代码 ON 小区资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 楼宇资料_形式_增 AFTER INSERT ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 楼宇资料_形式_改 AFTER UPDATE OF 建成日期, 操作日期, 小区代码, 楼宇代码 ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN new.建成日期 IS NOT old.建成日期 AND NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼层代码 IS NULL OR (instr(new.楼层代码, x'00') = 0 AND (((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房型代码 IS NULL OR (instr(new.房型代码, x'00') = 0 AND (((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.产权状况代码 IS NULL OR (instr(new.产权状况代码, x'00') = 0 AND (((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 房屋资料_形式_改 AFTER UPDATE OF 迁入日期, 入伙日期, 迁出日期, 操作日期, 零头, 押金, 小区代码, 楼宇代码, 房屋代码, 楼层代码, 房型代码, 产权状况代码, 关联单位 ON 房屋资料 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.入伙日期 IS NOT old.入伙日期 AND NOT (new.入伙日期 IS NULL OR (datetime(new.入伙日期, '+0 days') IS new.入伙日期 AND new.入伙日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.入伙日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.迁出日期 IS NOT old.迁出日期 AND NOT (new.迁出日期 IS NULL OR (datetime(new.迁出日期, '+0 days') IS new.迁出日期 AND new.迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR ((typeof(new.零头) = 'real' OR typeof(new.零头) = 'integer') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '房屋资料.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.押金 IS NOT old.押金 AND NOT (new.押金 IS NULL OR ((typeof(new.押金) = 'real' OR typeof(new.押金) = 'integer') AND new.押金 > -100000000000 AND new.押金 < 100000000000 AND CAST(new.押金 * 10000 + ((new.押金 > 0) - (new.押金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.押金))
            THEN RAISE(ABORT, '房屋资料.押金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼层代码 IS NOT old.楼层代码 AND NOT (new.楼层代码 IS NULL OR (instr(new.楼层代码, x'00') = 0 AND (((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称')
        WHEN new.房型代码 IS NOT old.房型代码 AND NOT (new.房型代码 IS NULL OR (instr(new.房型代码, x'00') = 0 AND (((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称')
        WHEN new.产权状况代码 IS NOT old.产权状况代码 AND NOT (new.产权状况代码 IS NULL OR (instr(new.产权状况代码, x'00') = 0 AND (((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 关联单位_形式_增 AFTER INSERT ON 关联单位 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 关联单位_形式_改 AFTER UPDATE OF 操作日期, 关联单位, 小区代码 ON 关联单位 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 客户资料_形式_增 AFTER INSERT ON 客户资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.客户代码 IS NULL OR (instr(new.客户代码, x'00') = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 客户资料_形式_改 AFTER UPDATE OF 操作日期, 客户代码, 房屋代码 ON 客户资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.客户代码 IS NOT old.客户代码 AND NOT (new.客户代码 IS NULL OR (instr(new.客户代码, x'00') = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.客户代码 IS NULL OR (instr(new.客户代码, x'00') = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.客户类型代码 IS NULL OR (instr(new.客户类型代码, x'00') = 0 AND (((new.客户类型代码 BETWEEN '!' AND '~' OR new.客户类型代码 BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 房屋租赁表_形式_改 AFTER UPDATE OF 迁入日期, 预计迁出日期, 实际迁出日期, 操作日期, 小区代码, 楼宇代码, 房屋代码, 客户代码, 客户类型代码 ON 房屋租赁表 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.预计迁出日期 IS NOT old.预计迁出日期 AND NOT (new.预计迁出日期 IS NULL OR (datetime(new.预计迁出日期, '+0 days') IS new.预计迁出日期 AND new.预计迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.预计迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.实际迁出日期 IS NOT old.实际迁出日期 AND NOT (new.实际迁出日期 IS NULL OR (datetime(new.实际迁出日期, '+0 days') IS new.实际迁出日期 AND new.实际迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.实际迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.客户代码 IS NOT old.客户代码 AND NOT (new.客户代码 IS NULL OR (instr(new.客户代码, x'00') = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称')
        WHEN new.客户类型代码 IS NOT old.客户类型代码 AND NOT (new.客户类型代码 IS NULL OR (instr(new.客户类型代码, x'00') = 0 AND (((new.客户类型代码 BETWEEN '!' AND '~' OR new.客户类型代码 BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 楼层信息_形式_增 AFTER INSERT ON 楼层信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 楼层信息_形式_改 AFTER UPDATE OF 代码 ON 楼层信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 房型信息_形式_增 AFTER INSERT ON 房型信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 房型信息_形式_改 AFTER UPDATE OF 代码 ON 房型信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 产权状况_形式_增 AFTER INSERT ON 产权状况 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 产权状况_形式_改 AFTER UPDATE OF 代码 ON 产权状况 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 客户类型_形式_增 AFTER INSERT ON 客户类型 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 客户类型_形式_改 AFTER UPDATE OF 代码 ON 客户类型 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 押金类别_形式_增 AFTER INSERT ON 押金类别 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 押金类别_形式_改 AFTER UPDATE OF 代码 ON 押金类别 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 收费项目_形式_改 AFTER UPDATE OF 操作日期, 单价, 金额, 小区代码, 收费名称 ON 收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 房屋收费项目_形式_改 AFTER UPDATE OF 操作日期, 单价, 预付金额, 金额, 小区代码, 楼宇代码, 房屋代码, 收费名称 ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.预付金额 IS NOT old.预付金额 AND NOT (new.预付金额 IS NULL OR ((typeof(new.预付金额) = 'real' OR typeof(new.预付金额) = 'integer') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND CAST(new.预付金额 * 10000 + ((new.预付金额 > 0) - (new.预付金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.预付金额))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN NOT (new.缴费状态 IS NULL OR (instr(new.缴费状态, x'00') = 0 AND (((new.缴费状态 BETWEEN '!' AND '~' OR new.缴费状态 BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 收费明细表_形式_改 AFTER UPDATE OF 开始日期, 结束日期, 缴费时间, 操作日期, 单价, 收费金额, 收费名称, 关联单位, 小区代码, 楼宇代码, 房屋代码, 年度, 月份, 缴费状态 ON 收费明细表 BEGIN
    SELECT CASE
        WHEN new.开始日期 IS NOT old.开始日期 AND NOT (new.开始日期 IS NULL OR (datetime(new.开始日期, '+0 days') IS new.开始日期 AND new.开始日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.结束日期 IS NOT old.结束日期 AND NOT (new.结束日期 IS NULL OR (datetime(new.结束日期, '+0 days') IS new.结束日期 AND new.结束日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR ((typeof(new.收费金额) = 'real' OR typeof(new.收费金额) = 'integer') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN new.缴费状态 IS NOT old.缴费状态 AND NOT (new.缴费状态 IS NULL OR (instr(new.缴费状态, x'00') = 0 AND (((new.缴费状态 BETWEEN '!' AND '~' OR new.缴费状态 BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
    END;
END;
CREATE TRIGGER 收费汇总表_形式_改 AFTER UPDATE OF 缴费时间, 操作日期, 收费金额, 现金, 支票, 其它金额, 实收金额, 上次零头, 零头, 原零头, 零头移动, 单价, 小区代码, 楼宇代码, 房屋代码, 关联单位, 年度, 月份 ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR ((typeof(new.收费金额) = 'real' OR typeof(new.收费金额) = 'integer') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.现金 IS NOT old.现金 AND NOT (new.现金 IS NULL OR ((typeof(new.现金) = 'real' OR typeof(new.现金) = 'integer') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND CAST(new.现金 * 10000 + ((new.现金 > 0) - (new.现金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.现金))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.支票 IS NOT old.支票 AND NOT (new.支票 IS NULL OR ((typeof(new.支票) = 'real' OR typeof(new.支票) = 'integer') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND CAST(new.支票 * 10000 + ((new.支票 > 0) - (new.支票 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.支票))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.其它金额 IS NOT old.其它金额 AND NOT (new.其它金额 IS NULL OR ((typeof(new.其它金额) = 'real' OR typeof(new.其它金额) = 'integer') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND CAST(new.其它金额 * 10000 + ((new.其它金额 > 0) - (new.其它金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.其它金额))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.实收金额 IS NOT old.实收金额 AND NOT (new.实收金额 IS NULL OR ((typeof(new.实收金额) = 'real' OR typeof(new.实收金额) = 'integer') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND CAST(new.实收金额 * 10000 + ((new.实收金额 > 0) - (new.实收金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.实收金额))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.上次零头 IS NOT old.上次零头 AND NOT (new.上次零头 IS NULL OR ((typeof(new.上次零头) = 'real' OR typeof(new.上次零头) = 'integer') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND CAST(new.上次零头 * 10000 + ((new.上次零头 > 0) - (new.上次零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.上次零头))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR ((typeof(new.零头) = 'real' OR typeof(new.零头) = 'integer') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.原零头 IS NOT old.原零头 AND NOT (new.原零头 IS NULL OR ((typeof(new.原零头) = 'real' OR typeof(new.原零头) = 'integer') AND new.原零头 > -100000000000 AND new.原零头 < 100000000000 AND CAST(new.原零头 * 10000 + ((new.原零头 > 0) - (new.原零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.原零头))
            THEN RAISE(ABORT, '收费汇总表.原零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.零头移动 IS NOT old.零头移动 AND NOT (new.零头移动 IS NULL OR ((typeof(new.零头移动) = 'real' OR typeof(new.零头移动) = 'integer') AND new.零头移动 > -100000000000 AND new.零头移动 < 100000000000 AND CAST(new.零头移动 * 10000 + ((new.零头移动 > 0) - (new.零头移动 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头移动))
            THEN RAISE(ABORT, '收费汇总表.零头移动 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称')
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.押金类别代码 IS NULL OR (instr(new.押金类别代码, x'00') = 0 AND (((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 押金明细表_形式_改 AFTER UPDATE OF 日期, 操作日期, 金额, 小区代码, 楼宇代码, 房屋代码, 押金类别代码 ON 押金明细表 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称')
        WHEN new.押金类别代码 IS NOT old.押金类别代码 AND NOT (new.押金类别代码 IS NULL OR (instr(new.押金类别代码, x'00') = 0 AND (((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 楼宇电表分摊_形式_增 AFTER INSERT ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 楼宇电表分摊_形式_改 AFTER UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 楼宇水表分摊_形式_增 AFTER INSERT ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 楼宇水表分摊_形式_改 AFTER UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.投诉单号 IS NULL OR (instr(new.投诉单号, x'00') = 0 AND (((new.投诉单号 BETWEEN '!' AND '~' OR new.投诉单号 BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 业主投诉表_形式_改 AFTER UPDATE OF 投诉日期, 处理日期, 操作日期, 投诉单号, 小区代码, 楼宇代码, 房屋代码 ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN new.投诉日期 IS NOT old.投诉日期 AND NOT (new.投诉日期 IS NULL OR (datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND new.投诉日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.处理日期 IS NOT old.处理日期 AND NOT (new.处理日期 IS NULL OR (datetime(new.处理日期, '+0 days') IS new.处理日期 AND new.处理日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.投诉单号 IS NOT old.投诉单号 AND NOT (new.投诉单号 IS NULL OR (instr(new.投诉单号, x'00') = 0 AND (((new.投诉单号 BETWEEN '!' AND '~' OR new.投诉单号 BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称')
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称')
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 员工工作日志_形式_改 AFTER UPDATE OF 日期, 阅审日期, 操作日期, 代码, 小区代码 ON 员工工作日志 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.阅审日期 IS NOT old.阅审日期 AND NOT (new.阅审日期 IS NULL OR (datetime(new.阅审日期, '+0 days') IS new.阅审日期 AND new.阅审日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.阅审日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, x'00') = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 保洁项目_形式_改 AFTER UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁项目 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, x'00') = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, x'00') = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 保洁明细表_形式_改 AFTER UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁明细表 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, x'00') = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.设备代码 IS NULL OR (instr(new.设备代码, x'00') = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 设备表_形式_改 AFTER UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND NOT (new.设备代码 IS NULL OR (instr(new.设备代码, x'00') = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称')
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
        WHEN NOT (new.设备代码 IS NULL OR (instr(new.设备代码, x'00') = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;
CREATE TRIGGER 设备维护明细表_形式_改 AFTER UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备维护明细表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND NOT (new.设备代码 IS NULL OR (instr(new.设备代码, x'00') = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称')
    END;
END;

-- The checks of the release that took a nought byte in a name a unique key compares (客户名称,
-- 保洁名称, 设备名称), where the key stops reading and takes two names the program tells apart for one,
-- and judged whether an update changed a value by the column's NOCASE, which stops reading there too.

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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼层代码 IS NULL OR (instr(new.楼层代码, x'00') = 0 AND (((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼层代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房型代码 IS NULL OR (instr(new.房型代码, x'00') = 0 AND (((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房型代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.产权状况代码 IS NULL OR (instr(new.产权状况代码, x'00') = 0 AND (((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.产权状况代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '房屋资料.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 房屋资料_形式_改 AFTER UPDATE OF 迁入日期, 入伙日期, 迁出日期, 操作日期, 零头, 押金, 小区代码, 楼宇代码, 房屋代码, 楼层代码, 房型代码, 产权状况代码, 关联单位 ON 房屋资料 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.入伙日期 IS NOT old.入伙日期 AND NOT (new.入伙日期 IS NULL OR (datetime(new.入伙日期, '+0 days') IS new.入伙日期 AND new.入伙日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.入伙日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.迁出日期 IS NOT old.迁出日期 AND NOT (new.迁出日期 IS NULL OR (datetime(new.迁出日期, '+0 days') IS new.迁出日期 AND new.迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR ((typeof(new.零头) = 'real' OR typeof(new.零头) = 'integer') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '房屋资料.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.押金 IS NOT old.押金 AND NOT (new.押金 IS NULL OR ((typeof(new.押金) = 'real' OR typeof(new.押金) = 'integer') AND new.押金 > -100000000000 AND new.押金 < 100000000000 AND CAST(new.押金 * 10000 + ((new.押金 > 0) - (new.押金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.押金))
            THEN RAISE(ABORT, '房屋资料.押金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼层代码 IS NOT old.楼层代码 AND NOT (new.楼层代码 IS NULL OR (instr(new.楼层代码, x'00') = 0 AND (((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼层代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房型代码 IS NOT old.房型代码 AND NOT (new.房型代码 IS NULL OR (instr(new.房型代码, x'00') = 0 AND (((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房型代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称') END
        WHEN new.产权状况代码 IS NOT old.产权状况代码 AND NOT (new.产权状况代码 IS NULL OR (instr(new.产权状况代码, x'00') = 0 AND (((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.产权状况代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '房屋资料.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 客户资料_形式_增 AFTER INSERT ON 客户资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.客户代码 IS NULL OR (instr(new.客户代码, x'00') = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 客户资料_形式_改 AFTER UPDATE OF 操作日期, 客户代码, 房屋代码 ON 客户资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.客户代码 IS NOT old.客户代码 AND NOT (new.客户代码 IS NULL OR (instr(new.客户代码, x'00') = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称') END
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户代码 IS NULL OR (instr(new.客户代码, x'00') = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户类型代码 IS NULL OR (instr(new.客户类型代码, x'00') = 0 AND (((new.客户类型代码 BETWEEN '!' AND '~' OR new.客户类型代码 BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户类型代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 房屋租赁表_形式_改 AFTER UPDATE OF 迁入日期, 预计迁出日期, 实际迁出日期, 操作日期, 小区代码, 楼宇代码, 房屋代码, 客户代码, 客户类型代码 ON 房屋租赁表 BEGIN
    SELECT CASE
        WHEN new.迁入日期 IS NOT old.迁入日期 AND NOT (new.迁入日期 IS NULL OR (datetime(new.迁入日期, '+0 days') IS new.迁入日期 AND new.迁入日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.迁入日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.预计迁出日期 IS NOT old.预计迁出日期 AND NOT (new.预计迁出日期 IS NULL OR (datetime(new.预计迁出日期, '+0 days') IS new.预计迁出日期 AND new.预计迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.预计迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.实际迁出日期 IS NOT old.实际迁出日期 AND NOT (new.实际迁出日期 IS NULL OR (datetime(new.实际迁出日期, '+0 days') IS new.实际迁出日期 AND new.实际迁出日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.实际迁出日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋租赁表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户代码 IS NOT old.客户代码 AND NOT (new.客户代码 IS NULL OR (instr(new.客户代码, x'00') = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户类型代码 IS NOT old.客户类型代码 AND NOT (new.客户类型代码 IS NULL OR (instr(new.客户类型代码, x'00') = 0 AND (((new.客户类型代码 BETWEEN '!' AND '~' OR new.客户类型代码 BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户类型代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称') END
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
        WHEN NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, x'00') = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 保洁项目_形式_改 AFTER UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁项目 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, x'00') = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称') END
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
        WHEN NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, x'00') = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 保洁明细表_形式_改 AFTER UPDATE OF 本次保洁日期, 下次保洁日期, 操作日期, 保洁代码, 小区代码 ON 保洁明细表 BEGIN
    SELECT CASE
        WHEN new.本次保洁日期 IS NOT old.本次保洁日期 AND NOT (new.本次保洁日期 IS NULL OR (datetime(new.本次保洁日期, '+0 days') IS new.本次保洁日期 AND new.本次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.本次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次保洁日期 IS NOT old.下次保洁日期 AND NOT (new.下次保洁日期 IS NULL OR (datetime(new.下次保洁日期, '+0 days') IS new.下次保洁日期 AND new.下次保洁日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.下次保洁日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '保洁明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.保洁代码 IS NOT old.保洁代码 AND NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, x'00') = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称') END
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
        WHEN NOT (new.设备代码 IS NULL OR (instr(new.设备代码, x'00') = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 设备表_形式_改 AFTER UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND NOT (new.设备代码 IS NULL OR (instr(new.设备代码, x'00') = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称') END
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
        WHEN NOT (new.设备代码 IS NULL OR (instr(new.设备代码, x'00') = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 设备维护明细表_形式_改 AFTER UPDATE OF 本次维护日期, 下次维护日期, 操作日期, 设备代码, 小区代码 ON 设备维护明细表 BEGIN
    SELECT CASE
        WHEN new.本次维护日期 IS NOT old.本次维护日期 AND NOT (new.本次维护日期 IS NULL OR (datetime(new.本次维护日期, '+0 days') IS new.本次维护日期 AND new.本次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.本次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.下次维护日期 IS NOT old.下次维护日期 AND NOT (new.下次维护日期 IS NULL OR (datetime(new.下次维护日期, '+0 days') IS new.下次维护日期 AND new.下次维护日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.下次维护日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '设备维护明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.设备代码 IS NOT old.设备代码 AND NOT (new.设备代码 IS NULL OR (instr(new.设备代码, x'00') = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 权限表_形式_改 AFTER UPDATE OF 操作日期, 代码, 小区代码 ON 权限表 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 权限小区表_形式_改 AFTER UPDATE OF 代码, 小区代码 ON 权限小区表 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 小区资料_形式_改 AFTER UPDATE OF 操作日期, 小区代码 ON 小区资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '小区资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇资料_形式_改 AFTER UPDATE OF 建成日期, 操作日期, 小区代码, 楼宇代码 ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN new.建成日期 IS NOT old.建成日期 AND NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 关联单位_形式_改 AFTER UPDATE OF 操作日期, 关联单位, 小区代码 ON 关联单位 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '关联单位.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '关联单位.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼层信息_形式_改 AFTER UPDATE OF 代码 ON 楼层信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '楼层信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 房型信息_形式_改 AFTER UPDATE OF 代码 ON 房型信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '房型信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 产权状况_形式_改 AFTER UPDATE OF 代码 ON 产权状况 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '产权状况.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 客户类型_形式_改 AFTER UPDATE OF 代码 ON 客户类型 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '客户类型.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 押金类别_形式_改 AFTER UPDATE OF 代码 ON 押金类别 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '押金类别.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 收费项目_形式_改 AFTER UPDATE OF 操作日期, 单价, 金额, 小区代码, 收费名称 ON 收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 房屋收费项目_形式_改 AFTER UPDATE OF 操作日期, 单价, 预付金额, 金额, 小区代码, 楼宇代码, 房屋代码, 收费名称 ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.预付金额 IS NOT old.预付金额 AND NOT (new.预付金额 IS NULL OR ((typeof(new.预付金额) = 'real' OR typeof(new.预付金额) = 'integer') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND CAST(new.预付金额 * 10000 + ((new.预付金额 > 0) - (new.预付金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.预付金额))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 收费明细表_形式_改 AFTER UPDATE OF 开始日期, 结束日期, 缴费时间, 操作日期, 单价, 收费金额, 收费名称, 关联单位, 小区代码, 楼宇代码, 房屋代码, 年度, 月份, 缴费状态 ON 收费明细表 BEGIN
    SELECT CASE
        WHEN new.开始日期 IS NOT old.开始日期 AND NOT (new.开始日期 IS NULL OR (datetime(new.开始日期, '+0 days') IS new.开始日期 AND new.开始日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.开始日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.结束日期 IS NOT old.结束日期 AND NOT (new.结束日期 IS NULL OR (datetime(new.结束日期, '+0 days') IS new.结束日期 AND new.结束日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.结束日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费明细表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR ((typeof(new.收费金额) = 'real' OR typeof(new.收费金额) = 'integer') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费明细表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费明细表.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费明细表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN new.缴费状态 IS NOT old.缴费状态 AND NOT (new.缴费状态 IS NULL OR (instr(new.缴费状态, x'00') = 0 AND (((new.缴费状态 BETWEEN '!' AND '~' OR new.缴费状态 BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费状态, x'00') > 0 THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 收费汇总表_形式_改 AFTER UPDATE OF 缴费时间, 操作日期, 收费金额, 现金, 支票, 其它金额, 实收金额, 上次零头, 零头, 原零头, 零头移动, 单价, 小区代码, 楼宇代码, 房屋代码, 关联单位, 年度, 月份 ON 收费汇总表 BEGIN
    SELECT CASE
        WHEN new.缴费时间 IS NOT old.缴费时间 AND NOT (new.缴费时间 IS NULL OR (datetime(new.缴费时间, '+0 days') IS new.缴费时间 AND new.缴费时间 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费汇总表.缴费时间 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费汇总表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.收费金额 IS NOT old.收费金额 AND NOT (new.收费金额 IS NULL OR ((typeof(new.收费金额) = 'real' OR typeof(new.收费金额) = 'integer') AND new.收费金额 > -100000000000 AND new.收费金额 < 100000000000 AND CAST(new.收费金额 * 10000 + ((new.收费金额 > 0) - (new.收费金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.收费金额))
            THEN RAISE(ABORT, '收费汇总表.收费金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.现金 IS NOT old.现金 AND NOT (new.现金 IS NULL OR ((typeof(new.现金) = 'real' OR typeof(new.现金) = 'integer') AND new.现金 > -100000000000 AND new.现金 < 100000000000 AND CAST(new.现金 * 10000 + ((new.现金 > 0) - (new.现金 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.现金))
            THEN RAISE(ABORT, '收费汇总表.现金 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.支票 IS NOT old.支票 AND NOT (new.支票 IS NULL OR ((typeof(new.支票) = 'real' OR typeof(new.支票) = 'integer') AND new.支票 > -100000000000 AND new.支票 < 100000000000 AND CAST(new.支票 * 10000 + ((new.支票 > 0) - (new.支票 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.支票))
            THEN RAISE(ABORT, '收费汇总表.支票 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.其它金额 IS NOT old.其它金额 AND NOT (new.其它金额 IS NULL OR ((typeof(new.其它金额) = 'real' OR typeof(new.其它金额) = 'integer') AND new.其它金额 > -100000000000 AND new.其它金额 < 100000000000 AND CAST(new.其它金额 * 10000 + ((new.其它金额 > 0) - (new.其它金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.其它金额))
            THEN RAISE(ABORT, '收费汇总表.其它金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.实收金额 IS NOT old.实收金额 AND NOT (new.实收金额 IS NULL OR ((typeof(new.实收金额) = 'real' OR typeof(new.实收金额) = 'integer') AND new.实收金额 > -100000000000 AND new.实收金额 < 100000000000 AND CAST(new.实收金额 * 10000 + ((new.实收金额 > 0) - (new.实收金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.实收金额))
            THEN RAISE(ABORT, '收费汇总表.实收金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.上次零头 IS NOT old.上次零头 AND NOT (new.上次零头 IS NULL OR ((typeof(new.上次零头) = 'real' OR typeof(new.上次零头) = 'integer') AND new.上次零头 > -100000000000 AND new.上次零头 < 100000000000 AND CAST(new.上次零头 * 10000 + ((new.上次零头 > 0) - (new.上次零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.上次零头))
            THEN RAISE(ABORT, '收费汇总表.上次零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.零头 IS NOT old.零头 AND NOT (new.零头 IS NULL OR ((typeof(new.零头) = 'real' OR typeof(new.零头) = 'integer') AND new.零头 > -100000000000 AND new.零头 < 100000000000 AND CAST(new.零头 * 10000 + ((new.零头 > 0) - (new.零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头))
            THEN RAISE(ABORT, '收费汇总表.零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.原零头 IS NOT old.原零头 AND NOT (new.原零头 IS NULL OR ((typeof(new.原零头) = 'real' OR typeof(new.原零头) = 'integer') AND new.原零头 > -100000000000 AND new.原零头 < 100000000000 AND CAST(new.原零头 * 10000 + ((new.原零头 > 0) - (new.原零头 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.原零头))
            THEN RAISE(ABORT, '收费汇总表.原零头 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.零头移动 IS NOT old.零头移动 AND NOT (new.零头移动 IS NULL OR ((typeof(new.零头移动) = 'real' OR typeof(new.零头移动) = 'integer') AND new.零头移动 > -100000000000 AND new.零头移动 < 100000000000 AND CAST(new.零头移动 * 10000 + ((new.零头移动 > 0) - (new.零头移动 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.零头移动))
            THEN RAISE(ABORT, '收费汇总表.零头移动 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.单价 IS NOT old.单价 AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费汇总表.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 收据号码_形式_改 AFTER UPDATE OF 年度 ON 收据号码 BEGIN
    SELECT CASE
        WHEN new.年度 IS NOT old.年度 AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收据号码.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 押金明细表_形式_改 AFTER UPDATE OF 日期, 操作日期, 金额, 小区代码, 楼宇代码, 房屋代码, 押金类别代码 ON 押金明细表 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.金额 IS NOT old.金额 AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.押金类别代码 IS NOT old.押金类别代码 AND NOT (new.押金类别代码 IS NULL OR (instr(new.押金类别代码, x'00') = 0 AND (((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.押金类别代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_改 AFTER UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_改 AFTER UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 业主投诉表_形式_改 AFTER UPDATE OF 投诉日期, 处理日期, 操作日期, 投诉单号, 小区代码, 楼宇代码, 房屋代码 ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN new.投诉日期 IS NOT old.投诉日期 AND NOT (new.投诉日期 IS NULL OR (datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND new.投诉日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.处理日期 IS NOT old.处理日期 AND NOT (new.处理日期 IS NULL OR (datetime(new.处理日期, '+0 days') IS new.处理日期 AND new.处理日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.投诉单号 IS NOT old.投诉单号 AND NOT (new.投诉单号 IS NULL OR (instr(new.投诉单号, x'00') = 0 AND (((new.投诉单号 BETWEEN '!' AND '~' OR new.投诉单号 BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.投诉单号, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 员工工作日志_形式_改 AFTER UPDATE OF 日期, 阅审日期, 操作日期, 代码, 小区代码 ON 员工工作日志 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.阅审日期 IS NOT old.阅审日期 AND NOT (new.阅审日期 IS NULL OR (datetime(new.阅审日期, '+0 days') IS new.阅审日期 AND new.阅审日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.阅审日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '员工工作日志.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '员工工作日志.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '员工工作日志.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '员工工作日志.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

-- The checks of the release that took a payment method (缴费方式) with blanks around it, which
-- the links of the bills and the deposit offsets to their payments compare exactly.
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
    END;
END;
CREATE TRIGGER 收费汇总表_形式_改 AFTER UPDATE OF 缴费时间, 操作日期, 收费金额, 现金, 支票, 其它金额, 实收金额, 上次零头, 零头, 原零头, 零头移动, 单价, 小区代码, 楼宇代码, 房屋代码, 关联单位, 年度, 月份 ON 收费汇总表 BEGIN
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.年度 IS NOT old.年度 COLLATE BINARY AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 COLLATE BINARY AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.押金类别代码 IS NULL OR (instr(new.押金类别代码, x'00') = 0 AND (((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.押金类别代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 押金明细表_形式_改 AFTER UPDATE OF 日期, 操作日期, 金额, 小区代码, 楼宇代码, 房屋代码, 押金类别代码 ON 押金明细表 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 COLLATE BINARY AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.金额 IS NOT old.金额 COLLATE BINARY AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.押金类别代码 IS NOT old.押金类别代码 COLLATE BINARY AND NOT (new.押金类别代码 IS NULL OR (instr(new.押金类别代码, x'00') = 0 AND (((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.押金类别代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称') END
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.押金类别代码 IS NULL OR (instr(new.押金类别代码, x'00') = 0 AND (((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.押金类别代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.缴费方式 IS NULL OR (instr(new.缴费方式, x'00') = 0 AND (((new.缴费方式 BETWEEN '!' AND '~' OR new.缴费方式 BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '押金明细表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.缴费方式 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 押金明细表_形式_改 AFTER UPDATE OF 日期, 操作日期, 金额, 小区代码, 楼宇代码, 房屋代码, 押金类别代码, 缴费方式 ON 押金明细表 BEGIN
    SELECT CASE
        WHEN new.日期 IS NOT old.日期 COLLATE BINARY AND NOT (new.日期 IS NULL OR (datetime(new.日期, '+0 days') IS new.日期 AND new.日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '押金明细表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.金额 IS NOT old.金额 COLLATE BINARY AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '押金明细表.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.押金类别代码 IS NOT old.押金类别代码 COLLATE BINARY AND NOT (new.押金类别代码 IS NULL OR (instr(new.押金类别代码, x'00') = 0 AND (((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.押金类别代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称') END
        WHEN new.缴费方式 IS NOT old.缴费方式 COLLATE BINARY AND NOT (new.缴费方式 IS NULL OR (instr(new.缴费方式, x'00') = 0 AND (((new.缴费方式 BETWEEN '!' AND '~' OR new.缴费方式 BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '押金明细表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.缴费方式 只能保存前后没有空格的代码或名称') END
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
        WHEN NOT (new.投诉单号 IS NULL OR (instr(new.投诉单号, x'00') = 0 AND (((new.投诉单号 BETWEEN '!' AND '~' OR new.投诉单号 BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.投诉单号, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 业主投诉表_形式_改 AFTER UPDATE OF 投诉日期, 处理日期, 操作日期, 投诉单号, 小区代码, 楼宇代码, 房屋代码 ON 业主投诉表 BEGIN
    SELECT CASE
        WHEN new.投诉日期 IS NOT old.投诉日期 COLLATE BINARY AND NOT (new.投诉日期 IS NULL OR (datetime(new.投诉日期, '+0 days') IS new.投诉日期 AND new.投诉日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.投诉日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.处理日期 IS NOT old.处理日期 COLLATE BINARY AND NOT (new.处理日期 IS NULL OR (datetime(new.处理日期, '+0 days') IS new.处理日期 AND new.处理日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.处理日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '业主投诉表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.投诉单号 IS NOT old.投诉单号 COLLATE BINARY AND NOT (new.投诉单号 IS NULL OR (instr(new.投诉单号, x'00') = 0 AND (((new.投诉单号 BETWEEN '!' AND '~' OR new.投诉单号 BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.投诉单号, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称') END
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼层代码 IS NULL OR (instr(new.楼层代码, x'00') = 0 AND (((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼层代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房型代码 IS NULL OR (instr(new.房型代码, x'00') = 0 AND (((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房型代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.产权状况代码 IS NULL OR (instr(new.产权状况代码, x'00') = 0 AND (((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.产权状况代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '房屋资料.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户名称 IS NULL OR instr(new.客户名称, x'00') = 0)
            THEN RAISE(ABORT, '房屋资料.客户名称 只能保存不含零字节（U+0000）的名称')
    END;
END;

CREATE TRIGGER 房屋资料_形式_改 AFTER UPDATE OF 迁入日期, 入伙日期, 迁出日期, 操作日期, 零头, 押金, 小区代码, 楼宇代码, 房屋代码, 楼层代码, 房型代码, 产权状况代码, 关联单位, 客户名称 ON 房屋资料 BEGIN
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼层代码 IS NOT old.楼层代码 COLLATE BINARY AND NOT (new.楼层代码 IS NULL OR (instr(new.楼层代码, x'00') = 0 AND (((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼层代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房型代码 IS NOT old.房型代码 COLLATE BINARY AND NOT (new.房型代码 IS NULL OR (instr(new.房型代码, x'00') = 0 AND (((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房型代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称') END
        WHEN new.产权状况代码 IS NOT old.产权状况代码 COLLATE BINARY AND NOT (new.产权状况代码 IS NULL OR (instr(new.产权状况代码, x'00') = 0 AND (((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.产权状况代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '房屋资料.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.客户名称 IS NOT old.客户名称 COLLATE BINARY AND NOT (new.客户名称 IS NULL OR instr(new.客户名称, x'00') = 0)
            THEN RAISE(ABORT, '房屋资料.客户名称 只能保存不含零字节（U+0000）的名称')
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 收费项目_形式_改 AFTER UPDATE OF 操作日期, 单价, 金额, 小区代码, 收费名称 ON 收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 COLLATE BINARY AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 COLLATE BINARY AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称') END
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 房屋收费项目_形式_改 AFTER UPDATE OF 操作日期, 单价, 预付金额, 金额, 小区代码, 楼宇代码, 房屋代码, 收费名称 ON 房屋收费项目 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '房屋收费项目.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.单价 IS NOT old.单价 COLLATE BINARY AND NOT (new.单价 IS NULL OR ((typeof(new.单价) = 'real' OR typeof(new.单价) = 'integer') AND new.单价 > -100000000000 AND new.单价 < 100000000000 AND CAST(new.单价 * 10000 + ((new.单价 > 0) - (new.单价 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.单价))
            THEN RAISE(ABORT, '房屋收费项目.单价 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.预付金额 IS NOT old.预付金额 COLLATE BINARY AND NOT (new.预付金额 IS NULL OR ((typeof(new.预付金额) = 'real' OR typeof(new.预付金额) = 'integer') AND new.预付金额 > -100000000000 AND new.预付金额 < 100000000000 AND CAST(new.预付金额 * 10000 + ((new.预付金额 > 0) - (new.预付金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.预付金额))
            THEN RAISE(ABORT, '房屋收费项目.预付金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.金额 IS NOT old.金额 COLLATE BINARY AND NOT (new.金额 IS NULL OR ((typeof(new.金额) = 'real' OR typeof(new.金额) = 'integer') AND new.金额 > -100000000000 AND new.金额 < 100000000000 AND CAST(new.金额 * 10000 + ((new.金额 > 0) - (new.金额 < 0)) * 0.5 AS INTEGER) / 10000.0 = new.金额))
            THEN RAISE(ABORT, '房屋收费项目.金额 只能保存金额数字（最多四位小数，绝对值小于 100000000000）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称') END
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
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费明细表.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费明细表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN NOT (new.缴费状态 IS NULL OR (instr(new.缴费状态, x'00') = 0 AND (((new.缴费状态 BETWEEN '!' AND '~' OR new.缴费状态 BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费状态, x'00') > 0 THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称') END
    END;
END;
CREATE TRIGGER 收费明细表_形式_改 AFTER UPDATE OF 开始日期, 结束日期, 缴费时间, 操作日期, 单价, 收费金额, 收费名称, 关联单位, 小区代码, 楼宇代码, 房屋代码, 年度, 月份, 缴费状态 ON 收费明细表 BEGIN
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
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费明细表.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费明细表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.年度 IS NOT old.年度 COLLATE BINARY AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 COLLATE BINARY AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN new.缴费状态 IS NOT old.缴费状态 COLLATE BINARY AND NOT (new.缴费状态 IS NULL OR (instr(new.缴费状态, x'00') = 0 AND (((new.缴费状态 BETWEEN '!' AND '~' OR new.缴费状态 BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费状态, x'00') > 0 THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称') END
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.缴费方式 IS NULL OR (instr(new.缴费方式, x'00') = 0 AND (((new.缴费方式 BETWEEN '!' AND '~' OR new.缴费方式 BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
    END;
END;
CREATE TRIGGER 收费汇总表_形式_改 AFTER UPDATE OF 缴费时间, 操作日期, 收费金额, 现金, 支票, 其它金额, 实收金额, 上次零头, 零头, 原零头, 零头移动, 单价, 小区代码, 楼宇代码, 房屋代码, 关联单位, 缴费方式, 年度, 月份 ON 收费汇总表 BEGIN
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.缴费方式 IS NOT old.缴费方式 COLLATE BINARY AND NOT (new.缴费方式 IS NULL OR (instr(new.缴费方式, x'00') = 0 AND (((new.缴费方式 BETWEEN '!' AND '~' OR new.缴费方式 BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN new.年度 IS NOT old.年度 COLLATE BINARY AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 COLLATE BINARY AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
    END;
END;

-- The checks of the release that sought a nought byte as bytes (instr(x, x'00')), which in a text
-- copies both values for each row: they take and refuse the same values as today's.
CREATE TRIGGER 权限表_形式_增 AFTER INSERT ON 权限表 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 权限表_形式_改 AFTER UPDATE OF 操作日期, 代码, 小区代码 ON 权限表 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 权限小区表_形式_增 AFTER INSERT ON 权限小区表 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 权限小区表_形式_改 AFTER UPDATE OF 代码, 小区代码 ON 权限小区表 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 小区资料_形式_增 AFTER INSERT ON 小区资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '小区资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 小区资料_形式_改 AFTER UPDATE OF 操作日期, 小区代码 ON 小区资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '小区资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇资料_形式_增 AFTER INSERT ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇资料_形式_改 AFTER UPDATE OF 建成日期, 操作日期, 小区代码, 楼宇代码 ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN new.建成日期 IS NOT old.建成日期 COLLATE BINARY AND NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼层代码 IS NULL OR (instr(new.楼层代码, x'00') = 0 AND (((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼层代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房型代码 IS NULL OR (instr(new.房型代码, x'00') = 0 AND (((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房型代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.产权状况代码 IS NULL OR (instr(new.产权状况代码, x'00') = 0 AND (((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.产权状况代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '房屋资料.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户名称 IS NULL OR instr(new.客户名称, x'00') = 0)
            THEN RAISE(ABORT, '房屋资料.客户名称 只能保存不含零字节（U+0000）的名称')
        WHEN NOT (new.使用状况 IS NULL OR (instr(new.使用状况, x'00') = 0 AND (((new.使用状况 BETWEEN '!' AND '~' OR new.使用状况 BETWEEN '一' AND '鿿') AND (substr(new.使用状况, -1) BETWEEN '!' AND '~' OR substr(new.使用状况, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.使用状况) <> 'blob' AND length(new.使用状况) = length(trim(new.使用状况, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼层代码 IS NOT old.楼层代码 COLLATE BINARY AND NOT (new.楼层代码 IS NULL OR (instr(new.楼层代码, x'00') = 0 AND (((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼层代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房型代码 IS NOT old.房型代码 COLLATE BINARY AND NOT (new.房型代码 IS NULL OR (instr(new.房型代码, x'00') = 0 AND (((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房型代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称') END
        WHEN new.产权状况代码 IS NOT old.产权状况代码 COLLATE BINARY AND NOT (new.产权状况代码 IS NULL OR (instr(new.产权状况代码, x'00') = 0 AND (((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.产权状况代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '房屋资料.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.客户名称 IS NOT old.客户名称 COLLATE BINARY AND NOT (new.客户名称 IS NULL OR instr(new.客户名称, x'00') = 0)
            THEN RAISE(ABORT, '房屋资料.客户名称 只能保存不含零字节（U+0000）的名称')
        WHEN new.使用状况 IS NOT old.使用状况 COLLATE BINARY AND NOT (new.使用状况 IS NULL OR (instr(new.使用状况, x'00') = 0 AND (((new.使用状况 BETWEEN '!' AND '~' OR new.使用状况 BETWEEN '一' AND '鿿') AND (substr(new.使用状况, -1) BETWEEN '!' AND '~' OR substr(new.使用状况, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.使用状况) <> 'blob' AND length(new.使用状况) = length(trim(new.使用状况, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.使用状况, x'00') > 0 THEN RAISE(ABORT, '房屋资料.使用状况 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.使用状况 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 关联单位_形式_增 AFTER INSERT ON 关联单位 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '关联单位.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '关联单位.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 关联单位_形式_改 AFTER UPDATE OF 操作日期, 关联单位, 小区代码 ON 关联单位 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '关联单位.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '关联单位.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 客户资料_形式_增 AFTER INSERT ON 客户资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.客户代码 IS NULL OR (instr(new.客户代码, x'00') = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户名称 IS NULL OR instr(new.客户名称, x'00') = 0)
            THEN RAISE(ABORT, '客户资料.客户名称 只能保存不含零字节（U+0000）的名称')
    END;
END;

CREATE TRIGGER 客户资料_形式_改 AFTER UPDATE OF 操作日期, 客户代码, 房屋代码, 客户名称 ON 客户资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.客户代码 IS NOT old.客户代码 COLLATE BINARY AND NOT (new.客户代码 IS NULL OR (instr(new.客户代码, x'00') = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户名称 IS NOT old.客户名称 COLLATE BINARY AND NOT (new.客户名称 IS NULL OR instr(new.客户名称, x'00') = 0)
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户代码 IS NULL OR (instr(new.客户代码, x'00') = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户类型代码 IS NULL OR (instr(new.客户类型代码, x'00') = 0 AND (((new.客户类型代码 BETWEEN '!' AND '~' OR new.客户类型代码 BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户类型代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户名称 IS NULL OR instr(new.客户名称, x'00') = 0)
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户代码 IS NOT old.客户代码 COLLATE BINARY AND NOT (new.客户代码 IS NULL OR (instr(new.客户代码, x'00') = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户类型代码 IS NOT old.客户类型代码 COLLATE BINARY AND NOT (new.客户类型代码 IS NULL OR (instr(new.客户类型代码, x'00') = 0 AND (((new.客户类型代码 BETWEEN '!' AND '~' OR new.客户类型代码 BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户类型代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户名称 IS NOT old.客户名称 COLLATE BINARY AND NOT (new.客户名称 IS NULL OR instr(new.客户名称, x'00') = 0)
            THEN RAISE(ABORT, '房屋租赁表.客户名称 只能保存不含零字节（U+0000）的名称')
    END;
END;

CREATE TRIGGER 楼层信息_形式_增 AFTER INSERT ON 楼层信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '楼层信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼层信息_形式_改 AFTER UPDATE OF 代码 ON 楼层信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '楼层信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 房型信息_形式_增 AFTER INSERT ON 房型信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '房型信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 房型信息_形式_改 AFTER UPDATE OF 代码 ON 房型信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '房型信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 产权状况_形式_增 AFTER INSERT ON 产权状况 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '产权状况.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 产权状况_形式_改 AFTER UPDATE OF 代码 ON 产权状况 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '产权状况.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 客户类型_形式_增 AFTER INSERT ON 客户类型 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '客户类型.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 客户类型_形式_改 AFTER UPDATE OF 代码 ON 客户类型 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '客户类型.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 押金类别_形式_增 AFTER INSERT ON 押金类别 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '押金类别.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 押金类别_形式_改 AFTER UPDATE OF 代码 ON 押金类别 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.停止收费 IS NULL OR (instr(new.停止收费, x'00') = 0 AND (((new.停止收费 BETWEEN '!' AND '~' OR new.停止收费 BETWEEN '一' AND '鿿') AND (substr(new.停止收费, -1) BETWEEN '!' AND '~' OR substr(new.停止收费, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.停止收费) <> 'blob' AND length(new.停止收费) = length(trim(new.停止收费, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.停止收费, x'00') > 0 THEN RAISE(ABORT, '收费项目.停止收费 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.停止收费 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.计算公式 IS NULL OR (instr(new.计算公式, x'00') = 0 AND (((new.计算公式 BETWEEN '!' AND '~' OR new.计算公式 BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '收费项目.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费面积 IS NULL OR (instr(new.收费面积, x'00') = 0 AND (((new.收费面积 BETWEEN '!' AND '~' OR new.收费面积 BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费周期 IS NULL OR (instr(new.收费周期, x'00') = 0 AND (((new.收费周期 BETWEEN '!' AND '~' OR new.收费周期 BETWEEN '一' AND '鿿') AND (substr(new.收费周期, -1) BETWEEN '!' AND '~' OR substr(new.收费周期, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费周期) <> 'blob' AND length(new.收费周期) = length(trim(new.收费周期, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费周期, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费周期 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费周期 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费类别 IS NULL OR (instr(new.收费类别, x'00') = 0 AND (((new.收费类别 BETWEEN '!' AND '~' OR new.收费类别 BETWEEN '一' AND '鿿') AND (substr(new.收费类别, -1) BETWEEN '!' AND '~' OR substr(new.收费类别, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费类别) <> 'blob' AND length(new.收费类别) = length(trim(new.收费类别, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN new.停止收费 IS NOT old.停止收费 COLLATE BINARY AND NOT (new.停止收费 IS NULL OR (instr(new.停止收费, x'00') = 0 AND (((new.停止收费 BETWEEN '!' AND '~' OR new.停止收费 BETWEEN '一' AND '鿿') AND (substr(new.停止收费, -1) BETWEEN '!' AND '~' OR substr(new.停止收费, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.停止收费) <> 'blob' AND length(new.停止收费) = length(trim(new.停止收费, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.停止收费, x'00') > 0 THEN RAISE(ABORT, '收费项目.停止收费 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.停止收费 只能保存前后没有空格的代码或名称') END
        WHEN new.计算公式 IS NOT old.计算公式 COLLATE BINARY AND NOT (new.计算公式 IS NULL OR (instr(new.计算公式, x'00') = 0 AND (((new.计算公式 BETWEEN '!' AND '~' OR new.计算公式 BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '收费项目.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN new.收费面积 IS NOT old.收费面积 COLLATE BINARY AND NOT (new.收费面积 IS NULL OR (instr(new.收费面积, x'00') = 0 AND (((new.收费面积 BETWEEN '!' AND '~' OR new.收费面积 BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN new.收费周期 IS NOT old.收费周期 COLLATE BINARY AND NOT (new.收费周期 IS NULL OR (instr(new.收费周期, x'00') = 0 AND (((new.收费周期 BETWEEN '!' AND '~' OR new.收费周期 BETWEEN '一' AND '鿿') AND (substr(new.收费周期, -1) BETWEEN '!' AND '~' OR substr(new.收费周期, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费周期) <> 'blob' AND length(new.收费周期) = length(trim(new.收费周期, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费周期, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费周期 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费周期 只能保存前后没有空格的代码或名称') END
        WHEN new.收费类别 IS NOT old.收费类别 COLLATE BINARY AND NOT (new.收费类别 IS NULL OR (instr(new.收费类别, x'00') = 0 AND (((new.收费类别 BETWEEN '!' AND '~' OR new.收费类别 BETWEEN '一' AND '鿿') AND (substr(new.收费类别, -1) BETWEEN '!' AND '~' OR substr(new.收费类别, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费类别) <> 'blob' AND length(new.收费类别) = length(trim(new.收费类别, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.计算公式 IS NULL OR (instr(new.计算公式, x'00') = 0 AND (((new.计算公式 BETWEEN '!' AND '~' OR new.计算公式 BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费面积 IS NULL OR (instr(new.收费面积, x'00') = 0 AND (((new.收费面积 BETWEEN '!' AND '~' OR new.收费面积 BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费周期 IS NULL OR (instr(new.收费周期, x'00') = 0 AND (((new.收费周期 BETWEEN '!' AND '~' OR new.收费周期 BETWEEN '一' AND '鿿') AND (substr(new.收费周期, -1) BETWEEN '!' AND '~' OR substr(new.收费周期, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费周期) <> 'blob' AND length(new.收费周期) = length(trim(new.收费周期, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费周期, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费周期 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费周期 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费类别 IS NULL OR (instr(new.收费类别, x'00') = 0 AND (((new.收费类别 BETWEEN '!' AND '~' OR new.收费类别 BETWEEN '一' AND '鿿') AND (substr(new.收费类别, -1) BETWEEN '!' AND '~' OR substr(new.收费类别, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费类别) <> 'blob' AND length(new.收费类别) = length(trim(new.收费类别, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN new.计算公式 IS NOT old.计算公式 COLLATE BINARY AND NOT (new.计算公式 IS NULL OR (instr(new.计算公式, x'00') = 0 AND (((new.计算公式 BETWEEN '!' AND '~' OR new.计算公式 BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN new.收费面积 IS NOT old.收费面积 COLLATE BINARY AND NOT (new.收费面积 IS NULL OR (instr(new.收费面积, x'00') = 0 AND (((new.收费面积 BETWEEN '!' AND '~' OR new.收费面积 BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN new.收费周期 IS NOT old.收费周期 COLLATE BINARY AND NOT (new.收费周期 IS NULL OR (instr(new.收费周期, x'00') = 0 AND (((new.收费周期 BETWEEN '!' AND '~' OR new.收费周期 BETWEEN '一' AND '鿿') AND (substr(new.收费周期, -1) BETWEEN '!' AND '~' OR substr(new.收费周期, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费周期) <> 'blob' AND length(new.收费周期) = length(trim(new.收费周期, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费周期, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费周期 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费周期 只能保存前后没有空格的代码或名称') END
        WHEN new.收费类别 IS NOT old.收费类别 COLLATE BINARY AND NOT (new.收费类别 IS NULL OR (instr(new.收费类别, x'00') = 0 AND (((new.收费类别 BETWEEN '!' AND '~' OR new.收费类别 BETWEEN '一' AND '鿿') AND (substr(new.收费类别, -1) BETWEEN '!' AND '~' OR substr(new.收费类别, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费类别) <> 'blob' AND length(new.收费类别) = length(trim(new.收费类别, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费明细表.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费明细表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN NOT (new.缴费状态 IS NULL OR (instr(new.缴费状态, x'00') = 0 AND (((new.缴费状态 BETWEEN '!' AND '~' OR new.缴费状态 BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费状态, x'00') > 0 THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.计算公式 IS NULL OR (instr(new.计算公式, x'00') = 0 AND (((new.计算公式 BETWEEN '!' AND '~' OR new.计算公式 BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '收费明细表.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费面积 IS NULL OR (instr(new.收费面积, x'00') = 0 AND (((new.收费面积 BETWEEN '!' AND '~' OR new.收费面积 BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '收费明细表.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.收费面积 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 收费明细表_形式_改 AFTER UPDATE OF 开始日期, 结束日期, 缴费时间, 操作日期, 单价, 收费金额, 收费名称, 关联单位, 小区代码, 楼宇代码, 房屋代码, 年度, 月份, 缴费状态, 计算公式, 收费面积 ON 收费明细表 BEGIN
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
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费明细表.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费明细表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.年度 IS NOT old.年度 COLLATE BINARY AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 COLLATE BINARY AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN new.缴费状态 IS NOT old.缴费状态 COLLATE BINARY AND NOT (new.缴费状态 IS NULL OR (instr(new.缴费状态, x'00') = 0 AND (((new.缴费状态 BETWEEN '!' AND '~' OR new.缴费状态 BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费状态, x'00') > 0 THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称') END
        WHEN new.计算公式 IS NOT old.计算公式 COLLATE BINARY AND NOT (new.计算公式 IS NULL OR (instr(new.计算公式, x'00') = 0 AND (((new.计算公式 BETWEEN '!' AND '~' OR new.计算公式 BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '收费明细表.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN new.收费面积 IS NOT old.收费面积 COLLATE BINARY AND NOT (new.收费面积 IS NULL OR (instr(new.收费面积, x'00') = 0 AND (((new.收费面积 BETWEEN '!' AND '~' OR new.收费面积 BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '收费明细表.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.收费面积 只能保存前后没有空格的代码或名称') END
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.缴费方式 IS NULL OR (instr(new.缴费方式, x'00') = 0 AND (((new.缴费方式 BETWEEN '!' AND '~' OR new.缴费方式 BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN NOT (new.收费项目 IS NULL OR (instr(new.收费项目, x'00') = 0 AND (((new.收费项目 BETWEEN '!' AND '~' OR new.收费项目 BETWEEN '一' AND '鿿') AND (substr(new.收费项目, -1) BETWEEN '!' AND '~' OR substr(new.收费项目, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费项目) <> 'blob' AND length(new.收费项目) = length(trim(new.收费项目, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费项目, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.收费项目 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.收费项目 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 收费汇总表_形式_改 AFTER UPDATE OF 缴费时间, 操作日期, 收费金额, 现金, 支票, 其它金额, 实收金额, 上次零头, 零头, 原零头, 零头移动, 单价, 小区代码, 楼宇代码, 房屋代码, 关联单位, 缴费方式, 年度, 月份, 收费项目 ON 收费汇总表 BEGIN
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, x'00') = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.缴费方式 IS NOT old.缴费方式 COLLATE BINARY AND NOT (new.缴费方式 IS NULL OR (instr(new.缴费方式, x'00') = 0 AND (((new.缴费方式 BETWEEN '!' AND '~' OR new.缴费方式 BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN new.年度 IS NOT old.年度 COLLATE BINARY AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 COLLATE BINARY AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, x'00') = 0))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN new.收费项目 IS NOT old.收费项目 COLLATE BINARY AND NOT (new.收费项目 IS NULL OR (instr(new.收费项目, x'00') = 0 AND (((new.收费项目 BETWEEN '!' AND '~' OR new.收费项目 BETWEEN '一' AND '鿿') AND (substr(new.收费项目, -1) BETWEEN '!' AND '~' OR substr(new.收费项目, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费项目) <> 'blob' AND length(new.收费项目) = length(trim(new.收费项目, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费项目, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.收费项目 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.收费项目 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 收据号码_形式_增 AFTER INSERT ON 收据号码 BEGIN
    SELECT CASE
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
            THEN RAISE(ABORT, '收据号码.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
    END;
END;

CREATE TRIGGER 收据号码_形式_改 AFTER UPDATE OF 年度 ON 收据号码 BEGIN
    SELECT CASE
        WHEN new.年度 IS NOT old.年度 COLLATE BINARY AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, x'00') = 0))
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.押金类别代码 IS NULL OR (instr(new.押金类别代码, x'00') = 0 AND (((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.押金类别代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.缴费方式 IS NULL OR (instr(new.缴费方式, x'00') = 0 AND (((new.缴费方式 BETWEEN '!' AND '~' OR new.缴费方式 BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '押金明细表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.操作类型 IS NULL OR (instr(new.操作类型, x'00') = 0 AND (((new.操作类型 BETWEEN '!' AND '~' OR new.操作类型 BETWEEN '一' AND '鿿') AND (substr(new.操作类型, -1) BETWEEN '!' AND '~' OR substr(new.操作类型, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.操作类型) <> 'blob' AND length(new.操作类型) = length(trim(new.操作类型, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.押金类别代码 IS NOT old.押金类别代码 COLLATE BINARY AND NOT (new.押金类别代码 IS NULL OR (instr(new.押金类别代码, x'00') = 0 AND (((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.押金类别代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称') END
        WHEN new.缴费方式 IS NOT old.缴费方式 COLLATE BINARY AND NOT (new.缴费方式 IS NULL OR (instr(new.缴费方式, x'00') = 0 AND (((new.缴费方式 BETWEEN '!' AND '~' OR new.缴费方式 BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '押金明细表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN new.操作类型 IS NOT old.操作类型 COLLATE BINARY AND NOT (new.操作类型 IS NULL OR (instr(new.操作类型, x'00') = 0 AND (((new.操作类型 BETWEEN '!' AND '~' OR new.操作类型 BETWEEN '一' AND '鿿') AND (substr(new.操作类型, -1) BETWEEN '!' AND '~' OR substr(new.操作类型, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.操作类型) <> 'blob' AND length(new.操作类型) = length(trim(new.操作类型, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.操作类型, x'00') > 0 THEN RAISE(ABORT, '押金明细表.操作类型 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.操作类型 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_增 AFTER INSERT ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_改 AFTER UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 COLLATE BINARY AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_增 AFTER INSERT ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_改 AFTER UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 COLLATE BINARY AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, x'00') = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.投诉单号 IS NULL OR (instr(new.投诉单号, x'00') = 0 AND (((new.投诉单号 BETWEEN '!' AND '~' OR new.投诉单号 BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.投诉单号, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.处理结果 IS NULL OR (instr(new.处理结果, x'00') = 0 AND (((new.处理结果 BETWEEN '!' AND '~' OR new.处理结果 BETWEEN '一' AND '鿿') AND (substr(new.处理结果, -1) BETWEEN '!' AND '~' OR substr(new.处理结果, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.处理结果) <> 'blob' AND length(new.处理结果) = length(trim(new.处理结果, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.投诉单号 IS NOT old.投诉单号 COLLATE BINARY AND NOT (new.投诉单号 IS NULL OR (instr(new.投诉单号, x'00') = 0 AND (((new.投诉单号 BETWEEN '!' AND '~' OR new.投诉单号 BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.投诉单号, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, x'00') = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, x'00') = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.处理结果 IS NOT old.处理结果 COLLATE BINARY AND NOT (new.处理结果 IS NULL OR (instr(new.处理结果, x'00') = 0 AND (((new.处理结果 BETWEEN '!' AND '~' OR new.处理结果 BETWEEN '一' AND '鿿') AND (substr(new.处理结果, -1) BETWEEN '!' AND '~' OR substr(new.处理结果, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.处理结果) <> 'blob' AND length(new.处理结果) = length(trim(new.处理结果, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '员工工作日志.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, x'00') = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '员工工作日志.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, x'00') = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.保洁名称 IS NULL OR instr(new.保洁名称, x'00') = 0)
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
        WHEN new.保洁代码 IS NOT old.保洁代码 COLLATE BINARY AND NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, x'00') = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.保洁名称 IS NOT old.保洁名称 COLLATE BINARY AND NOT (new.保洁名称 IS NULL OR instr(new.保洁名称, x'00') = 0)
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
        WHEN NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, x'00') = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.保洁名称 IS NULL OR instr(new.保洁名称, x'00') = 0)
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
        WHEN new.保洁代码 IS NOT old.保洁代码 COLLATE BINARY AND NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, x'00') = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.保洁名称 IS NOT old.保洁名称 COLLATE BINARY AND NOT (new.保洁名称 IS NULL OR instr(new.保洁名称, x'00') = 0)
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
        WHEN NOT (new.设备代码 IS NULL OR (instr(new.设备代码, x'00') = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.设备名称 IS NULL OR instr(new.设备名称, x'00') = 0)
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
        WHEN new.设备代码 IS NOT old.设备代码 COLLATE BINARY AND NOT (new.设备代码 IS NULL OR (instr(new.设备代码, x'00') = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.设备名称 IS NOT old.设备名称 COLLATE BINARY AND NOT (new.设备名称 IS NULL OR instr(new.设备名称, x'00') = 0)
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
        WHEN NOT (new.设备代码 IS NULL OR (instr(new.设备代码, x'00') = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.设备名称 IS NULL OR instr(new.设备名称, x'00') = 0)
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
        WHEN new.设备代码 IS NOT old.设备代码 COLLATE BINARY AND NOT (new.设备代码 IS NULL OR (instr(new.设备代码, x'00') = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, x'00') = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.设备名称 IS NOT old.设备名称 COLLATE BINARY AND NOT (new.设备名称 IS NULL OR instr(new.设备名称, x'00') = 0)
            THEN RAISE(ABORT, '设备维护明细表.设备名称 只能保存不含零字节（U+0000）的名称')
    END;
END;

-- The checks of the release whose codes kept a zero-width space (U+200B), a word joiner (U+2060)
-- or a byte-order mark (U+FEFF) around them, which show nothing: such a code looked like the code
-- without them and named no record of it.

CREATE TRIGGER 权限表_形式_增 AFTER INSERT ON 权限表 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 权限表_形式_改 AFTER UPDATE OF 操作日期, 代码, 小区代码 ON 权限表 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '权限表.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 权限小区表_形式_增 AFTER INSERT ON 权限小区表 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 权限小区表_形式_改 AFTER UPDATE OF 代码, 小区代码 ON 权限小区表 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '权限小区表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '权限小区表.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 小区资料_形式_增 AFTER INSERT ON 小区资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '小区资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 小区资料_形式_改 AFTER UPDATE OF 操作日期, 小区代码 ON 小区资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '小区资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '小区资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '小区资料.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇资料_形式_增 AFTER INSERT ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇资料.楼宇代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇资料_形式_改 AFTER UPDATE OF 建成日期, 操作日期, 小区代码, 楼宇代码 ON 楼宇资料 BEGIN
    SELECT CASE
        WHEN new.建成日期 IS NOT old.建成日期 COLLATE BINARY AND NOT (new.建成日期 IS NULL OR (datetime(new.建成日期, '+0 days') IS new.建成日期 AND new.建成日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.建成日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼层代码 IS NULL OR (instr(new.楼层代码, char(0)) = 0 AND (((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼层代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房型代码 IS NULL OR (instr(new.房型代码, char(0)) = 0 AND (((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房型代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.产权状况代码 IS NULL OR (instr(new.产权状况代码, char(0)) = 0 AND (((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.产权状况代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, char(0)) = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '房屋资料.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户名称 IS NULL OR instr(new.客户名称, char(0)) = 0)
            THEN RAISE(ABORT, '房屋资料.客户名称 只能保存不含零字节（U+0000）的名称')
        WHEN NOT (new.使用状况 IS NULL OR (instr(new.使用状况, char(0)) = 0 AND (((new.使用状况 BETWEEN '!' AND '~' OR new.使用状况 BETWEEN '一' AND '鿿') AND (substr(new.使用状况, -1) BETWEEN '!' AND '~' OR substr(new.使用状况, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.使用状况) <> 'blob' AND length(new.使用状况) = length(trim(new.使用状况, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼层代码 IS NOT old.楼层代码 COLLATE BINARY AND NOT (new.楼层代码 IS NULL OR (instr(new.楼层代码, char(0)) = 0 AND (((new.楼层代码 BETWEEN '!' AND '~' OR new.楼层代码 BETWEEN '一' AND '鿿') AND (substr(new.楼层代码, -1) BETWEEN '!' AND '~' OR substr(new.楼层代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼层代码) <> 'blob' AND length(new.楼层代码) = length(trim(new.楼层代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼层代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.楼层代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.楼层代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房型代码 IS NOT old.房型代码 COLLATE BINARY AND NOT (new.房型代码 IS NULL OR (instr(new.房型代码, char(0)) = 0 AND (((new.房型代码 BETWEEN '!' AND '~' OR new.房型代码 BETWEEN '一' AND '鿿') AND (substr(new.房型代码, -1) BETWEEN '!' AND '~' OR substr(new.房型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房型代码) <> 'blob' AND length(new.房型代码) = length(trim(new.房型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房型代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.房型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.房型代码 只能保存前后没有空格的代码或名称') END
        WHEN new.产权状况代码 IS NOT old.产权状况代码 COLLATE BINARY AND NOT (new.产权状况代码 IS NULL OR (instr(new.产权状况代码, char(0)) = 0 AND (((new.产权状况代码 BETWEEN '!' AND '~' OR new.产权状况代码 BETWEEN '一' AND '鿿') AND (substr(new.产权状况代码, -1) BETWEEN '!' AND '~' OR substr(new.产权状况代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.产权状况代码) <> 'blob' AND length(new.产权状况代码) = length(trim(new.产权状况代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.产权状况代码, x'00') > 0 THEN RAISE(ABORT, '房屋资料.产权状况代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.产权状况代码 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, char(0)) = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '房屋资料.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.客户名称 IS NOT old.客户名称 COLLATE BINARY AND NOT (new.客户名称 IS NULL OR instr(new.客户名称, char(0)) = 0)
            THEN RAISE(ABORT, '房屋资料.客户名称 只能保存不含零字节（U+0000）的名称')
        WHEN new.使用状况 IS NOT old.使用状况 COLLATE BINARY AND NOT (new.使用状况 IS NULL OR (instr(new.使用状况, char(0)) = 0 AND (((new.使用状况 BETWEEN '!' AND '~' OR new.使用状况 BETWEEN '一' AND '鿿') AND (substr(new.使用状况, -1) BETWEEN '!' AND '~' OR substr(new.使用状况, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.使用状况) <> 'blob' AND length(new.使用状况) = length(trim(new.使用状况, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.使用状况, x'00') > 0 THEN RAISE(ABORT, '房屋资料.使用状况 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋资料.使用状况 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 关联单位_形式_增 AFTER INSERT ON 关联单位 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, char(0)) = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '关联单位.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '关联单位.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 关联单位_形式_改 AFTER UPDATE OF 操作日期, 关联单位, 小区代码 ON 关联单位 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '关联单位.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, char(0)) = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '关联单位.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '关联单位.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '关联单位.小区代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 客户资料_形式_增 AFTER INSERT ON 客户资料 BEGIN
    SELECT CASE
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.客户代码 IS NULL OR (instr(new.客户代码, char(0)) = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户名称 IS NULL OR instr(new.客户名称, char(0)) = 0)
            THEN RAISE(ABORT, '客户资料.客户名称 只能保存不含零字节（U+0000）的名称')
    END;
END;

CREATE TRIGGER 客户资料_形式_改 AFTER UPDATE OF 操作日期, 客户代码, 房屋代码, 客户名称 ON 客户资料 BEGIN
    SELECT CASE
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '客户资料.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.客户代码 IS NOT old.客户代码 COLLATE BINARY AND NOT (new.客户代码 IS NULL OR (instr(new.客户代码, char(0)) = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '客户资料.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户资料.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户名称 IS NOT old.客户名称 COLLATE BINARY AND NOT (new.客户名称 IS NULL OR instr(new.客户名称, char(0)) = 0)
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户代码 IS NULL OR (instr(new.客户代码, char(0)) = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户类型代码 IS NULL OR (instr(new.客户类型代码, char(0)) = 0 AND (((new.客户类型代码 BETWEEN '!' AND '~' OR new.客户类型代码 BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户类型代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.客户名称 IS NULL OR instr(new.客户名称, char(0)) = 0)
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户代码 IS NOT old.客户代码 COLLATE BINARY AND NOT (new.客户代码 IS NULL OR (instr(new.客户代码, char(0)) = 0 AND (((new.客户代码 BETWEEN '!' AND '~' OR new.客户代码 BETWEEN '一' AND '鿿') AND (substr(new.客户代码, -1) BETWEEN '!' AND '~' OR substr(new.客户代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户代码) <> 'blob' AND length(new.客户代码) = length(trim(new.客户代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户类型代码 IS NOT old.客户类型代码 COLLATE BINARY AND NOT (new.客户类型代码 IS NULL OR (instr(new.客户类型代码, char(0)) = 0 AND (((new.客户类型代码 BETWEEN '!' AND '~' OR new.客户类型代码 BETWEEN '一' AND '鿿') AND (substr(new.客户类型代码, -1) BETWEEN '!' AND '~' OR substr(new.客户类型代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.客户类型代码) <> 'blob' AND length(new.客户类型代码) = length(trim(new.客户类型代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.客户类型代码, x'00') > 0 THEN RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋租赁表.客户类型代码 只能保存前后没有空格的代码或名称') END
        WHEN new.客户名称 IS NOT old.客户名称 COLLATE BINARY AND NOT (new.客户名称 IS NULL OR instr(new.客户名称, char(0)) = 0)
            THEN RAISE(ABORT, '房屋租赁表.客户名称 只能保存不含零字节（U+0000）的名称')
    END;
END;

CREATE TRIGGER 楼层信息_形式_增 AFTER INSERT ON 楼层信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '楼层信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼层信息_形式_改 AFTER UPDATE OF 代码 ON 楼层信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '楼层信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼层信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 房型信息_形式_增 AFTER INSERT ON 房型信息 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '房型信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 房型信息_形式_改 AFTER UPDATE OF 代码 ON 房型信息 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '房型信息.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房型信息.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 产权状况_形式_增 AFTER INSERT ON 产权状况 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '产权状况.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 产权状况_形式_改 AFTER UPDATE OF 代码 ON 产权状况 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '产权状况.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '产权状况.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 客户类型_形式_增 AFTER INSERT ON 客户类型 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '客户类型.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 客户类型_形式_改 AFTER UPDATE OF 代码 ON 客户类型 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '客户类型.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '客户类型.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 押金类别_形式_增 AFTER INSERT ON 押金类别 BEGIN
    SELECT CASE
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '押金类别.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金类别.代码 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 押金类别_形式_改 AFTER UPDATE OF 代码 ON 押金类别 BEGIN
    SELECT CASE
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, char(0)) = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.停止收费 IS NULL OR (instr(new.停止收费, char(0)) = 0 AND (((new.停止收费 BETWEEN '!' AND '~' OR new.停止收费 BETWEEN '一' AND '鿿') AND (substr(new.停止收费, -1) BETWEEN '!' AND '~' OR substr(new.停止收费, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.停止收费) <> 'blob' AND length(new.停止收费) = length(trim(new.停止收费, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.停止收费, x'00') > 0 THEN RAISE(ABORT, '收费项目.停止收费 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.停止收费 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.计算公式 IS NULL OR (instr(new.计算公式, char(0)) = 0 AND (((new.计算公式 BETWEEN '!' AND '~' OR new.计算公式 BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '收费项目.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费面积 IS NULL OR (instr(new.收费面积, char(0)) = 0 AND (((new.收费面积 BETWEEN '!' AND '~' OR new.收费面积 BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费周期 IS NULL OR (instr(new.收费周期, char(0)) = 0 AND (((new.收费周期 BETWEEN '!' AND '~' OR new.收费周期 BETWEEN '一' AND '鿿') AND (substr(new.收费周期, -1) BETWEEN '!' AND '~' OR substr(new.收费周期, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费周期) <> 'blob' AND length(new.收费周期) = length(trim(new.收费周期, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费周期, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费周期 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费周期 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费类别 IS NULL OR (instr(new.收费类别, char(0)) = 0 AND (((new.收费类别 BETWEEN '!' AND '~' OR new.收费类别 BETWEEN '一' AND '鿿') AND (substr(new.收费类别, -1) BETWEEN '!' AND '~' OR substr(new.收费类别, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费类别) <> 'blob' AND length(new.收费类别) = length(trim(new.收费类别, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, char(0)) = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN new.停止收费 IS NOT old.停止收费 COLLATE BINARY AND NOT (new.停止收费 IS NULL OR (instr(new.停止收费, char(0)) = 0 AND (((new.停止收费 BETWEEN '!' AND '~' OR new.停止收费 BETWEEN '一' AND '鿿') AND (substr(new.停止收费, -1) BETWEEN '!' AND '~' OR substr(new.停止收费, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.停止收费) <> 'blob' AND length(new.停止收费) = length(trim(new.停止收费, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.停止收费, x'00') > 0 THEN RAISE(ABORT, '收费项目.停止收费 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.停止收费 只能保存前后没有空格的代码或名称') END
        WHEN new.计算公式 IS NOT old.计算公式 COLLATE BINARY AND NOT (new.计算公式 IS NULL OR (instr(new.计算公式, char(0)) = 0 AND (((new.计算公式 BETWEEN '!' AND '~' OR new.计算公式 BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '收费项目.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN new.收费面积 IS NOT old.收费面积 COLLATE BINARY AND NOT (new.收费面积 IS NULL OR (instr(new.收费面积, char(0)) = 0 AND (((new.收费面积 BETWEEN '!' AND '~' OR new.收费面积 BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN new.收费周期 IS NOT old.收费周期 COLLATE BINARY AND NOT (new.收费周期 IS NULL OR (instr(new.收费周期, char(0)) = 0 AND (((new.收费周期 BETWEEN '!' AND '~' OR new.收费周期 BETWEEN '一' AND '鿿') AND (substr(new.收费周期, -1) BETWEEN '!' AND '~' OR substr(new.收费周期, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费周期) <> 'blob' AND length(new.收费周期) = length(trim(new.收费周期, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费周期, x'00') > 0 THEN RAISE(ABORT, '收费项目.收费周期 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费项目.收费周期 只能保存前后没有空格的代码或名称') END
        WHEN new.收费类别 IS NOT old.收费类别 COLLATE BINARY AND NOT (new.收费类别 IS NULL OR (instr(new.收费类别, char(0)) = 0 AND (((new.收费类别 BETWEEN '!' AND '~' OR new.收费类别 BETWEEN '一' AND '鿿') AND (substr(new.收费类别, -1) BETWEEN '!' AND '~' OR substr(new.收费类别, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费类别) <> 'blob' AND length(new.收费类别) = length(trim(new.收费类别, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, char(0)) = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.计算公式 IS NULL OR (instr(new.计算公式, char(0)) = 0 AND (((new.计算公式 BETWEEN '!' AND '~' OR new.计算公式 BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费面积 IS NULL OR (instr(new.收费面积, char(0)) = 0 AND (((new.收费面积 BETWEEN '!' AND '~' OR new.收费面积 BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费周期 IS NULL OR (instr(new.收费周期, char(0)) = 0 AND (((new.收费周期 BETWEEN '!' AND '~' OR new.收费周期 BETWEEN '一' AND '鿿') AND (substr(new.收费周期, -1) BETWEEN '!' AND '~' OR substr(new.收费周期, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费周期) <> 'blob' AND length(new.收费周期) = length(trim(new.收费周期, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费周期, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费周期 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费周期 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费类别 IS NULL OR (instr(new.收费类别, char(0)) = 0 AND (((new.收费类别 BETWEEN '!' AND '~' OR new.收费类别 BETWEEN '一' AND '鿿') AND (substr(new.收费类别, -1) BETWEEN '!' AND '~' OR substr(new.收费类别, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费类别) <> 'blob' AND length(new.收费类别) = length(trim(new.收费类别, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, char(0)) = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN new.计算公式 IS NOT old.计算公式 COLLATE BINARY AND NOT (new.计算公式 IS NULL OR (instr(new.计算公式, char(0)) = 0 AND (((new.计算公式 BETWEEN '!' AND '~' OR new.计算公式 BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN new.收费面积 IS NOT old.收费面积 COLLATE BINARY AND NOT (new.收费面积 IS NULL OR (instr(new.收费面积, char(0)) = 0 AND (((new.收费面积 BETWEEN '!' AND '~' OR new.收费面积 BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费面积, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费面积 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费面积 只能保存前后没有空格的代码或名称') END
        WHEN new.收费周期 IS NOT old.收费周期 COLLATE BINARY AND NOT (new.收费周期 IS NULL OR (instr(new.收费周期, char(0)) = 0 AND (((new.收费周期 BETWEEN '!' AND '~' OR new.收费周期 BETWEEN '一' AND '鿿') AND (substr(new.收费周期, -1) BETWEEN '!' AND '~' OR substr(new.收费周期, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费周期) <> 'blob' AND length(new.收费周期) = length(trim(new.收费周期, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费周期, x'00') > 0 THEN RAISE(ABORT, '房屋收费项目.收费周期 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '房屋收费项目.收费周期 只能保存前后没有空格的代码或名称') END
        WHEN new.收费类别 IS NOT old.收费类别 COLLATE BINARY AND NOT (new.收费类别 IS NULL OR (instr(new.收费类别, char(0)) = 0 AND (((new.收费类别 BETWEEN '!' AND '~' OR new.收费类别 BETWEEN '一' AND '鿿') AND (substr(new.收费类别, -1) BETWEEN '!' AND '~' OR substr(new.收费类别, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费类别) <> 'blob' AND length(new.收费类别) = length(trim(new.收费类别, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, char(0)) = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费明细表.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, char(0)) = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费明细表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, char(0)) = 0))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, char(0)) = 0))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN NOT (new.缴费状态 IS NULL OR (instr(new.缴费状态, char(0)) = 0 AND (((new.缴费状态 BETWEEN '!' AND '~' OR new.缴费状态 BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费状态, x'00') > 0 THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.计算公式 IS NULL OR (instr(new.计算公式, char(0)) = 0 AND (((new.计算公式 BETWEEN '!' AND '~' OR new.计算公式 BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '收费明细表.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费面积 IS NULL OR (instr(new.收费面积, char(0)) = 0 AND (((new.收费面积 BETWEEN '!' AND '~' OR new.收费面积 BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, char(0)) = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '收费明细表.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.收费名称 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, char(0)) = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费明细表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.年度 IS NOT old.年度 COLLATE BINARY AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, char(0)) = 0))
            THEN RAISE(ABORT, '收费明细表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 COLLATE BINARY AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, char(0)) = 0))
            THEN RAISE(ABORT, '收费明细表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN new.缴费状态 IS NOT old.缴费状态 COLLATE BINARY AND NOT (new.缴费状态 IS NULL OR (instr(new.缴费状态, char(0)) = 0 AND (((new.缴费状态 BETWEEN '!' AND '~' OR new.缴费状态 BETWEEN '一' AND '鿿') AND (substr(new.缴费状态, -1) BETWEEN '!' AND '~' OR substr(new.缴费状态, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费状态) <> 'blob' AND length(new.缴费状态) = length(trim(new.缴费状态, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费状态, x'00') > 0 THEN RAISE(ABORT, '收费明细表.缴费状态 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.缴费状态 只能保存前后没有空格的代码或名称') END
        WHEN new.计算公式 IS NOT old.计算公式 COLLATE BINARY AND NOT (new.计算公式 IS NULL OR (instr(new.计算公式, char(0)) = 0 AND (((new.计算公式 BETWEEN '!' AND '~' OR new.计算公式 BETWEEN '一' AND '鿿') AND (substr(new.计算公式, -1) BETWEEN '!' AND '~' OR substr(new.计算公式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.计算公式) <> 'blob' AND length(new.计算公式) = length(trim(new.计算公式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.计算公式, x'00') > 0 THEN RAISE(ABORT, '收费明细表.计算公式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费明细表.计算公式 只能保存前后没有空格的代码或名称') END
        WHEN new.收费面积 IS NOT old.收费面积 COLLATE BINARY AND NOT (new.收费面积 IS NULL OR (instr(new.收费面积, char(0)) = 0 AND (((new.收费面积 BETWEEN '!' AND '~' OR new.收费面积 BETWEEN '一' AND '鿿') AND (substr(new.收费面积, -1) BETWEEN '!' AND '~' OR substr(new.收费面积, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费面积) <> 'blob' AND length(new.收费面积) = length(trim(new.收费面积, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.关联单位 IS NULL OR (instr(new.关联单位, char(0)) = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.缴费方式 IS NULL OR (instr(new.缴费方式, char(0)) = 0 AND (((new.缴费方式 BETWEEN '!' AND '~' OR new.缴费方式 BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, char(0)) = 0))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, char(0)) = 0))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN NOT (new.收费项目 IS NULL OR (instr(new.收费项目, char(0)) = 0 AND (((new.收费项目 BETWEEN '!' AND '~' OR new.收费项目 BETWEEN '一' AND '鿿') AND (substr(new.收费项目, -1) BETWEEN '!' AND '~' OR substr(new.收费项目, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费项目) <> 'blob' AND length(new.收费项目) = length(trim(new.收费项目, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.关联单位 IS NOT old.关联单位 COLLATE BINARY AND NOT (new.关联单位 IS NULL OR (instr(new.关联单位, char(0)) = 0 AND (((new.关联单位 BETWEEN '!' AND '~' OR new.关联单位 BETWEEN '一' AND '鿿') AND (substr(new.关联单位, -1) BETWEEN '!' AND '~' OR substr(new.关联单位, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.关联单位) <> 'blob' AND length(new.关联单位) = length(trim(new.关联单位, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.关联单位, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.关联单位 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.关联单位 只能保存前后没有空格的代码或名称') END
        WHEN new.缴费方式 IS NOT old.缴费方式 COLLATE BINARY AND NOT (new.缴费方式 IS NULL OR (instr(new.缴费方式, char(0)) = 0 AND (((new.缴费方式 BETWEEN '!' AND '~' OR new.缴费方式 BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN new.年度 IS NOT old.年度 COLLATE BINARY AND NOT (new.年度 IS NULL OR (typeof(new.年度) <> 'blob' AND new.年度 GLOB '[1-9][0-9][0-9][0-9]' AND instr(new.年度, char(0)) = 0))
            THEN RAISE(ABORT, '收费汇总表.年度 只能保存四位数字的年份（如 2015，前后没有空格）或空值')
        WHEN new.月份 IS NOT old.月份 COLLATE BINARY AND NOT (new.月份 IS NULL OR (typeof(new.月份) <> 'blob' AND (new.月份 GLOB '[1-9]' OR new.月份 GLOB '1[0-2]') AND instr(new.月份, char(0)) = 0))
            THEN RAISE(ABORT, '收费汇总表.月份 只能保存不补零的月份数字 1 到 12（如 3，不写成 03，前后没有空格）或空值')
        WHEN new.收费项目 IS NOT old.收费项目 COLLATE BINARY AND NOT (new.收费项目 IS NULL OR (instr(new.收费项目, char(0)) = 0 AND (((new.收费项目 BETWEEN '!' AND '~' OR new.收费项目 BETWEEN '一' AND '鿿') AND (substr(new.收费项目, -1) BETWEEN '!' AND '~' OR substr(new.收费项目, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费项目) <> 'blob' AND length(new.收费项目) = length(trim(new.收费项目, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费项目, x'00') > 0 THEN RAISE(ABORT, '收费汇总表.收费项目 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '收费汇总表.收费项目 只能保存前后没有空格的代码或名称') END
        WHEN new.保存编号 IS NOT old.保存编号 COLLATE BINARY AND NOT (new.保存编号 IS NULL OR typeof(new.保存编号) = 'integer')
            THEN RAISE(ABORT, '收费汇总表.保存编号 只能保存整数（如 12）或空值')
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
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.押金类别代码 IS NULL OR (instr(new.押金类别代码, char(0)) = 0 AND (((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.押金类别代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.缴费方式 IS NULL OR (instr(new.缴费方式, char(0)) = 0 AND (((new.缴费方式 BETWEEN '!' AND '~' OR new.缴费方式 BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '押金明细表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.操作类型 IS NULL OR (instr(new.操作类型, char(0)) = 0 AND (((new.操作类型 BETWEEN '!' AND '~' OR new.操作类型 BETWEEN '一' AND '鿿') AND (substr(new.操作类型, -1) BETWEEN '!' AND '~' OR substr(new.操作类型, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.操作类型) <> 'blob' AND length(new.操作类型) = length(trim(new.操作类型, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.押金类别代码 IS NOT old.押金类别代码 COLLATE BINARY AND NOT (new.押金类别代码 IS NULL OR (instr(new.押金类别代码, char(0)) = 0 AND (((new.押金类别代码 BETWEEN '!' AND '~' OR new.押金类别代码 BETWEEN '一' AND '鿿') AND (substr(new.押金类别代码, -1) BETWEEN '!' AND '~' OR substr(new.押金类别代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.押金类别代码) <> 'blob' AND length(new.押金类别代码) = length(trim(new.押金类别代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.押金类别代码, x'00') > 0 THEN RAISE(ABORT, '押金明细表.押金类别代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.押金类别代码 只能保存前后没有空格的代码或名称') END
        WHEN new.缴费方式 IS NOT old.缴费方式 COLLATE BINARY AND NOT (new.缴费方式 IS NULL OR (instr(new.缴费方式, char(0)) = 0 AND (((new.缴费方式 BETWEEN '!' AND '~' OR new.缴费方式 BETWEEN '一' AND '鿿') AND (substr(new.缴费方式, -1) BETWEEN '!' AND '~' OR substr(new.缴费方式, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.缴费方式) <> 'blob' AND length(new.缴费方式) = length(trim(new.缴费方式, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.缴费方式, x'00') > 0 THEN RAISE(ABORT, '押金明细表.缴费方式 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.缴费方式 只能保存前后没有空格的代码或名称') END
        WHEN new.操作类型 IS NOT old.操作类型 COLLATE BINARY AND NOT (new.操作类型 IS NULL OR (instr(new.操作类型, char(0)) = 0 AND (((new.操作类型 BETWEEN '!' AND '~' OR new.操作类型 BETWEEN '一' AND '鿿') AND (substr(new.操作类型, -1) BETWEEN '!' AND '~' OR substr(new.操作类型, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.操作类型) <> 'blob' AND length(new.操作类型) = length(trim(new.操作类型, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.操作类型, x'00') > 0 THEN RAISE(ABORT, '押金明细表.操作类型 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '押金明细表.操作类型 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_增 AFTER INSERT ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, char(0)) = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇电表分摊_形式_改 AFTER UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇电表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 COLLATE BINARY AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇电表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, char(0)) = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇电表分摊.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_增 AFTER INSERT ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.收费名称 IS NULL OR (instr(new.收费名称, char(0)) = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.收费名称, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.收费名称 只能保存前后没有空格的代码或名称') END
    END;
END;

CREATE TRIGGER 楼宇水表分摊_形式_改 AFTER UPDATE OF 收费日期, 操作日期, 小区代码, 楼宇代码, 收费名称 ON 楼宇水表分摊 BEGIN
    SELECT CASE
        WHEN new.收费日期 IS NOT old.收费日期 COLLATE BINARY AND NOT (new.收费日期 IS NULL OR (datetime(new.收费日期, '+0 days') IS new.收费日期 AND new.收费日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.收费日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.操作日期 IS NOT old.操作日期 COLLATE BINARY AND NOT (new.操作日期 IS NULL OR (datetime(new.操作日期, '+0 days') IS new.操作日期 AND new.操作日期 >= '0001-01-01'))
            THEN RAISE(ABORT, '楼宇水表分摊.操作日期 只能保存“年-月-日 时:分:秒”形式的日期（如 2015-03-01 00:00:00，数字补足位数）或空值')
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '楼宇水表分摊.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.收费名称 IS NOT old.收费名称 COLLATE BINARY AND NOT (new.收费名称 IS NULL OR (instr(new.收费名称, char(0)) = 0 AND (((new.收费名称 BETWEEN '!' AND '~' OR new.收费名称 BETWEEN '一' AND '鿿') AND (substr(new.收费名称, -1) BETWEEN '!' AND '~' OR substr(new.收费名称, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.收费名称) <> 'blob' AND length(new.收费名称) = length(trim(new.收费名称, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.投诉单号 IS NULL OR (instr(new.投诉单号, char(0)) = 0 AND (((new.投诉单号 BETWEEN '!' AND '~' OR new.投诉单号 BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.投诉单号, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.处理结果 IS NULL OR (instr(new.处理结果, char(0)) = 0 AND (((new.处理结果 BETWEEN '!' AND '~' OR new.处理结果 BETWEEN '一' AND '鿿') AND (substr(new.处理结果, -1) BETWEEN '!' AND '~' OR substr(new.处理结果, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.处理结果) <> 'blob' AND length(new.处理结果) = length(trim(new.处理结果, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.投诉单号 IS NOT old.投诉单号 COLLATE BINARY AND NOT (new.投诉单号 IS NULL OR (instr(new.投诉单号, char(0)) = 0 AND (((new.投诉单号 BETWEEN '!' AND '~' OR new.投诉单号 BETWEEN '一' AND '鿿') AND (substr(new.投诉单号, -1) BETWEEN '!' AND '~' OR substr(new.投诉单号, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.投诉单号) <> 'blob' AND length(new.投诉单号) = length(trim(new.投诉单号, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.投诉单号, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.投诉单号 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.投诉单号 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.楼宇代码 IS NOT old.楼宇代码 COLLATE BINARY AND NOT (new.楼宇代码 IS NULL OR (instr(new.楼宇代码, char(0)) = 0 AND (((new.楼宇代码 BETWEEN '!' AND '~' OR new.楼宇代码 BETWEEN '一' AND '鿿') AND (substr(new.楼宇代码, -1) BETWEEN '!' AND '~' OR substr(new.楼宇代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.楼宇代码) <> 'blob' AND length(new.楼宇代码) = length(trim(new.楼宇代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.楼宇代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.楼宇代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.楼宇代码 只能保存前后没有空格的代码或名称') END
        WHEN new.房屋代码 IS NOT old.房屋代码 COLLATE BINARY AND NOT (new.房屋代码 IS NULL OR (instr(new.房屋代码, char(0)) = 0 AND (((new.房屋代码 BETWEEN '!' AND '~' OR new.房屋代码 BETWEEN '一' AND '鿿') AND (substr(new.房屋代码, -1) BETWEEN '!' AND '~' OR substr(new.房屋代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.房屋代码) <> 'blob' AND length(new.房屋代码) = length(trim(new.房屋代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.房屋代码, x'00') > 0 THEN RAISE(ABORT, '业主投诉表.房屋代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '业主投诉表.房屋代码 只能保存前后没有空格的代码或名称') END
        WHEN new.处理结果 IS NOT old.处理结果 COLLATE BINARY AND NOT (new.处理结果 IS NULL OR (instr(new.处理结果, char(0)) = 0 AND (((new.处理结果 BETWEEN '!' AND '~' OR new.处理结果 BETWEEN '一' AND '鿿') AND (substr(new.处理结果, -1) BETWEEN '!' AND '~' OR substr(new.处理结果, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.处理结果) <> 'blob' AND length(new.处理结果) = length(trim(new.处理结果, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '员工工作日志.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN new.代码 IS NOT old.代码 COLLATE BINARY AND NOT (new.代码 IS NULL OR (instr(new.代码, char(0)) = 0 AND (((new.代码 BETWEEN '!' AND '~' OR new.代码 BETWEEN '一' AND '鿿') AND (substr(new.代码, -1) BETWEEN '!' AND '~' OR substr(new.代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.代码) <> 'blob' AND length(new.代码) = length(trim(new.代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.代码, x'00') > 0 THEN RAISE(ABORT, '员工工作日志.代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '员工工作日志.代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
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
        WHEN NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, char(0)) = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.保洁名称 IS NULL OR instr(new.保洁名称, char(0)) = 0)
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
        WHEN new.保洁代码 IS NOT old.保洁代码 COLLATE BINARY AND NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, char(0)) = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁项目.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁项目.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.保洁名称 IS NOT old.保洁名称 COLLATE BINARY AND NOT (new.保洁名称 IS NULL OR instr(new.保洁名称, char(0)) = 0)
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
        WHEN NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, char(0)) = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.保洁名称 IS NULL OR instr(new.保洁名称, char(0)) = 0)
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
        WHEN new.保洁代码 IS NOT old.保洁代码 COLLATE BINARY AND NOT (new.保洁代码 IS NULL OR (instr(new.保洁代码, char(0)) = 0 AND (((new.保洁代码 BETWEEN '!' AND '~' OR new.保洁代码 BETWEEN '一' AND '鿿') AND (substr(new.保洁代码, -1) BETWEEN '!' AND '~' OR substr(new.保洁代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.保洁代码) <> 'blob' AND length(new.保洁代码) = length(trim(new.保洁代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.保洁代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.保洁代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.保洁代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '保洁明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '保洁明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.保洁名称 IS NOT old.保洁名称 COLLATE BINARY AND NOT (new.保洁名称 IS NULL OR instr(new.保洁名称, char(0)) = 0)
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
        WHEN NOT (new.设备代码 IS NULL OR (instr(new.设备代码, char(0)) = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.设备名称 IS NULL OR instr(new.设备名称, char(0)) = 0)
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
        WHEN new.设备代码 IS NOT old.设备代码 COLLATE BINARY AND NOT (new.设备代码 IS NULL OR (instr(new.设备代码, char(0)) = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.设备名称 IS NOT old.设备名称 COLLATE BINARY AND NOT (new.设备名称 IS NULL OR instr(new.设备名称, char(0)) = 0)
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
        WHEN NOT (new.设备代码 IS NULL OR (instr(new.设备代码, char(0)) = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN NOT (new.设备名称 IS NULL OR instr(new.设备名称, char(0)) = 0)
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
        WHEN new.设备代码 IS NOT old.设备代码 COLLATE BINARY AND NOT (new.设备代码 IS NULL OR (instr(new.设备代码, char(0)) = 0 AND (((new.设备代码 BETWEEN '!' AND '~' OR new.设备代码 BETWEEN '一' AND '鿿') AND (substr(new.设备代码, -1) BETWEEN '!' AND '~' OR substr(new.设备代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.设备代码) <> 'blob' AND length(new.设备代码) = length(trim(new.设备代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.设备代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.设备代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.设备代码 只能保存前后没有空格的代码或名称') END
        WHEN new.小区代码 IS NOT old.小区代码 COLLATE BINARY AND NOT (new.小区代码 IS NULL OR (instr(new.小区代码, char(0)) = 0 AND (((new.小区代码 BETWEEN '!' AND '~' OR new.小区代码 BETWEEN '一' AND '鿿') AND (substr(new.小区代码, -1) BETWEEN '!' AND '~' OR substr(new.小区代码, -1) BETWEEN '一' AND '鿿')) OR (typeof(new.小区代码) <> 'blob' AND length(new.小区代码) = length(trim(new.小区代码, char(9, 10, 11, 12, 13, 133, 8232, 8233) || '                　'))))))
            THEN CASE WHEN instr(new.小区代码, x'00') > 0 THEN RAISE(ABORT, '设备维护明细表.小区代码 只能保存不含零字节（U+0000）的代码或名称') ELSE RAISE(ABORT, '设备维护明细表.小区代码 只能保存前后没有空格的代码或名称') END
        WHEN new.设备名称 IS NOT old.设备名称 COLLATE BINARY AND NOT (new.设备名称 IS NULL OR instr(new.设备名称, char(0)) = 0)
            THEN RAISE(ABORT, '设备维护明细表.设备名称 只能保存不含零字节（U+0000）的名称')
    END;
END;

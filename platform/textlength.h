#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

// The length of a text as the office's text columns and text boxes count it: in characters,
// a character outside the basic plane (two UTF-16 units, four UTF-8 bytes) counting once,
// never in bytes. A column declared for 20 characters keeps 20 Chinese characters as it keeps
// 20 letters. Every box, grid cell, paste and post measures with these routines.
int TextLength(QStringView text);
// The same for UTF-8 bytes as the data layer keeps them.
int Utf8TextLength(const char* utf8, uint32_t size);

// “名称”最多能保存 20 个字符，输入的内容有 21 个字符，请删减后再保存。
// An empty `name` is called “文本”.
QString TextLengthRefusal(const QString& name, int limit, int length);

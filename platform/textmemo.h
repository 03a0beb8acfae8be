#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

// What a routine makes of a text, kept by the text for the process: for a routine whose answer
// depends on the text alone, asked again and again of the same few texts (the definitions of the
// program's own objects, at every start and restore). Any thread may ask. At most `most` texts
// are kept: past that the memory starts afresh.
template <class T>
class TextMemo {
 public:
  explicit TextMemo(qsizetype most) : most_(most) {}

  template <class Work>
  T of(const QString& text, Work&& work) {
    {
      const QMutexLocker lock(&mutex_);
      const auto it = kept_.constFind(text);
      if (it != kept_.constEnd()) return *it;
    }
    T made = work(text);
    const QMutexLocker lock(&mutex_);
    if (kept_.size() >= most_) kept_.clear();
    kept_.insert(text, made);
    return made;
  }

 private:
  const qsizetype most_;
  QMutex mutex_;
  QHash<QString, T> kept_;
};

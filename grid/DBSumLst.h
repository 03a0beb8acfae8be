#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/money.h"
#include "platform/variant.h"

// The aggregate engine behind footer sums: it recomputes its items from every record when the
// dataset opens, then follows single-record edits, inserts, posts and deletes through the
// dataset's after-event handler slots, which it takes over and chains to the previous handlers.
// A dataset still reading its rows (TDataSet::AllRead) is counted once they are all in
// (AfterReadAll); meanwhile the engine is Waiting and its totals say nothing.
// All results are fixed-point with four decimals (Money).

enum TGroupOperation { goSum, goAvg, goCount };

class TField;

// An exact footer amount in ten-thousandths, wide enough that no sum of the values a dataset
// holds wraps; values no amount can hold (a floating value that is not a number, infinite or
// beyond 10^24) are counted apart. Sums and differences are taken part by part, so a total follows edits and
// deletes exactly and comes back into range when the values beyond it go.
struct TFooterUnits {
  __int128 units = 0;
  int64_t apart = 0;
  // How many values were read into the amount (a value that reads as no number is none): the
  // divisor of an average, which is the sum of the values read over their number.
  int64_t read = 0;

  // What a field value of `type` contributes: money as it is, whole numbers, floating values
  // multiplied by 10,000 and rounded half to even (each one value read); null, texts, dates
  // and amounts the one reader of stored amounts reads as none nothing (no value read).
  static TFooterUnits Of(const Variant& v, TFieldType type);
  static TFooterUnits Of(TField* f);
  static TFooterUnits Count(int64_t n) { return {__int128(n) * Money::kScale, 0, 0}; }
  TFooterUnits& operator+=(const TFooterUnits& o) {
    units += o.units;
    apart += o.apart;
    read += o.read;
    return *this;
  }
  TFooterUnits& operator-=(const TFooterUnits& o) {
    units -= o.units;
    apart -= o.apart;
    read -= o.read;
    return *this;
  }
  // Whether the amount is a value of the money type; otherwise its footer shows FooterOverflowText.
  bool Fits() const;
  Money Value() const;  // the amount when it fits, else 0
  // The average of the values read into this (their sum over their number), to four decimals,
  // halves to even; nothing when none was read.
  TFooterUnits Average() const;
};

// What a footer cell shows for a total beyond the money type.
QString FooterOverflowText();

class TDBSumListProducer;
class TDBSumCollection;

class TDBSum {
 public:
  explicit TDBSum(TDBSumCollection* owner) : owner_(owner) {}
  const QString& FieldName() const { return fieldName_; }
  void SetFieldName(const QString& name);
  TGroupOperation GroupOperation() const { return op_; }
  void SetGroupOperation(TGroupOperation op);
  void Assign(const TDBSum& src);

  TFooterUnits OldValue;     // the field's value before the current edit
  TFooterUnits RunningSum;   // goAvg: sum and number of the values read
  TFooterUnits Total;        // the exact result
  Money Accumulated;         // the result as money (0 while it overflows)
  // Whether the exact result lies beyond the money type (the footer shows so, never a total).
  bool Overflowed() const { return !Total.Fits(); }
  // Takes a new exact result and its money value.
  void SetTotal(const TFooterUnits& total) {
    Total = total;
    Accumulated = total.Value();
  }

 private:
  TDBSumCollection* owner_;
  QString fieldName_;
  TGroupOperation op_ = goSum;
};

class TDBSumCollection {
 public:
  explicit TDBSumCollection(TDBSumListProducer* owner) : owner_(owner) {}
  TDBSum* Add();
  void Remove(TDBSum* item);
  int Count() const { return int(items_.size()); }
  TDBSum* Items(int i) const { return items_[size_t(i)].get(); }
  // First item with the operation whose field name equals the name ignoring case.
  TDBSum* SumFor(TGroupOperation op, const QString& fieldName) const;
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  void Changed();

 private:
  TDBSumListProducer* owner_;
  std::vector<std::unique_ptr<TDBSum>> items_;
  int updateCount_ = 0;
  bool pending_ = false;
};

class TDBSumListProducer {
 public:
  explicit TDBSumListProducer(QObject* owner);
  virtual ~TDBSumListProducer();

  TDBSumCollection& SumCollection() { return sums_; }
  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* ds);
  bool Active() const { return active_; }
  void SetActive(bool on);
  bool ExternalRecalc() const { return externalRecalc_; }
  void SetExternalRecalc(bool on);
  bool VirtualRecords() const { return virtualRecords_; }
  void SetVirtualRecords(bool on);
  bool DesignTimeWork = false;
  bool Hooked() const { return hooked_; }
  bool Recalculating() const { return recalculating_; }
  // The dataset's rows are not all read yet: the totals wait for them (footers show nothing).
  bool Waiting() const { return waiting_; }
  // Owner state the engine asks about (the grid sets them).
  bool OwnerLoading = false;
  bool OwnerDesigning = false;
  void Loaded();
  // A dataset about to be destroyed: give its handlers back and forget it.
  void DataSetDestroying(TDataSet* ds);

  std::function<void(TDBSumListProducer*)> OnRecalcAll;
  std::function<void(TDBSumListProducer*)> OnAfterRecalcAll;
  std::function<void(TDBSumListProducer*)> SumListChanged;

  virtual int RecordNumber();
  virtual int VirtualIndexOf(const QString& bookmark);
  virtual void MoveToRecordNumber(int n);
  virtual void HandleAfterCancel(TDataSet* ds);
  virtual void HandleAfterClose(TDataSet* ds);
  virtual void HandleAfterEdit(TDataSet* ds);
  virtual void HandleAfterInsert(TDataSet* ds);
  virtual void HandleAfterOpen(TDataSet* ds);
  virtual void HandleAfterPost(TDataSet* ds);
  virtual void HandleAfterScroll(TDataSet* ds);
  virtual void HandleBeforeDelete(TDataSet* ds);
  virtual void HandleAfterDelete(TDataSet* ds);
  virtual void GiveBackEvents();
  virtual bool RecordNumbersAvailable();
  virtual int NumberedRecordCount();
  virtual void ZeroSums();
  // Full recalculation. On opening the dataset ends on its first record; a recalculation
  // asked for later (item changes, filters, switching on) keeps the current record.
  virtual void RecalculateAll();
  virtual void TakeDataSetEvents();
  void SetMasterDataSet(TDataSet* master) { masterCandidate_ = master; }

  const QStringList& VirtualRecordList() const { return virtualList_; }

 protected:
  bool NumberedByEngine() const;
  void SwitchOn();
  void SwitchOff(bool zero);
  void Recalc(bool goFirst);
  void ReportChanged();

  QObject* owner_;

 private:
  bool virtualRecords_ = false;
  bool recalculating_ = false;
  bool waiting_ = false;
  bool active_ = true;
  TDataSet* dataSet_ = nullptr;
  bool hooked_ = false;
  bool externalRecalc_ = false;
  QString filterText_;
  bool filtered_ = false;
  // The master of a detail table lives in the window beside it and may be destroyed first.
  QPointer<TDataSet> master_;
  QPointer<TDataSet> masterCandidate_;
  int virtualPos_ = -1;
  TDBSumCollection sums_;
  bool pendingInsert_ = false;
  QStringList virtualList_;
  // Contributions of the record a delete is under way for, taken off only after it succeeded.
  struct PendingDelete {
    bool active = false;
    std::vector<std::pair<TDBSum*, TFooterUnits>> values;  // value per item (counts: one unit)
    QString bookmark;
  } pendingDelete_;
  QMetaObject::Connection destroyedConnection_;
  TDataSetNotifyEvent savedAfterEdit_, savedAfterInsert_, savedAfterOpen_, savedAfterPost_,
      savedAfterScroll_, savedBeforeDelete_, savedAfterDelete_, savedAfterClose_, savedAfterCancel_,
      savedMasterAfterScroll_, savedAfterReadAll_;
};

// The grid's engine: switched off until the application turns it on; while the grid is being
// designed it only notes whether it is hooked.
class TDBGridEhSumList : public TDBSumListProducer {
 public:
  explicit TDBGridEhSumList(QObject* owner) : TDBSumListProducer(owner) {
    DesignTimeWork = true;
    SetActive(false);
  }
  void GiveBackEvents() override;
  void TakeDataSetEvents() override;

 private:
  bool designHooked_ = false;
};

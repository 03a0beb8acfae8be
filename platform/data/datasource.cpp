/*
 * Sits between one dataset and its data links: it registers its links with the dataset, reports
 * the dataset's state as seen through its enabled flag, and passes dataset events on to the links
 * and then to its own handlers. Each TDataLink keeps its active and editing flags in step with its
 * source through updateState_ and turns events into virtual notifications. Registration is kept on
 * both sides: addLink_ and removeLink_ update links_ and the dataset together, and SetDataSet
 * moves every link's registration from the old dataset to the new.
 */
#include "platform/data/datasource.h"

#include <algorithm>

#include "platform/destruction.h"

TDataSource::TDataSource(QObject* parent) : QObject(parent) {}

TDataSource::~TDataSource() {
  // Its handlers belong to the window it serves, which may be half gone: none runs from here.
  OnDataChange = nullptr;
  OnStateChange = nullptr;
  OnUpdateData = nullptr;
  SetDataSet(nullptr);
  // Iterates a copy because SetDataSource(nullptr) calls removeLink_, which erases from links_.
  for (TDataLink* l : std::vector<TDataLink*>(links_)) l->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* ds) {
  if (ds == dataSet_) return;
  if (dataSet_) {
    // Links stay attached to the source; only their registration moves to the new dataset.
    for (TDataLink* l : links_) dataSet_->unregisterLink_(l);
    dataSet_->removeDataSource_(this);
  }
  dataSet_ = ds;
  if (dataSet_) {
    dataSet_->addDataSource_(this);
    for (TDataLink* l : links_) dataSet_->registerLink_(l);
  }
  // Recomputes the state, raises OnStateChange if it changed, and makes every link recompute its
  // active and editing flags.
  dataEvent_(deUpdateState, 0);
}

void TDataSource::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // Links see the dataset as closed while the source is disabled.
  TDataSetState st = State();
  if (st != lastState_) {
    lastState_ = st;
    if (OnStateChange && !IsBeingDestroyed(this)) OnStateChange(this);
  }
  // A copy, since a link's ActiveChanged may attach or detach links.
  for (TDataLink* l : std::vector<TDataLink*>(links_)) l->updateState_();
}

TDataSetState TDataSource::State() const {
  if (!dataSet_ || !enabled_) return dsInactive;
  return dataSet_->State();
}

void TDataSource::Edit() {
  // Acts only on a browsing dataset; one already editing or inactive is left alone.
  if (AutoEdit && dataSet_ && dataSet_->State() == dsBrowse) dataSet_->Edit();
}

void TDataSource::addLink_(TDataLink* l) {
  // Duplicates are ignored so a link is registered with the dataset once.
  if (std::find(links_.begin(), links_.end(), l) != links_.end()) return;
  links_.push_back(l);
  if (dataSet_) dataSet_->registerLink_(l);
}

void TDataSource::removeLink_(TDataLink* l) {
  links_.erase(std::remove(links_.begin(), links_.end(), l), links_.end());
  if (dataSet_) dataSet_->unregisterLink_(l);
}

void TDataSource::dataEvent_(TDataEvent event, intptr_t info) {
  if (event == deUpdateState) {
    TDataSetState st = State();
    if (st != lastState_) {
      lastState_ = st;
      if (OnStateChange && !IsBeingDestroyed(this)) OnStateChange(this);
    }
  }
  // State is tracked while disabled, but links and the data handlers get no events.
  if (!enabled_) return;
  for (TDataLink* l : std::vector<TDataLink*>(links_)) {
    // Iterates a copy and rechecks membership, so a link removed by an earlier handler is skipped;
    // links added during the loop miss this event.
    if (std::find(links_.begin(), links_.end(), l) != links_.end()) l->dataEvent_(event, info);
  }
  switch (event) {
    case deFieldChange:
    case deRecordChange:
      // For field and record changes, info carries the changed field pointer.
      if (OnDataChange && !IsBeingDestroyed(this)) OnDataChange(this, reinterpret_cast<TField*>(info));
      break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
      if (OnDataChange && !IsBeingDestroyed(this)) OnDataChange(this, nullptr);
      break;
    case deUpdateRecord:
      if (OnUpdateData && !IsBeingDestroyed(this)) OnUpdateData(this);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- TDataLink

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() {
  if (source_) source_->removeLink_(this);
  source_ = nullptr;
}

void TDataLink::SetDataSource(TDataSource* s) {
  if (s == source_) return;
  if (source_) source_->removeLink_(this);
  source_ = s;
  if (source_) source_->addLink_(this);
  // Recomputes the flags at once, so a detached link becomes inactive and not editing.
  updateState_();
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

void TDataLink::updateState_() {
  bool act = source_ && source_->Enabled() && source_->DataSet() && source_->DataSet()->Active();
  if (act != active_) {
    active_ = act;
    ActiveChanged();
  }
  // Editing needs an active link that is not ReadOnly; the active_ test comes first, so source_ is
  // set when it is read.
  bool ed = active_ && !ReadOnly && (source_->DataSet()->State() == dsEdit || source_->DataSet()->State() == dsInsert);
  if (ed != editing_) {
    editing_ = ed;
    EditingChanged();
  }
}

void TDataLink::dataEvent_(TDataEvent event, intptr_t info) {
  switch (event) {
    case deUpdateState:
      updateState_();
      break;
    case deDataSetChange:
      if (active_) DataSetChanged();
      break;
    case deDataSetScroll:
      if (active_) DataSetScrolled(DataSet()->takeLinkDistance_(this));
      break;
    case deLayoutChange:
      if (active_) LayoutChanged();
      break;
    case deFieldChange:
    case deRecordChange:
      if (active_) RecordChanged(reinterpret_cast<TField*>(info));
      break;
    case deUpdateRecord:
      // The flag keeps a deUpdateRecord raised from inside UpdateData from running UpdateData
      // again; it is cleared on an exception so later posts still reach this link.
      if (active_ && !inUpdateData_) {
        inUpdateData_ = true;
        try {
          UpdateData();
        } catch (...) {
          inUpdateData_ = false;
          throw;
        }
        inUpdateData_ = false;
      }
      break;
    case deCheckBrowseMode:
      if (active_) CheckBrowseMode();
      break;
    case deFocusControl:
      if (active_) FocusControl(reinterpret_cast<TField*>(info));
      break;
    case deAllRowsRead:
      if (active_) AllRowsRead();
      break;
    case deRowsRead:
      if (active_) RowsRead();
      break;
  }
}

bool TDataLink::Edit() {
  if (!ReadOnly && source_ && active_) source_->Edit();
  return editing_;
}

void TDataLink::UpdateRecord() {
  if (active_ && DataSet() && (DataSet()->State() == dsEdit || DataSet()->State() == dsInsert)) DataSet()->UpdateRecord();
}

void TDataLink::SetBufferCount(int n) {
  // Counts below 1 become 1, and the dataset hears only of real changes.
  if (n < 1) n = 1;
  if (n == bufferCount_) return;
  bufferCount_ = n;
  if (TDataSet* ds = DataSet()) ds->linkBufferCountChanged_(this);
}

int TDataLink::ActiveRecord() const {
  TDataSet* ds = DataSet();
  // Returns 0 when the link is inactive or has no dataset.
  return active_ && ds ? ds->linkActiveRecord_(this) : 0;
}

void TDataLink::SetActiveRecord(int index) {
  TDataSet* ds = DataSet();
  if (active_ && ds) ds->setLinkActiveRecord_(this, index);
}

int TDataLink::RecordCount() const {
  TDataSet* ds = DataSet();
  return active_ && ds ? ds->linkRecordCount_(this) : 0;
}

// Eof and Bof are false while inactive, and MoveBy then returns 0 without moving.
bool TDataLink::Eof() const { return active_ && DataSet()->Eof(); }
bool TDataLink::Bof() const { return active_ && DataSet()->Bof(); }
int TDataLink::MoveBy(int distance) { return active_ ? DataSet()->MoveBy(distance) : 0; }

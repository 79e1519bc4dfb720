// Publishers, subscribers, callback managers and notifications.

#include "CATCallbackManager.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "CATEventSubscriber.h"
#include "CATNotification.h"

// Connects publishers to subscribers through callbacks filed under event names. A registration
// first resolves the publisher to its manager, created on demand, which stores a record and
// indexes it by event, by subscriber and by order of adding. Dispatching picks the records whose
// event name matches and calls them in the order they were added. Manager and subscriber know each
// other, so the end of either one unlinks the other. Callbacks may add or remove callbacks, or
// destroy the publisher, while a dispatch runs; gaps in the sequences and the shared _alive flag
// make that workable.
CATImplementClass(CATEventSubscriber, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(CATNotification, Implementation, CATBaseUnknown, CATNull);

// The managers holding at least one callback of a subscriber.
struct CATEventSubscriber::Subscriptions {
  // Not owned: a manager takes itself out in Erase when the subscriber's last callback there goes.
  std::unordered_set<CATCallbackManager*> managers;
};

namespace {

// Counts from 1 to 0x7FFFFFFF and then starts again at 1, so 0 is never handed out and can mean
// "no callback" in the results of AddCallback.
CATCallback NextCallbackNumber() {
  static CATCallback last = 0;
  last = (last == 0x7FFFFFFF) ? 1 : last + 1;
  return last;
}

}  // namespace

// ---- notifications ---------------------------------------------------------------

CATNotification::CATNotification(int iDeleteMode) : _deleteMode(iDeleteMode) {}
CATNotification::~CATNotification() = default;

// ---- subscribers ----------------------------------------------------------------------

CATEventSubscriber::CATEventSubscriber() : _callbackManager(nullptr), _subscriptions(nullptr) {}

// A copy starts with no callbacks on either side. Sharing the two pointers would make both
// destructors delete the same objects.
CATEventSubscriber::CATEventSubscriber(const CATEventSubscriber& iOther)
    : CATBaseUnknown(iOther), _callbackManager(nullptr), _subscriptions(nullptr) {}

CATEventSubscriber::~CATEventSubscriber() {
  // The object's own manager goes first. If the object subscribed to itself, this also takes that
  // manager out of the set walked below.
  delete _callbackManager;
  _callbackManager = nullptr;
  if (_subscriptions) {
    // Each manager forgets this subscriber when its last callback goes; asked
    // one at a time, as a removal may end other managers too.
    std::unordered_set<CATCallbackManager*>& managers = _subscriptions->managers;
    while (!managers.empty()) {
      CATCallbackManager* manager = *managers.begin();
      manager->RemoveSubscriberCallbacks(this);
      // Usually erased already by the call above. Repeating it guarantees that the loop advances,
      // and it uses the pointer only as a key, so the manager may be gone by now.
      managers.erase(manager);
    }
    delete _subscriptions;
    _subscriptions = nullptr;
  }
}

// The manager is created at the first request and belongs to this object, whose destructor deletes
// it.
CATCallbackManager* CATEventSubscriber::GetCallbackManager() {
  if (!_callbackManager) _callbackManager = new CATCallbackManager(this);
  return _callbackManager;
}

CATCallback CATEventSubscriber::AddCallback(CATBaseUnknown* iPublisher, CATCallbackEvent iEvent,
                                            CATSubscriberMethod iMethod, CATSubscriberData iData) {
  CATCallbackManager* manager = GetDefaultCallbackManager(iPublisher);
  return manager ? manager->AddCallback(this, iEvent, iMethod, iData) : 0;
}

void CATEventSubscriber::RemoveCallback(CATBaseUnknown* iPublisher, CATCallback iCallback) {
  if (CATCallbackManager* manager = GetDefaultCallbackManager(iPublisher))
    manager->RemoveCallback(this, iCallback);
}

void CATEventSubscriber::RemoveSubscriberCallbacks(CATBaseUnknown* iPublisher) {
  if (CATCallbackManager* manager = GetDefaultCallbackManager(iPublisher))
    manager->RemoveSubscriberCallbacks(this);
}

CATCallback CATEventSubscriber::AddCallback(CATEventSubscriber* iSubscriber, CATBaseUnknown* iPublisher,
                                            CATCallbackEvent iEvent, CATSubscriberMethod iMethod,
                                            CATSubscriberData iData) {
  return iSubscriber ? iSubscriber->AddCallback(iPublisher, iEvent, iMethod, iData) : 0;
}

void CATEventSubscriber::RemoveCallback(CATEventSubscriber* iSubscriber, CATBaseUnknown* iPublisher,
                                        CATCallback iCallback) {
  if (iSubscriber) iSubscriber->RemoveCallback(iPublisher, iCallback);
}

void CATEventSubscriber::RemoveSubscriberCallbacks(CATEventSubscriber* iSubscriber,
                                                   CATBaseUnknown* iPublisher) {
  if (iSubscriber) iSubscriber->RemoveSubscriberCallbacks(iPublisher);
}

// Tries the object itself first, then the principal object that GetImpl returns, so a publisher
// can be given through another object that leads to it. The result is null when neither is a
// CATEventSubscriber; the callers then add or remove nothing.
CATCallbackManager* GetDefaultCallbackManager(CATBaseUnknown* iPublisher) {
  if (!iPublisher) return nullptr;
  if (auto* publisher = dynamic_cast<CATEventSubscriber*>(iPublisher)) return publisher->GetCallbackManager();
  CATBaseUnknown* principal = iPublisher->GetImpl();
  if (principal && principal != iPublisher)
    if (auto* publisher = dynamic_cast<CATEventSubscriber*>(principal)) return publisher->GetCallbackManager();
  return nullptr;
}

CATCallback AddCallback(CATEventSubscriber* iSubscriber, CATBaseUnknown* iPublisher, CATCallbackEvent iEvent,
                        CATSubscriberMethod iMethod, CATSubscriberData iData) {
  return CATEventSubscriber::AddCallback(iSubscriber, iPublisher, iEvent, iMethod, iData);
}

void RemoveCallback(CATEventSubscriber* iSubscriber, CATBaseUnknown* iPublisher, CATCallback iCallback) {
  CATEventSubscriber::RemoveCallback(iSubscriber, iPublisher, iCallback);
}

void RemoveSubscriberCallbacks(CATEventSubscriber* iSubscriber, CATBaseUnknown* iPublisher) {
  CATEventSubscriber::RemoveSubscriberCallbacks(iSubscriber, iPublisher);
}

// ---- callback managers ---------------------------------------------------------------------

CATCallbackManager::CATCallbackManager(CATEventSubscriber* iPublisher)
    : _publisher(iPublisher), _alive(std::make_shared<bool>(true)) {}

// The callbacks are removed while _alive is still true, because Erase on a list stops as soon as
// the flag is false. Clearing it afterwards tells dispatches still on the stack, which hold their
// own reference to the flag, to leave this manager alone.
CATCallbackManager::~CATCallbackManager() {
  RemoveAllCallbacks();
  *_alive = false;
}

// Files the record in every index or in none: if a step throws, the handler undoes those already
// done and rethrows. _records owns the record; the sequences point to it, and the other indexes
// hold its number.
CATCallback CATCallbackManager::Add(CATEventSubscriber* iSubscriber, CATCallbackEvent iEvent, Record iRecord) {
  // Once the counter has wrapped, a number may still be in use by a long-lived callback here, so
  // taken ones are skipped.
  CATCallback number = NextCallbackNumber();
  while (_records.count(number)) number = NextCallbackNumber();
  iRecord.subscriber = iSubscriber;
  iRecord.event = iEvent;
  // Order is kept apart from the number because numbers wrap and can be reused, whereas this count
  // keeps growing and gives the true sequence of adding.
  iRecord.order = ++_added;
  iRecord.number = number;
  const unsigned long long order = iRecord.order;
  Record* record = _records.emplace(number, std::make_unique<Record>(std::move(iRecord))).first->second.get();
  auto byEvent = _byEvent.end();
  bool inAll = false, inSequence = false;
  try {
    _all.emplace(order, number);
    inAll = true;
    byEvent = _byEvent.try_emplace(record->event).first;
    // The position in the sequence, which lets Erase find the record without a search. Tidy
    // rewrites it when records move.
    record->slot = byEvent->second.records.size();
    byEvent->second.records.push_back(record);
    byEvent->second.held++;
    inSequence = true;
    if (iSubscriber) {
      _bySubscriber.emplace(iSubscriber, number);
      if (!iSubscriber->_subscriptions) iSubscriber->_subscriptions = new CATEventSubscriber::Subscriptions;
      iSubscriber->_subscriptions->managers.insert(this);
    }
  } catch (...) {
    // Harmless when the pair was not inserted yet, as erasing an absent key does nothing.
    if (iSubscriber) _bySubscriber.erase({iSubscriber, number});
    if (inSequence) {
      byEvent->second.records.pop_back();
      byEvent->second.held--;
    }
    // A name created just for this record is dropped again, but not during a dispatch, which may
    // hold pointers to sequences.
    if (byEvent != _byEvent.end() && byEvent->second.records.empty() && !_dispatching) _byEvent.erase(byEvent);
    if (inAll) _all.erase(order);
    _records.erase(number);
    throw;
  }
  return number;
}

// Removes the gaps of one sequence, or the whole sequence when nothing is held. It may therefore
// invalidate the iterator passed in. During a dispatch it only sets _gaps, since running loops
// rely on positions; the outermost dispatch then calls TidyAll.
void CATCallbackManager::Tidy(std::map<std::string, Sequence, std::less<>>::iterator iSequence) {
  if (_dispatching) {
    _gaps = true;
    return;
  }
  Sequence& sequence = iSequence->second;
  // An event name without callbacks keeps no entry.
  if (sequence.held == 0) {
    _byEvent.erase(iSequence);
    return;
  }
  // Closed once half of it is gaps: each removal costs a step on average.
  if (sequence.records.size() < 2 * sequence.held) return;
  // With 10 places and 6 held, 10 < 12 leaves the gaps; with 5 held, 10 < 10 fails and the records
  // close up to 5 places. Their relative order is kept, which the merge in DispatchCallbacks
  // depends on.
  size_t kept = 0;
  for (Record* record : sequence.records)
    if (record) {
      record->slot = kept;
      sequence.records[kept++] = record;
    }
  sequence.records.resize(kept);
}

void CATCallbackManager::TidyAll() {
  _gaps = false;
  for (auto it = _byEvent.begin(); it != _byEvent.end();) {
    // Taken beforehand because Tidy may erase the current entry.
    auto next = std::next(it);
    if (it->second.records.size() != it->second.held) Tidy(it);
    it = next;
  }
}

// Takes one callback out of every index; an unknown number is ignored, so removing twice is
// harmless.
void CATCallbackManager::Erase(CATCallback iNumber) {
  auto it = _records.find(iNumber);
  if (it == _records.end()) return;
  // The record goes last: its function may hold anything, even the last
  // reference to this manager's publisher.
  std::unique_ptr<Record> record = std::move(it->second);
  _records.erase(it);
  CATEventSubscriber* subscriber = record->subscriber;
  auto byEvent = _byEvent.find(record->event);
  if (byEvent != _byEvent.end() && record->slot < byEvent->second.records.size() &&
      byEvent->second.records[record->slot] == record.get()) {
    // Leaves a gap instead of shifting the others, so the slots of the remaining records stay
    // right and a running dispatch skips this one.
    byEvent->second.records[record->slot] = nullptr;
    byEvent->second.held--;
    Tidy(byEvent);
  }
  _all.erase(record->order);
  if (subscriber) {
    auto link = _bySubscriber.find({subscriber, iNumber});
    if (link != _bySubscriber.end()) {
      link = _bySubscriber.erase(link);
      // Pairs are sorted by subscriber, so one subscriber's callbacks are neighbours and looking
      // at both sides of the erased place is enough. With {A,3}, {A,7}, {B,2}, erasing {A,3}
      // leaves {A,7} next to it, so A stays linked; erasing {A,7} as well leaves no A on either
      // side, and A forgets this manager.
      bool last = (link == _bySubscriber.end() || link->first != subscriber) &&
                  (link == _bySubscriber.begin() || std::prev(link)->first != subscriber);
      if (last && subscriber->_subscriptions) subscriber->_subscriptions->managers.erase(this);
    }
  }
}

// Works from numbers, not pointers, as letting one record go may remove others in the list; their
// numbers are then simply not found.
void CATCallbackManager::Erase(const std::vector<CATCallback>& iNumbers) {
  std::shared_ptr<bool> alive = _alive;  // a function let go may end this manager
  for (CATCallback number : iNumbers) {
    if (!*alive) return;
    Erase(number);
  }
}

CATCallback CATCallbackManager::AddCallback(CATEventSubscriber* iSubscriber, CATCallbackEvent iEvent,
                                            CATSubscriberMethod iMethod, CATSubscriberData iData) {
  if (!iSubscriber || !iMethod || !iEvent) return 0;
  Record record{nullptr, std::string(), iMethod, CATCallbackFunction(), iData, 0};
  return Add(iSubscriber, iEvent, std::move(record));
}

// Such a callback has no subscriber, so RemoveSubscriberCallbacks does not reach it. It goes by
// its number, with its event or with the manager.
CATCallback CATCallbackManager::AddCallback(CATEventSubscriber* iSubscriber, CATCallbackEvent iEvent,
                                            CATCallbackFunction iFunction, CATSubscriberData iData) {
  if (!iFunction || !iEvent) return 0;
  Record record{nullptr, std::string(), nullptr, std::move(iFunction), iData, 0};
  return Add(iSubscriber, iEvent, std::move(record));
}

void CATCallbackManager::Call(Record* iRecord, CATCallbackEvent iEvent, const std::string& iNamed, void* iPublisher,
                              CATNotification* iNotification) {
  // Copies: the callback may remove its own record while it runs.
  const CATCallback number = iRecord->number;
  CATEventSubscriber* subscriber = iRecord->subscriber;
  CATSubscriberMethod method = iRecord->method;
  CATSubscriberData data = iRecord->data;
  // The callback is told the name that was dispatched, even if it was filed under another name its
  // notification matched. Only a dispatch without a name passes the record's own.
  const std::string own = iEvent ? std::string() : iRecord->event;
  const char* const event = iEvent ? iNamed.c_str() : own.c_str();
  if (method) {
    (subscriber->*method)(event, iPublisher, iNotification, data, number);
    return;
  }
  // Copied so that the callable outlives its record if the call removes it.
  CATCallbackFunction function = iRecord->function;
  function(event, iPublisher, iNotification, data, number);
}

// With a notification, a name matches if it equals iEvent or if the notification is a kind of it;
// without one, only the exact name matches. With neither, nothing is called.
void CATCallbackManager::DispatchCallbacks(CATCallbackEvent iEvent, CATNotification* iNotification,
                                           CATBaseUnknown* iPublisher) {
  // The sequences of the names matched. A callback added meanwhile lies past
  // the records a sequence held when the dispatch started; one removed
  // meanwhile leaves a gap (sequences keep their places while a dispatch
  // runs).
  Sequence* single = nullptr;
  std::vector<Sequence*> matched;
  if (iNotification) {
    for (auto& entry : _byEvent)
      if (entry.second.held > 0 && ((iEvent && entry.first == iEvent) || iNotification->IsAKindOf(entry.first.c_str())))
        matched.push_back(&entry.second);
    if (matched.size() == 1) single = matched.front();
  } else if (iEvent) {
    auto entry = _byEvent.find(std::string_view(iEvent));
    if (entry != _byEvent.end() && entry->second.held > 0) single = &entry->second;
  }
  if (!single && matched.empty()) return;
  std::shared_ptr<bool> alive = _alive;
  void* publisher = iPublisher ? static_cast<void*>(iPublisher) : static_cast<void*>(_publisher);
  // A copy: iEvent may live in a record that a callback removes.
  const std::string named = iEvent ? std::string(iEvent) : std::string();
  // Ends the dispatch on every way out, exceptions included. It reads the flag before touching the
  // manager, which may be gone, and in nested dispatches only the outermost, bringing the count to
  // 0, closes the gaps.
  struct Running {
    CATCallbackManager* manager;
    std::shared_ptr<bool>& alive;
    ~Running() {
      if (!*alive || --manager->_dispatching > 0 || !manager->_gaps) return;
      manager->TidyAll();
    }
  } running{this, alive};
  _dispatching++;
  if (single) {
    const size_t count = single->records.size();
    // Goes by index because a callback that adds another to this event may reallocate the vector.
    for (size_t i = 0; i < count; i++) {
      if (!*alive) return;  // a callback destroyed the publisher
      if (Record* record = single->records[i]) Call(record, iEvent, named, publisher, iNotification);
    }
    return;
  }
  // Several names: their callbacks merged in the order they were added
  // (each callback is held under one name, so each comes once).
  std::vector<std::pair<unsigned long long, std::pair<Sequence*, size_t>>> chosen;
  for (Sequence* sequence : matched) {
    const auto middle = static_cast<std::ptrdiff_t>(chosen.size());
    for (size_t i = 0; i < sequence->records.size(); i++)
      if (const Record* record = sequence->records[i]) chosen.push_back({record->order, {sequence, i}});
    // Each sequence is already in order of adding, so merging suffices: orders 1, 4 and 2, 3
    // become 1, 2, 3, 4.
    if (middle > 0) std::inplace_merge(chosen.begin(), chosen.begin() + middle, chosen.end());
  }
  for (const auto& held : chosen) {
    if (!*alive) return;
    if (Record* record = held.second.first->records[held.second.second])
      Call(record, iEvent, named, publisher, iNotification);
  }
}

void CATCallbackManager::RemoveCallback(CATCallback iCallback) { Erase(iCallback); }

// Removes the callback only if it belongs to iSubscriber; another subscriber's number is ignored.
// A null iSubscriber matches callbacks added as functions.
void CATCallbackManager::RemoveCallback(CATEventSubscriber* iSubscriber, CATCallback iCallback) {
  auto it = _records.find(iCallback);
  if (it != _records.end() && it->second->subscriber == iSubscriber) Erase(iCallback);
}

void CATCallbackManager::RemoveSubscriberCallbacks(CATEventSubscriber* iSubscriber) {
  if (!iSubscriber) return;
  std::vector<CATCallback> numbers;
  // INT_MIN sorts before any number, so the search lands on the subscriber's first pair. The
  // numbers are collected first because Erase changes this set.
  for (auto it = _bySubscriber.lower_bound({iSubscriber, INT_MIN});
       it != _bySubscriber.end() && it->first == iSubscriber; ++it)
    numbers.push_back(it->second);
  Erase(numbers);
}

// Takes the exact name only; unlike a dispatch, it does not consider kinds of notification.
void CATCallbackManager::RemoveCallbacksOnEvent(CATCallbackEvent iEvent) {
  if (!iEvent) return;
  auto entry = _byEvent.find(std::string_view(iEvent));
  if (entry == _byEvent.end()) return;
  std::vector<CATCallback> numbers;
  numbers.reserve(entry->second.held);
  for (const Record* record : entry->second.records)
    if (record) numbers.push_back(record->number);
  Erase(numbers);
}

void CATCallbackManager::RemoveAllCallbacks() {
  std::vector<CATCallback> numbers;
  numbers.reserve(_records.size());
  for (const auto& entry : _all) numbers.push_back(entry.second);
  Erase(numbers);
}

int CATCallbackManager::GetCallbackCount() const { return static_cast<int>(_records.size()); }

int CATCallbackManager::GetCallbackCount(CATCallbackEvent iEvent) const {
  if (!iEvent) return 0;
  auto entry = _byEvent.find(std::string_view(iEvent));
  // Counts held records, not places, as a sequence may contain gaps.
  return entry == _byEvent.end() ? 0 : static_cast<int>(entry->second.held);
}

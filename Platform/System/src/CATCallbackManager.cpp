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

CATImplementClass(CATEventSubscriber, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(CATNotification, Implementation, CATBaseUnknown, CATNull);

// The managers holding at least one callback of a subscriber.
struct CATEventSubscriber::Subscriptions {
  std::unordered_set<CATCallbackManager*> managers;
};

namespace {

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

CATEventSubscriber::CATEventSubscriber(const CATEventSubscriber& iOther)
    : CATBaseUnknown(iOther), _callbackManager(nullptr), _subscriptions(nullptr) {}

CATEventSubscriber::~CATEventSubscriber() {
  delete _callbackManager;
  _callbackManager = nullptr;
  if (_subscriptions) {
    // Each manager forgets this subscriber when its last callback goes; asked
    // one at a time, as a removal may end other managers too.
    std::unordered_set<CATCallbackManager*>& managers = _subscriptions->managers;
    while (!managers.empty()) {
      CATCallbackManager* manager = *managers.begin();
      manager->RemoveSubscriberCallbacks(this);
      managers.erase(manager);
    }
    delete _subscriptions;
    _subscriptions = nullptr;
  }
}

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

CATCallbackManager::~CATCallbackManager() {
  RemoveAllCallbacks();
  *_alive = false;
}

CATCallback CATCallbackManager::Add(CATEventSubscriber* iSubscriber, CATCallbackEvent iEvent, Record iRecord) {
  CATCallback number = NextCallbackNumber();
  while (_records.count(number)) number = NextCallbackNumber();
  iRecord.subscriber = iSubscriber;
  iRecord.event = iEvent;
  iRecord.order = ++_added;
  const unsigned long long order = iRecord.order;
  auto it = _records.emplace(number, std::move(iRecord)).first;
  auto byEvent = _byEvent.end();
  bool inAll = false;
  try {
    _all.emplace(order, number);
    inAll = true;
    byEvent = _byEvent.try_emplace(it->second.event).first;
    byEvent->second.emplace(order, number);
    if (iSubscriber) {
      _bySubscriber.emplace(iSubscriber, number);
      if (!iSubscriber->_subscriptions) iSubscriber->_subscriptions = new CATEventSubscriber::Subscriptions;
      iSubscriber->_subscriptions->managers.insert(this);
    }
  } catch (...) {
    if (iSubscriber) _bySubscriber.erase({iSubscriber, number});
    if (byEvent != _byEvent.end()) {
      byEvent->second.erase(order);
      if (byEvent->second.empty()) _byEvent.erase(byEvent);
    }
    if (inAll) _all.erase(order);
    _records.erase(it);
    throw;
  }
  return number;
}

void CATCallbackManager::Erase(CATCallback iNumber) {
  auto it = _records.find(iNumber);
  if (it == _records.end()) return;
  CATEventSubscriber* subscriber = it->second.subscriber;
  const unsigned long long order = it->second.order;
  // The function goes last: what it holds may be anything, even the last
  // reference to this manager's publisher.
  CATCallbackFunction function = std::move(it->second.function);
  auto byEvent = _byEvent.find(it->second.event);
  if (byEvent != _byEvent.end()) {
    byEvent->second.erase(order);
    if (byEvent->second.empty()) _byEvent.erase(byEvent);
  }
  _all.erase(order);
  _records.erase(it);
  if (subscriber) {
    auto link = _bySubscriber.find({subscriber, iNumber});
    if (link != _bySubscriber.end()) {
      link = _bySubscriber.erase(link);
      bool last = (link == _bySubscriber.end() || link->first != subscriber) &&
                  (link == _bySubscriber.begin() || std::prev(link)->first != subscriber);
      if (last && subscriber->_subscriptions) subscriber->_subscriptions->managers.erase(this);
    }
  }
}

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

CATCallback CATCallbackManager::AddCallback(CATEventSubscriber* iSubscriber, CATCallbackEvent iEvent,
                                            CATCallbackFunction iFunction, CATSubscriberData iData) {
  if (!iFunction || !iEvent) return 0;
  Record record{nullptr, std::string(), nullptr, std::move(iFunction), iData, 0};
  return Add(iSubscriber, iEvent, std::move(record));
}

void CATCallbackManager::DispatchCallbacks(CATCallbackEvent iEvent, CATNotification* iNotification,
                                           CATBaseUnknown* iPublisher) {
  // The callbacks of the names matched, in the order they were added. Each
  // callback is held under one name, so each comes once; the names' own
  // sequences are already in order and only need merging.
  std::vector<std::pair<unsigned long long, CATCallback>> chosen;
  if (iNotification) {
    for (const auto& entry : _byEvent)
      if ((iEvent && entry.first == iEvent) || iNotification->IsAKindOf(entry.first.c_str())) {
        const auto middle = static_cast<std::ptrdiff_t>(chosen.size());
        chosen.insert(chosen.end(), entry.second.begin(), entry.second.end());
        if (middle > 0) std::inplace_merge(chosen.begin(), chosen.begin() + middle, chosen.end());
      }
  } else if (iEvent) {
    auto entry = _byEvent.find(std::string_view(iEvent));
    if (entry != _byEvent.end()) chosen.assign(entry->second.begin(), entry->second.end());
  }
  if (chosen.empty()) return;
  std::shared_ptr<bool> alive = _alive;
  void* publisher = iPublisher ? static_cast<void*>(iPublisher) : static_cast<void*>(_publisher);
  // A copy: iEvent may live in a record that a callback removes.
  const std::string named = iEvent ? std::string(iEvent) : std::string();
  for (const auto& [order, number] : chosen) {
    if (!*alive) return;  // a callback destroyed the publisher
    auto it = _records.find(number);
    // Removed by an earlier callback (its number perhaps given again since).
    if (it == _records.end() || it->second.order != order) continue;
    // Copies: the callback may remove its own record while it runs.
    const std::string own = iEvent ? std::string() : it->second.event;
    const char* event = iEvent ? named.c_str() : own.c_str();
    CATEventSubscriber* subscriber = it->second.subscriber;
    CATSubscriberMethod method = it->second.method;
    CATSubscriberData data = it->second.data;
    if (method) {
      (subscriber->*method)(event, publisher, iNotification, data, number);
    } else {
      CATCallbackFunction function = it->second.function;
      function(event, publisher, iNotification, data, number);
    }
  }
}

void CATCallbackManager::RemoveCallback(CATCallback iCallback) { Erase(iCallback); }

void CATCallbackManager::RemoveCallback(CATEventSubscriber* iSubscriber, CATCallback iCallback) {
  auto it = _records.find(iCallback);
  if (it != _records.end() && it->second.subscriber == iSubscriber) Erase(iCallback);
}

void CATCallbackManager::RemoveSubscriberCallbacks(CATEventSubscriber* iSubscriber) {
  if (!iSubscriber) return;
  std::vector<CATCallback> numbers;
  for (auto it = _bySubscriber.lower_bound({iSubscriber, INT_MIN});
       it != _bySubscriber.end() && it->first == iSubscriber; ++it)
    numbers.push_back(it->second);
  Erase(numbers);
}

void CATCallbackManager::RemoveCallbacksOnEvent(CATCallbackEvent iEvent) {
  if (!iEvent) return;
  auto entry = _byEvent.find(std::string_view(iEvent));
  if (entry == _byEvent.end()) return;
  std::vector<CATCallback> numbers;
  numbers.reserve(entry->second.size());
  for (const auto& held : entry->second) numbers.push_back(held.second);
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
  return entry == _byEvent.end() ? 0 : static_cast<int>(entry->second.size());
}

// Publishers, subscribers, callback managers and notifications.

#include "CATCallbackManager.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "CATEventSubscriber.h"
#include "CATNotification.h"

CATImplementClass(CATEventSubscriber, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(CATNotification, Implementation, CATBaseUnknown, CATNull);

namespace {

// Every live manager, so that a subscriber being destroyed can withdraw its
// callbacks from all of them. Never destroyed: managers may end after main.
std::vector<CATCallbackManager*>& LiveManagers() {
  static std::vector<CATCallbackManager*>* managers = new std::vector<CATCallbackManager*>;
  return *managers;
}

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

CATEventSubscriber::CATEventSubscriber() : _callbackManager(nullptr), _subscriptionCount(0) {}

CATEventSubscriber::CATEventSubscriber(const CATEventSubscriber& iOther)
    : CATBaseUnknown(iOther), _callbackManager(nullptr), _subscriptionCount(0) {}

CATEventSubscriber::~CATEventSubscriber() {
  delete _callbackManager;
  _callbackManager = nullptr;
  if (_subscriptionCount > 0) {
    // Copy: removing never adds or deletes managers, but stay on the safe side.
    std::vector<CATCallbackManager*> managers = LiveManagers();
    for (CATCallbackManager* m : managers) {
      m->RemoveSubscriberCallbacks(this);
      if (_subscriptionCount <= 0) break;
    }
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
    : _publisher(iPublisher), _alive(std::make_shared<bool>(true)) {
  LiveManagers().push_back(this);
}

CATCallbackManager::~CATCallbackManager() {
  *_alive = false;
  RemoveAllCallbacks();
  std::vector<CATCallbackManager*>& managers = LiveManagers();
  managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

CATCallback CATCallbackManager::Add(CATEventSubscriber* iSubscriber, CATCallbackEvent iEvent, Record iRecord) {
  CATCallback number = NextCallbackNumber();
  while (_records.count(number)) number = NextCallbackNumber();
  iRecord.subscriber = iSubscriber;
  iRecord.event = iEvent;
  _records.emplace(number, std::move(iRecord));
  if (iSubscriber) ++iSubscriber->_subscriptionCount;
  return number;
}

CATCallbackManager::Iterator CATCallbackManager::Erase(Iterator iIt) {
  if (iIt->second.subscriber) --iIt->second.subscriber->_subscriptionCount;
  return _records.erase(iIt);
}

CATCallback CATCallbackManager::AddCallback(CATEventSubscriber* iSubscriber, CATCallbackEvent iEvent,
                                            CATSubscriberMethod iMethod, CATSubscriberData iData) {
  if (!iSubscriber || !iMethod || !iEvent) return 0;
  Record record{nullptr, std::string(), iMethod, CATCallbackFunction(), iData};
  return Add(iSubscriber, iEvent, std::move(record));
}

CATCallback CATCallbackManager::AddCallback(CATEventSubscriber* iSubscriber, CATCallbackEvent iEvent,
                                            CATCallbackFunction iFunction, CATSubscriberData iData) {
  if (!iFunction || !iEvent) return 0;
  Record record{nullptr, std::string(), nullptr, std::move(iFunction), iData};
  return Add(iSubscriber, iEvent, std::move(record));
}

void CATCallbackManager::DispatchCallbacks(CATCallbackEvent iEvent, CATNotification* iNotification,
                                           CATBaseUnknown* iPublisher) {
  std::vector<CATCallback> chosen;
  for (const auto& entry : _records) {
    const Record& r = entry.second;
    if ((iEvent && r.event == iEvent) || (iNotification && iNotification->IsAKindOf(r.event.c_str())))
      chosen.push_back(entry.first);
  }
  if (chosen.empty()) return;
  std::shared_ptr<bool> alive = _alive;
  void* publisher = iPublisher ? static_cast<void*>(iPublisher) : static_cast<void*>(_publisher);
  for (CATCallback number : chosen) {
    if (!*alive) return;  // a callback destroyed the publisher
    auto it = _records.find(number);
    if (it == _records.end()) continue;  // removed by an earlier callback
    // Copies: the callback may remove its own record while it runs.
    const std::string event = iEvent ? std::string(iEvent) : it->second.event;
    CATEventSubscriber* subscriber = it->second.subscriber;
    CATSubscriberMethod method = it->second.method;
    CATSubscriberData data = it->second.data;
    if (method) {
      (subscriber->*method)(event.c_str(), publisher, iNotification, data, number);
    } else {
      CATCallbackFunction function = it->second.function;
      function(event.c_str(), publisher, iNotification, data, number);
    }
  }
}

void CATCallbackManager::RemoveCallback(CATCallback iCallback) {
  auto it = _records.find(iCallback);
  if (it != _records.end()) Erase(it);
}

void CATCallbackManager::RemoveCallback(CATEventSubscriber* iSubscriber, CATCallback iCallback) {
  auto it = _records.find(iCallback);
  if (it != _records.end() && it->second.subscriber == iSubscriber) Erase(it);
}

void CATCallbackManager::RemoveSubscriberCallbacks(CATEventSubscriber* iSubscriber) {
  if (!iSubscriber) return;
  for (auto it = _records.begin(); it != _records.end();)
    it = (it->second.subscriber == iSubscriber) ? Erase(it) : std::next(it);
}

void CATCallbackManager::RemoveCallbacksOnEvent(CATCallbackEvent iEvent) {
  if (!iEvent) return;
  for (auto it = _records.begin(); it != _records.end();)
    it = (it->second.event == iEvent) ? Erase(it) : std::next(it);
}

void CATCallbackManager::RemoveAllCallbacks() {
  for (auto it = _records.begin(); it != _records.end();) it = Erase(it);
}

int CATCallbackManager::GetCallbackCount() const { return static_cast<int>(_records.size()); }

int CATCallbackManager::GetCallbackCount(CATCallbackEvent iEvent) const {
  if (!iEvent) return 0;
  int n = 0;
  for (const auto& entry : _records)
    if (entry.second.event == iEvent) ++n;
  return n;
}

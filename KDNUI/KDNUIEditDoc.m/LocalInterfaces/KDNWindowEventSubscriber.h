#ifndef KDNWindowEventSubscriber_h
#define KDNWindowEventSubscriber_h
// The subscriber a window extension holds on the current layout: it hears
// the activation and the deletion of every window and hands both to its
// owner's OnWindowActivatedCallback and OnWindowDeletedCallback. Made and
// released by the owner; its end removes what it still holds.

#include "CATEventSubscriber.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"

template <class Owner>
class KDNWindowEventSubscriber : public CATEventSubscriber {
 public:
  explicit KDNWindowEventSubscriber(Owner* pOwner) : m_pOwner(pOwner) {}

  // Subscribes to the current layout's window events (none without a layout).
  void Subscribe() {
    CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
    if (!pFrmLayout) return;
    AddCallback(pFrmLayout, CATFrmWindow::WINDOW_ACTIVATED(), (CATSubscriberMethod)&KDNWindowEventSubscriber::OnActivated,
                nullptr);
    AddCallback(pFrmLayout, CATFrmWindow::WINDOW_DELETED(), (CATSubscriberMethod)&KDNWindowEventSubscriber::OnDeleted,
                nullptr);
  }
  void OnActivated(CATCallbackEvent iEvent, void* iPublisher, CATNotification* iNotification, CATSubscriberData iData,
                   CATCallback iCallback) {
    m_pOwner->OnWindowActivatedCallback(iEvent, iPublisher, iNotification, iData, iCallback);
  }
  void OnDeleted(CATCallbackEvent iEvent, void* iPublisher, CATNotification* iNotification, CATSubscriberData iData,
                 CATCallback iCallback) {
    m_pOwner->OnWindowDeletedCallback(iEvent, iPublisher, iNotification, iData, iCallback);
  }

 private:
  Owner* m_pOwner;
};

#endif

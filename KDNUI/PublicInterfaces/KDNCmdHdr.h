#ifndef KDNCmdHdr_h
#define KDNCmdHdr_h
// The base of every command header of the program. Its command lives in
// "KDNUILib"; a derived header names its identifier, command class and
// argument only.
//
// Every header subscribes, when it is made, to the eight session events of
// the session event publisher (none while the publisher does not exist) and
// to the activation of windows on the current layout (none without a
// layout), and re-evaluates its availability on each. A copy made for an
// editor (CATAfrCopyHeadersForEditor) is shown in that editor's windows
// only: it re-evaluates when one of them becomes the active window, not at
// the activation of another. The copies of one editor follow the layout
// through one subscription, made where the first of them would have made its
// own, and are called in the order they were made. The default rule: the
// header is available exactly while a PDM login is active, no asynchronous
// PDM request runs and no script action runs. Derived headers replace the
// rule (SetAvailability) and call it again at the end of their constructors.
//
// The schema's method actions "KDNCmdHdr::Init" and "KDNCmdHdr::SetAvailability"
// switch those operations off ("do_not_execute") or make them write progress
// lines while tracing is on ("execute_with_additional_logs").

#include "CATCommandHeader.h"
#include "CATUnicodeString.h"

class CATFrmEditor;

class KDNCmdHdr : public CATCommandHeader {
  CATDeclareClass;

 public:
  KDNCmdHdr(const CATString& iHeaderId, const CATString& iClassName, void* iArgument);
  // A copy of iHeader, for Clone.
  explicit KDNCmdHdr(CATCommandHeader* iHeader);
  ~KDNCmdHdr() override;

  // "KDNCmdHdr" at level 0 and below, the base's answer for the level minus
  // one above.
  const CATString& GetResourceFile(int iLevel = 0) override;

  // The availability rule (see above).
  virtual void SetAvailability();
  // Re-evaluates the availability (the most derived rule).
  void UpdateAvailability();
  // From now on the rule also runs at every change of a selection (a click
  // in a product tree or a PDM window), for a header whose availability
  // depends on what is selected. Once per header; nothing without a layout.
  void FollowSelection();
  // From now on the rule also runs whenever the UI-active object of an
  // editor changes (the user starts editing a part in an assembly's
  // context), through the window callback. Once per header; nothing without
  // a layout.
  void FollowUIActiveObject();

  // Callbacks: a session event (its name is kept as the last event name) and
  // window activation.
  void Refresh(CATCallbackEvent iEvent, void* iPublisher, CATNotification* iNotification, CATSubscriberData iData,
               CATCallback iCallback);
  void WindowChangedCallBack(CATCallbackEvent iEvent, void* iPublisher, CATNotification* iNotification,
                             CATSubscriberData iData, CATCallback iCallback);
  void SelectionChangedCallBack(CATCallbackEvent iEvent, void* iPublisher, CATNotification* iNotification,
                                CATSubscriberData iData, CATCallback iCallback);

  // The name of the session event that last refreshed the header; empty
  // until the first.
  const CATUnicodeString& GetLastEventName() const { return m_usLastEventName; }
  // Whether the header's callbacks are set (Init ran).
  int GetCallbacksSet() const { return m_iCallbacksSet; }

 protected:
  // Subscribes the callbacks (once) and evaluates the availability.
  void Init();

  unsigned char m_bRedoUpdateKDNWindowButtonAvailability;
  CATUnicodeString m_usLastEventName;
  int m_iCallbacksSet;

 private:
  // The editor a copy was made for (compared only); null for the others.
  CATFrmEditor* m_pCopiesEditor = nullptr;
  // Whether FollowSelection or FollowUIActiveObject subscribed the header
  // to the layout.
  bool m_bFollowsSelection = false;
  bool m_bFollowsUIActiveObject = false;
};

#endif
